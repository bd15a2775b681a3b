// DOS text streams: appending replaces trailing end-of-file marks, and every
// line feed is stored as carriage return and line feed.
#include "dostext/dosfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Why a path is no file to append to: only regular files are, since a pipe
// or a device can make a write wait without end.
const char* NOTREGULAR = "not a regular file";
// Why a path is refused when links are not followed.
const char* LINK = "a symbolic link, which is not followed here";

// Keeps the reason of a failed opening for the caller.
FILE* refuse(const char** reason, const char* why) {
    if (reason != nullptr) *reason = why;
    return nullptr;
}

// Closes a descriptor whose opening failed at errno, keeping that reason.
FILE* giveup(int fd, const char** reason) {
    const int error = errno;
    ::close(fd);
    return refuse(reason, std::strerror(error));
}

// The bytes as DOS text: every line feed preceded by a carriage return.
std::string DOSTEXT(const void* data, size_t len) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::string out;
    out.reserve(len + len / 16);
    for (size_t i = 0; i < len; ++i) {
        if (p[i] == 0x0A) out.push_back('\r');
        out.push_back(static_cast<char>(p[i]));
    }
    return out;
}

}  // namespace

// Opens a file for appending as DOS text, after removing trailing 0x1A bytes.
// With record > 0 the file holds records of that many bytes (as read back
// through the line-end translation), and only end marks beyond the last whole
// record are removed: a 0x1A that ends a record is data, not a mark.
// The path must name a regular file or nothing yet: it is opened without
// waiting (a FIFO or a device would block the opening or a later write), and
// anything that is not a regular file is refused.
FILE* DOSAPPEND(const char* path, size_t record, const char** reason, bool nofollow) {
    if (path == nullptr || *path == '\0') return refuse(reason, std::strerror(ENOENT));
    const int fd = ::open(path,
                          O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                              (nofollow ? O_NOFOLLOW : 0),
                          0666);
    if (fd < 0 && nofollow && errno == ELOOP) return refuse(reason, LINK);
    if (fd < 0) return refuse(reason, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) return giveup(fd, reason);
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(reason, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : NOTREGULAR);
    }
    // A regular file never waits long: writes go back to blocking ones.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return giveup(fd, reason);
    if (st.st_size > 0) {
        off_t end = st.st_size;
        unsigned char c = 0;
        off_t marks = 0;
        while (end - marks > 0 && ::pread(fd, &c, 1, end - marks - 1) == 1 && c == 0x1A) ++marks;
        if (marks > 0 && record > 0) {
            // Length as read back: every CR LF pair is one byte.
            off_t decoded = 0;
            unsigned char buf[8192];
            unsigned char prev = 0;
            for (off_t at = 0; at < end;) {
                const ssize_t got = ::pread(fd, buf, sizeof buf, at);
                if (got <= 0) break;
                for (ssize_t i = 0; i < got; ++i) {
                    if (!(prev == 0x0D && buf[i] == 0x0A)) ++decoded;
                    prev = buf[i];
                }
                at += got;
            }
            const off_t beyond = decoded % static_cast<off_t>(record);
            if (marks > beyond) marks = beyond;
        }
        if (marks > 0 && ::ftruncate(fd, end - marks) != 0) return giveup(fd, reason);
    }
    FILE* f = ::fdopen(fd, "a");
    if (f == nullptr) return giveup(fd, reason);
    return f;
}

// Opens the path again onto the stream's descriptor when the stream's file is
// no longer the one the path names. The stream's buffer is empty (every write
// goes straight to the file), so nothing meant for the old file reaches the
// new one.
bool DOSFOLLOW(FILE* f, const char* path, size_t record, const char** reason, bool nofollow) {
    if (f == nullptr) {
        if (reason != nullptr) *reason = std::strerror(EBADF);
        return false;
    }
    const int fd = ::fileno(f);
    struct stat open {};
    struct stat named {};
    // With nofollow a link put in the file's place is never the file: lstat
    // sees the link itself, which DOSAPPEND then refuses.
    const int named_ok = nofollow ? ::lstat(path, &named) : ::stat(path, &named);
    if (::fstat(fd, &open) == 0 && open.st_nlink > 0 && named_ok == 0 &&
        named.st_dev == open.st_dev && named.st_ino == open.st_ino)
        return true;
    FILE* again = DOSAPPEND(path, record, reason, nofollow);
    if (again == nullptr) return false;
    // dup3 rather than dup2: the descriptor keeps its close-on-exec flag.
    const bool ok = std::fflush(f) == 0 && ::dup3(::fileno(again), fd, O_CLOEXEC) == fd;
    const int error = errno;
    std::fclose(again);
    if (!ok && reason != nullptr) *reason = std::strerror(error);
    return ok;
}

// Writes bytes as DOS text straight to the file, whole or not at all: when a
// write fails (a full disk) the file is cut back to where it ended before, so
// it never keeps a part. False with the system's reason when it failed.
bool DOSWRITE(FILE* f, const void* data, size_t len, const char** reason) {
    if (f == nullptr) {
        if (reason != nullptr) *reason = std::strerror(EBADF);
        return false;
    }
    // Anything the stream itself still buffers goes first, so the order holds.
    if (std::fflush(f) != 0 || std::ferror(f) != 0) {
        if (reason != nullptr) *reason = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    const int fd = ::fileno(f);
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const std::string text = DOSTEXT(data, len);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        const int error = n < 0 ? errno : ENOSPC;
        if (known && done > 0) {
            // Should the cut fail too, the write's reason is still the one to give.
            const int cut = ::ftruncate(fd, st.st_size);
            static_cast<void>(cut);
        }
        if (reason != nullptr) *reason = std::strerror(error);
        return false;
    }
    return true;
}
