#pragma once
// The runs kept in the data folder: the last few and the best of each level (by score), bounded
// in count and bytes, each written whole or not at all.

#include "app/Replay.h"

#include <cstddef>
#include <string>

namespace wx {

class RunStore {
public:
    static constexpr int kRecentRuns = 5;
    /// A run whose replay is larger is not kept (a level takes well under 100 KB).
    static constexpr size_t kMaxRunBytes = 512 * 1024;
    /// The folder's bound: past it the best runs written longest ago go first; the recent runs
    /// (at most 5 × kMaxRunBytes) always stay.
    static constexpr size_t kMaxFolderBytes = 8 * 1024 * 1024;

    /// `folder`: the data folder's Replays/ folder (made when a run is first kept).
    explicit RunStore(std::string folder) : _folder(std::move(folder)) {}

    /// Keeps the run as the newest (recent-1.json; the others move up to recent-5.json) and as
    /// best-N.json when it beats that level's best. False (with the reason) when it could not.
    bool Keep(const Replay& run, std::string* error = nullptr);
    /// Where a bug report's replay goes.
    std::string BugReportPath() const { return _folder + "/bug-report.json"; }
    const std::string& Folder() const { return _folder; }

private:
    void TrimToBound();

    std::string _folder;
};

}  // namespace wx
