#pragma once
// The one way the game reads a whole file from outside (level files, settings, the save, the
// remote store, the level sequence, input scripts, the font): only a regular file, and never
// more than a cap, whatever the path names (a device, a FIFO, a huge or growing file).

#include <cstddef>
#include <string>

namespace wx {

struct FileRead {
    enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
    Status status = Status::Failed;
    std::string text;   ///< the whole file when read
    std::string error;  ///< otherwise why not, as a phrase ("larger than 1048576 bytes")

    bool Ok() const { return status == Status::Read; }
};

/// Reads the file at `path` when it is a regular file of at most `maxBytes` bytes. Never blocks
/// on a FIFO and never reads more than `maxBytes` + 1 bytes.
FileRead ReadFileUpTo(const std::string& path, size_t maxBytes);

}  // namespace wx
