#include "app/RunStore.h"

#include "game/persistence/AtomicFile.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace wx {

namespace {

std::string Recent(const std::string& folder, int n) {
    return folder + "/recent-" + std::to_string(n) + ".json";
}

// Gives `to` the file just written whole at `from` (a second name for it, put in place by a
// rename), so a run that is both the newest and the best is written once. Neither is ever written
// in place, so the two names never see each other change. False where the folder has no links.
bool ShareAtomically(const std::string& from, const std::string& to) {
    const std::string temp = to + ".tmp";
    ::unlink(temp.c_str());
    if (::link(from.c_str(), temp.c_str()) != 0) return false;
    if (std::rename(temp.c_str(), to.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace

bool RunStore::Keep(const Replay& run, std::string* error) {
    const std::string text = run.ToText() + '\n';
    if (text.size() > kMaxRunBytes) {
        if (error) *error = "its replay passed " + std::to_string(kMaxRunBytes) + " bytes";
        return false;
    }
    std::error_code ec;
    fs::create_directories(_folder, ec);
    fs::remove(Recent(_folder, kRecentRuns), ec);
    for (int n = kRecentRuns - 1; n >= 1; --n)
        if (fs::exists(Recent(_folder, n), ec)) fs::rename(Recent(_folder, n), Recent(_folder, n + 1), ec);
    if (!WriteFileAtomically(Recent(_folder, 1), text, error)) return false;
    // A bonus round's best is its own, beside the unique levels'.
    const std::string best = _folder +
                             (run.bonusRound > 0 ? "/best-bonus-" + std::to_string(run.bonusRound)
                                                 : "/best-" + std::to_string(run.uniqueLevel)) +
                             ".json";
    std::string ignored;
    const auto was = Replay::Load(best, ignored);
    // Equal scores keep the older run: it got there first.
    if ((!was || !was->start || was->score < run.score) && !ShareAtomically(Recent(_folder, 1), best) &&
        !WriteFileAtomically(best, text, error))
        return false;
    TrimToBound();
    return true;
}

void RunStore::TrimToBound() {
    struct Kept {
        fs::path path;
        uintmax_t bytes;
        fs::file_time_type written;
    };
    std::vector<Kept> best;
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(_folder, ec)) {
        const uintmax_t bytes = entry.file_size(ec);
        if (ec) continue;
        total += bytes;
        if (entry.path().filename().string().rfind("best-", 0) == 0)
            best.push_back({entry.path(), bytes, entry.last_write_time(ec)});
    }
    std::sort(best.begin(), best.end(), [](const Kept& a, const Kept& b) { return a.written < b.written; });
    for (const Kept& k : best) {
        if (total <= kMaxFolderBytes) break;
        if (fs::remove(k.path, ec)) total -= k.bytes;
    }
}

}  // namespace wx
