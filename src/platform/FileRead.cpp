#include "platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace wx {

FileRead ReadFileUpTo(const std::string& path, size_t maxBytes) {
    FileRead out;
    auto fail = [&](FileRead::Status status, std::string why) {
        out.status = status;
        out.error = std::move(why);
        out.text.clear();
        return out;
    };
    // Non-blocking, so opening a FIFO with no writer returns at once; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return fail(err == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed, std::strerror(err));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(FileRead::Status::Failed, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(FileRead::Status::NotRegular, "not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) return fail(FileRead::Status::TooLarge, tooLarge);
    // The size is only a hint (a file may grow while read, or report 0 as /proc does): the cap
    // holds by the bytes actually read.
    out.text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == out.text.size()) {
            if (got > maxBytes) return fail(FileRead::Status::TooLarge, tooLarge);
            out.text.resize(std::min(maxBytes + 1, got + got / 2 + 4096));
        }
        const ssize_t n = ::read(fd, out.text.data() + got, out.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(FileRead::Status::Failed, std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) return fail(FileRead::Status::TooLarge, tooLarge);
    out.text.resize(got);
    out.status = FileRead::Status::Read;
    return out;
}

}  // namespace wx
