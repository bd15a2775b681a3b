// The terminal console: presents the 80x25 PC screen image on a terminal and
// reads its keys. The terminal is described by its terminfo entry (ncursesw's
// terminfo layer); the output is our own: a copy of what the terminal shows is
// kept, and only the cells that differ from the image are sent, with colour
// changes only where the colour changes. Input bytes go to the key decoder.
//
// The terminal is given back on every way out: close(), a normal exit
// (atexit), and SIGTERM, SIGHUP, SIGINT, SIGQUIT, whose handlers restore the
// settings with async-signal-safe calls and end with 128 + the signal. A stop
// (SIGTSTP) gives it back before stopping; SIGCONT takes it again and has the
// whole picture redrawn. The terminal's own signal keys are off (a child
// program reads the keys while the shell waits), so Ctrl+C, Ctrl+Z and Ctrl+Backslash
// raise SIGINT, SIGTSTP and SIGQUIT here instead.
//
// While the terminal is smaller than 80x25 the picture is hidden behind a
// request to enlarge it, and keys do nothing: what is typed then is dropped.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "colours.h"
#include "console.h"
#include "cp437.h"
#include "keydecode.h"
#include "terminfo.h"

namespace {

TerminalCaps T;  // the terminal's description

// Expands a parametrised capability.
std::string expand(const std::string& c, long a = 0, long b = 0) { return terminfo_expand(c, a, b); }

// ---- process-wide state ---------------------------------------------------

int in_fd = -1;
int out_fd = -1;
struct termios saved_tio;  // the settings found at open, put back on every way out
struct termios raw_tio;
volatile sig_atomic_t active = 0;    // the terminal is ours (raw, alternate screen)
volatile sig_atomic_t mouse_on = 0;  // mouse reporting asked for
int wake_pipe[2] = {-1, -1};         // written by SIGWINCH/SIGCONT to wake the input wait
volatile sig_atomic_t resized = 0;  // redraw everything at the next wait (size change, continue)
volatile sig_atomic_t stolen = 0;   // given back by a stop; taken again on continue
int open_failure = 0;               // why console_open_terminal last failed (OPEN_*)
KeyDecoder decoder;
bool handlers_installed = false;
bool atexit_done = false;
long long bytes_sent = 0;

// Bytes prepared at open for the signal handlers, which cannot build them.
struct Prepared {
    char bytes[256];
    size_t len = 0;
};
Prepared restore_plain, restore_mouse;  // give the terminal back, mouse off or on
Prepared take_plain, take_mouse;        // take it again, mouse off or on

constexpr const char* MOUSE_ON = "\033[?1003h\033[?1006h";
constexpr const char* MOUSE_OFF = "\033[?1003l\033[?1006l";
constexpr const char* PASTE_ON = "\033[?2004h";  // pasted text comes between markers
constexpr const char* PASTE_OFF = "\033[?2004l";

// The request shown instead of the picture on too small a terminal, whole
// where it fits, else the shorter forms.
constexpr const char* ENLARGE[] = {"Please enlarge the terminal to at least 80 columns and 25 rows",
                                   "Enlarge to 80x25", "80x25"};

// Why console_open_terminal failed.
enum { OPEN_OK, OPEN_NOT_A_TERMINAL, OPEN_NO_TERM, OPEN_UNKNOWN_TERM, OPEN_UNFIT_TERM, OPEN_SETTINGS };

// ---- the writer -----------------------------------------------------------

// How one cell looks on the terminal: ANSI colour numbers and attributes.
// fg -1: any (a blank shows no foreground); fg/bg -2: the terminal's default.
struct Pen {
    int fg = -2, bg = -2;
    bool bold = false, blink = false, rev = false;
    bool operator==(const Pen&) const = default;
};

// One cell as last sent.
struct Sent {
    char32_t glyph = 0;  // 0: not known
    Pen pen;
};

std::string out;                         // bytes waiting to be written
std::array<Sent, SCREEN_ROWS * SCREEN_COLS> shown;
Pen pen;                                 // the terminal's current pen
bool pen_known = false;
int cur_row = 0, cur_col = 0;            // the terminal's cursor, 1-based
bool cursor_known = false;
int cursor_visible = -1;                 // -1 not known
int term_rows = 0, term_cols = 0;
bool small_shown = false;                // the enlarge request is on the terminal
bool repaint = true;                     // clear and draw everything at the next flush
Pen border_pen;                          // how the area outside the screen is painted
bool border_known = false;

ScreenImage want{};
int want_row = 1, want_col = 1, want_border = 0;

// Writes all of s to the terminal, retrying after signals.
void write_all(const char* s, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(out_fd, s, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                struct pollfd p = {out_fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return;  // the terminal is gone
        }
        bytes_sent += w;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Sends the waiting bytes.
void flush_out() {
    write_all(out.data(), out.size());
    out.clear();
}

// Whether a code page 437 code shows as an empty cell.
bool blank_code(uint8_t ch) { return ch == 0x00 || ch == 0x20; }

// The pen of a cell with attribute attr; blanks do not care for the
// foreground, intensity or blink.
Pen pen_of(uint8_t attr, bool blank) {
    Pen p;
    int fg = attr & 15, bg = (attr >> 4) & 7;
    if (T.colours == 16) {
        p.fg = ANSI_COLOUR16(fg);
        p.bg = ANSI_COLOUR16(bg);
    } else if (T.colours == 8) {
        p.fg = ANSI_COLOUR8(fg);
        p.bg = ANSI_COLOUR8(bg);
        p.bold = (fg & 8) != 0;
    } else {
        p.rev = bg != 0;  // no colours: coloured backgrounds in reverse video
    }
    p.blink = (attr & 0x80) != 0 && !T.blink.empty();
    if (blank) {
        p.fg = T.colours != 0 ? -1 : p.fg;
        p.bold = false;
        p.blink = false;
    }
    return p;
}

// The pen of the area outside the screen for border colour c.
Pen border_pen_of(int c) {
    Pen p;
    if (T.colours == 16)
        p.bg = ANSI_COLOUR16(c & 15);
    else if (T.colours == 8)
        p.bg = ANSI_COLOUR8(c & 7);
    if (T.colours != 0) p.fg = -1;
    return p;
}

// Whether the current pen draws a cell wanting p as p would.
bool pen_fits(const Pen& p) {
    if (!pen_known) return false;
    if (p.fg == -1) return pen.bg == p.bg && pen.rev == p.rev;
    return pen == p;
}

// The bytes that change the terminal's pen to p.
std::string pen_change(const Pen& p) {
    if (pen_fits(p)) return {};
    // A blank keeps whatever foreground, intensity and blink are set.
    Pen t = p;
    if (p.fg == -1 && pen_known) {
        t.fg = pen.fg;
        t.bold = pen.bold;
        t.blink = pen.blink;
    }
    bool reset = !pen_known || (pen.bold && !t.bold) || (pen.blink && !t.blink) ||
                 (pen.rev && !t.rev) || (t.fg == -2 && pen.fg != -2) || (t.bg == -2 && pen.bg != -2);
    Pen from = reset ? Pen{} : pen;
    std::string s;
    if (T.ansi) {
        std::string params = reset ? "0" : "";
        auto add = [&params](int n) {
            if (!params.empty()) params += ';';
            params += std::to_string(n);
        };
        if (t.bold && !from.bold) add(1);
        if (t.blink && !from.blink) add(5);
        if (t.rev && !from.rev) add(7);
        if (t.fg >= 0 && t.fg != from.fg) add(t.fg < 8 ? 30 + t.fg : 90 + t.fg - 8);
        if (t.bg >= 0 && t.bg != from.bg) add(t.bg < 8 ? 40 + t.bg : 100 + t.bg - 8);
        if (!params.empty()) s = "\033[" + params + "m";
    } else {
        if (reset) s += T.sgr0;
        if (t.bold && !from.bold) s += T.bold;
        if (t.blink && !from.blink) s += T.blink;
        if (t.rev && !from.rev) s += T.rev;
        if (t.fg >= 0 && t.fg != from.fg) s += expand(T.setaf, t.fg);
        if (t.bg >= 0 && t.bg != from.bg) s += expand(T.setab, t.bg);
    }
    if (t.fg == -1) t.fg = from.fg;
    pen = t;
    pen_known = true;
    return s;
}

// The bytes of one character in UTF-8.
void append_utf8(std::string& s, char32_t u) {
    if (u < 0x80) {
        s.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (u >> 6)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (u >> 12)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

// UTF-8 length of one character.
int utf8_size(char32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

// The cheapest bytes moving the cursor along its row from column from to to.
std::string horizontal(int from, int to) {
    if (to == from) return {};
    std::string best = expand(T.hpa, to - 1);
    auto offer = [&best](std::string s) {
        if (!s.empty() && (best.empty() || s.size() < best.size())) best = std::move(s);
    };
    if (to > from) {
        offer(to - from == 1 && !T.cuf1.empty() ? T.cuf1 : expand(T.cuf, to - from));
    } else {
        offer(from - to == 1 && !T.cub1.empty() ? T.cub1 : expand(T.cub, from - to));
        if (!T.cr.empty()) {
            if (to == 1)
                offer(T.cr);
            else if (!T.cuf.empty())
                offer(T.cr + (to == 2 && !T.cuf1.empty() ? T.cuf1 : expand(T.cuf, to - 1)));
        }
    }
    return best;
}

// The cheapest bytes moving the cursor to (r, c).
std::string motion(int r, int c) {
    std::string best = expand(T.cup, r - 1, c - 1);
    if (!cursor_known) return best;
    auto offer = [&best](const std::string& s, bool ok) {
        if (ok && s.size() < best.size()) best = s;
    };
    if (r == cur_row) {
        std::string h = horizontal(cur_col, c);
        offer(h, !h.empty() || c == cur_col);
    } else if (r > cur_row && r - cur_row <= 3 && !T.cud1.empty()) {
        std::string down(static_cast<size_t>(r - cur_row), '\n');
        std::string h = horizontal(cur_col, c);
        offer(down + h, !h.empty() || c == cur_col);
    }
    return best;
}

// Moves the cursor to (r, c).
void move_to(int r, int c) {
    out += motion(r, c);
    cur_row = r;
    cur_col = c;
    cursor_known = true;
}

// Writes one character at the cursor with pen p.
void put_cell(char32_t u, const Pen& p) {
    out += pen_change(p);
    append_utf8(out, u);
    if (cur_col >= term_cols)
        cursor_known = false;  // at the right margin the cursor's place is uncertain
    else
        ++cur_col;
}

// Whether (r, c) is the terminal's last cell on a terminal that scrolls when
// it is written.
bool scrolls_at(int r, int c) { return T.am && !T.xenl && r == term_rows && c == term_cols; }

// Sends the changed cells of screen row r (1-based).
void send_row(int r) {
    std::array<char32_t, SCREEN_COLS> glyph;
    std::array<Pen, SCREEN_COLS> pens;
    std::array<bool, SCREEN_COLS> changed;
    int last = -1;
    for (int c = 0; c < SCREEN_COLS; ++c) {
        uint8_t ch = want[(r - 1) * 160 + c * 2];
        uint8_t at = want[(r - 1) * 160 + c * 2 + 1];
        glyph[c] = CP437_UNICODE[ch];
        pens[c] = pen_of(at, blank_code(ch));
        const Sent& s = shown[(r - 1) * SCREEN_COLS + c];
        changed[c] = !(s.glyph == glyph[c] && s.pen == pens[c]) && !scrolls_at(r, c + 1);
        if (changed[c]) last = c;
    }
    // A blank followed by text on the same background takes the text's full
    // pen, so that one colour change serves both.
    std::array<Pen, SCREEN_COLS> full = pens;
    for (int c = last - 1; c >= 0; --c)
        if (pens[c].fg == -1 && full[c + 1].bg == pens[c].bg && full[c + 1].rev == pens[c].rev)
            full[c] = full[c + 1];
    int c = 0;
    while (c <= last) {
        if (!changed[c]) {
            ++c;
            continue;
        }
        int col = c + 1;
        // Reach the cell: a motion, or the unchanged cells in between written
        // again when that is shorter and needs no colour change.
        if (cursor_known && cur_row == r && cur_col < col) {
            size_t rewrite = 0;
            bool fits = true;
            for (int g = cur_col - 1; g < c && fits; ++g) {
                fits = pen_fits(pens[g]);
                rewrite += static_cast<size_t>(utf8_size(glyph[g]));
            }
            if (fits && rewrite <= motion(r, col).size()) {
                for (int g = cur_col - 1; g < c; ++g) put_cell(glyph[g], pens[g]);
            }
        }
        if (!cursor_known || cur_row != r || cur_col != col) move_to(r, col);
        // A run of blanks in one colour: erased at once where the terminal
        // erases in the current colour and that is shorter.
        if (T.bce && !T.ech.empty() && T.colours != 0 && glyph[c] == U' ') {
            int k = 0;
            while (c + k <= last && glyph[c + k] == U' ' && pens[c + k] == pens[c]) ++k;
            if (k >= 4) {
                int next = c + k;
                while (next <= last && !changed[next]) ++next;
                std::string erase = expand(T.ech, k);
                // The erase leaves the cursor where it is; spaces leave it
                // after the run. Count the way on to the next changed cell.
                size_t by_erase = erase.size(), by_spaces = static_cast<size_t>(k);
                if (next <= last) {
                    by_erase += motion(r, next + 1).size();
                    if (next != c + k) {
                        cur_col = col + k;
                        by_spaces += motion(r, next + 1).size();
                        cur_col = col;
                    }
                }
                if (by_erase < by_spaces) {
                    out += pen_change(pens[c]);
                    out += erase;
                    for (int e = 0; e < k; ++e)
                        shown[(r - 1) * SCREEN_COLS + c + e] = Sent{glyph[c + e], pens[c + e]};
                    c += k;
                    continue;
                }
            }
        }
        put_cell(glyph[c], pen_fits(pens[c]) ? pens[c] : full[c]);
        shown[(r - 1) * SCREEN_COLS + c] = Sent{glyph[c], pens[c]};
        ++c;
    }
}

// Paints the area right of and below the 80x25 screen in the border colour.
void send_border() {
    Pen p = border_pen_of(want_border);
    if (border_known && border_pen == p) return;
    bool erase = T.bce || T.colours == 0;
    if (term_cols > SCREEN_COLS) {
        for (int r = 1; r <= SCREEN_ROWS; ++r) {
            move_to(r, SCREEN_COLS + 1);
            if (erase && !T.el.empty()) {
                out += pen_change(p);
                out += T.el;
            } else {
                for (int c = SCREEN_COLS + 1; c <= term_cols; ++c)
                    if (!scrolls_at(r, c)) put_cell(U' ', p);
            }
        }
    }
    if (term_rows > SCREEN_ROWS) {
        move_to(SCREEN_ROWS + 1, 1);
        if (erase && !T.ed.empty()) {
            out += pen_change(p);
            out += T.ed;
        } else {
            for (int r = SCREEN_ROWS + 1; r <= term_rows; ++r) {
                move_to(r, 1);
                for (int c = 1; c <= term_cols; ++c)
                    if (!scrolls_at(r, c)) put_cell(U' ', p);
            }
        }
    }
    border_pen = p;
    border_known = true;
}

// Reads the terminal's size.
void read_size() {
    struct winsize ws;
    if (::ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        term_rows = ws.ws_row;
        term_cols = ws.ws_col;
    } else {
        term_rows = T.rows;
        term_cols = T.cols;
    }
}

// Clears the terminal in the screen's black (or plain) and forgets what it
// showed.
void clear_all() {
    Pen black = border_pen_of(0);
    out += pen_change(black);
    out += T.clr;
    cur_row = cur_col = 1;
    cursor_known = true;
    // Where the terminal erases in the current colour the cells are now black
    // blanks; elsewhere they show the default colours and must all be written.
    Sent cleared{U' ', black};
    if (T.colours != 0 && !T.bce) cleared.pen.bg = -2;
    shown.fill(cleared);
    border_pen = cleared.pen;
    border_known = true;
}

// Whether the picture is hidden: the terminal is smaller than the screen.
bool hidden() { return term_rows < SCREEN_ROWS || term_cols < SCREEN_COLS; }

// The text broken at spaces into lines of at most width characters; empty
// when a word is longer than that or more than rows lines are needed.
std::vector<std::string> wrapped(std::string_view text, int rows, int width) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        if (word.size() > static_cast<size_t>(width)) return {};
        if (!lines.empty() && lines.back().size() + 1 + word.size() <= static_cast<size_t>(width))
            (lines.back() += ' ') += word;
        else
            lines.emplace_back(word);
        at = end + 1;
    }
    if (lines.size() > static_cast<size_t>(rows)) return {};
    return lines;
}

// The lines of the enlarge request on a rows x cols terminal: the longest
// form that fits whole, never written into the last column (a terminal may
// scroll when its last cell is written); on the smallest, what fits of the
// shortest form.
std::vector<std::string> enlarge_lines(int rows, int cols) {
    const int width = cols - 1;
    if (width < 1 || rows < 1) return {};
    for (const char* text : ENLARGE) {
        std::vector<std::string> lines = wrapped(text, rows, width);
        if (!lines.empty()) return lines;
    }
    return {std::string(ENLARGE[std::size(ENLARGE) - 1]).substr(0, static_cast<size_t>(width))};
}

// Brings the terminal up to date with the image: the enlarge request when it
// is too small, else the changed cells, the border and the cursor.
void render() {
    if (!active) return;
    if (hidden()) {
        if (!small_shown) {
            out += T.sgr0;
            pen = Pen{};
            pen_known = true;
            out += T.clr;
            const std::vector<std::string> lines = enlarge_lines(term_rows, term_cols);
            for (size_t i = 0; i < lines.size(); ++i) {
                out += expand(T.cup, static_cast<long>(i), 0);
                out += lines[i];
            }
            cursor_known = false;
            small_shown = true;
            repaint = true;
            if (cursor_visible != 1 && !T.cnorm.empty()) out += T.cnorm, cursor_visible = 1;
        }
        flush_out();
        return;
    }
    small_shown = false;
    if (repaint) {
        clear_all();
        repaint = false;
    }
    for (int r = 1; r <= SCREEN_ROWS; ++r) send_row(r);
    send_border();
    bool inside = want_row >= 1 && want_row <= SCREEN_ROWS && want_col >= 1 && want_col <= SCREEN_COLS;
    if (inside) {
        if (!cursor_known || cur_row != want_row || cur_col != want_col) move_to(want_row, want_col);
        if (cursor_visible != 1 && !T.cnorm.empty()) out += T.cnorm;
        cursor_visible = 1;
    } else {
        // A cursor placed off the screen is not seen.
        if (cursor_visible != 0 && !T.civis.empty()) out += T.civis;
        cursor_visible = 0;
    }
    flush_out();
}

// ---- signals and restoring ------------------------------------------------

// Keeps a string for the signal handlers.
void prepare(Prepared& p, const std::string& s) {
    p.len = std::min(s.size(), sizeof p.bytes);
    std::memcpy(p.bytes, s.data(), p.len);
}

// The bytes that end the program's own modes before a child program runs:
// mouse and paste modes off, the terminal's own cursor shape, plain colours
// and a visible cursor. CAN first: the terminal may be in the middle of a
// sequence when a signal comes.
std::string modes_off(bool mouse) {
    return "\030" + std::string(mouse ? MOUSE_OFF : "") + PASTE_OFF + T.cursor_own + T.sgr0 + T.cnorm;
}

// Builds the strings that give the terminal back (the modes off, then the
// normal screen) and take it again (the alternate screen, mouse reports as
// asked, bracketed paste, the underline cursor).
void prepare_modes() {
    // No alternate screen: leave a clean one.
    const std::string screen = !T.rmcup.empty() ? T.rmcup : T.clr;
    prepare(restore_plain, modes_off(false) + screen);
    prepare(restore_mouse, modes_off(true) + screen);
    const std::string take = "\030" + T.smcup;
    prepare(take_plain, take + PASTE_ON + T.cursor_under);
    prepare(take_mouse, take + MOUSE_ON + PASTE_ON + T.cursor_under);
}

// Writes prepared bytes to the terminal; async-signal-safe.
void write_prepared(const Prepared& p) {
    const char* s = p.bytes;
    size_t n = p.len;
    while (n > 0) {
        ssize_t w = ::write(out_fd, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Gives the terminal back; async-signal-safe.
void restore_terminal() {
    if (!active) return;
    write_prepared(mouse_on ? restore_mouse : restore_plain);
    ::tcsetattr(in_fd, TCSANOW, &saved_tio);
    active = 0;
}

// Takes the terminal again from a signal handler (continued after a stop,
// or a stop that was refused): raw input, the program's modes, and the whole
// picture redrawn at the next wait; async-signal-safe. From the background
// the terminal stops the process here until it is in the foreground again.
void retake_terminal() {
    ::tcsetattr(in_fd, TCSANOW, &raw_tio);
    write_prepared(mouse_on ? take_mouse : take_plain);
    active = 1;
    stolen = 0;
    resized = 1;
}

// Takes the terminal: raw input, the alternate screen, the program's modes.
void take_terminal() {
    ::tcsetattr(in_fd, TCSANOW, &raw_tio);
    const Prepared& take = mouse_on ? take_mouse : take_plain;
    out.append(take.bytes, take.len);
    flush_out();
    active = 1;
    pen_known = false;
    cursor_known = false;
    cursor_visible = -1;
    repaint = true;
}

// SIGTERM, SIGHUP, SIGINT, SIGQUIT: clean up, restore, end with 128 + sig.
void on_fatal_signal(int sig) {
    if (CONSOLE_SIGNAL_HOOK != nullptr) CONSOLE_SIGNAL_HOOK(sig);
    restore_terminal();
    ::_exit(128 + sig);
}

// Wakes the input wait.
void wake() {
    if (wake_pipe[1] >= 0) {
        int saved = errno;
        char b = 1;
        [[maybe_unused]] ssize_t w = ::write(wake_pipe[1], &b, 1);
        errno = saved;
    }
}

// SIGWINCH: the terminal changed size; redrawn at the next wait.
void on_winch(int) {
    resized = 1;
    wake();
}

// SIGTSTP (from outside, or Ctrl+Z): give the terminal back, stop. The
// terminal is taken again by the SIGCONT that continues the process, or here
// when the stop was refused (no job control: an orphaned process group).
void on_tstp(int) {
    int saved = errno;
    if (active) {
        restore_terminal();
        stolen = 1;
    }
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(SIGTSTP, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(SIGTSTP);
    // Continued.
    struct sigaction again = {};
    again.sa_handler = on_tstp;
    sigfillset(&again.sa_mask);
    again.sa_flags = SA_RESTART;
    ::sigaction(SIGTSTP, &again, nullptr);
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    if (stolen && sigismember(&pending, SIGCONT) != 1) {
        retake_terminal();
        wake();
    }
    errno = saved;
}

// SIGCONT: continued after a stop (SIGTSTP, or SIGSTOP, which gives no
// chance to give the terminal back, so that the terminal is now in whatever
// state the login shell left it): take it again and redraw everything.
void on_cont(int) {
    int saved = errno;
    if (active || stolen) {
        retake_terminal();
        wake();
    }
    errno = saved;
}

constexpr int HANDLED[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction previous[std::size(HANDLED)];  // the actions found, for a failed open

// Installs the signal handlers once, before the terminal is taken.
void install_handlers() {
    if (handlers_installed) return;
    handlers_installed = true;
    for (size_t i = 0; i < std::size(HANDLED); ++i) {
        struct sigaction sa = {};
        sigfillset(&sa.sa_mask);
        if (HANDLED[i] == SIGWINCH) {
            sa.sa_handler = on_winch;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESTART;
        } else if (HANDLED[i] == SIGTSTP) {
            sa.sa_handler = on_tstp;
            sa.sa_flags = SA_RESTART;
        } else if (HANDLED[i] == SIGCONT) {
            // The terminal's stop signals stay open, so that taking the
            // terminal from the background stops the process instead.
            sa.sa_handler = on_cont;
            sigdelset(&sa.sa_mask, SIGTTOU);
            sigdelset(&sa.sa_mask, SIGTTIN);
            sa.sa_flags = SA_RESTART;
        } else {
            sa.sa_handler = on_fatal_signal;
        }
        ::sigaction(HANDLED[i], &sa, &previous[i]);
    }
}

// Puts back the actions found before install_handlers (no terminal after all).
void remove_handlers() {
    if (!handlers_installed) return;
    for (size_t i = 0; i < std::size(HANDLED); ++i) ::sigaction(HANDLED[i], &previous[i], nullptr);
    handlers_installed = false;
}

// Handles a size change or a continue: a full repaint at the new size.
void check_resized() {
    if (wake_pipe[0] >= 0) {
        char buf[64];
        while (::read(wake_pipe[0], buf, sizeof buf) > 0) {
        }
    }
    if (!resized) return;
    resized = 0;
    const bool was_hidden = hidden();
    read_size();
    if (was_hidden && !hidden()) {
        // The picture comes back: what was typed while it was hidden goes.
        ::tcflush(in_fd, TCIFLUSH);
        keydecode_reset(decoder);
    }
    pen_known = false;
    cursor_known = false;
    cursor_visible = -1;
    small_shown = false;
    repaint = true;
}

// Milliseconds on the monotonic clock.
long long now_ms() {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// ---- the backend ----------------------------------------------------------

void tm_close();

// The terminal's input ended (the terminal went away): end as on SIGHUP, but
// through a normal exit so that open files are flushed.
[[noreturn]] void input_gone() {
    if (CONSOLE_SIGNAL_HOOK != nullptr) CONSOLE_SIGNAL_HOOK(SIGHUP);
    tm_close();
    std::exit(128 + SIGHUP);
}

// Takes the next decoded event for the program. Ctrl+C, Ctrl+Z and Ctrl+Backslash
// do what the terminal's signal keys would (end as on an interrupt, stop,
// end as on quit) and never reach the program; while the picture is hidden
// every other event is dropped.
bool take_event(ConsoleEvent& ev) {
    while (keydecode_next(decoder, ev)) {
        if (ev.kind == ConsoleEvent::KEY) {
            const int sig = ev.key == 3 ? SIGINT : ev.key == 26 ? SIGTSTP : ev.key == 28 ? SIGQUIT : 0;
            if (sig != 0) {
                ::raise(sig);
                // Back from a stop: the picture is redrawn before anything else.
                check_resized();
                render();
                continue;
            }
        }
        if (!hidden()) return true;
    }
    return false;
}

// Takes the image to show; it is sent at the next wait or pause.
void tm_present(const ScreenImage& image, int row, int col, int border) {
    want = image;
    want_row = row;
    want_col = col;
    want_border = border;
}

// Sends what changed, then waits for a key or mouse report.
bool tm_next_event(ConsoleEvent& ev, int timeout_ms) {
    if (!active) return false;
    check_resized();
    render();
    long long start = now_ms();
    for (;;) {
        if (take_event(ev)) return true;
        long long now = now_ms();
        int wait = -1;
        bool last = false;  // the time is up: one look at the input, no waiting
        if (timeout_ms >= 0) {
            long long left = start + timeout_ms - now;
            if (left <= 0) {
                left = 0;
                last = true;
            }
            wait = static_cast<int>(left);
        }
        if (keydecode_waiting(decoder)) {
            int esc = std::max(ESC_DELAY_MS - decoder.quiet_ms, 1);
            wait = wait < 0 ? esc : std::min(wait, esc);
        }
        struct pollfd fds[2] = {{in_fd, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        int n = ::poll(fds, 2, wait);
        long long after = now_ms();
        if (n < 0 && errno != EINTR) input_gone();
        bool got = false;
        if (n > 0 && (fds[1].revents & POLLIN)) {
            check_resized();
            render();
        }
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            unsigned char buf[256];
            ssize_t r = ::read(in_fd, buf, sizeof buf);
            if (r > 0) {
                got = true;
                for (ssize_t i = 0; i < r; ++i) keydecode_feed(decoder, buf[i]);
            } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
                input_gone();
            }
        }
        if (!got) keydecode_elapsed(decoder, static_cast<int>(std::min(after - now, 1000LL)));
        if (last) return take_event(ev);
    }
}

// Console output: only the bell reaches the terminal.
void tm_output(char c) {
    if (!active || c != '\a') return;  // echoed text is already in the image
    render();
    out += T.bel.empty() ? std::string("\a") : T.bel;
    flush_out();
}

// Milliseconds on the monotonic clock.
long long tm_clock_ms() { return now_ms(); }

// Sends what changed, then lets ms milliseconds pass.
void tm_pause_ms(int ms) {
    check_resized();
    render();
    long long end = now_ms() + std::max(ms, 0);
    for (;;) {
        long long left = end - now_ms();
        if (left <= 0) return;
        struct pollfd p = {wake_pipe[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) > 0) {
            check_resized();
            render();
        }
    }
}

// Mouse reports on (any-event tracking, SGR encoding) or off.
bool tm_mouse(bool on) {
    if (!T.mouse) return false;
    if (active) {
        out += on ? MOUSE_ON : MOUSE_OFF;
        flush_out();
    }
    mouse_on = on ? 1 : 0;
    decoder.buttons = 0;
    return true;
}

// Colours the terminal has: 0, 8 or 16.
int tm_colours() { return T.colours; }

// Gives the terminal to a child program: mouse and paste modes off, the
// terminal's own cursor shape, plain colours, the cursor shown and the
// terminal's own settings, but the alternate screen stays,
// so the last picture (the one-moment screen) remains until the child draws.
// Keys typed before the child starts are not passed on to it.
void tm_suspend() {
    if (!active) return;
    check_resized();
    render();  // the picture the child starts on is the latest one
    out.clear();
    out += modes_off(mouse_on != 0);
    flush_out();
    ::tcflush(in_fd, TCIFLUSH);
    keydecode_reset(decoder);
    active = 0;  // first, so that a SIGCONT now leaves the child's terminal alone
    ::tcsetattr(in_fd, TCSANOW, &saved_tio);
}

// Takes the terminal back after a child program: drained input, full repaint.
void tm_resume() {
    if (active || in_fd < 0) return;
    read_size();
    take_terminal();
    ::tcflush(in_fd, TCIFLUSH);  // keys typed for the child are not ours
    keydecode_reset(decoder);
    render();
}

// Gives the terminal back for good; the headless console takes over.
void tm_close() {
    if (active) {
        out.clear();
        restore_terminal();
    }
    mouse_on = 0;
    console_use_headless();
}

// Normal exit: give the terminal back.
void tm_atexit() {
    if (active) restore_terminal();
}

const ConsoleBackend TERMINAL_BACKEND = {tm_present, tm_next_event, tm_output, tm_clock_ms, tm_pause_ms,
                                 tm_mouse,   tm_colours,    tm_suspend, tm_resume,  tm_close};

}  // namespace

bool console_open_terminal() {
    if (active) {
        CONSOLE = &TERMINAL_BACKEND;
        return true;
    }
    std::setlocale(LC_ALL, "");
    open_failure = OPEN_OK;
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        open_failure = OPEN_NOT_A_TERMINAL;
        return false;
    }
    in_fd = STDIN_FILENO;
    out_fd = STDOUT_FILENO;
    install_handlers();
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        open_failure = OPEN_NO_TERM;
    } else if (!terminfo_load(out_fd, T)) {
        open_failure = T.known ? OPEN_UNFIT_TERM : OPEN_UNKNOWN_TERM;
    } else if (::tcgetattr(in_fd, &saved_tio) != 0) {
        open_failure = OPEN_SETTINGS;
    }
    if (open_failure != OPEN_OK) {
        remove_handlers();
        return false;
    }
    raw_tio = saved_tio;
    raw_tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                              ICRNL | IXON);
    raw_tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw_tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw_tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw_tio.c_cflag |= CS8;
    raw_tio.c_cc[VMIN] = 1;
    raw_tio.c_cc[VTIME] = 0;
    if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        remove_handlers();
        open_failure = OPEN_SETTINGS;
        return false;
    }
    prepare_modes();
    if (!atexit_done) {
        std::atexit(tm_atexit);
        atexit_done = true;
    }
    read_size();
    keydecode_reset(decoder);
    keydecode_terminal_keys(decoder, terminfo_keys());
    shown.fill(Sent{});
    take_terminal();
    CONSOLE = &TERMINAL_BACKEND;
    return true;
}

long long console_terminal_bytes() { return bytes_sent; }

std::string console_open_error(const char* program) {
    const std::string who = std::string(program) + ": ";
    const std::string set = "set TERM to your terminal's type, for example TERM=xterm-256color";
    // TERM as it can be shown safely: printable characters, not too long.
    std::string term;
    if (const char* t = std::getenv("TERM")) {
        for (const char* c = t; *c != '\0' && term.size() < 40; ++c)
            term += *c >= 0x20 && *c < 0x7F ? *c : '?';
        if (std::strlen(t) > 40) term += "...";
    }
    switch (open_failure) {
        case OPEN_NOT_A_TERMINAL:
            return who + "standard input and output must be a terminal";
        case OPEN_NO_TERM:
            return who + "TERM is not set, so the 80x25 screen cannot be shown; " + set;
        case OPEN_UNKNOWN_TERM:
            return who + "TERM=" + term + " is not a terminal type known here; " + set;
        case OPEN_UNFIT_TERM:
            return who + "TERM=" + term + " cannot show the 80x25 screen; " + set;
        case OPEN_SETTINGS:
            return who + "the terminal's settings cannot be read or changed";
        default:
            return {};
    }
}
