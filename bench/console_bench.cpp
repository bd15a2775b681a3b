// Bytes sent to the terminal and time per frame for the two pictures that
// matter most: a procedure-menu-like screen drawn on a cleared screen, and one
// light-bar move over a 30-column row. Runs on a pseudo-terminal at 80x25
// (TERM=xterm-256color unless TERM_BENCH names another), first through the
// console's own writer, then through ncurses' refresh for comparison.
//
//   console_bench [frames]     default 200 frames per measurement
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "bench/ncurses_reference.h"
#include "console/console.h"
#include "tests/termprobe/probe_screens.h"

namespace {

int report_fd = -1;             // the bench's own standard output
std::atomic<long long> drained{0};  // bytes read back from the terminal side
std::atomic<bool> stop{false};

// Prints one line of the report.
void report(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void report(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n > 0) [[maybe_unused]] ssize_t w = write(report_fd, buf, std::min<size_t>(n, sizeof buf - 1));
}

// Reads and discards what the terminal is sent, as a terminal would.
void drain(int master) {
    char buf[8192];
    while (!stop) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) drained += n;
        else if (n < 0 && errno != EINTR && errno != EAGAIN) break;
        else if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The bytes read back from the terminal side once the output has stopped
// (ncurses writes on the descriptor itself, so its bytes are counted there).
long long settled() {
    long long last = drained;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        long long now = drained;
        if (now == last) return now;
        last = now;
    }
}

struct Figure {
    double bytes;  // per frame
    double us;     // per frame
};

// Shows a then b, frames times over, and measures the b frames.
template <typename Show, typename Bytes>
Figure measure(int frames, const ProbeScreen& a, const ProbeScreen& b, Show show, Bytes bytes) {
    long long total = 0;
    double us = 0;
    for (int i = 0; i < frames; ++i) {
        show(a);
        long long before = bytes();
        auto t0 = std::chrono::steady_clock::now();
        show(b);
        auto t1 = std::chrono::steady_clock::now();
        total += bytes() - before;
        us += std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
    return {static_cast<double>(total) / frames, us / frames};
}

// Moves the light bar down one entry at a time (from J back to A), frames
// times, as repeated Down keys do, and measures each move.
template <typename Show, typename Bytes>
Figure measure_bar(int frames, Show show, Bytes bytes, long long& most) {
    long long total = 0;
    double us = 0;
    most = 0;
    show(probe_menu(1, 0));
    for (int i = 1; i <= frames; ++i) {
        ProbeScreen next = probe_menu(1, i % 10);
        long long before = bytes();
        auto t0 = std::chrono::steady_clock::now();
        show(next);
        auto t1 = std::chrono::steady_clock::now();
        long long n = bytes() - before;
        total += n;
        most = std::max(most, n);
        us += std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
    return {static_cast<double>(total) / frames, us / frames};
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const char* term = std::getenv("TERM_BENCH") != nullptr ? std::getenv("TERM_BENCH") : "xterm-256color";
    report_fd = dup(STDOUT_FILENO);
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("pseudo-terminal");
        return 1;
    }
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    struct winsize ws = {25, 80, 0, 0};
    ioctl(master, TIOCSWINSZ, &ws);
    std::thread reader(drain, master);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    setenv("TERM", term, 1);

    ProbeScreen cleared;  // CLS(0): blanks in attribute 0
    ProbeScreen menu = probe_menu(1, 0);

    if (!console_open_terminal()) {
        report("no terminal for %s\n", term);
        return 1;
    }
    auto show = [](const ProbeScreen& s) {
        CONSOLE->present(s.image, s.row, s.col, s.border);
        CONSOLE->pause_ms(0);
    };
    auto ours = [] { return console_terminal_bytes(); };
    show(cleared);
    Figure full = measure(frames, cleared, menu, show, ours);
    long long bar_most = 0, nbar_most = 0;
    Figure bar = measure_bar(frames, show, ours, bar_most);
    CONSOLE->close();

    FILE* out = fdopen(dup(slave), "w");
    FILE* in = fdopen(dup(slave), "r");
    Figure nfull{}, nbar{};
    bool have_ncurses = out != nullptr && in != nullptr && ncurses_start(out, in);
    if (have_ncurses) {
        auto nshow = [](const ProbeScreen& s) { ncurses_show(s.image, s.row, s.col); };
        auto theirs = [] { return settled(); };
        nshow(cleared);
        nfull = measure(frames, cleared, menu, nshow, theirs);
        nbar = measure_bar(frames, nshow, theirs, nbar_most);
        ncurses_stop();
    }
    stop = true;
    reader.join();
    close(master);

    report("terminal %s 80x25, %d frames each\n", term, frames);
    report("%-40s %10s %12s\n", "", "bytes", "us/frame");
    report("%-40s %10.0f %12.1f\n", "console writer: menu on a cleared screen", full.bytes, full.us);
    report("%-40s %10.0f %12.1f   (most %lld)\n", "console writer: light-bar move", bar.bytes, bar.us,
           bar_most);
    if (have_ncurses) {
        report("%-40s %10.0f %12.1f\n", "ncurses refresh: menu on a cleared screen", nfull.bytes, nfull.us);
        report("%-40s %10.0f %12.1f   (most %lld)\n", "ncurses refresh: light-bar move", nbar.bytes,
               nbar.us, nbar_most);
    }
    // The goals are set for xterm-256color; other terminals are shown for
    // comparison.
    bool ok = full.bytes <= 2000 && bar_most <= 90;
    report("goals on xterm-256color (menu <= 2000 B, every light-bar move <= 90 B): %s\n",
           ok ? "met" : "not met");
    return ok || std::string(term) != "xterm-256color" ? 0 : 1;
}
