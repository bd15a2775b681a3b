// DOS text streams: appending replaces trailing end-of-file marks, and every
// line feed is stored as carriage return and line feed.
#include "image/dosfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens a file for appending as DOS text, after removing trailing 0x1A bytes.
// With record > 0 the file holds records of that many bytes (as read back
// through the line-end translation), and only end marks beyond the last whole
// record are removed: a 0x1A that ends a record is data, not a mark.
FILE* DOSAPPEND(const char* path, size_t record) {
    if (path == nullptr || *path == '\0') return nullptr;
    const int fd = ::open(path, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    if (S_ISREG(st.st_mode) && st.st_size > 0) {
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
        if (marks > 0 && ::ftruncate(fd, end - marks) != 0) {
            ::close(fd);
            return nullptr;
        }
    }
    FILE* f = ::fdopen(fd, "a");
    if (f == nullptr) ::close(fd);
    return f;
}

// Writes bytes as DOS text; false when the stream reports an error.
bool DOSWRITE(FILE* f, const void* data, size_t len) {
    if (f == nullptr) return false;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < len; ++i) {
        if (p[i] == 0x0A && std::fputc(0x0D, f) == EOF) return false;
        if (std::fputc(p[i], f) == EOF) return false;
    }
    return std::ferror(f) == 0;
}
