// Keys typed ahead in one burst, as a terminal without bracketed paste (the
// Linux console) or a fast typist sends them: the statistics module runs on
// the terminal console over a pseudo-terminal at 80x25 (TERM=xterm-256color
// unless TERM_BENCH names another), and at its procedure menu procedure C's
// whole input (the letter, the table's size, a Space before each row and
// every count with Enter) is written to the terminal in one write. Measured:
// the bytes the terminal is sent from the write until the result screen
// waits, and the time from the write to the last of them. Then one digit
// typed into an entry field after another: the bytes of its echo.
//
//   burst_bench [runs]     default 5 runs of each table; the medians are shown
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchkit.h"
#include "console/console.h"
#include "ordalis/ordalis.h"

namespace {

using Clock = std::chrono::steady_clock;

int master = -1;
std::atomic<long long> received{0};   // bytes read back from the terminal side
std::atomic<long long> last_at_us{0};  // when the last of them came, on Clock
std::atomic<bool> stop{false};

long long now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// Reads what the terminal is sent, as a terminal would, noting when.
void drain() {
    char buf[65536];
    while (!stop) {
        struct pollfd p = {master, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) {
            last_at_us = now_us();
            received += n;
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            break;
        }
    }
}

// Waits until the terminal has been sent nothing for 300 ms.
void settle() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (now_us() - last_at_us >= 300000) return;
    }
}

// Types bytes at the terminal, all in one write where the terminal takes them.
void type(const std::string& keys) {
    size_t at = 0;
    while (at < keys.size()) {
        ssize_t w = write(master, keys.data() + at, keys.size() - at);
        if (w > 0) at += static_cast<size_t>(w);
        else if (w < 0 && errno != EINTR && errno != EAGAIN) return;
    }
}

// Procedure C's input for an n by n table, counts 1 to 13.
std::string table_keys(int n) {
    std::string keys = "c" + std::to_string(n) + "\r" + std::to_string(n) + "\r";
    for (int i = 0; i < n; ++i) {
        keys += " ";  // the row prompt
        for (int j = 0; j < n; ++j) keys += std::to_string((i * 7 + j * 3) % 13 + 1) + "\r";
    }
    return keys;
}

struct Burst {
    long long bytes;
    double ms;
};

// At the procedure menu: the table typed in one burst; back to the menu after.
Burst burst(int n) {
    settle();
    const long long before = received;
    const long long t0 = now_us();
    type(table_keys(n));
    settle();
    Burst b{received - before, static_cast<double>(last_at_us - t0) / 1000.0};
    type(" \033[21~");  // the result screen's Space, F10 back to the menu
    return b;
}

std::vector<Burst> bursts20, bursts49;
long long echo_bytes = -1;

// Drives the module: the bursts, one echo, and out.
void drive(int runs) {
    for (int r = 0; r < runs; ++r) {
        bursts20.push_back(burst(20));
        bursts49.push_back(burst(49));
    }
    settle();
    type("c");
    settle();
    type("4");  // the first digit also brings the field's colours
    settle();
    const long long before = received;
    type("9");
    settle();
    echo_bytes = received - before;
    type("\033[21~");
    settle();
    type("\033[21~");
}

// The medians of the bytes and of the times.
Burst median(std::vector<Burst> v) {
    std::vector<long long> bytes;
    std::vector<double> ms;
    for (const Burst& b : v) {
        bytes.push_back(b.bytes);
        ms.push_back(b.ms);
    }
    std::sort(bytes.begin(), bytes.end());
    std::sort(ms.begin(), ms.end());
    return {bytes[bytes.size() / 2], ms[ms.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* term = std::getenv("TERM_BENCH") != nullptr ? std::getenv("TERM_BENCH") : "xterm-256color";
    const BENCHFOLDER folder("orba-burst-bench");
    if (folder.dir.empty()) return 1;
    const std::string& dir = folder.dir;
    if (chdir(dir.c_str()) != 0) return 1;
    if (!WRITEBENCHSETTINGS()) return 1;
    report_fd = dup(STDOUT_FILENO);
    int slave = -1;
    master = OPENBENCHPTY(slave);
    if (master < 0) return 1;
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    setenv("TERM", term, 1);
    unsetenv("NO_COLOR");

    std::thread reader(drain);
    std::thread driver(drive, runs);
    ORDALIS_OPEN_HOOK = [] { return console_open_terminal(); };
    char a0[] = "ordalis", a1[] = "1", a2[] = "1", a3[] = "1";
    char* args[] = {a0, a1, a2, a3, nullptr};
    ORDALISMAIN(4, args, DISPATCHTABLE);
    CONSOLE->close();
    driver.join();
    stop = true;
    reader.join();

    const Burst b20 = median(bursts20), b49 = median(bursts49);
    report("terminal %s 80x25, procedure C typed as one write, median of %d runs\n", term, runs);
    report("%-34s %10s %10s\n", "", "bytes", "ms");
    report("%-34s %10lld %10.2f\n", "C 20x20 (1+6+20+400 keys)", b20.bytes, b20.ms);
    report("%-34s %10lld %10.2f\n", "C 49x49 (1+6+49+2401 keys)", b49.bytes, b49.ms);
    report("%-34s %10lld\n", "one digit typed into a field", echo_bytes);
    // The goals: 20x20 in at most 3,000 bytes, 49x49 in at most 5 ms, an
    // echo of one byte.
    const bool ok = b20.bytes <= 3000 && b49.ms <= 5.0 && echo_bytes == 1;
    report("goals (20x20 <= 3000 B, 49x49 <= 5 ms, echo 1 B): %s\n", ok ? "met" : "not met");
    return ok ? 0 : 1;
}
