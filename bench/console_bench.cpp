// Bytes sent to the terminal and time per frame for the two pictures that
// matter most: a procedure-menu-like screen drawn on a cleared screen, and one
// light-bar move over a 30-column row. Runs on a pseudo-terminal at 80x25
// (TERM=xterm-256color unless TERM_BENCH names another), first through the
// console's own writer, then through ncurses' refresh for comparison.
// Then the probe's other screens (the colour chart, the menu in the two
// black-and-white modes, the key echo) and a walk through the statistics
// module itself: the module runs on the headless console with a fixed set of
// keys, every picture it would have sent at a wait or pause is recorded, and
// the pictures are replayed through the writer in order.
//
//   console_bench [frames]     default 200 frames per measurement
//   console_bench --walk       the bytes of each picture of the walk, one a line
#include <fcntl.h>
#include <poll.h>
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

#include <filesystem>
#include <vector>

#include "bench/ncurses_reference.h"
#include "bench/benchkit.h"
#include "console/console.h"
#include "ordalis/ordalis.h"
#include "tests/support/leavekeys.h"
#include "tests/support/termprobe/probe_screens.h"

namespace {

std::atomic<long long> drained{0};  // bytes read back from the terminal side
std::atomic<bool> stop{false};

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

// ---- the walk through the module ---------------------------------------------

const ConsoleBackend* inner = nullptr;
ProbeScreen latest;               // the last picture presented
std::vector<ProbeScreen> walk;    // the pictures as the terminal would have been sent them

// Presents are only taken; the terminal is written at a wait or a pause.
void WALKPRESENT(const ScreenImage& image, int row, int col, int border) {
    latest.image = image;
    latest.row = row;
    latest.col = col;
    latest.border = border;
    inner->present(image, row, col, border);
}

// Records the picture the terminal would show when a wait begins.
void WALKTAKE() {
    if (walk.empty() || walk.back().image != latest.image || walk.back().row != latest.row ||
        walk.back().col != latest.col || walk.back().border != latest.border)
        walk.push_back(latest);
}

bool WALKNEXT(ConsoleEvent& ev, int timeout_ms) {
    WALKTAKE();
    return inner->next_event(ev, timeout_ms);
}

void WALKPAUSE(int ms) {
    WALKTAKE();
    inner->pause_ms(ms);
}

// Queues a value and Enter.
void VALUE(int v) {
    headless::type(std::to_string(v));
    headless::key(13);
}

// Runs the module in display mode 1 through its menu (the growing frame, the
// light bar down and up, the introduction pages), the summary-value measures,
// the two-by-two table with its interval, a few rank values with a typing
// error corrected, the help page of the menu, and out.
std::vector<ProbeScreen> RECORDWALK() {
    const BENCHFOLDER folder("orba-console-bench");
    if (folder.dir.empty()) return {};
    const std::string& dir = folder.dir;
    std::error_code ec;
    const std::filesystem::path back = std::filesystem::current_path(ec);
    if (chdir(dir.c_str()) != 0) return {};
    if (!WRITEBENCHSETTINGS()) return {};
    headless::reset();
    for (int i = 0; i < 12; ++i) headless::key(PCKEY_DOWN);
    for (int i = 0; i < 3; ++i) headless::key(PCKEY_UP);
    headless::key(PCKEY_F1);
    for (int i = 0; i < 3; ++i) headless::key(' ');
    headless::type("a");
    for (int v : {5, 10, 500, 30}) VALUE(v);
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::type("b");
    for (int v : {12, 5, 7, 19}) VALUE(v);
    headless::type("y");
    headless::key(' ');
    headless::type("b");
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::type("d");
    headless::type("31");
    headless::key(8);
    headless::key(13);
    for (int v : {1, 2, 2, 1, 3, 4, 4, 3}) VALUE(v);
    headless::key(PCKEY_F10);
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    static ConsoleBackend spy;
    inner = CONSOLE;
    spy = *CONSOLE;
    spy.present = WALKPRESENT;
    spy.next_event = WALKNEXT;
    spy.pause_ms = WALKPAUSE;
    CONSOLE = &spy;
    walk.clear();
    char a0[] = "ordalis", a1[] = "1", a2[] = "1", a3[] = "1";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    ORDALISMAIN(4, argv, DISPATCHTABLE);
    CONSOLE = inner;
    if (chdir(back.c_str()) != 0) return {};
    return walk;
}

}  // namespace

int main(int argc, char** argv) {
    const bool per_picture = argc > 1 && std::string(argv[1]) == "--walk";
    int frames = argc > 1 && !per_picture ? std::max(1, std::atoi(argv[1])) : 200;
    const std::vector<ProbeScreen> pictures = RECORDWALK();
    const char* term = std::getenv("TERM_BENCH") != nullptr ? std::getenv("TERM_BENCH") : "xterm-256color";
    report_fd = dup(STDOUT_FILENO);
    int slave = -1;
    const int master = OPENBENCHPTY(slave);
    if (master < 0) return 1;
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
    // The probe's other screens, each drawn over the menu.
    struct Other {
        const char* name;
        ProbeScreen screen;
        Figure figure;
    };
    Other others[] = {{"colour chart over the menu", probe_chart(), {}},
                      {"menu in black and white (mode 2)", probe_menu(2, 0), {}},
                      {"menu in monochrome (mode 0)", probe_menu(0, 0), {}},
                      {"key echo over the menu", probe_echo("KEY 315"), {}}};
    for (Other& o : others) o.figure = measure(frames, menu, o.screen, show, ours);
    // The walk, replayed from a cleared screen.
    show(cleared);
    long long walk_total = 0, walk_most = 0;
    std::vector<long long> walk_bytes;
    for (const ProbeScreen& p : pictures) {
        long long before = ours();
        show(p);
        long long n = ours() - before;
        walk_bytes.push_back(n);
        walk_total += n;
        walk_most = std::max(walk_most, n);
    }
    CONSOLE->close();
    if (per_picture) {
        for (long long n : walk_bytes) report("%lld\n", n);
        stop = true;
        reader.join();
        return 0;
    }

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

    // Every figure with its goal, in bytes and in time per frame (writing to
    // the pseudo-terminal included): on xterm-256color the menu in at most
    // 815 B and a light-bar move in at most 75 B on average, elsewhere the
    // menu in at most 840 B and a move in at most 80 B; no single move above
    // 90 B. The goals hold on the terminals bench/README.md names; on
    // another one they are shown only. ncurses' figures are for comparison.
    const std::string name = term;
    const bool main_term = name == "xterm-256color";
    const bool goal_term = main_term || name == "tmux-256color" || name == "xterm" ||
                           name == "linux" || name == "vt100";
    bool ok = true;
    auto line = [&ok](const char* what, double bytes, double most_bytes, double us, double most_us,
                      const char* extra) {
        const bool met = bytes <= most_bytes && us <= most_us;
        ok = ok && met;
        report("%-40s %8.1f B %9.1f us   goal <= %.0f B, <= %.0f us: %s%s\n", what, bytes, us,
               most_bytes, most_us, met ? "met" : "NOT met", extra);
    };
    report("terminal %s 80x25, %d frames each\n", term, frames);
    const double menu_goal = main_term ? 815 : 840;
    line("console writer: menu on a cleared screen", full.bytes, menu_goal, full.us, 400, "");
    const double bar_goal = main_term ? 75 : 80;
    char most[64];
    std::snprintf(most, sizeof most, "   (most %lld B, goal <= 90 B: %s)", bar_most, bar_most <= 90 ? "met" : "NOT met");
    ok = ok && bar_most <= 90;
    line("console writer: light-bar move", bar.bytes, bar_goal, bar.us, 160, most);
    const double other_goals[] = {5700, 840, 840, 700};
    for (size_t i = 0; i < std::size(others); ++i)
        line(others[i].name, others[i].figure.bytes, other_goals[i], others[i].figure.us, 600, "");
    const bool walk_met = walk_total <= 29000;
    ok = ok && walk_met;
    report("%-40s %8lld B %12s   goal <= 29000 B: %s   (%zu pictures, most %lld B)\n",
           "module walk: all pictures", walk_total, "", walk_met ? "met" : "NOT met", pictures.size(),
           walk_most);
    if (have_ncurses) {
        report("%-40s %8.0f B %9.1f us   (for comparison)\n",
               "ncurses refresh: menu on a cleared screen", nfull.bytes, nfull.us);
        report("%-40s %8.1f B %9.1f us   (most %lld B; for comparison)\n",
               "ncurses refresh: light-bar move", nbar.bytes, nbar.us, nbar_most);
    }
    report("goals: %s%s\n", ok ? "all met" : "NOT all met", goal_term ? "" : " (shown only on this terminal)");
    return ok || !goal_term ? 0 : 1;
}
