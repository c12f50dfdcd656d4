/*
 * Appends one line with plain POSIX calls, remembering the file size beforehand so that a partial
 * write can be cut off again. The descriptor is closed on each path out.
 */
#include "services/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wx {

bool AppendLine(const std::string& path, const std::string& line, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + " " + path + ": " + std::strerror(errno);
        return false;
    };
    // Read access is needed for the pread of the last byte; O_APPEND puts each write at the end of
    // the file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot open");
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The reason is built before close, which could overwrite errno.
        fail("cannot read the size of");
        ::close(fd);
        return false;
    }
    const off_t before = st.st_size;
    std::string text;
    text.reserve(line.size() + 2);
    // Starts as a newline so that an empty file, or a failed pread, adds no extra line break.
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) == 1 && last != '\n') text += '\n';
    text += line;
    text += '\n';
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so one is supplied for the message; without the
        // break below the loop would spin.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    if (written < text.size()) {
        fail("cannot write");
        // Take back the part that got in, so the next line starts on a line of its own.
        if (written > 0 && ::ftruncate(fd, before) != 0 && error) *error += "; a part of the line stays";
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) return fail("cannot close");
    return true;
}

}  // namespace wx
