// The terminal console itself: the probe program run on the terminal backend
// under a pseudo-terminal whose output goes into a headless terminal emulator
// (libvterm, loaded at run time). Every cell's character and colours must
// equal the image; the terminal must come back as it was after every way out,
// and be taken again, with the whole picture, after a stop.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cwchar>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "tests/support/cp437_reference.h"
#include "tests/support/process_fixture.h"
#include "tests/support/procscan.h"
#include "tests/support/termprobe/probe_screens.h"
#include "tests/support/vterm_api.h"

namespace {

// ---- a probe run under a pseudo-terminal ------------------------------------

// The probe, its pseudo-terminal and the emulator reading its output.
struct Session {
    const VtermApi* vt = nullptr;
    int master = -1, slave = -1;
    std::string slave_name;
    pid_t pid = -1;
    int status = -1;
    VTerm* term = nullptr;
    VTermScreen* screen = nullptr;
    std::string raw;  // everything the probe wrote
    std::string carry;  // the start of a UTF-8 character the last read ended in
    int bells = 0;
    bool alt = false;
    bool cursor_visible = true;
    int cursor_shape = VTERM_PROP_CURSORSHAPE_BLOCK;
    int rows = 25, cols = 80;
    int colours = 16;
    std::vector<std::string> env;  // NAME=value for the program, after LANG=C.UTF-8
    bool seven_bit = false;        // frames are expected in 7-bit characters (xterm's acsc)
    bool no_colour = false;        // frames are expected without colours and blink (NO_COLOR)
    speed_t speed = B38400;  // the line's speed in the terminal's settings (a new one's by default)
    std::string before;  // stty -g of the terminal before the probe started
    struct termios before_tio {};  // the same settings, to put back as a login shell would

    Session() = default;
    // A session that a test leaves early (a failed ASSERT) still ends its
    // program and frees the terminal, as finish() does.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session& operator=(Session&&) = default;
};

// Emulator callback: the alternate screen and the cursor's visibility.
int on_prop(VTermProp prop, VTermValue* val, void* user) {
    Session* s = static_cast<Session*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) s->alt = val->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) s->cursor_visible = val->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) s->cursor_shape = val->number;
    return 1;
}

// Emulator callback: the bell.
int on_bell(void* user) {
    ++static_cast<Session*>(user)->bells;
    return 1;
}

const VTermScreenCallbacks CALLBACKS = {nullptr, nullptr, nullptr, on_prop, on_bell,
                                        nullptr, nullptr, nullptr};

// The terminal's settings as stty reports them.
std::string stty_of(const Session& s) {
    std::string cmd = "stty -g < " + s.slave_name;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return "?";
    char buf[512] = {};
    std::string out = fgets(buf, sizeof buf, p) != nullptr ? buf : "?";
    pclose(p);
    return out;
}

// Starts a program (argv) with TERM=term (unset for nullptr) on a rows x
// cols pseudo-terminal, in directory dir (empty: the current one).
bool start_program(Session& s, const std::vector<std::string>& argv, const char* term, int colours,
                   int rows, int cols, const std::string& dir = "") {
    s.vt = vterm_api();
    if (s.vt == nullptr) return false;
    s.rows = rows;
    s.cols = cols;
    s.colours = colours;
    s.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (s.master < 0 || grantpt(s.master) != 0 || unlockpt(s.master) != 0) return false;
    s.slave_name = ptsname(s.master);
    s.slave = open(s.slave_name.c_str(), O_RDWR | O_NOCTTY);
    if (s.slave < 0) return false;
    struct winsize ws = {static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    ioctl(s.master, TIOCSWINSZ, &ws);
    s.term = s.vt->make(rows, cols);
    s.vt->set_utf8(s.term, 1);
    s.screen = s.vt->screen(s.term);
    s.vt->callbacks(s.screen, &CALLBACKS, &s);
    s.vt->altscreen(s.screen, 1);
    s.vt->reset(s.screen, 1);
    if (s.speed != B38400) {
        struct termios tio {};
        if (tcgetattr(s.slave, &tio) != 0 || cfsetospeed(&tio, s.speed) != 0 || cfsetispeed(&tio, s.speed) != 0 ||
            tcsetattr(s.slave, TCSANOW, &tio) != 0)
            return false;
    }
    s.before = stty_of(s);
    tcgetattr(s.slave, &s.before_tio);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    s.pid = fork();
    if (s.pid == 0) {
        setsid();
        int fd = open(s.slave_name.c_str(), O_RDWR);  // becomes the controlling terminal
        dup2(fd, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        for (int i = 3; i < 256; ++i) close(i);
        if (term != nullptr)
            setenv("TERM", term, 1);
        else
            unsetenv("TERM");
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("NO_COLOR");
        for (const std::string& e : s.env) putenv(const_cast<char*>(e.c_str()));
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    return s.pid > 0;
}

// Starts the probe (with one argument, or none for nullptr).
bool start(Session& s, const char* term, int colours, int rows, int cols, const char* arg) {
    std::vector<std::string> argv{std::string(ORBA_BUILD_DIR) + "/tests/termprobe"};
    if (arg != nullptr) argv.emplace_back(arg);
    return start_program(s, argv, term, colours, rows, cols);
}

// Hands bytes the probe wrote to the emulator, whole UTF-8 characters only:
// this libvterm garbles a character split between two of its inputs, so the
// start of one that the bytes end in waits for the next.
void feed(Session& s, const char* bytes, size_t n) {
    s.raw.append(bytes, n);
    std::string all = s.carry + std::string(bytes, n);
    size_t keep = 0;  // bytes at the end that begin an unfinished character
    for (size_t back = 1; back <= std::min<size_t>(3, all.size()); ++back) {
        const auto c = static_cast<unsigned char>(all[all.size() - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (length > back) keep = back;
        break;
    }
    s.carry = all.substr(all.size() - keep);
    s.vt->input(s.term, all.data(), all.size() - keep);
}

// Reads what the probe wrote within ms milliseconds into the emulator.
void pump(Session& s, int ms) {
    struct pollfd p = {s.master, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return;
    char buf[4096];
    for (;;) {
        ssize_t n = read(s.master, buf, sizeof buf);
        if (n <= 0) return;
        feed(s, buf, static_cast<size_t>(n));
        if (poll(&p, 1, 0) <= 0) return;
    }
}

// Printable form of terminal output for failure messages.
std::string printable(const std::string& bytes) {
    std::string t;
    for (unsigned char c : bytes) {
        if (c == 0x1B)
            t += "\\e";
        else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            t += buf;
        } else
            t.push_back(static_cast<char>(c));
    }
    return t;
}

// Waits (at most 15 s) until check() gives an empty text; returns the last
// text it gave.
std::string wait_for(Session& s, const std::function<std::string()>& check) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::string why = check();
    while (!why.empty() && std::chrono::steady_clock::now() < end) {
        pump(s, 20);
        why = check();
    }
    return why;
}

// Sends bytes as typed input.
void send(Session& s, const std::string& bytes) {
    ASSERT_EQ(write(s.master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Changes the pseudo-terminal's size (the probe gets SIGWINCH) and the
// emulator's with it.
void resize(Session& s, int rows, int cols) {
    s.rows = rows;
    s.cols = cols;
    s.vt->resize(s.term, rows, cols);
    struct winsize ws = {static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    ioctl(s.master, TIOCSWINSZ, &ws);
}

// Waits for the probe to end; true when it did.
bool ended(Session& s) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
        pump(s, 10);
        if (waitpid(s.pid, &s.status, WNOHANG) == s.pid) {
            s.pid = -1;
            pump(s, 50);
            return true;
        }
    }
    return false;
}

// Ends the probe if still running, and every program it started, and frees
// the emulator and the terminal.
void release(Session& s) {
    if (s.pid > 0) {
        const std::vector<procscan::PROCESS> family = procscan::FAMILY(s.pid);
        for (const procscan::PROCESS& p : family) kill(static_cast<pid_t>(p.pid), SIGKILL);
        waitpid(s.pid, &s.status, 0);
        procscan::ALLENDED(family, 5000);
        s.pid = -1;
    }
    if (s.term != nullptr) s.vt->destroy(s.term);
    s.term = nullptr;
    if (s.master >= 0) close(s.master);
    if (s.slave >= 0) close(s.slave);
    s.master = s.slave = -1;
}

Session::~Session() { release(*this); }

// Ends the probe if still running and frees everything.
void finish(Session& s) {
    release(s);
    s = Session{};
}

// ANSI colour number of each PC colour 0-7 (blue is 1 on the PC, 4 in ANSI).
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The indexed colour of a cell, -2 for the default, -3 for anything else.
int colour_index(const VTermColor& c, bool fg) {
    if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -2;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return -3;
}

// What a cell with code c shows on xterm in 7-bit characters, worked out
// from the reference: box characters as the single line of their shape
// (xterm's alternate set has them all), the shades as its checkerboard,
// everything else as its ASCII stand-in (the blocks too: xterm's set has no
// solid block).
char32_t seven_bit_glyph(int c) {
    static const std::vector<SevenBitReference> ref = seven_bit_reference();
    if (c >= 0x80) {
        const SevenBitReference& r = ref.at(static_cast<size_t>(c - 0x80));
        if (r.light != 0) return r.light;
        if (c >= 0xB0 && c <= 0xB2) return U'\u2592';
    }
    return static_cast<char32_t>(CP437_ASCII[static_cast<size_t>(c)]);
}

// Describes the first way the emulator's screen differs from the probe
// screen; empty when it shows exactly that screen. On a larger terminal the
// screen lies in the middle (the halves of the room truncated), and the
// surround shows the default colours (border 0) or the border colour; a
// terminal of 24 rows shows rows 1 to 24.
std::string differs(Session& s, const ProbeScreen& want) {
    std::ostringstream why;
    const int shown = std::min(s.rows, 25), top = (s.rows - shown) / 2, left = (s.cols - 80) / 2;
    for (int tr = 0; tr < s.rows; ++tr)
        for (int tc = 0; tc < s.cols; ++tc) {
            VTermScreenCell cell;
            s.vt->cell(s.screen, VTermPos{tr, tc}, &cell);
            uint32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
            int fg = colour_index(cell.fg, true), bg = colour_index(cell.bg, false);
            const int r = tr - top, c = tc - left;
            bool outside = r < 0 || r >= shown || c < 0 || c >= 80;
            if (outside && want.border == 0 && !s.no_colour && s.colours != 0) {
                if (ch != U' ' || bg != -2 || cell.attrs.reverse != 0)
                    return "surround cell " + std::to_string(tr + 1) + "," + std::to_string(tc + 1) +
                           " not blank in the default colours";
                continue;
            }
            int code = outside ? ' ' : want.image[r * 160 + c * 2];
            int attr = outside ? want.border << 4 : want.image[r * 160 + c * 2 + 1];
            bool blank = code == 0 || code == ' ';
            uint32_t want_ch = blank ? U' ' : s.seven_bit ? seven_bit_glyph(code) : CP437_UNICODE[code];
            const int colours = s.no_colour ? 0 : s.colours;
            int pf = attr & 15, pb = (attr >> 4) & 7;
            if (outside) pb = want.border;
            why << "cell " << tr + 1 << "," << tc + 1 << " (code " << code << " attr " << attr
                << "): ";
            if (ch != want_ch) {
                why << "character U+" << std::hex << ch << " instead of U+" << want_ch;
                return why.str();
            }
            if (colours == 16) {
                int want_bg = outside ? ((pb & 8) | ANSI_OF_PC[pb & 7]) : ANSI_OF_PC[pb];
                if (bg != want_bg) return why.str() + "background " + std::to_string(bg);
                if (!blank && fg != ((pf & 8) | ANSI_OF_PC[pf & 7]))
                    return why.str() + "foreground " + std::to_string(fg);
                if (!blank && cell.attrs.bold) return why.str() + "bold";
            } else if (colours == 8) {
                if (bg != ANSI_OF_PC[pb & 7]) return why.str() + "background " + std::to_string(bg);
                if (!blank && fg != ANSI_OF_PC[pf & 7])
                    return why.str() + "foreground " + std::to_string(fg);
                if (!blank && (cell.attrs.bold != 0) != ((pf & 8) != 0))
                    return why.str() + "bold for intensity";
            } else {
                if (!outside && (cell.attrs.reverse != 0) != (pb != 0))
                    return why.str() + "reverse video";
                if (!blank && (fg != -2 || bg != -2)) return why.str() + "colour on a plain terminal";
            }
            if (!blank && (cell.attrs.blink != 0) != (!s.no_colour && (attr & 0x80) != 0))
                return why.str() + "blink";
            why.str("");
        }
    // The cursor parked at row 25, column 80 is hidden; anywhere else it is
    // shown where the screen puts it (a plain vt100 cannot hide it).
    VTermPos pos;
    s.vt->cursor(s.vt->state(s.term), &pos);
    bool parked = want.row == 25 && want.col == 80;
    if (parked && s.colours != 0) {
        if (s.cursor_visible) return "the parked cursor is shown";
    } else if (pos.row != top + want.row - 1 || pos.col != left + want.col - 1 || !s.cursor_visible) {
        return "cursor at " + std::to_string(pos.row + 1) + "," + std::to_string(pos.col + 1);
    }
    return {};
}

// The text of row r (1-based) as the emulator shows it.
std::string row_text(Session& s, int r) {
    std::string t;
    for (int c = 0; c < s.cols; ++c) {
        VTermScreenCell cell;
        s.vt->cell(s.screen, VTermPos{r - 1, c}, &cell);
        uint32_t ch = cell.chars[0];
        t.push_back(ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : ' ');
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Waits for the echo screen with the given line.
std::string wait_echo(Session& s, const std::string& line) {
    return wait_for(s, [&] { return differs(s, probe_echo(line)); });
}

constexpr const char* DOWN = "\x1b[B";
constexpr const char* F10 = "\x1b[21~";

struct TermCase {
    const char* term;
    int colours;
    int rows, cols;
};

TEST(Terminal, EveryCellMatchesTheImageOnEachKindOfTerminal) {
    ASSERT_NE(vterm_api(), nullptr) << "libvterm (libvterm0) is needed for this test";
    const TermCase cases[] = {
        {"xterm-256color", 16, 25, 80}, {"xterm-256color", 16, 30, 100}, {"xterm", 8, 25, 80},
        {"linux", 8, 28, 90},           {"tmux-256color", 16, 27, 84},   {"vt100", 0, 25, 80},
    };
    for (const TermCase& t : cases) {
        SCOPED_TRACE(std::string(t.term) + " " + std::to_string(t.cols) + "x" + std::to_string(t.rows));
        Session s;
        ASSERT_TRUE(start(s, t.term, t.colours, t.rows, t.cols, nullptr));
        const std::string& before = s.before;
        // The menu from a cleared screen, then one light-bar move.
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(1, 0)); }), "");
        size_t menu_bytes = s.raw.size();
        send(s, DOWN);
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(1, 1)); }), "");
        size_t bar_bytes = s.raw.size() - menu_bytes;
        if (std::string(t.term) == "xterm-256color" && t.cols == 80) {
            EXPECT_LE(menu_bytes, 2000u) << "the whole menu";
            EXPECT_LE(bar_bytes, 80u) << "one light-bar move: " << printable(s.raw.substr(menu_bytes));
        }
        // Every code in every attribute; the black-and-white display modes.
        send(s, "k");
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_chart()); }), "");
        send(s, "k");
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(2, 0)); }), "");
        send(s, "k");
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(0, 0)); }), "");
        send(s, "k");
        EXPECT_EQ(wait_echo(s, "READY"), "");
        send(s, F10);
        ASSERT_TRUE(ended(s));
        EXPECT_TRUE(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 0);
        EXPECT_FALSE(s.alt) << "the alternate screen is left";
        EXPECT_EQ(stty_of(s), before);
        finish(s);
    }
}

// Waits for the program's question whether the terminal decodes UTF-8;
// empty once it was asked.
std::string wait_question(Session& s) {
    return wait_for(s, [&] { return s.raw.find("\x1b[6n") == std::string::npos ? "not asked" : ""; });
}

// The bytes above 0x7F in what the program wrote after its question.
size_t high_bytes_after_question(const Session& s) {
    const size_t at = s.raw.find("\x1b[6n");
    size_t n = 0;
    for (size_t i = at == std::string::npos ? 0 : at; i < s.raw.size(); ++i)
        n += static_cast<unsigned char>(s.raw[i]) >= 0x80 ? 1 : 0;
    return n;
}

TEST(Terminal, OutsideUtf8LocalesTheTerminalsAnswerDecidesTheCharacterSet) {
    ASSERT_NE(vterm_api(), nullptr);
    // The emulator gives no answers of its own; the test answers for it: the
    // cursor one column on (the terminal decodes UTF-8), two columns on, or
    // not at all.
    struct Answer {
        const char* what;
        const char* reply;  // nullptr: none
        bool seven_bit;
    };
    const Answer answers[] = {
        {"no answer", nullptr, true},
        {"two columns on", "\x1b[2;3R", true},
        {"one column on", "\x1b[2;2R", false},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.what);
        Session s;
        s.env = {"LC_ALL=C"};
        ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, nullptr));
        s.seven_bit = a.seven_bit;
        ASSERT_EQ(wait_question(s), "");
        EXPECT_EQ(s.raw.substr(s.raw.find("\x1b[6n") - 8, 8), "\x1b[2;1H\xc3\xa9") << "é at row 2, column 1";
        if (a.reply != nullptr) send(s, a.reply);
        // The menu, a light-bar move, every code in every attribute, the
        // black-and-white modes: frames of the alternate set's single lines.
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(1, 0)); }), "");
        send(s, DOWN);
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(1, 1)); }), "");
        for (const ProbeScreen& p : {probe_chart(), probe_menu(2, 0), probe_menu(0, 0)}) {
            send(s, "k");
            EXPECT_EQ(wait_for(s, [&] { return differs(s, p); }), "");
        }
        if (a.seven_bit) {
            EXPECT_EQ(high_bytes_after_question(s), 0u);
            EXPECT_NE(s.raw.find("\x1b(0"), std::string::npos) << "frames through the alternate set";
        } else {
            EXPECT_GT(high_bytes_after_question(s), 0u);
            EXPECT_EQ(s.raw.find("\x1b(0"), std::string::npos);
        }
        send(s, "k");
        EXPECT_EQ(wait_echo(s, "READY"), "");
        send(s, F10);
        ASSERT_TRUE(ended(s));
        EXPECT_TRUE(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 0);
        EXPECT_FALSE(s.alt);
        if (a.seven_bit) {
            EXPECT_GT(s.raw.rfind("\x1b(B"), s.raw.rfind("\x1b(0")) << "left in the normal set";
        }
        finish(s);
    }
}

// The menu shell hands its choice to the module it starts on the same
// terminal. A choice found in the environment, which no parent handed on
// with keys, is ignored: the terminal is asked.
TEST(Terminal, TheCharacterSetChosenIsHandedToAChild) {
    ASSERT_NE(vterm_api(), nullptr);
    processrun::SCRATCH dir("orba-charset-");
    const std::string told = (dir.dir / "told.txt").string();
    struct Told {
        const char* what;
        const char* reply;    // the terminal's answer, nullptr: none
        const char* outside;  // ORBA_CHARSET as the program finds it, nullptr: unset
        bool seven_bit;
    };
    const Told cases[] = {
        {"no answer", nullptr, nullptr, true},
        {"one column on", "\x1b[2;2R", nullptr, false},
        {"7-bit in the environment, one column on", "\x1b[2;2R", "7-bit", false},
        {"UTF-8 in the environment, no answer", nullptr, "UTF-8", true},
    };
    for (const Told& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        s.env = {"LC_ALL=C", "PROBE_CHILD=printf %s \"$ORBA_CHARSET\" > '" + told + "'"};
        if (c.outside != nullptr) s.env.push_back(std::string("ORBA_CHARSET=") + c.outside);
        ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, nullptr));
        s.seven_bit = c.seven_bit;
        ASSERT_EQ(wait_question(s), "");
        if (c.reply != nullptr) send(s, c.reply);
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(1, 0)); }), "");
        EXPECT_NE(s.raw.find("\xc3\xa9\x1b[6n"), std::string::npos) << "the terminal is asked";
        EXPECT_EQ(high_bytes_after_question(s) == 0, c.seven_bit);
        for (int i = 0; i < 5; ++i) send(s, i == 0 ? DOWN : "k");
        EXPECT_EQ(wait_echo(s, "READY"), "");
        // A child started now finds the choice.
        std::filesystem::remove(told);
        send(s, "s");
        EXPECT_EQ(wait_echo(s, "KEY 115 BACK"), "");
        EXPECT_EQ(processrun::READ(told), c.seven_bit ? "7-bit" : "UTF-8");
        send(s, F10);
        ASSERT_TRUE(ended(s));
        finish(s);
    }
}

// A program of ours that the probe starts on its terminal takes the keys
// typed ahead and the character set from it, without asking the terminal;
// its own children see neither variable nor the socket they came through.
TEST(Terminal, AChildTakesKeysAndCharacterSetThatItsOwnChildrenNeverSee) {
    ASSERT_NE(vterm_api(), nullptr);
    processrun::SCRATCH dir("orba-handover-");
    const std::string env = (dir.dir / "env.txt").string(), fds = (dir.dir / "fds.txt").string();
    Session s;
    s.env = {"LC_ALL=C", std::string("PROBE_CHILD=if [ -z \"$PROBE_IN\" ]; then PROBE_IN=1 exec '") +
                             ORBA_BUILD_DIR + "/tests/termprobe' echo; else env > '" + env +
                             "'; ls -l /proc/$$/fd > '" + fds + "'; fi"};
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    s.seven_bit = true;
    ASSERT_EQ(wait_question(s), "");  // no answer: 7-bit
    EXPECT_EQ(wait_echo(s, "READY"), "");
    const size_t mark = s.raw.size();
    send(s, "sk");  // the k is read with the s and handed on
    EXPECT_EQ(wait_echo(s, "KEY 107"), "") << "the child's echo";
    // The character-set question is the é with a position request after it
    // (the requests that pace the line come without it).
    EXPECT_EQ(s.raw.find("\xc3\xa9\x1b[6n", mark), std::string::npos)
        << "the child asked the terminal";
    EXPECT_EQ(std::count_if(s.raw.begin() + static_cast<long>(mark), s.raw.end(),
                            [](char ch) { return (static_cast<unsigned char>(ch) & 0x80) != 0; }),
              0)
        << "the child drew in UTF-8";
    send(s, "e");
    EXPECT_EQ(wait_echo(s, "KEY 101 RAN"), "");
    const std::string seen = processrun::READ(env);
    EXPECT_NE(seen.find("PROBE_IN=1"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("ORBA_TYPEAHEAD"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("ORBA_CHARSET"), std::string::npos) << seen;
    const std::string open = processrun::READ(fds);
    EXPECT_NE(open.find(" 1 -> "), std::string::npos) << open;
    EXPECT_EQ(open.find("socket:"), std::string::npos) << open;
    EXPECT_EQ(open.find("pipe:"), std::string::npos) << open;
    send(s, F10);  // ends the child
    EXPECT_EQ(wait_echo(s, "KEY 115 BACK"), "");
    send(s, F10);
    ASSERT_TRUE(ended(s));
    finish(s);
}

TEST(Terminal, TheCharacterSetAnswerIsNoKeyAndKeysTypedMeanwhileStay) {
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    s.env = {"LC_ALL=C"};
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    s.seven_bit = true;
    ASSERT_EQ(wait_question(s), "");
    // A key typed while the program waits for the answer, which then comes
    // too late: the key counts, the answer never does.
    send(s, "q");
    EXPECT_EQ(wait_echo(s, "KEY 113"), "");
    send(s, "\x1b[2;3R");
    pump(s, 300);
    EXPECT_EQ(differs(s, probe_echo("KEY 113")), "") << "the late answer gave a key";
    send(s, "r\x1b[2;2R");
    EXPECT_EQ(wait_echo(s, "KEY 114"), "");
    pump(s, 300);
    EXPECT_EQ(differs(s, probe_echo("KEY 114")), "") << "a repeated answer gave a key";
    finish(s);
    // A key typed together with the answer in time.
    Session t;
    t.env = {"LC_ALL=C"};
    ASSERT_TRUE(start(t, "xterm-256color", 16, 25, 80, "echo"));
    ASSERT_EQ(wait_question(t), "");
    send(t, "q\x1b[2;2R");
    EXPECT_EQ(wait_echo(t, "KEY 113"), "") << "UTF-8 frames";
    finish(t);
}

TEST(Terminal, NoColorShowsEveryModeWithoutColoursOrBlink) {
    ASSERT_NE(vterm_api(), nullptr);
    for (const char* term : {"xterm-256color", "xterm", "linux"}) {
        SCOPED_TRACE(term);
        Session s;
        s.env = {"NO_COLOR=1"};
        ASSERT_TRUE(start(s, term, std::string(term) == "xterm-256color" ? 16 : 8, 25, 80, nullptr));
        s.no_colour = true;
        // The colour mode's menu too: reverse video where the background is coloured.
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(1, 0)); }), "");
        send(s, DOWN);
        EXPECT_EQ(wait_for(s, [&] { return differs(s, probe_menu(1, 1)); }), "");
        for (const ProbeScreen& p : {probe_chart(), probe_menu(2, 0), probe_menu(0, 0)}) {
            send(s, "k");
            EXPECT_EQ(wait_for(s, [&] { return differs(s, p); }), "");
        }
        // No SGR parameter of the written bytes sets a colour or blink.
        for (size_t at = s.raw.find("\x1b["); at != std::string::npos; at = s.raw.find("\x1b[", at + 1)) {
            const size_t end = s.raw.find_first_not_of("0123456789;", at + 2);
            if (end == std::string::npos || s.raw[end] != 'm') continue;
            std::stringstream params(s.raw.substr(at + 2, end - at - 2));
            for (std::string p; std::getline(params, p, ';');) {
                const int n = p.empty() ? 0 : std::stoi(p);
                EXPECT_FALSE(n == 5 || (n >= 30 && n <= 48 && n != 39) || (n >= 90 && n <= 107))
                    << "SGR " << n << " in " << printable(s.raw.substr(at, end - at + 1));
            }
        }
        finish(s);
    }
}

// The rows of the emulator's screen that are not blank, described one a
// line with their row numbers, for comparing with what a size should show.
std::string shown_rows(Session& s) {
    std::string t;
    for (int r = 1; r <= s.rows; ++r) {
        std::string row = row_text(s, r);
        if (!row.empty()) t += std::to_string(r) + ":" + row + "\n";
    }
    return t;
}

TEST(Terminal, TooSmallATerminalAsksForMoreWholeAndTakesOnlyTheLeaveKeys) {
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 30, 100, "echo"));
    EXPECT_EQ(wait_echo(s, "READY"), "");
    // The request is broken at spaces and never reaches the last column; at
    // 20x5 and above it reads whole, below that a shorter form that fits;
    // where there is room the way out follows after an empty line. (At 80x23
    // the probe's picture, whose row 23 is blank, shows without that row.)
    struct Size {
        int rows, cols;
        const char* shows;
    };
    const Size sizes[] = {
        {22, 80,
         "1:Please enlarge the terminal to at least 80 columns and 24 rows\n3:Or leave without enlarging it: "
         "F10 (or *, Esc 0, or Alt+0) leaves this screen\n4:as usual, and Ctrl+C ends the program.\n"},
        {25, 79,
         "1:Please enlarge the terminal to at least 80 columns and 24 rows\n3:Or leave without enlarging it: "
         "F10 (or *, Esc 0, or Alt+0) leaves this screen\n4:as usual, and Ctrl+C ends the program.\n"},
        {10, 40,
         "1:Please enlarge the terminal to at least\n2:80 columns and 24 rows\n4:Or leave without enlarging it: "
         "F10 (or\n5:*, Esc 0, or Alt+0) leaves this screen\n6:as usual, and Ctrl+C ends the program.\n"},
        {5, 44, "1:Please enlarge the terminal to at least 80\n2:columns and 24 rows\n4:F10, *, Esc 0 or Alt+0 leaves, Ctrl+C ends\n"},
        {5, 20, "1:Please enlarge the\n2:terminal to at\n3:least 80 columns\n4:and 24 rows\n"},
        {3, 20, "1:Enlarge to 80x24\n"},
        {2, 12, "1:Enlarge to\n2:80x24\n"},
        {1, 12, "1:80x24\n"},
        {3, 4, "1:80x\n"},
        {1, 1, ""},
    };
    for (const Size& size : sizes) {
        resize(s, size.rows, size.cols);
        EXPECT_EQ(wait_for(s,
                           [&] {
                               std::string t = shown_rows(s);
                               return t == size.shows ? "" : t;
                           }),
                  "")
            << size.cols << "x" << size.rows;
        // Other keys do nothing while the picture is hidden: q, Esc and a
        // digit later than a second after it, and a click would show on
        // the probe's screen.
        send(s, "q");
        send(s, "\x1b[<0;3;1M");
        pump(s, 50);
        ASSERT_EQ(waitpid(s.pid, &s.status, WNOHANG), 0) << "a key reached the program";
    }
    send(s, "\x1b");
    pump(s, 1200);
    send(s, "0");
    pump(s, 50);
    // The picture comes back as it was, and keys act again.
    resize(s, 25, 80);
    EXPECT_EQ(wait_echo(s, "READY"), "");
    resize(s, 40, 132);
    EXPECT_EQ(wait_echo(s, "READY"), "");
    send(s, "q");
    EXPECT_EQ(wait_echo(s, "KEY 113"), "");
    // The keys that leave a screen leave it while the picture is hidden:
    // '*' and Alt+0 as themselves (the probe shows them once the picture
    // is back), F10 and Esc with 0 within a second as F10 (the probe ends).
    const auto asks = [&] { return shown_rows(s).find("1:Please enlarge") == 0 ? "" : shown_rows(s); };
    for (const auto& [keys, line] : {std::pair{"*", "KEY 42"}, std::pair{"\x1b" "0", "KEY 385"}}) {
        resize(s, 20, 60);
        EXPECT_EQ(wait_for(s, asks), "");
        send(s, keys);
        pump(s, 100);
        resize(s, 24, 80);
        EXPECT_EQ(wait_echo(s, line), "") << line;
    }
    for (const char* leave : {F10, "\x1b"}) {
        resize(s, 20, 60);
        EXPECT_EQ(wait_for(s, asks), "");
        send(s, leave);
        if (std::string(leave) == "\x1b") {
            pump(s, 300);
            send(s, "0");
        }
        ASSERT_TRUE(ended(s)) << leave;
        EXPECT_TRUE(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 0);
        finish(s);
        ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
        EXPECT_EQ(wait_echo(s, "READY"), "");
    }
    finish(s);
}

TEST(Terminal, KeysBellMouseAndChildProgramThroughTheTerminal) {
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    const std::string before = s.before;
    EXPECT_EQ(wait_echo(s, "READY"), "");
    // Alt, a lone Esc, a function key, Delete, Enter, a character.
    const std::pair<std::string, std::string> keys[] = {
        {"\x1bs", "KEY 287"},    {"\x1b", "KEY 27"},      {"\x1bOP", "KEY 315"},
        {"\x7f", "KEY 8"},       {"\r", "KEY 13"},        {"\xc3\xa9", "KEY 130"},
        {"p", "KEY 112"},
    };
    for (const auto& [bytes, line] : keys) {
        send(s, bytes);
        EXPECT_EQ(wait_echo(s, line), "") << line;
    }
    send(s, "b");
    EXPECT_EQ(wait_echo(s, "KEY 98"), "");
    EXPECT_EQ(wait_for(s, [&] { return s.bells == 1 ? "" : "no bell"; }), "");
    send(s, "m");
    EXPECT_EQ(wait_echo(s, "KEY 109 MOUSE ON"), "");
    EXPECT_NE(s.raw.find("\x1b[?1003h\x1b[?1006h"), std::string::npos);
    send(s, "\x1b[<0;10;5M");
    EXPECT_EQ(wait_echo(s, "MOUSE 1 5 10"), "");
    send(s, "\x1b[<0;10;5m");
    EXPECT_EQ(wait_echo(s, "MOUSE 0 5 10"), "");
    // On a larger terminal the screen lies in the middle (7 rows above it,
    // 26 columns left of it at 132x40): a report is taken through that
    // offset, and one from the surround as the nearest cell of the screen.
    resize(s, 40, 132);
    EXPECT_EQ(wait_echo(s, "MOUSE 0 5 10"), "");
    send(s, "\x1b[<0;30;10M");
    EXPECT_EQ(wait_echo(s, "MOUSE 1 3 4"), "");
    send(s, "\x1b[<0;132;40m");
    EXPECT_EQ(wait_echo(s, "MOUSE 0 25 80"), "");
    // At 23 rows a picture whose row 23 is free leaves it out: the
    // terminal's row 23 is the picture's row 24, the rows above are its own.
    resize(s, 23, 80);
    EXPECT_EQ(wait_echo(s, "MOUSE 0 25 80"), "");
    send(s, "\x1b[<0;10;23M");
    EXPECT_EQ(wait_echo(s, "MOUSE 1 24 10"), "");
    send(s, "\x1b[<0;10;22m");
    EXPECT_EQ(wait_echo(s, "MOUSE 0 22 10"), "");
    resize(s, 25, 80);
    send(s, "n");
    EXPECT_EQ(wait_echo(s, "KEY 110 MOUSE OFF"), "");
    EXPECT_NE(s.raw.find("\x1b[?1003l\x1b[?1006l"), std::string::npos);
    // A child program gets the terminal in its own settings and gives it back.
    send(s, "s");
    EXPECT_EQ(wait_echo(s, "KEY 115 BACK"), "");
    EXPECT_TRUE(s.alt);
    // exit() without close() still gives the terminal back.
    send(s, "x");
    ASSERT_TRUE(ended(s));
    EXPECT_TRUE(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 0);
    EXPECT_FALSE(s.alt);
    EXPECT_EQ(stty_of(s), before);
    finish(s);
}

// What a program writes when it cannot take the terminal, and its status.
struct Refusal {
    std::string text;
    int status = -1;
};

// Runs a program on the pseudo-terminal with TERM=term (unset for nullptr).
Refusal refused(const std::vector<std::string>& argv, const char* term, const std::string& dir = "") {
    Session s;
    Refusal r;
    if (!start_program(s, argv, term, 0, 25, 80, dir) || !ended(s)) {
        finish(s);
        return r;
    }
    r.text = s.raw;
    r.status = WIFEXITED(s.status) ? WEXITSTATUS(s.status) : -1;
    EXPECT_EQ(stty_of(s), s.before) << "the terminal was changed";
    EXPECT_EQ(s.raw.find('\x1b'), std::string::npos) << printable(s.raw);
    finish(s);
    return r;
}

TEST(Terminal, UnusableTermIsNamedWithWhatToSet) {
    ASSERT_NE(vterm_api(), nullptr);
    const std::string set = "; set TERM to your terminal's type, for example TERM=xterm-256color\r\n";
    struct Case {
        const char* term;
        std::string says;
    };
    const Case cases[] = {
        {"dumb", "TERM=dumb cannot show the 80x25 screen" + set},
        {"no-such-terminal", "TERM=no-such-terminal is not a terminal type known here" + set},
        {"bad\x1b[31mterm", "TERM=bad?[31mterm is not a terminal type known here" + set},
        {nullptr, "TERM is not set, so the 80x25 screen cannot be shown" + set},
        {"", "TERM is not set, so the 80x25 screen cannot be shown" + set},
    };
    const std::string probe = std::string(ORBA_BUILD_DIR) + "/tests/termprobe";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term != nullptr ? printable(c.term) : "unset");
        Refusal r = refused({probe, "echo"}, c.term);
        EXPECT_EQ(r.text, "termprobe: " + c.says);
        EXPECT_EQ(r.status, 2);
    }
    // Both programs say the same and end with status 1; the module reads
    // its settings first, so it runs where there are some.
    processrun::SCRATCH dir("orba-term-");
    ASSERT_EQ(std::system((std::string(ORBA_BUILD_DIR) + "/orbaset --display 1 --output 1 '" +
                           (dir.dir / "orba.sys").string() + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    for (const char* program : {"velmoran", "ordalis"}) {
        SCOPED_TRACE(program);
        const std::string path = std::string(ORBA_BUILD_DIR) + "/" + program;
        Refusal r = refused({path}, "dumb", dir.dir.string());
        EXPECT_EQ(r.text, std::string(program) + ": TERM=dumb cannot show the 80x25 screen" + set);
        EXPECT_EQ(r.status, 1);
        // No terminal at all (input and output elsewhere and no controlling
        // terminal: setsid) is named as that, whatever TERM says.
        int status = -1;
        const std::string said = processrun::OUTPUTOF(
            "cd '" + dir.dir.string() + "' && TERM=dumb setsid -w " + path + " </dev/null 2>&1", &status);
        EXPECT_EQ(said, std::string(program) + ": standard input and output must be a terminal\n");
        EXPECT_EQ(status, 1);
    }
}

TEST(Terminal, SignalsFromOutsideRestoreTheTerminal) {
    ASSERT_NE(vterm_api(), nullptr);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        Session s;
        ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
        const std::string before = s.before;
        EXPECT_EQ(wait_echo(s, "READY"), "");
        send(s, "m");
        EXPECT_EQ(wait_echo(s, "KEY 109 MOUSE ON"), "");
        EXPECT_NE(stty_of(s), before) << "the probe runs in raw mode";
        size_t mark = s.raw.size();
        kill(s.pid, sig);
        ASSERT_TRUE(ended(s));
        EXPECT_TRUE(WIFEXITED(s.status)) << "ended by the signal, not through its handler";
        if (WIFEXITED(s.status)) {
            EXPECT_EQ(WEXITSTATUS(s.status), 128 + sig);
        }
        EXPECT_FALSE(s.alt) << "the alternate screen is left";
        EXPECT_NE(s.raw.find("\x1b[?1003l", mark), std::string::npos) << "mouse reporting off";
        EXPECT_NE(s.raw.find("\x1b[?2004l", mark), std::string::npos) << "bracketed paste off";
        EXPECT_NE(s.raw.find("\x1b[0 q", mark), std::string::npos) << "the terminal's cursor shape";
        EXPECT_EQ(stty_of(s), before);
        finish(s);
    }
}

// Where the last one of the marks occurs in the bytes from `from` on; npos
// when none does.
size_t last_of(const std::string& bytes, std::initializer_list<const char*> marks, size_t from = 0) {
    size_t best = std::string::npos;
    for (const char* m : marks) {
        size_t at = bytes.rfind(m);
        if (at != std::string::npos && at >= from && (best == std::string::npos || at > best)) best = at;
    }
    return best;
}

TEST(Terminal, ModesOnEnteringAndLeavingAndAroundAChild) {
    ASSERT_NE(vterm_api(), nullptr);
    struct Case {
        const char* term;
        bool shape;  // the terminal can set the cursor's shape
        bool meta;   // an xterm: Alt sends ESC while the program runs
    };
    for (const Case& c : {Case{"xterm-256color", true, true}, Case{"xterm", true, true},
                          Case{"tmux-256color", true, false}, Case{"vt100", false, false},
                          Case{"linux", false, false}}) {
        SCOPED_TRACE(c.term);
        Session s;
        ASSERT_TRUE(start(s, c.term, 16, 25, 80, "echo"));
        // While it runs: bracketed paste, and the underline cursor of the PC.
        ASSERT_EQ(wait_for(s, [&] { return row_text(s, 1).find("READY") != std::string::npos ? "" : "no READY"; }),
                  "");
        EXPECT_NE(s.raw.find("\x1b[?2004h"), std::string::npos);
        // xterm's Alt: the user's setting saved, then Alt as an ESC prefix.
        const size_t saved = s.raw.find("\x1b[?1036s");
        if (c.meta) {
            EXPECT_NE(saved, std::string::npos) << printable(s.raw);
            EXPECT_NE(s.raw.find("\x1b[?1036h", saved == std::string::npos ? 0 : saved), std::string::npos);
        } else {
            EXPECT_EQ(s.raw.find("1036"), std::string::npos) << printable(s.raw);
        }
        if (c.shape) {
            EXPECT_EQ(s.cursor_shape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
        } else {
            EXPECT_EQ(last_of(s.raw, {"\x1b[0 q", "\x1b[2 q", "\x1b[3 q", "\x1b[4 q"}), std::string::npos)
                << "a cursor shape sent to a terminal without one: " << printable(s.raw);
        }
        // A child program gets the terminal's own modes, and the program's
        // come back after it.
        size_t mark = s.raw.size();
        send(s, "s");
        ASSERT_EQ(wait_for(s, [&] { return row_text(s, 1).find("BACK") != std::string::npos ? "" : "no BACK"; }),
                  "");
        size_t off = s.raw.find("\x1b[?2004l", mark);
        EXPECT_NE(off, std::string::npos) << "paste mode left on for the child";
        EXPECT_NE(s.raw.find("\x1b[?2004h", off == std::string::npos ? mark : off), std::string::npos);
        if (c.meta) {
            // Restored for the child, saved and set again after it.
            const size_t restored = s.raw.find("\x1b[?1036r", mark);
            ASSERT_NE(restored, std::string::npos) << printable(s.raw.substr(mark));
            const size_t again = s.raw.find("\x1b[?1036s", restored);
            ASSERT_NE(again, std::string::npos) << printable(s.raw.substr(mark));
            EXPECT_NE(s.raw.find("\x1b[?1036h", again), std::string::npos);
        }
        if (c.shape) {
            EXPECT_NE(s.raw.find("\x1b[0 q", mark), std::string::npos) << printable(s.raw.substr(mark));
            EXPECT_EQ(s.cursor_shape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
        }
        // Leaving gives everything back: the settings, the normal screen,
        // paste mode off, a visible cursor of the terminal's own shape.
        send(s, F10);
        ASSERT_TRUE(ended(s));
        EXPECT_EQ(stty_of(s), s.before);
        EXPECT_FALSE(s.alt);
        EXPECT_TRUE(s.cursor_visible);
        size_t on = last_of(s.raw, {"\x1b[?2004h"}), offed = last_of(s.raw, {"\x1b[?2004l"});
        EXPECT_TRUE(offed != std::string::npos && offed > on) << "paste mode left on";
        if (c.meta) {
            const size_t metaon = last_of(s.raw, {"\x1b[?1036h"}), back = last_of(s.raw, {"\x1b[?1036r"});
            EXPECT_TRUE(back != std::string::npos && back > metaon) << "the user's Alt setting not restored";
        }
        if (c.shape) {
            EXPECT_EQ(s.cursor_shape, VTERM_PROP_CURSORSHAPE_BLOCK);
            EXPECT_EQ(last_of(s.raw, {"\x1b[0 q", "\x1b[3 q"}), s.raw.rfind("\x1b[0 q"));
        }
        finish(s);
    }
}

TEST(Terminal, InterruptAndQuitKeysEndLikeTheirSignals) {
    ASSERT_NE(vterm_api(), nullptr);
    for (const auto& [key, status] : {std::pair<const char*, int>{"\x03", 130}, {"\x1c", 131}}) {
        SCOPED_TRACE(status);
        Session s;
        ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
        EXPECT_EQ(wait_echo(s, "READY"), "");
        send(s, "m");
        EXPECT_EQ(wait_echo(s, "KEY 109 MOUSE ON"), "");
        size_t mark = s.raw.size();
        send(s, key);
        ASSERT_TRUE(ended(s));
        EXPECT_TRUE(WIFEXITED(s.status) && WEXITSTATUS(s.status) == status);
        EXPECT_FALSE(s.alt);
        EXPECT_EQ(stty_of(s), s.before);
        EXPECT_NE(s.raw.find("\x1b[?1003l", mark), std::string::npos) << "mouse reporting off";
        EXPECT_NE(s.raw.find("\x1b[?2004l", mark), std::string::npos) << "bracketed paste off";
        finish(s);
    }
}

// Keys typed ahead in one burst: the pictures of the keys in between are
// not sent (only the last one is), a timed pause still shows the picture it
// starts on, and keys typed before a child program runs are the program's
// again after it when the child does not take them.
// A slow line: the emulator is fed at bytes_per_ms for ms milliseconds, and
// each position request it reaches is answered as a terminal answers it,
// here from row 1, where a report taken for a key would be F3 (KEY 317).
// Every text row 1 shows on the way goes into seen.
void pump_slow(Session& s, int ms, double bytes_per_ms, int& matched, std::set<std::string>& seen) {
    static constexpr char REQUEST[] = "\x1b[6n";
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    auto before = std::chrono::steady_clock::now();
    double tokens = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = std::chrono::steady_clock::now();
        tokens = std::min(tokens + std::chrono::duration<double, std::milli>(now - before).count() * bytes_per_ms, 2.0);
        before = now;
        struct pollfd p = {s.master, POLLIN, 0};
        if (tokens < 1 || poll(&p, 1, 0) <= 0) continue;
        char buf[2];
        const ssize_t n = read(s.master, buf, std::min(sizeof buf, static_cast<size_t>(tokens)));
        if (n <= 0) continue;
        tokens -= static_cast<double>(n);
        feed(s, buf, static_cast<size_t>(n));
        seen.insert(row_text(s, 1));
        for (ssize_t i = 0; i < n; ++i) {
            matched = buf[i] == REQUEST[matched] ? matched + 1 : buf[i] == REQUEST[0] ? 1 : 0;
            if (matched == 4) {
                matched = 0;
                send(s, "\x1b[1;1R");
            }
        }
    }
}

TEST(Terminal, OnASlowLinePicturesWaitForTheTerminalAndItsAnswersAreNoKeys) {
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    constexpr double RATE = 0.05;  // bytes a millisecond: 500 baud, 20 ms a byte
    int matched = 0;
    std::set<std::string> seen;
    auto settle = [&](const std::string& line) {
        for (int i = 0; i < 100 && !differs(s, probe_echo(line)).empty(); ++i) pump_slow(s, 100, RATE, matched, seen);
        pump_slow(s, 300, RATE, matched, seen);
        return differs(s, probe_echo(line));
    };
    ASSERT_EQ(settle("READY"), "");
    EXPECT_NE(s.raw.find("\x1b[6n"), std::string::npos) << "the line's pace is asked at the start";
    // One key on an idle line: its picture alone, no request.
    size_t mark = s.raw.size();
    send(s, "0");
    ASSERT_EQ(settle("KEY 48"), "");
    EXPECT_EQ(s.raw.find("\x1b[6n", mark), std::string::npos) << printable(s.raw.substr(mark));
    // Eight keys 20 ms apart, each picture two or more bytes, 40 ms of the
    // line: pictures wait for the terminal and merge, so that not every one
    // is shown, and the last one is.
    mark = s.raw.size();
    seen.clear();
    for (char k : std::string("12345678")) {
        send(s, std::string(1, k));
        pump_slow(s, 20, RATE, matched, seen);
    }
    ASSERT_EQ(settle("KEY 56"), "");
    int shown = 0;
    for (int code = 49; code <= 56; ++code) shown += seen.count("KEY " + std::to_string(code)) > 0 ? 1 : 0;
    EXPECT_LE(shown, 5) << printable(s.raw.substr(mark));
    EXPECT_EQ(s.raw.find("317"), std::string::npos) << "an answer came as a key";
    send(s, F10);
    ASSERT_TRUE(ended(s));
    finish(s);
}

TEST(Terminal, WhereTheSettingsNameTheLinesSpeedPicturesGoByItWithNoAnswerAwaited) {
    // 1200 baud in the settings, 8.3 ms a byte; the reader takes every byte
    // at once and answers no position request: only the speed paces.
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    s.speed = B1200;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    ASSERT_EQ(wait_echo(s, "READY"), "");
    // A key's picture waits until the start's bytes are through the line.
    send(s, "0");
    ASSERT_EQ(wait_echo(s, "KEY 48"), "");
    pump(s, 300);
    // Eight keys 4 ms apart, each picture two bytes or more, 16 ms of the
    // line: they merge, and the last one is shown. Unpaced, each would show.
    const size_t mark = s.raw.size();
    std::set<std::string> seen;
    for (char k : std::string("12345678")) {
        send(s, std::string(1, k));
        const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(4);
        while (std::chrono::steady_clock::now() < next) {
            pump(s, 1);
            seen.insert(row_text(s, 1));
        }
    }
    ASSERT_EQ(wait_for(s,
                       [&] {
                           seen.insert(row_text(s, 1));
                           return differs(s, probe_echo("KEY 56"));
                       }),
              "");
    int shown = 0;
    for (int code = 49; code <= 56; ++code) shown += seen.count("KEY " + std::to_string(code)) > 0 ? 1 : 0;
    EXPECT_LE(shown, 4) << printable(s.raw.substr(mark));
    send(s, F10);
    ASSERT_TRUE(ended(s));
    EXPECT_EQ(stty_of(s), s.before) << "the speed is kept";
    finish(s);
}

TEST(Terminal, KeysTypedAheadAreNotEachShownButPausesAndChildrenKeepThem) {
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    EXPECT_EQ(wait_echo(s, "READY"), "");
    std::string burst;
    for (int i = 0; i < 30; ++i) burst += "1234567890";
    size_t mark = s.raw.size();
    send(s, burst + "7");
    EXPECT_EQ(wait_echo(s, "KEY 55"), "");
    const size_t burst_bytes = s.raw.size() - mark;
    mark = s.raw.size();
    send(s, "3");
    EXPECT_EQ(wait_echo(s, "KEY 51"), "");
    const size_t one_bytes = s.raw.size() - mark;
    EXPECT_LT(burst_bytes, 4 * one_bytes + 40) << "301 keys: " << burst_bytes << " B, one key: " << one_bytes << " B";
    // The picture of 1 is not sent while the 2 typed with it waits, not even
    // at a pause (the pause of an animation step goes whole then); a pause
    // with nothing typed ahead sends it.
    struct Ahead {
        const char* keys;
        const char* last;  // the echo of the last key
        bool shown;        // whether the picture of 1 went out
    };
    for (const Ahead& a : {Ahead{"1q2", "KEY 50", false}, Ahead{"1p2", "KEY 50", false}, Ahead{"1p", "KEY 112", true}}) {
        SCOPED_TRACE(a.keys);
        send(s, "q");
        EXPECT_EQ(wait_echo(s, "KEY 113"), "");
        mark = s.raw.size();
        send(s, a.keys);
        EXPECT_EQ(wait_echo(s, a.last), "");
        EXPECT_EQ(s.raw.find("49", mark) != std::string::npos, a.shown) << printable(s.raw.substr(mark));
    }
    // s runs a child (true) that takes no keys: the 4 typed with it follows.
    send(s, "s4");
    EXPECT_EQ(wait_echo(s, "KEY 52"), "");
    send(s, F10);
    ASSERT_TRUE(ended(s));
    finish(s);
}

TEST(Terminal, SuspendKeyWhereNoShellCanStopItGivesBackAndTakesAgain) {
    // The probe leads its own session with nobody above to continue it, so
    // its stop is refused: it must take the terminal back at once, and the
    // key never reaches it.
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    send(s, "p");
    EXPECT_EQ(wait_echo(s, "KEY 112"), "");
    size_t mark = s.raw.size();
    send(s, "\x1a");
    EXPECT_EQ(wait_for(s,
                       [&] {
                           size_t off = s.raw.find("\x1b[?2004l", mark);
                           return off != std::string::npos && s.raw.find("\x1b[?2004h", off) != std::string::npos
                                      ? ""
                                      : "not given back and taken again";
                       }),
              "");
    EXPECT_EQ(wait_echo(s, "KEY 112"), "");
    EXPECT_TRUE(s.alt);
    EXPECT_NE(stty_of(s), s.before) << "raw again";
    send(s, "q");
    EXPECT_EQ(wait_echo(s, "KEY 113"), "");
    EXPECT_EQ(s.raw.find("KEY 26", mark), std::string::npos) << "Ctrl+Z reached the program";
    finish(s);
}

TEST(Terminal, ContinuedAfterAStopSignalTakesTheTerminalAndRedraws) {
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    EXPECT_EQ(wait_echo(s, "READY"), "");
    send(s, "m");
    EXPECT_EQ(wait_echo(s, "KEY 109 MOUSE ON"), "");
    // SIGSTOP gives the program no chance: the terminal is then set back and
    // written on by the login shell, as a job-control shell does.
    ASSERT_EQ(kill(s.pid, SIGSTOP), 0);
    int st = 0;
    ASSERT_TRUE(processrun::UNTIL([&] { return waitpid(s.pid, &st, WNOHANG | WUNTRACED) == s.pid; }, 15000));
    ASSERT_TRUE(WIFSTOPPED(st));
    ASSERT_EQ(tcsetattr(s.slave, TCSANOW, &s.before_tio), 0);
    ASSERT_EQ(stty_of(s), s.before);
    const std::string shell = "\x1b[?1003l\x1b[?2004l\x1b[H\x1b[2J[1]+  Stopped   termprobe\r\n$ fg\r\n";
    s.vt->input(s.term, shell.data(), shell.size());
    size_t mark = s.raw.size();
    ASSERT_EQ(kill(s.pid, SIGCONT), 0);
    EXPECT_EQ(wait_echo(s, "KEY 109 MOUSE ON"), "") << "the whole picture again";
    EXPECT_NE(stty_of(s), s.before) << "raw again";
    for (const char* mode : {"\x1b[?1003h", "\x1b[?2004h", "\x1b[3 q"})
        EXPECT_NE(s.raw.find(mode, mark), std::string::npos) << printable(mode);
    // A key acts at once, without Enter.
    send(s, "q");
    EXPECT_EQ(wait_echo(s, "KEY 113"), "");
    finish(s);
}

}  // namespace
