/*
 * Keeps the state that backends derived from PlatformBase share: recent log lines and haptics, one
 * random generator, the current day and the data folder. Each draw from the generator is counted
 * beside its seed, so that pair is enough to rebuild the generator's position later. The data
 * folder is created when its path is asked for, which also happens before the folder lock is
 * taken.
 */
#include "platform/PlatformBase.h"

#include "platform/CalendarDay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace wx {

std::string EnvironmentLanguageTag() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::RigidImpact:
            return "RigidImpact";
        case HapticKind::SoftImpact:
            return "SoftImpact";
    }
    return "Unknown";
}

PlatformBase::PlatformBase(std::string dataPath) : _dataPath(std::move(dataPath)) {
    while (_dataPath.size() > 1 && _dataPath.back() == '/') _dataPath.pop_back();
}

std::optional<int> PlatformBase::Today() const {
    // A hold wins even with no day in it: held with nullopt, this returns no day although a set
    // day or the clock could give one.
    if (_todayHeld) return _heldDay;
    if (_today) return _today;
    if (_todayFromClock) return LocalToday();
    return std::nullopt;
}

std::string PlatformBase::DataPath() const {
    std::error_code ec;
    std::filesystem::create_directories(_dataPath, ec);
    return _dataPath;
}

bool PlatformBase::LockDataFolder() {
    if (!_dataLock) _dataLock = std::make_unique<FolderLock>(DataPath());
    return _dataLock->Held();
}

void PlatformBase::Log(const std::string& line) {
    _log.Push(line);
    if (_echoLog) std::fprintf(stderr, "%s\n", line.c_str());
}

void PlatformBase::PlayHaptic(HapticKind kind) {
    _haptics.Push(kind);
    OnHaptic(kind);
}

int PlatformBase::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping instead of std::uniform_int_distribution: its output differs between
    // standard libraries, and the web build must give the same numbers as the desktop.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Counted once per _rng() call, so draws stays the number RestoreRandom must discard; an empty
    // range returns earlier and uses no draw. For (-2, 3) the span is 5, the remainder 0 to 4 and
    // the result -2 to 2.
    ++_random.draws;
    return static_cast<int>(minInclusive + static_cast<int64_t>(_rng() % span));
}

void PlatformBase::Seed(uint64_t seed) {
    _rng.seed(seed);
    _random = {seed, 0};
}

void PlatformBase::RestoreRandom(const RandomState& state) {
    Seed(state.seed);
    _rng.discard(state.draws);
    // Seed set the draw count to 0 and discard does not raise it, so the state is copied last.
    _random = state;
}

}  // namespace wx
