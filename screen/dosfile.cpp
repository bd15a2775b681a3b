// DOS text streams: appending replaces trailing end-of-file marks, and every
// line feed is stored as carriage return and line feed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "screen/screen.h"

// Opens a file for appending as DOS text, after removing trailing 0x1A bytes.
FILE* DOSAPPEND(const char* path) {
    if (path == nullptr || *path == '\0') return nullptr;
    const int fd = ::open(path, O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        off_t end = st.st_size;
        unsigned char c = 0;
        while (end > 0 && ::pread(fd, &c, 1, end - 1) == 1 && c == 0x1A) --end;
        if (end != st.st_size && ::ftruncate(fd, end) != 0) {
            ::close(fd);
            return nullptr;
        }
    } else if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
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
