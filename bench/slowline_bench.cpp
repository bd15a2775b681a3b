// A slow line: the statistics module, whiptail and dialog each run on a
// pseudo-terminal at 80x25 whose other side is read at a fixed rate (960
// bytes a second, a 9600-baud serial console or a thin link; another with
// --rate) by a reader that, as a terminal does, answers a position request
// (ESC [ 6 n) when it reaches it. The same steps are taken in each program
// and for each the time is measured from the key (or the start) to the last
// byte the reader takes of the picture that follows, and the bytes sent:
//
//   start              the program started, to its menu
//   bar move           one Down at the menu
//   8 keys 40 ms apart Down typed eight times, 40 ms apart
//   20 keys at once    13 Down and 7 Up in one write
//   opening            the key that opens a procedure (ours: a; theirs: Enter
//                      opens an input box), to its first field
//   result             Enter after the last value, to the result
//
// Our floor in bytes is what the terminal writer needs to bring the
// picture before a step to the picture after it (for the start: the
// terminal's modes and the menu on a cleared screen), the pictures taken
// from the module run on the headless console with the same keys; for the
// eight keys 40 ms apart it is what a sender sends that, whenever the line
// is free, sends what changed to the newest picture, and its time is when
// that sender is done. The goals: every row at or below whiptail's time and
// at most 1.05 times the floor in bytes; the start under 1.0 s and the eight
// keys under 400 ms at 960 B/s; on a line faster than 9600 B/s, which keeps
// up with the growing frame, none. The exit status is 1 when a goal is missed.
//
//   slowline_bench [--rate BYTES_PER_SECOND] [--ours PATH]
//   TERM_BENCH picks the terminal type (default xterm-256color).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchkit.h"
#include "console/console.h"
#include "console/terminfo.h"
#include "console/termwrite.h"
#include "ordalis/ordalis.h"

namespace {

using Clock = std::chrono::steady_clock;

long long now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// ---- the steps ---------------------------------------------------------------

// One step: its keys for our module (PC codes for the headless run, and the
// bytes a terminal sends) and for whiptail and dialog; measured when named.
struct Step {
    const char* name;           // nullptr: taken, not measured
    std::vector<int> ours;      // PC key codes
    std::vector<int> theirs;    // PC key codes for whiptail and dialog
    bool spaced = false;        // the keys 40 ms apart, else in one write
};

std::vector<int> repeat(int key, int n) { return std::vector<int>(static_cast<size_t>(n), key); }

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<int> typed(const std::string& s) {
    std::vector<int> keys;
    for (char c : s) keys.push_back(static_cast<unsigned char>(c));
    return keys;
}

const std::vector<Step> STEPS = {
    {"start", {}, {}},
    {"bar move", {PCKEY_DOWN}, {PCKEY_DOWN}},
    {"8 keys 40 ms apart", repeat(PCKEY_DOWN, 8), repeat(PCKEY_DOWN, 8), true},
    {"20 keys at once", join(repeat(PCKEY_DOWN, 13), repeat(PCKEY_UP, 7)),
     join(repeat(PCKEY_DOWN, 13), repeat(PCKEY_UP, 7))},
    {"opening a procedure", typed("a"), {13}},
    {nullptr, typed("5\r10\r500\r30"), typed("30")},
    {"a result", {13}, {13}},
};

// ---- the pictures our module shows, from the headless console -------------

struct Picture {
    ScreenImage image{};
    int row = 25, col = 80, border = 0;
};

const ConsoleBackend* inner = nullptr;
Picture latest;
std::vector<Picture> waits;  // the picture at each wait for a key

void SPYPRESENT(const ScreenImage& image, int row, int col, int border) {
    latest = Picture{image, row, col, border};
    inner->present(image, row, col, border);
}

bool SPYNEXT(ConsoleEvent& ev, int timeout_ms) {
    waits.push_back(latest);
    return inner->next_event(ev, timeout_ms);
}

// Runs the module on the headless console with every step's keys and then
// out (Space, F10, F10); the picture at each wait.
bool RECORDPICTURES(const std::string& dir) {
    if (chdir(dir.c_str()) != 0 || !WRITEBENCHSETTINGS()) return false;
    headless::reset();
    for (const Step& s : STEPS)
        for (int k : s.ours) headless::key(k);
    for (int k : {static_cast<int>(' '), PCKEY_F10, PCKEY_F10}) headless::key(k);
    static ConsoleBackend spy;
    inner = CONSOLE;
    spy = *CONSOLE;
    spy.present = SPYPRESENT;
    spy.next_event = SPYNEXT;
    CONSOLE = &spy;
    char a0[] = "ordalis", a1[] = "1", a2[] = "1", a3[] = "1";
    char* args[] = {a0, a1, a2, a3, nullptr};
    ORDALISMAIN(4, args, DISPATCHTABLE);
    CONSOLE = inner;
    std::error_code ec;
    std::filesystem::remove(dir + "/printer.wrk", ec);
    return true;
}

// The bytes that bring a terminal showing from (nullptr: just taken) to to.
size_t frame_bytes(const TerminalCaps& T, const Picture* from, const Picture& to) {
    TermState s;
    termwrite_reset(s);
    if (from != nullptr) termwrite_frame(T, 25, 80, s, TermPicture{&from->image, from->row, from->col, from->border});
    return termwrite_frame(T, 25, 80, s, TermPicture{&to.image, to.row, to.col, to.border}).size();
}

// A sender that, whenever the line is free, sends what changed to the newest
// picture: pictures[0] is shown, pictures[i] comes at (i - 1) * gap_ms.
struct Paced {
    size_t bytes = 0;
    double done_ms = 0;
};
Paced ideal_sender(const TerminalCaps& T, const std::vector<Picture>& pictures, double gap_ms, double ms_per_byte) {
    Paced p;
    TermState s;
    termwrite_reset(s);
    auto show = [&](const Picture& pic) {
        return termwrite_frame(T, 25, 80, s, TermPicture{&pic.image, pic.row, pic.col, pic.border}).size();
    };
    show(pictures[0]);
    size_t sent = 0;
    double free_at = 0;
    while (sent + 1 < pictures.size()) {
        // The newest picture by the time the line is free (at least the next one).
        size_t newest = sent + 1;
        while (newest + 1 < pictures.size() && static_cast<double>(newest) * gap_ms <= free_at) ++newest;
        const double start = std::max(free_at, static_cast<double>(newest - 1) * gap_ms);
        const size_t n = show(pictures[newest]);
        p.bytes += n;
        free_at = start + static_cast<double>(n) * ms_per_byte;
        sent = newest;
    }
    p.done_ms = free_at;
    return p;
}

// ---- the slow line -----------------------------------------------------------

int master = -1;
double bytes_per_ms = 0.96;
std::atomic<long long> taken{0};       // bytes the reader has taken
std::atomic<long long> last_us{0};     // when it took the last of them
std::atomic<long long> answered{0};    // position requests answered
std::atomic<bool> stop{false};
// How the reader answers a position request: when it reaches it, 500 ms
// after that, or never.
enum Answering { ANSWER_NOW, ANSWER_LATE, ANSWER_NEVER };
std::atomic<int> answering{ANSWER_NOW};
constexpr long long LATE_US = 500000;
std::mutex raw_lock;
std::string raw;                        // everything taken, for the floor's start

// Reads the terminal side at the line's rate, a byte or a few at a time, and
// answers each position request when it reaches it.
void reader() {
    double tokens = 0;
    long long before = now_us();
    int matched = 0;  // of ESC [ 6 n
    static constexpr char REQUEST[] = "\033[6n";
    // From row 1, where a report looks like F3 with a modifier to a
    // program that does not expect it.
    static constexpr char ANSWER[] = "\033[1;1R";
    std::vector<long long> late;  // when the late answers are due
    while (!stop) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        const long long now = now_us();
        while (!late.empty() && late.front() <= now) {
            [[maybe_unused]] ssize_t w = write(master, ANSWER, sizeof ANSWER - 1);
            ++answered;
            late.erase(late.begin());
        }
        // What the line carries in 2 ms at most, so that a pause does not
        // let a burst through at once.
        tokens = std::min(tokens + static_cast<double>(now - before) / 1000.0 * bytes_per_ms,
                          std::max(8.0, 2 * bytes_per_ms));
        before = now;
        if (tokens < 1) continue;
        char buf[4096];
        const ssize_t n = read(master, buf, std::min<size_t>(sizeof buf, static_cast<size_t>(tokens)));
        if (n <= 0) continue;
        tokens -= static_cast<double>(n);
        taken += n;
        last_us = now_us();
        {
            std::lock_guard<std::mutex> hold(raw_lock);
            raw.append(buf, static_cast<size_t>(n));
        }
        for (ssize_t i = 0; i < n; ++i) {
            matched = buf[i] == REQUEST[matched] ? matched + 1 : buf[i] == REQUEST[0] ? 1 : 0;
            if (matched == 4) {
                matched = 0;
                if (answering == ANSWER_NOW) {
                    [[maybe_unused]] ssize_t w = write(master, ANSWER, sizeof ANSWER - 1);
                    ++answered;
                } else if (answering == ANSWER_LATE) {
                    late.push_back(now + LATE_US);
                }
            }
        }
    }
}

// Sets the line's speed in the terminal's settings: the speed of rate_bps
// (ten bits a byte) where that is a standard speed, else a new
// pseudo-terminal's 38400 baud, which names no speed of the line's.
void set_speed(int slave, double rate_bps, bool named) {
    struct Speed {
        speed_t speed;
        int baud;
    };
    static constexpr Speed SPEEDS[] = {{B1200, 1200}, {B2400, 2400}, {B4800, 4800}, {B9600, 9600}, {B19200, 19200}};
    speed_t speed = B38400;
    for (const Speed& sp : SPEEDS)
        if (named && std::abs(rate_bps * 10 - sp.baud) < 1) speed = sp.speed;
    struct termios tio {};
    if (tcgetattr(slave, &tio) != 0) return;
    cfsetospeed(&tio, speed);
    cfsetispeed(&tio, speed);
    tcsetattr(slave, TCSANOW, &tio);
}

// Waits until the reader has taken nothing for quiet_ms and nothing is left.
void settle(int quiet_ms = 700) {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        int left = 0;
        ioctl(master, FIONREAD, &left);
        if (left == 0 && now_us() - last_us >= quiet_ms * 1000LL) return;
    }
}

// The bytes a terminal of the type sends for a PC key.
std::string key_bytes(const TerminalCaps&, int key, const std::vector<std::pair<std::string, int>>& keys) {
    if (key < 256) return std::string(1, static_cast<char>(key));
    for (const auto& [bytes, code] : keys)
        if (code == key) return bytes;
    return key == PCKEY_DOWN ? "\033[B" : key == PCKEY_UP ? "\033[A" : "\033[21~";
}

void type(const std::string& s) {
    size_t at = 0;
    while (at < s.size()) {
        const ssize_t w = write(master, s.data() + at, s.size() - at);
        if (w > 0) at += static_cast<size_t>(w);
        else if (w < 0 && errno != EINTR && errno != EAGAIN) return;
    }
}

struct Row {
    long long bytes = 0;
    double ms = 0;
};

// Starts argv on the pseudo-terminal in dir.
pid_t spawn(const std::vector<std::string>& argv, const std::string& dir, const char* term) {
    const std::string slave_name = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
        BENCHCHILDTERMINAL(slave_name.c_str());
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("TERM", term, 1);
        setenv("LANG", "C.UTF-8", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        unsetenv("NO_COLOR");
        setenv("DIALOGRC", "/dev/null", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Runs one program through the steps: a row for each measured step.
std::vector<Row> run(const std::vector<std::string>& argv, bool ours, const std::string& dir, const char* term,
                     const std::vector<std::pair<std::string, int>>& keys, const TerminalCaps& T) {
    std::vector<Row> rows;
    {
        std::lock_guard<std::mutex> hold(raw_lock);
        raw.clear();
    }
    const long long t_start = now_us();
    const long long bytes_start = taken;
    const pid_t pid = spawn(argv, dir, term);
    for (const Step& s : STEPS) {
        const long long before = taken;
        long long t0 = s.ours.empty() ? t_start : now_us();
        const std::vector<int>& k = ours ? s.ours : s.theirs;
        if (s.spaced) {
            for (size_t i = 0; i < k.size(); ++i) {
                if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(40));
                if (i == 0) t0 = now_us();
                type(key_bytes(T, k[i], keys));
            }
        } else {
            std::string all;
            for (int key : k) all += key_bytes(T, key, keys);
            t0 = s.ours.empty() ? t_start : now_us();
            type(all);
        }
        settle();
        if (s.name != nullptr)
            rows.push_back(Row{(s.ours.empty() ? taken - bytes_start : taken - before),
                               static_cast<double>(last_us - t0) / 1000.0});
    }
    if (ours) {
        for (int key : {static_cast<int>(' '), PCKEY_F10, PCKEY_F10}) {
            type(key_bytes(T, key, keys));
            settle(300);
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    settle(300);
    return rows;
}

// The shell script that shows whiptail's or dialog's menu, an input box and
// a message box, over and over.
std::string dialog_script(const std::string& program) {
    const std::string menu =
        " --title ORBA --menu 'Non-Parametric Options' 16 44 10"
        " A 'Chi-square association' B 'Chi-square 2x2' C 'Chi-square NxM' D \"Kendall's Tau\""
        " E 'Rank partial r' F \"Somer's D statistic\" G \"Guttman's Lambda\" H \"Jaspen's M\""
        " I \"Kendall's W\" J 'Mann-Whitney U-Test'";
    const std::string input = " --title 'CHI-SQUARE ASSOCIATION' --inputbox 'Chi-square' 8 44";
    const std::string result =
        " --title 'CHI-SQUARE ASSOCIATION' --msgbox 'Number of rows    = 5\nNumber of columns = 10\n"
        "Sample size       = 500\nChi-square        = 30\n\ndf                = 36\n"
        "p                <= 0.73\n\nPearson s C       = 0.23763\nCramer s V        = 0.08165\n"
        "Tschuprow s T     = 0.05701' 18 50";
    return "while :; do c=$(" + program + menu + " 3>&1 1>&2 2>&3) || exit 0; v=$(" + program + input +
           " 3>&1 1>&2 2>&3) || continue; " + program + result + "; done";
}

}  // namespace

int main(int argc, char** argv) {
    std::string ordalis = std::string(ORBA_BUILD_DIR) + "/ordalis";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--rate") bytes_per_ms = std::max(1.0, std::atof(argv[i + 1])) / 1000.0;
        if (std::string(argv[i]) == "--ours") ordalis = argv[i + 1];
    }
    const char* term = std::getenv("TERM_BENCH") != nullptr ? std::getenv("TERM_BENCH") : "xterm-256color";
    report_fd = dup(STDOUT_FILENO);
    const BENCHFOLDER folder("orba-slowline-bench");
    if (folder.dir.empty()) return 1;
    const std::string& dir = folder.dir;
    if (!RECORDPICTURES(dir)) return 1;

    int slave = -1;
    master = OPENBENCHPTY(slave, O_NONBLOCK);
    if (master < 0) return 1;
    setenv("TERM", term, 1);
    TerminalCaps T;
    if (slave < 0 || !terminfo_load(slave, T)) {
        report("no terminal description for %s\n", term);
        return 1;
    }
    const auto keys = terminfo_keys();
    std::thread drain(reader);

    struct Program {
        const char* name;
        std::vector<std::string> argv;
        bool ours;
        std::vector<Row> rows;
    };
    std::vector<Program> programs = {{"ours", {ordalis, "1", "1", "1"}, true, {}}};
    for (const char* p : {"whiptail", "dialog"}) {
        const std::string path = std::string("/usr/bin/") + p;
        if (access(path.c_str(), X_OK) == 0) programs.push_back({p, {"bash", "-c", dialog_script(p)}, false, {}});
    }
    std::string ours_raw;
    for (Program& p : programs) {
        p.rows = run(p.argv, p.ours, dir, term, keys, T);
        if (p.ours) {
            std::lock_guard<std::mutex> hold(raw_lock);
            ours_raw = raw;
        }
    }
    // Ours again with the line's speed in the terminal's settings (as a
    // serial console's reaches a pseudo-terminal through ssh), answering
    // when it reaches a request, 500 ms late, or never.
    struct Variant {
        const char* name;
        Answering answers;
        std::vector<Row> rows;
    };
    std::vector<Variant> variants = {{"speed set, answers", ANSWER_NOW, {}},
                                     {"speed set, 500 ms late", ANSWER_LATE, {}},
                                     {"speed set, no answer", ANSWER_NEVER, {}}};
    for (Variant& v : variants) {
        set_speed(slave, bytes_per_ms * 1000.0, true);
        answering = v.answers;
        v.rows = run(programs[0].argv, true, dir, term, keys, T);
    }
    answering = ANSWER_NOW;
    set_speed(slave, bytes_per_ms * 1000.0, false);
    stop = true;
    drain.join();

    // The floors: the pictures after each step's keys.
    std::vector<size_t> at;  // the wait after each step
    size_t keys_so_far = 0;
    for (const Step& s : STEPS) {
        keys_so_far += s.ours.size();
        at.push_back(keys_so_far);
    }
    const double ms_per_byte = 1.0 / bytes_per_ms;
    // The start: the terminal's modes before the first clearing, then the menu on a cleared screen.
    const size_t modes = std::min(ours_raw.find(T.clr), ours_raw.find("\033[6n"));
    std::vector<Row> floors;
    double eight_floor_ms = 0;
    for (size_t i = 0; i < STEPS.size(); ++i) {
        if (STEPS[i].name == nullptr || at[i] >= waits.size()) continue;
        Row f;
        if (i == 0) {
            f.bytes = static_cast<long long>((modes == std::string::npos ? 0 : modes) + frame_bytes(T, nullptr, waits[at[i]]));
        } else if (STEPS[i].spaced) {
            std::vector<Picture> pics(waits.begin() + static_cast<long>(at[i - 1]), waits.begin() + static_cast<long>(at[i]) + 1);
            const Paced p = ideal_sender(T, pics, 40.0, ms_per_byte);
            f.bytes = static_cast<long long>(p.bytes);
            eight_floor_ms = p.done_ms;
        } else {
            f.bytes = static_cast<long long>(frame_bytes(T, &waits[at[i - 1]], waits[at[i]]));
        }
        f.ms = static_cast<double>(f.bytes) * ms_per_byte;
        if (STEPS[i].spaced) f.ms = eight_floor_ms;
        floors.push_back(f);
    }

    report("slow line: %s 80x25, read at %.0f B/s, position requests answered when reached\n", term,
           bytes_per_ms * 1000.0);
    report("%-22s %16s", "", "floor");
    for (const Program& p : programs) report(" %16s", p.name);
    report("\n");
    // The goals hold for a slow line; a faster one (above 9600 B/s) keeps up
    // with the growing frame, which is then sent as on any fast terminal.
    const bool at_9600 = std::abs(bytes_per_ms - 0.96) < 1e-9;
    const bool slow = bytes_per_ms <= 9.6;
    bool ok = true;
    size_t row = 0;
    for (const Step& s : STEPS) {
        if (s.name == nullptr) continue;
        const Row& f = floors.at(row);
        report("%-22s %7lld B %5.0f ms", s.name, f.bytes, f.ms);
        for (const Program& p : programs) {
            const Row& r = p.rows.at(row);
            report(" %7lld B %5.0f ms", r.bytes, r.ms);
        }
        const Row& ours = programs[0].rows.at(row);
        bool met = static_cast<double>(ours.bytes) <= 1.05 * static_cast<double>(f.bytes);
        if (programs.size() > 1) met = met && ours.ms <= programs[1].rows.at(row).ms;
        if (row == 0 && at_9600) met = met && ours.ms < 1000.0;
        if (s.spaced && at_9600) met = met && ours.ms < 400.0;
        if (!slow) met = true;  // a line that keeps up gets the growing frame
        report("  %s\n", met ? "" : "goal missed");
        ok = ok && met;
        ++row;
    }
    // The same steps with the speed in the settings, against the same floor
    // and whiptail's times.
    report("\n%-22s %16s", "", "floor");
    for (const Variant& v : variants) report(" %24s", v.name);
    report("\n");
    row = 0;
    for (const Step& s : STEPS) {
        if (s.name == nullptr) continue;
        const Row& f = floors.at(row);
        report("%-22s %7lld B %5.0f ms", s.name, f.bytes, f.ms);
        bool met_all = true;
        for (const Variant& v : variants) {
            const Row& r = v.rows.at(row);
            bool met = static_cast<double>(r.bytes) <= 1.05 * static_cast<double>(f.bytes);
            if (programs.size() > 1) met = met && r.ms <= programs[1].rows.at(row).ms;
            if (row == 0 && at_9600) met = met && r.ms < 1000.0;
            if (s.spaced && at_9600) met = met && r.ms < 400.0;
            if (!slow) met = true;
            report("       %7lld B %5.0f ms%s", r.bytes, r.ms, met ? " " : "!");
            met_all = met_all && met;
        }
        report("  %s\n", met_all ? "" : "goal missed (!)");
        ok = ok && met_all;
        ++row;
    }
    report("goals (each row at or below whiptail's time and 1.05 x the floor in bytes; at 960 B/s the start "
           "under 1.0 s, 8 keys under 400 ms): %s\n",
           ok ? "met" : "not met");
    if (programs.size() < 3) report("whiptail or dialog missing: apt-get install whiptail dialog\n");
    return ok ? 0 : 1;
}
