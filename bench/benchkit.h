// What the benchmarks share: a folder of their own, the settings file they
// run the module with, the 80x25 pseudo-terminal they run it on and the report line written to the
// bench's own standard output.
#pragma once

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "module/settings.h"

// The bench's own standard output, kept before the console takes fd 1.
inline int report_fd = -1;

// Prints one line of the report.
void report(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
inline void report(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n > 0) [[maybe_unused]] ssize_t w = write(report_fd, buf, std::min<size_t>(n, sizeof buf - 1));
}

// A folder of the bench's own under $TMPDIR (default /tmp), removed with
// everything in it when the bench leaves its scope, on an early return too.
// dir is empty when it could not be made.
struct BENCHFOLDER {
    std::string dir;
    explicit BENCHFOLDER(const char* name) {
        const char* root = std::getenv("TMPDIR");
        std::string pattern = std::string(root != nullptr && root[0] == '/' ? root : "/tmp") + "/" + name + "-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
    }
    ~BENCHFOLDER() {
        if (dir.empty()) return;
        std::error_code ec;
        if (std::filesystem::current_path(ec).string().rfind(dir, 0) == 0 && chdir("/") != 0) return;
        std::filesystem::remove_all(dir, ec);
    }
    BENCHFOLDER(const BENCHFOLDER&) = delete;
    BENCHFOLDER& operator=(const BENCHFOLDER&) = delete;
};

// Writes the settings file of the benches into the current folder: colour,
// the work file here, a top and a bottom line. False when it cannot be made.
inline bool WRITEBENCHSETTINGS() {
    const std::string settings = std::string("1 1") + SCRAMBLEFIELD("") +
                                 SCRAMBLEFIELD("County Survey Office") +
                                 SCRAMBLEFIELD("Department of Statistics");
    FILE* f = std::fopen(SETTINGSFILE, "wb");
    if (f == nullptr) return false;
    const bool whole = std::fwrite(settings.data(), 1, settings.size(), f) == settings.size();
    return std::fclose(f) == 0 && whole;
}

// Opens a pseudo-terminal of 80 columns and 25 rows: returns its master,
// opened with flags added to O_RDWR | O_NOCTTY, and puts its slave in
// slave. -1 when there is none, said on standard error.
inline int OPENBENCHPTY(int& slave, int flags = 0) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | flags);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("pseudo-terminal");
        return -1;
    }
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    struct winsize ws = {25, 80, 0, 0};
    ioctl(master, TIOCSWINSZ, &ws);
    return master;
}

// In a child about to run a program on the pseudo-terminal slave_name: a
// session of its own with that terminal as its controlling one and as its
// standard input, output and error.
inline void BENCHCHILDTERMINAL(const char* slave_name) {
    setsid();
    const int fd = open(slave_name, O_RDWR);
    dup2(fd, 0);
    dup2(fd, 1);
    dup2(fd, 2);
    if (fd > 2) close(fd);
}
