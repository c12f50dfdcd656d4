#pragma once
// The browser's data folder: an IndexedDB-backed folder (slow to write: a sync takes a few hundred
// ms) plus, for the files that must never be lost, a copy in localStorage written synchronously.
// On load the newer of the two copies of such a file wins. One tab at a time owns the folder: the
// page opened last takes it over, and the one it was taken from stops writing (and says so), so
// a tab left open never writes its older record over the other's progress.

namespace wx::webstorage {

/// Raised from JavaScript; bytes, so the page can write them into the heap.
struct Status {
    volatile unsigned char ready = 0;   ///< the folder is loaded (or there is no storage)
    volatile unsigned char failed = 0;  ///< the browser refused a write, or has no storage at all
    volatile unsigned char taken = 0;   ///< another tab owns the folder now
};

/// Takes the folder over from any other tab, mounts `folder`, loads it and restores kept copies;
/// raises `status->ready` when done, even when the browser has no storage (the game then starts
/// with a fresh save, and `failed` is up). Writes the folder back when the page is hidden or goes.
void Mount(const char* folder, Status* status);
/// Starts writing the folder to IndexedDB (asynchronous, coalesced).
void Sync();
/// Copies the file at `path` to localStorage now, then starts a sync.
void Keep(const char* path);

}  // namespace wx::webstorage
