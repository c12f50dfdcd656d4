#pragma once
// The browser's data folder: an IndexedDB-backed folder (slow to write: a sync takes a few hundred
// ms) plus, for the files that must never be lost, a copy in localStorage written synchronously.
// On load the newer of the two copies of such a file wins.

namespace wx::webstorage {

/// Mounts `folder`, loads it and restores kept copies; raises `*ready` when done, even when the
/// browser has no storage (the game then starts with a fresh save). Writes the folder back when
/// the page is hidden or goes away.
void Mount(const char* folder, volatile unsigned char* ready);
/// Starts writing the folder to IndexedDB (asynchronous, coalesced).
void Sync();
/// Copies the file at `path` to localStorage now, then starts a sync.
void Keep(const char* path);

}  // namespace wx::webstorage
