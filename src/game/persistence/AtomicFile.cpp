#include "game/persistence/AtomicFile.h"

#include <fcntl.h>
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
    // Made afresh, never opened through what stands at its name: a stale temporary goes first, and
    // a link planted there in between is refused rather than followed out of the folder.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create");
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        fail("cannot create");
        ::close(fd);
        std::remove(temp.c_str());
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool flushed = written && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    if (std::fclose(file) != 0 || !flushed) {
        fail("cannot write");
        std::remove(temp.c_str());
        return false;
    }
    if (beforeRename && !beforeRename()) {
        if (error) *error = "stopped before the rename";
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
