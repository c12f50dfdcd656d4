/*
 * Writes the text to a temporary file beside the target and renames it into place as the last
 * step, so a failure before that leaves the target untouched.
 */
#include "game/persistence/AtomicFile.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wx {

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error,
                         const std::function<bool()>& beforeRename) {
    const std::string temp = path + ".tmp";
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + " " + temp + ": " + std::strerror(errno);
        return false;
    };
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return fail("cannot create");
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool flushed = written && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    // fclose stands first in the condition so that the file is closed even after a failed write.
    if (std::fclose(file) != 0 || !flushed) {
        // The message is built before the removal, which could change errno.
        fail("cannot write");
        std::remove(temp.c_str());
        return false;
    }
    if (beforeRename && !beforeRename()) {
        if (error) *error = "stopped before the rename";
        // The temporary file stays behind here, as after a crash.
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        fail("cannot rename");
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace wx
