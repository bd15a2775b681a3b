// The terminal console itself: the code page 437 table, and the probe program
// run on the terminal backend under a pseudo-terminal whose output goes into
// a headless terminal emulator (libvterm, loaded at run time). Every cell's
// character and colours must equal the image; the terminal must come back as
// it was after every way out.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <gtest/gtest.h>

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

#include "console/cp437.h"
#include "tests/termprobe/probe_screens.h"

namespace {

// ---- the code page 437 table ------------------------------------------------

TEST(Cp437, HighHalfAgreesWithIconv) {
    std::ifstream in(std::string(ORBA_SOURCE_DIR) + "/tests/reference/cp437_iconv.txt");
    ASSERT_TRUE(in) << "tests/reference/cp437_iconv.txt missing";
    int lines = 0;
    for (std::string code, cp; in >> code >> cp; ++lines) {
        int c = std::stoi(code, nullptr, 16);
        char32_t u = static_cast<char32_t>(std::stoul(cp, nullptr, 16));
        EXPECT_EQ(CP437_UNICODE[c], u) << "code " << code;
    }
    EXPECT_EQ(lines, 128);
}

TEST(Cp437, EveryCodeIsOneVisibleCellAndTypedTextMapsBack) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    for (int c = 1; c < 256; ++c) {
        char32_t u = CP437_UNICODE[c];
        if (c != 0x20) {
            EXPECT_TRUE(seen.insert(u).second) << "code " << c << " repeats a glyph";
        }
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(u)), 1) << "code " << c << " is not one cell wide";
        if (c >= 0x20 && c != 0x7F) {
            EXPECT_EQ(CP437_FROM_UNICODE(u), c) << "code " << c;
        }
    }
    // Spot checks of the control range against the PC's glyphs.
    EXPECT_EQ(CP437_UNICODE[0x00], U' ');
    EXPECT_EQ(CP437_UNICODE[0x01], U'\u263A');  // white smiling face
    EXPECT_EQ(CP437_UNICODE[0x0A], U'\u25D9');  // inverse white circle
    EXPECT_EQ(CP437_UNICODE[0x10], U'\u25BA');  // right-pointing pointer
    EXPECT_EQ(CP437_UNICODE[0x1F], U'\u25BC');  // down-pointing triangle
    EXPECT_EQ(CP437_UNICODE[0x7F], U'\u2302');  // house
    EXPECT_EQ(CP437_FROM_UNICODE(U'\u20AC'), -1);  // the euro sign has no PC code
    std::setlocale(LC_CTYPE, "C");
}

// ---- libvterm, loaded at run time -------------------------------------------

struct VtermApi {
    VTerm* (*make)(int, int);
    void (*destroy)(VTerm*);
    void (*set_utf8)(VTerm*, int);
    size_t (*input)(VTerm*, const char*, size_t);
    VTermScreen* (*screen)(VTerm*);
    void (*reset)(VTermScreen*, int);
    int (*cell)(const VTermScreen*, VTermPos, VTermScreenCell*);
    void (*resize)(VTerm*, int, int);
    VTermState* (*state)(VTerm*);
    void (*cursor)(const VTermState*, VTermPos*);
    void (*callbacks)(VTermScreen*, const VTermScreenCallbacks*, void*);
    void (*altscreen)(VTermScreen*, int);
};

// The library's functions, or nullptr when it cannot be loaded.
const VtermApi* vterm_api() {
    static VtermApi api;
    static bool tried = false, loaded = false;
    if (tried) return loaded ? &api : nullptr;
    tried = true;
    void* lib = dlopen("libvterm.so.0", RTLD_NOW);
    if (lib == nullptr) return nullptr;
    bool ok = true;
    auto get = [lib, &ok](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (fn == nullptr) ok = false;
    };
    get(api.make, "vterm_new");
    get(api.destroy, "vterm_free");
    get(api.set_utf8, "vterm_set_utf8");
    get(api.input, "vterm_input_write");
    get(api.screen, "vterm_obtain_screen");
    get(api.reset, "vterm_screen_reset");
    get(api.cell, "vterm_screen_get_cell");
    get(api.resize, "vterm_set_size");
    get(api.state, "vterm_obtain_state");
    get(api.cursor, "vterm_state_get_cursorpos");
    get(api.callbacks, "vterm_screen_set_callbacks");
    get(api.altscreen, "vterm_screen_enable_altscreen");
    loaded = ok;
    return ok ? &api : nullptr;
}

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
    int bells = 0;
    bool alt = false;
    bool cursor_visible = true;
    int rows = 25, cols = 80;
    int colours = 16;
    std::string before;  // stty -g of the terminal before the probe started
};

// Emulator callback: the alternate screen and the cursor's visibility.
int on_prop(VTermProp prop, VTermValue* val, void* user) {
    Session* s = static_cast<Session*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) s->alt = val->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) s->cursor_visible = val->boolean != 0;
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

// Starts the probe with TERM=term on a rows x cols pseudo-terminal.
bool start(Session& s, const char* term, int colours, int rows, int cols, const char* arg) {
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
    std::string probe = std::string(ORBA_BUILD_DIR) + "/tests/termprobe";
    s.before = stty_of(s);
    s.pid = fork();
    if (s.pid == 0) {
        setsid();
        int fd = open(s.slave_name.c_str(), O_RDWR);  // becomes the controlling terminal
        dup2(fd, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        for (int i = 3; i < 256; ++i) close(i);
        setenv("TERM", term, 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        if (arg != nullptr)
            execl(probe.c_str(), probe.c_str(), arg, static_cast<char*>(nullptr));
        else
            execl(probe.c_str(), probe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return s.pid > 0;
}

// Reads what the probe wrote within ms milliseconds into the emulator.
void pump(Session& s, int ms) {
    struct pollfd p = {s.master, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return;
    char buf[4096];
    for (;;) {
        ssize_t n = read(s.master, buf, sizeof buf);
        if (n <= 0) return;
        s.raw.append(buf, static_cast<size_t>(n));
        s.vt->input(s.term, buf, static_cast<size_t>(n));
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

// Ends the probe if still running and frees everything.
void finish(Session& s) {
    if (s.pid > 0) {
        kill(s.pid, SIGKILL);
        waitpid(s.pid, &s.status, 0);
    }
    if (s.term != nullptr) s.vt->destroy(s.term);
    if (s.master >= 0) close(s.master);
    if (s.slave >= 0) close(s.slave);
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

// Describes the first way the emulator's screen differs from the probe
// screen; empty when it shows exactly that screen.
std::string differs(Session& s, const ProbeScreen& want) {
    std::ostringstream why;
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.cols; ++c) {
            VTermScreenCell cell;
            s.vt->cell(s.screen, VTermPos{r, c}, &cell);
            uint32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
            int fg = colour_index(cell.fg, true), bg = colour_index(cell.bg, false);
            bool outside = r >= 25 || c >= 80;
            int code = outside ? ' ' : want.image[r * 160 + c * 2];
            int attr = outside ? want.border << 4 : want.image[r * 160 + c * 2 + 1];
            bool blank = code == 0 || code == ' ';
            uint32_t want_ch = blank ? U' ' : CP437_UNICODE[code];
            int pf = attr & 15, pb = (attr >> 4) & 7;
            if (outside) pb = want.border;
            why << "cell " << r + 1 << "," << c + 1 << " (code " << code << " attr " << attr
                << "): ";
            if (ch != want_ch) {
                why << "character U+" << std::hex << ch << " instead of U+" << want_ch;
                return why.str();
            }
            if (s.colours == 16) {
                int want_bg = outside ? ((pb & 8) | ANSI_OF_PC[pb & 7]) : ANSI_OF_PC[pb];
                if (bg != want_bg) return why.str() + "background " + std::to_string(bg);
                if (!blank && fg != ((pf & 8) | ANSI_OF_PC[pf & 7]))
                    return why.str() + "foreground " + std::to_string(fg);
                if (!blank && cell.attrs.bold) return why.str() + "bold";
            } else if (s.colours == 8) {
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
            if (!blank && (cell.attrs.blink != 0) != ((attr & 0x80) != 0))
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
    } else if (pos.row != want.row - 1 || pos.col != want.col - 1 || !s.cursor_visible) {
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

TEST(Terminal, ResizingBelow80x25AsksForMoreAndComesBack) {
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 30, 100, "echo"));
    EXPECT_EQ(wait_echo(s, "READY"), "");
    const int sizes[][2] = {{20, 60}, {25, 79}, {24, 80}};
    for (const auto& size : sizes) {
        resize(s, size[0], size[1]);
        EXPECT_EQ(wait_for(s,
                           [&] {
                               std::string t = row_text(s, 1);
                               return t.rfind("Please enlarge the terminal", 0) == 0 ? "" : "row 1: " + t;
                           }),
                  "")
            << size[1] << "x" << size[0];
    }
    resize(s, 25, 80);
    EXPECT_EQ(wait_echo(s, "READY"), "");
    resize(s, 40, 132);
    EXPECT_EQ(wait_echo(s, "READY"), "");
    send(s, "q");
    EXPECT_EQ(wait_echo(s, "KEY 113"), "");
    finish(s);
}

TEST(Terminal, KeysBellMouseAndChildProgramThroughTheTerminal) {
    ASSERT_NE(vterm_api(), nullptr);
    Session s;
    ASSERT_TRUE(start(s, "xterm-256color", 16, 25, 80, "echo"));
    const std::string before = s.before;
    EXPECT_EQ(wait_echo(s, "READY"), "");
    // Control keys are keys, not signals; Alt and a lone Esc.
    const std::pair<std::string, std::string> keys[] = {
        {"\x03", "KEY 3"},       {"\x1a", "KEY 26"},      {"\x1c", "KEY 28"},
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

TEST(Terminal, NoUsableTerminalLeavesItAlone) {
    ASSERT_NE(vterm_api(), nullptr);
    for (const char* term : {"dumb", "no-such-terminal"}) {
        Session s;
        ASSERT_TRUE(start(s, term, 0, 25, 80, "echo"));
        ASSERT_TRUE(ended(s)) << term;
        EXPECT_TRUE(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 2) << term;
        EXPECT_NE(s.raw.find("no usable terminal"), std::string::npos) << term;
        EXPECT_EQ(stty_of(s), s.before) << term;
        finish(s);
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
        EXPECT_EQ(stty_of(s), before);
        finish(s);
    }
}

}  // namespace
