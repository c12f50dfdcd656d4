#pragma once
// A lock that one process at a time holds on a folder: an exclusive flock on a file in it, let go
// when the holder ends however it ends (the system drops the lock with the process).

#include <string>

namespace wx {

class FolderLock {
public:
    /// The lock file's name inside the folder.
    static constexpr const char* kFileName = "waxline.lock";

    /// Tries to take the lock on `folder` at once, never waiting for another holder.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// False only when another holder has the folder. A folder where no lock file can be made
    /// (read-only, not a folder) counts as free: writing there fails on its own and says so.
    bool Held() const { return !_takenByAnother; }

private:
    int _fd = -1;
    bool _takenByAnother = false;
};

}  // namespace wx
