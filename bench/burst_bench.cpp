// Keys typed ahead in one burst, as a terminal without bracketed paste (the
// Linux console) or a fast typist sends them: the statistics module runs on
// the terminal console over a pseudo-terminal at 80x25 (TERM=xterm-256color
// unless TERM_BENCH names another), and at its procedure menu procedure C's
// whole input but its last Enter (the letter, the table's size, a Space
// before each row and every count with Enter) is written to the terminal in
// one write. Measured: the bytes the terminal is sent from the write until
// the last field waits, and the time from the write to the last of them;
// then the last Enter to the result screen (the statistics' own time, the
// exact test among them). Then one digit typed into an entry field after
// another: the bytes of its echo. Last, 200 light-bar moves at the procedure
// menu, each typed once the picture of the one before has come: the
// module's processor time for them and the reads of its input wait that
// found nothing, and whiptail's processor time for 200 moves of a menu of
// the same ten entries on a pseudo-terminal of its own (left out when
// /usr/bin/whiptail is missing).
//
//   burst_bench [runs]     default 5 runs of each table; the medians are shown
//
// Every figure is printed with its goal; the exit status is 1 when one is
// missed or a picture did not come.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchkit.h"
#include "console/console.h"
#include "ordalis/ordalis.h"

namespace {

using Clock = std::chrono::steady_clock;

long long now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// The terminal side of a pseudo-terminal: what it was sent, and when the
// last of it came.
struct Line {
    int master = -1;
    std::atomic<long long> received{0};
    std::atomic<long long> last_at_us{0};
};

Line ours, theirs;
std::atomic<bool> stop{false};
bool all_came = true;  // every picture waited for came in time

// Reads what the terminal is sent, as a terminal would, noting when.
void drain(Line* line) {
    char buf[65536];
    while (!stop) {
        struct pollfd p = {line->master, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        ssize_t n = read(line->master, buf, sizeof buf);
        if (n > 0) {
            line->last_at_us = now_us();
            line->received += n;
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            break;
        }
    }
}

// Waits until the terminal has been sent more than `before` bytes and then
// nothing for quiet_ms: the picture after a key has come whole. A wait for
// a quiet line alone would end before a picture that takes longer than
// quiet_ms to make (the exact test of a large table takes about a second).
// False when no picture came within deadline_ms.
bool wait_picture(const Line& line, long long before, int quiet_ms, int deadline_ms = 20000) {
    const long long end = now_us() + deadline_ms * 1000LL;
    for (;;) {
        const long long now = now_us();
        if (line.received > before && now - line.last_at_us >= quiet_ms * 1000LL) return true;
        if (now >= end) {
            all_came = false;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(quiet_ms >= 20 ? 10000 : 200));
    }
}

// Types bytes at the terminal, all in one write where the terminal takes them.
void type(const Line& line, const std::string& keys) {
    size_t at = 0;
    while (at < keys.size()) {
        ssize_t w = write(line.master, keys.data() + at, keys.size() - at);
        if (w > 0) at += static_cast<size_t>(w);
        else if (w < 0 && errno != EINTR && errno != EAGAIN) return;
    }
}

// Procedure C's input for an n by n table, counts 1 to 13, without the
// last count's Enter.
std::string table_keys(int n) {
    std::string keys = "c" + std::to_string(n) + "\r" + std::to_string(n) + "\r";
    for (int i = 0; i < n; ++i) {
        keys += " ";  // the row prompt
        for (int j = 0; j < n; ++j) keys += std::to_string((i * 7 + j * 3) % 13 + 1) + "\r";
    }
    keys.pop_back();
    return keys;
}

struct Burst {
    long long bytes = 0;
    double ms = 0;
};

struct Table {
    Burst typed;   // the write to the last field waiting
    Burst result;  // the last Enter to the result screen
};

// One step: keys typed, the picture after them waited for.
Burst step(const std::string& keys, int quiet_ms) {
    const long long before = ours.received;
    const long long t0 = now_us();
    type(ours, keys);
    wait_picture(ours, before, quiet_ms);
    return {ours.received - before, static_cast<double>(ours.last_at_us - t0) / 1000.0};
}

// At the procedure menu: the table typed in one burst, its last Enter, and
// back to the menu.
Table table(int n) {
    Table t;
    t.typed = step(table_keys(n), 300);
    t.result = step("\r", 300);
    step(" \033[21~", 300);  // the result screen's Space, F10 back to the menu
    return t;
}

constexpr int MOVES = 200;

// The keys of the light-bar moves: nine Down and nine Up in turn, so that
// every key moves the bar on a menu of ten entries that does not wrap.
std::string move_key(int i) { return (i / 9) % 2 == 0 ? "\033[B" : "\033[A"; }

// Processor time of a clock, in milliseconds.
double cpu_ms(clockid_t clock) {
    struct timespec ts {};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// MOVES light-bar moves on a line, each typed once the picture of the one
// before has come; the processor time of clock over them.
double moves(const Line& line, clockid_t clock) {
    const double before = cpu_ms(clock);
    for (int i = 0; i < MOVES; ++i) {
        const long long sent = line.received;
        type(line, move_key(i));
        if (!wait_picture(line, sent, 3, 5000)) break;
    }
    return cpu_ms(clock) - before;
}

std::vector<Table> tables20, tables49;
long long echo_bytes = -1;
double moves_cpu_ms = -1;
long long moves_empty_reads = -1;
clockid_t module_clock;

// Drives the module: the bursts, one echo, the light-bar moves, and out.
void drive(int runs) {
    wait_picture(ours, 0, 300);  // the procedure menu
    for (int r = 0; r < runs; ++r) {
        tables20.push_back(table(20));
        tables49.push_back(table(49));
    }
    step("c", 300);
    step("4", 300);  // the first digit also brings the field's colours
    echo_bytes = step("9", 300).bytes;
    step("\033[21~", 300);
    const long long reads = console_terminal_empty_reads();
    moves_cpu_ms = moves(ours, module_clock);
    moves_empty_reads = console_terminal_empty_reads() - reads;
    type(ours, "\033[21~");
}

// whiptail's menu of the same ten entries on a pseudo-terminal of its own:
// its processor time for MOVES moves, or -1 when it is missing or did not
// show its menu.
double whiptail_moves(const char* term) {
    if (access("/usr/bin/whiptail", X_OK) != 0) return -1;
    int slave = -1;
    theirs.master = OPENBENCHPTY(slave);
    if (theirs.master < 0) return -1;
    const std::string slave_name = ptsname(theirs.master);
    const pid_t pid = fork();
    if (pid == 0) {
        BENCHCHILDTERMINAL(slave_name.c_str());
        setenv("TERM", term, 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl("/usr/bin/whiptail", "whiptail", "--title", "ORBA", "--menu", "Non-Parametric Options", "16", "44",
              "10", "A", "Chi-square association", "B", "Chi-square 2x2", "C", "Chi-square NxM", "D",
              "Kendall's Tau", "E", "Rank partial r", "F", "Somer's D statistic", "G", "Guttman's Lambda", "H",
              "Jaspen's M", "I", "Kendall's W", "J", "Mann-Whitney U-Test", static_cast<char*>(nullptr));
        _exit(127);
    }
    double cpu = -1;
    std::thread reader(drain, &theirs);
    clockid_t clock {};
    if (pid > 0 && wait_picture(theirs, 0, 300, 10000) && clock_getcpuclockid(pid, &clock) == 0)
        cpu = moves(theirs, clock);
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    stop = true;
    reader.join();
    // The slave is closed only now: closed before the child has opened it,
    // the master would read as hung up.
    close(slave);
    close(theirs.master);
    return cpu;
}

// The medians of the bytes and of the times.
Burst median(const std::vector<Table>& v, Burst Table::*part) {
    std::vector<long long> bytes;
    std::vector<double> ms;
    for (const Table& t : v) {
        bytes.push_back((t.*part).bytes);
        ms.push_back((t.*part).ms);
    }
    std::sort(bytes.begin(), bytes.end());
    std::sort(ms.begin(), ms.end());
    return {bytes[bytes.size() / 2], ms[ms.size() / 2]};
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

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
    ours.master = OPENBENCHPTY(slave);
    if (ours.master < 0) return 1;
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    setenv("TERM", term, 1);
    unsetenv("NO_COLOR");
    if (pthread_getcpuclockid(pthread_self(), &module_clock) != 0) return 1;

    std::thread reader(drain, &ours);
    std::thread driver(drive, runs);
    ORDALIS_OPEN_HOOK = [] { return console_open_terminal(); };
    char a0[] = "ordalis", a1[] = "1", a2[] = "1", a3[] = "1";
    char* args[] = {a0, a1, a2, a3, nullptr};
    ORDALISMAIN(4, args, DISPATCHTABLE);
    CONSOLE->close();
    driver.join();
    stop = true;
    reader.join();
    stop = false;
    const double whiptail_cpu_ms = whiptail_moves(term);

    const Burst t20 = median(tables20, &Table::typed), t49 = median(tables49, &Table::typed);
    const Burst r20 = median(tables20, &Table::result), r49 = median(tables49, &Table::result);
    report("terminal %s 80x25, procedure C typed as one write, median of %d runs\n", term, runs);
    report("%-44s %10s %10s  %s\n", "", "bytes", "ms", "goal");
    const bool b20 = t20.bytes + r20.bytes <= 3000;
    report("%-44s %10lld %10.2f\n", "C 20x20 typed (1+6+20+400 keys), last field", t20.bytes, t20.ms);
    report("%-44s %10lld %10.2f  typed and result <= 3000 B: %s\n", "C 20x20 last Enter to the result", r20.bytes,
           r20.ms, verdict(b20));
    const bool m49 = t49.ms < 2.5;
    report("%-44s %10lld %10.2f  < 2.5 ms: %s\n", "C 49x49 typed (1+6+49+2401 keys), last field", t49.bytes, t49.ms,
           verdict(m49));
    report("%-44s %10lld %10.2f  (the statistics' own time)\n", "C 49x49 last Enter to the result", r49.bytes, r49.ms);
    const bool echo = echo_bytes == 1;
    report("%-44s %10lld %10s  1 B: %s\n", "one digit typed into a field", echo_bytes, "", verdict(echo));
    const bool reads = moves_empty_reads >= 0 && moves_empty_reads <= 20;
    report("%-44s %10lld %10s  <= 20: %s\n", "empty reads (EAGAIN) in 200 light-bar moves", moves_empty_reads, "",
           verdict(reads));
    bool cpu = true;
    if (whiptail_cpu_ms >= 0) {
        cpu = moves_cpu_ms <= whiptail_cpu_ms;
        report("%-44s %10s %10.2f  <= whiptail's %.2f ms (%.2fx): %s\n", "processor time of 200 light-bar moves", "",
               moves_cpu_ms, whiptail_cpu_ms, moves_cpu_ms / whiptail_cpu_ms, verdict(cpu));
    } else {
        report("%-44s %10s %10.2f  (whiptail missing: apt-get install whiptail)\n",
               "processor time of 200 light-bar moves", "", moves_cpu_ms);
    }
    if (!all_came) report("a picture did not come within its deadline\n");
    const bool ok = all_came && b20 && m49 && echo && reads && cpu;
    report("goals: %s\n", ok ? "met" : "not met");
    return ok ? 0 : 1;
}
