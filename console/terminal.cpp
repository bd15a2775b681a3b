// The terminal console: presents the 80x25 PC screen image on a terminal and
// reads its keys. The terminal is described by its terminfo entry (ncursesw's
// terminfo layer); the output is our own, made by the terminal writer
// (termwrite.h) from what the terminal shows and the image. Input bytes go to
// the key decoder.
//
// The terminal is given back on every way out: close(), a normal exit
// (atexit), and SIGTERM, SIGHUP, SIGINT, SIGQUIT, whose handlers restore the
// settings with async-signal-safe calls and end with 128 + the signal. A stop
// (SIGTSTP) gives it back before stopping; SIGCONT takes it again and has the
// whole picture redrawn. The terminal's own signal keys are off (a child
// program reads the keys while the shell waits), so Ctrl+C, Ctrl+Z and Ctrl+Backslash
// raise SIGINT, SIGTSTP and SIGQUIT here instead.
//
// A terminal larger than 80x25 shows the picture in its middle; one of 24
// rows shows rows 1 to 24. While the terminal is smaller than 80x24 the
// picture is hidden behind a request to enlarge it, and keys do nothing but
// the ones that leave a screen (leaves_hidden): what is typed then is dropped.
//
// Keys typed ahead are kept, as a PC's keyboard buffer kept them across
// program starts: input bytes are decoded only as far as the program asks
// for events, and what was read but not yet decoded goes with the terminal
// to a child program (TYPEAHEAD_VARIABLE) and comes back from it when it
// ends. While more input waits the picture is not sent (ncurses' typeahead
// check): it goes out before every blocking wait and pause, and at least
// every PRESENT_EVERY_MS during a long burst.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

#include "console.h"
#include "keydecode.h"
#include "linepace.h"
#include "presentation.h"
#include "terminfo.h"
#include "termwrite.h"

namespace {

TerminalCaps T;  // the terminal's description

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
Prepared meta_save;                     // the user's Alt setting saved, before a take

constexpr const char* MOUSE_ON = "\033[?1003h\033[?1006h";
constexpr const char* MOUSE_OFF = "\033[?1003l\033[?1006l";
constexpr const char* PASTE_ON = "\033[?2004h";  // pasted text comes between markers
constexpr const char* PASTE_OFF = "\033[?2004l";
// xterm's metaSendsEscape: Alt sends ESC before the key instead of setting
// the eighth bit (a default xterm sends Alt+S as U+00F3). The user's own
// setting is saved first and put back whenever the terminal is given back.
constexpr const char* META_SAVE = "\033[?1036s";
constexpr const char* META_ESC = "\033[?1036h";
constexpr const char* META_RESTORE = "\033[?1036r";
bool meta_modes = false;  // the terminal is an xterm (TERM names one): the three above are sent

// Typeahead handed between the menu shell and a child it starts: the shell
// makes a local socket pair for that one child and writes into it a random
// token, then the bytes it had read but not used; TYPEAHEAD_VARIABLE names
// the child's end and the token ("FD:TOKEN"). A child takes the keys only
// when FD is a local stream socket made by its own parent process whose
// first bytes are that token; anything else is ignored whole, and nothing
// is read from or written to FD then. A child that takes them writes
// TYPEAHEAD_TAKEN on the socket first and, at its end, what it left unread;
// after a child that did not (another program) the bytes are the shell's
// again. No write on the way back ever waits: what a full socket does not
// take at once is dropped.
constexpr const char* TYPEAHEAD_VARIABLE = "ORBA_TYPEAHEAD";
constexpr size_t TYPEAHEAD_TOKEN = 32;  // hexadecimal digits of the token
// The character set the menu shell chose, handed to a child on the same
// terminal ("UTF-8" or "7-bit") when the locale left it to the terminal's
// answer: the module then draws as the shell does, without asking again.
// Obeyed only beside keys handed on as above, from the same parent.
constexpr const char* CHARSET_VARIABLE = "ORBA_CHARSET";
constexpr char TYPEAHEAD_TAKEN = '+';
constexpr size_t TYPEAHEAD_LIMIT = 16384;  // bytes handed on at most
constexpr int PRESENT_EVERY_MS = 100;      // a long burst still shows progress


// Why console_open_terminal failed.
enum { OPEN_OK, OPEN_NOT_A_TERMINAL, OPEN_NO_TERM, OPEN_UNKNOWN_TERM, OPEN_UNFIT_TERM, OPEN_SETTINGS };

// ---- the writer's side ----------------------------------------------------

std::string out;          // bytes waiting to be written
std::string inbuf;        // input read but not yet fed to the decoder, from inat on
size_t inat = 0;
int typeahead_back = -1;  // a child: where what it leaves unread goes at its end
int typeahead_pipe = -1;  // the shell: its end of the socket the child's leftover comes back on
int typeahead_child = -1; // the shell: its copy of the child's end, closed at resume
bool from_parent = false; // a child: the keys came from the parent that started it
std::string handed_on;    // the shell: the bytes handed on, kept for a child that did not take them
long long rendered_at = 0;  // when the picture was last sent
TermState screen;         // what the terminal shows
int term_rows = 0, term_cols = 0;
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

LinePace pace;  // how far the terminal has got with what it was sent
long long now_ms();

// Sends the waiting bytes.
void flush_out() {
    if (!out.empty()) linepace_wrote(pace, now_ms(), out.size());
    write_all(out.data(), out.size());
    out.clear();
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

// Whether the picture is hidden: the terminal is smaller than 80x24.
bool hidden() { return !termwrite_layout(term_rows, term_cols).shown; }

// A mouse report's place from terminal cells to picture cells: the picture
// lies in the middle of a larger terminal. A place in the surround counts
// as the nearest cell of the picture.
void mouse_to_picture(ConsoleEvent& ev) {
    const TermLayout at = termwrite_layout(term_rows, term_cols);
    ev.row = std::clamp(ev.row - at.top, 1, std::max(at.rows, 1));
    ev.col = std::clamp(ev.col - at.left, 1, SCREEN_COLS);
}

// While the picture is hidden the keys that leave a screen still leave it,
// so that a user who cannot enlarge the terminal is not held there: F10,
// '*' and Alt+0 as themselves, and Esc followed by 0 within
// HIDDEN_ESCAPE_MS as F10. Every other key is dropped.
constexpr int HIDDEN_ESCAPE_MS = 1000;
constexpr int PCKEY_ALT_0 = 256 + 129;
long long hidden_escape_at = -1;  // when an Esc came while hidden; -1: none
long long now_ms();
bool leaves_hidden(ConsoleEvent& ev) {
    if (ev.kind != ConsoleEvent::KEY) return false;
    const long long escape_at = hidden_escape_at;
    hidden_escape_at = ev.key == 27 ? now_ms() : -1;
    if (ev.key == '0' && escape_at >= 0 && now_ms() - escape_at <= HIDDEN_ESCAPE_MS) {
        ev.key = PCKEY_F10;
        return true;
    }
    return ev.key == PCKEY_F10 || ev.key == '*' || ev.key == PCKEY_ALT_0;
}

// Brings the terminal up to date with the image: the enlarge request when it
// is too small, else the changed cells, the surround and the cursor.
void render() {
    rendered_at = now_ms();
    if (!active) return;
    out += termwrite_frame(T, term_rows, term_cols, screen, TermPicture{&want, want_row, want_col, want_border});
    flush_out();
}

// ---- the line's pace ------------------------------------------------------
//
// A picture the terminal cannot show yet is not sent: while the terminal is
// still busy with what it was sent (on a slow line), the newest picture
// waits, and the pictures made meanwhile merge into it. How far the
// terminal has got is learnt from position requests, whose answers come in
// order behind everything sent before them (see linepace.h); they are asked
// only where they tell something, so that a fast terminal costs nothing,
// and they are cut out of the input, never keys. A real serial line tells
// the same from its output queue without asking.

constexpr const char* POSITION_REQUEST = "\033[6n";
constexpr int HOLD_MS = 20;  // the longest an answer begun in the input waits for its end
size_t hold_len = 0;         // bytes at the end of inbuf that may begin an answer, not yet decoded
long long hold_since = 0;
bool serial_line = false;    // a real serial line: its output queue tells how far it has got
bool charset_unanswered = false;  // the character-set question got no answer in time

// Writes a position request and notes it.
void ask_position() {
    out += POSITION_REQUEST;
    flush_out();
    linepace_asked(pace, now_ms());
}

// The time per byte of a serial line at its output speed (ten bits a byte).
double serial_ms_per_byte(speed_t speed) {
    struct Rate {
        speed_t speed;
        int baud;
    };
    static constexpr Rate RATES[] = {{B300, 300},     {B1200, 1200},   {B2400, 2400},
                                     {B4800, 4800},   {B9600, 9600},   {B19200, 19200},
                                     {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    for (const Rate& r : RATES)
        if (r.speed == speed) return 10000.0 / r.baud;
    return 0;
}

// Whether the terminal is on a real serial line: a character device that is
// no pseudo-terminal and no virtual console, at a known speed. The queue of
// a pseudo-terminal (TIOCOUTQ) says nothing of what its reader has taken.
bool on_serial_line(double& ms_per_byte) {
    struct stat st {};
    if (::fstat(out_fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    const unsigned maj = major(st.st_rdev), min = minor(st.st_rdev);
    const bool pty = (maj >= 136 && maj <= 143) || maj == 2 || maj == 3;
    const bool console = maj == 5 || maj == 7 || (maj == 4 && min < 64);
    struct termios tio {};
    int queued = 0;
    if (pty || console || ::tcgetattr(out_fd, &tio) != 0 || ::ioctl(out_fd, TIOCOUTQ, &queued) != 0) return false;
    ms_per_byte = serial_ms_per_byte(::cfgetospeed(&tio));
    return ms_per_byte > 0;
}

// How long the terminal is expected to be busy with what it was sent.
long long behind_ms(long long now) {
    int queued = 0;
    if (serial_line && ::ioctl(out_fd, TIOCOUTQ, &queued) == 0)
        return static_cast<long long>(queued * pace.ms_per_byte);
    return linepace_behind_ms(pace, now);
}

// Starts the pace once the terminal is taken: a position request, the
// clearing that every first picture begins with, and a second request, in
// one write. The first answer's time is a round trip; the time between the
// two answers is the line's time for the clearing, which a fast terminal
// answers at once. On a serial line the speed and the queue tell instead.
void start_pace() {
    // The terminal's modes, written when it was taken, are the first bytes
    // of the pace: the first answer comes behind them.
    hold_len = 0;
    double per_byte = 0;
    serial_line = on_serial_line(per_byte);
    if (serial_line) {
        pace.ms_per_byte = per_byte;
        pace.silent = true;  // nothing is asked
        return;
    }
    if (!active) return;
    if (charset_unanswered) {
        // Its answer may still come: it is then cut out as the others are.
        pace.asked.push_back({now_ms() - PRESENTATION_PROBE_MS, 0});
        charset_unanswered = false;
    }
    static const ScreenImage BLANK{};
    const std::string clear =
        hidden() ? std::string() : termwrite_frame(T, term_rows, term_cols, screen, TermPicture{&BLANK, SCREEN_ROWS, SCREEN_COLS, 0});
    const long long now = now_ms();
    const std::string request = POSITION_REQUEST;
    linepace_wrote(pace, now, request.size());
    linepace_asked(pace, now);
    linepace_wrote(pace, now, clear.size() + request.size());
    linepace_asked(pace, now);
    const std::string bytes = request + clear + request;
    write_all(bytes.data(), bytes.size());
}

// Cuts the terminal's answers out of the input just read (from old_size on,
// and the tail held back before) while answers are expected. A report begun
// but not complete is held back from the decoder until it ends or HOLD_MS
// pass; an Esc typed meanwhile waits that much longer.
void scan_answers(size_t old_size) {
    if (pace.asked.empty()) {
        hold_len = 0;
        return;
    }
    const size_t held = std::min(hold_len, old_size);
    std::vector<PositionReport> found;
    const size_t tail = keydecode_cut_reports(inbuf, std::max(inat, old_size - held), found);
    const long long now = now_ms();
    for (size_t i = 0; i < found.size(); ++i) linepace_answered(pace, now);
    const size_t now_held = inbuf.size() - tail;
    if (now_held > 0 && (hold_len == 0 || !found.empty())) hold_since = now;
    hold_len = now_held;
}

// Lets a held tail go to the decoder once it has waited HOLD_MS.
void release_hold(long long now) {
    if (hold_len > 0 && now - hold_since >= HOLD_MS) hold_len = 0;
}

// Whether the terminal still owes an answer, or (on a serial line) still
// has bytes to carry; an overdue answer ends the waiting for good.
bool pace_waiting(long long now) {
    linepace_overdue(pace, now);
    if (linepace_waiting(pace, now)) return true;
    return serial_line && behind_ms(now) > 1;
}

// How long to wait for the answer due or the serial queue; -1 for nothing.
int pace_wait_ms(long long now) {
    if (serial_line) return static_cast<int>(std::clamp(behind_ms(now), 1LL, 100LL));
    const long long due = linepace_due(pace);
    if (due < 0 || pace.silent) return -1;
    return static_cast<int>(std::clamp(due - now, 1LL, 1000LL));
}

// The bytes that would bring the terminal to the picture, and the state
// after them, without sending them.
std::string trial_frame(TermState& trial) {
    trial = screen;
    return termwrite_frame(T, term_rows, term_cols, trial, TermPicture{&want, want_row, want_col, want_border});
}

// Sends the picture unless the terminal is still busy with what it was
// sent; then the picture waits (a request is sent where that tells when
// the terminal is ready), and whatever is drawn meanwhile goes with it.
// True when it went, or nothing was to be sent.
bool present_paced() {
    if (!active) return true;
    const long long now = now_ms();
    if (pace_waiting(now)) return false;
    if (!serial_line && linepace_should_ask(pace, now)) {
        TermState trial;
        if (trial_frame(trial).empty()) return true;
        ask_position();
        return false;
    }
    render();
    return true;
}

// Waits (a while at most) for the answers still due, so that none arrives
// once the terminal belongs to a child program or to the login shell, where
// it would be typed.
void settle_answers() {
    if (!active) return;
    for (;;) {
        const long long now = now_ms();
        linepace_overdue(pace, now);
        if (!linepace_waiting(pace, now)) return;
        struct pollfd p = {in_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::clamp(linepace_due(pace) - now, 1LL, 1000LL))) <= 0) continue;
        char buf[4096];
        const ssize_t r = ::read(in_fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return;  // the terminal is gone
        const size_t old = inbuf.size();
        inbuf.append(buf, static_cast<size_t>(r));
        scan_answers(old);
    }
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
    return "\030" + std::string(mouse ? MOUSE_OFF : "") + PASTE_OFF + (meta_modes ? META_RESTORE : "") +
           T.cursor_own + T.sgr0 + (T.seven_bit ? T.rmacs : "") + T.cnorm;
}

// Builds the strings that give the terminal back (the modes off, then the
// normal screen) and take it again (the alternate screen, mouse reports as
// asked, bracketed paste, the underline cursor).
void prepare_modes() {
    // No alternate screen: leave a clean one.
    const std::string screen = !T.rmcup.empty() ? T.rmcup : T.clr;
    prepare(restore_plain, modes_off(false) + screen);
    prepare(restore_mouse, modes_off(true) + screen);
    const std::string take = "\030" + T.smcup + (T.seven_bit ? T.enacs : "") + (meta_modes ? META_ESC : "");
    prepare(take_plain, take + PASTE_ON + T.cursor_under);
    prepare(take_mouse, take + MOUSE_ON + PASTE_ON + T.cursor_under);
    prepare(meta_save, meta_modes ? META_SAVE : "");
}

// Chooses the character set once the terminal is taken, before the first
// picture: UTF-8 where the locale's is UTF-8 or the terminal shows that it
// decodes it, else 7-bit, whose modes enable the alternate character set on
// taking the terminal and select the normal one on giving it back. A
// choice told in CHARSET_VARIABLE counts only from the parent that handed
// on the keys; the variable goes in any case, so no child of ours sees it.
void choose_charset() {
    const char* told = std::getenv(CHARSET_VARIABLE);
    const std::string parent = told != nullptr && from_parent ? told : "";
    ::unsetenv(CHARSET_VARIABLE);
    if (presentation_locale_utf8()) return;
    if (parent == "UTF-8") return;
    bool answered = true;
    const bool utf8 = parent != "7-bit" && presentation_probe(in_fd, out_fd, inbuf, T, PRESENTATION_PROBE_MS, &answered);
    charset_unanswered = !answered;
    if (utf8) return;
    T.seven_bit = true;
    prepare_modes();
    out += T.enacs;
    flush_out();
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
    if (!active) write_prepared(meta_save);  // after SIGSTOP our own setting is still on
    write_prepared(mouse_on ? take_mouse : take_plain);
    active = 1;
    stolen = 0;
    resized = 1;
}

// Takes the terminal: raw input, the alternate screen, the program's modes.
void take_terminal() {
    ::tcsetattr(in_fd, TCSANOW, &raw_tio);
    const Prepared& take = mouse_on ? take_mouse : take_plain;
    out.append(meta_save.bytes, meta_save.len);
    out.append(take.bytes, take.len);
    flush_out();
    active = 1;
    termwrite_reset(screen);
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
    if (CONSOLE_SIGNAL_HOOK != nullptr) CONSOLE_SIGNAL_HOOK(SIGTSTP);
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
// Continued in the background (kill -CONT, bg) the terminal belongs to the
// job-control shell: it is left alone until fg continues the process again
// (the next wait stops it as a read from the background would, see
// wait_foreground), as vim and less do.
void on_cont(int) {
    int saved = errno;
    if (active || stolen) {
        if (::tcgetpgrp(in_fd) == ::getpgrp()) {
            retake_terminal();
        } else if (active) {
            // Stopped by SIGSTOP: the terminal was never given back, and is
            // the shell's now.
            active = 0;
            stolen = 1;
        }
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
        inbuf.clear();
        inat = 0;
        keydecode_reset(decoder);
    }
    termwrite_reset(screen);
}

// Milliseconds on the monotonic clock.
long long now_ms() {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// ---- the backend ----------------------------------------------------------

void tm_close();
void tm_output(char c);

// The terminal's input ended (the terminal went away): end as on SIGHUP, but
// through a normal exit so that open files are flushed.
[[noreturn]] void input_gone() {
    if (CONSOLE_SIGNAL_HOOK != nullptr) CONSOLE_SIGNAL_HOOK(SIGHUP);
    tm_close();
    std::exit(128 + SIGHUP);
}

// Feeds the decoder the next byte read ahead; false when none is left.
bool feed_one() {
    if (inat >= inbuf.size() - std::min(hold_len, inbuf.size())) return false;
    keydecode_feed(decoder, static_cast<unsigned char>(inbuf[inat++]));
    if (inat == inbuf.size()) {
        inbuf.clear();
        inat = 0;
    }
    return true;
}

// Reads what the terminal has sent, waiting at most wait_ms (0: only what
// is already there), behind the bytes read ahead. True when bytes came.
bool read_input(int wait_ms) {
    struct pollfd p = {in_fd, POLLIN, 0};
    if (::poll(&p, 1, wait_ms) <= 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return false;
    char buf[4096];
    ssize_t r = ::read(in_fd, buf, sizeof buf);
    if (r > 0) {
        const size_t old = inbuf.size();
        inbuf.append(buf, static_cast<size_t>(r));
        scan_answers(old);
        return true;
    }
    if (r == 0 || (errno != EINTR && errno != EAGAIN)) input_gone();
    return false;
}

// Whether keys typed ahead wait: an event decoded, or input read ahead that
// decodes into one (the terminal's answers are no keys). What has come is
// read first; a copy of the decoder looks ahead, so that nothing is taken.
bool keys_waiting() {
    read_input(0);
    if (!decoder.events.empty()) return true;
    const size_t end = inbuf.size() - std::min(hold_len, inbuf.size());
    if (inat >= end) return false;
    const auto first = static_cast<unsigned char>(inbuf[inat]);
    if (first >= 0x20 && first < 0x7F && decoder.pending.empty() && decoder.inside == KeyDecoder::KEYS) return true;
    KeyDecoder ahead = decoder;
    constexpr size_t LOOK = 4096;  // further on, it is taken that a key comes
    for (size_t i = inat; i < end; ++i) {
        if (i - inat >= LOOK) return true;
        keydecode_feed(ahead, static_cast<unsigned char>(inbuf[i]));
        if (!ahead.events.empty()) return true;
    }
    return false;
}

// The whole picture again on a cleared terminal, as after a continue
// (Ctrl+L, as dialog, whiptail, vim and less repaint).
void repaint() {
    if (!active) return;
    read_size();
    termwrite_reset(screen);
    render();
}

// Takes the next decoded event for the program, decoding the bytes read
// ahead only as far as that (the rest stays typed ahead). Ctrl+C, Ctrl+Z
// and Ctrl+Backslash do what the terminal's signal keys would (end as on an
// interrupt, stop, end as on quit) and Ctrl+L repaints; they never reach the
// program. While the picture is hidden every other event is dropped (and
// the bell of a paste over the limit).
bool take_event(ConsoleEvent& ev) {
    for (;;) {
        // A paste over the decoder's limit is dropped whole; the bell says so.
        while (keydecode_paste_over_limit(decoder))
            if (!hidden()) tm_output('\a');
        if (!keydecode_next(decoder, ev)) {
            if (!feed_one()) return false;
            continue;
        }
        if (ev.kind == ConsoleEvent::KEY && ev.key == 12) {
            repaint();
            continue;
        }
        if (ev.kind == ConsoleEvent::KEY) {
            const int sig = ev.key == 3 ? SIGINT : ev.key == 26 ? SIGTSTP : ev.key == 28 ? SIGQUIT : 0;
            if (sig != 0) {
                // Interrupt and quit go to the whole foreground job, as the
                // terminal's own keys would send them: under the menu shell
                // the shell passes them on to this module, waits for it and
                // ends too. A stop is this process's own; the shell follows
                // a stopped module.
                if (sig != SIGTSTP && ::tcgetpgrp(in_fd) == ::getpgrp())
                    ::kill(0, sig);
                else
                    ::raise(sig);
                // Back from a stop: the picture is redrawn before anything
                // else. Continued in the background, the keys wait for fg.
                check_resized();
                render();
                if (!active) return false;
                continue;
            }
        }
        if (ev.kind == ConsoleEvent::MOUSE) mouse_to_picture(ev);
        if (!hidden() || leaves_hidden(ev)) return true;
    }
}

// Continued in the background, the terminal not taken again: stops as
// reading the terminal from the background would (SIGTTIN), so that the
// job-control shell reports the job stopped, and takes the terminal when fg
// continues it. Where no stop can happen (an orphaned process group) it
// waits a while. True when the terminal is ours again.
bool wait_foreground() {
    if (!stolen) return false;
    if (::tcgetpgrp(in_fd) == ::getpgrp()) {
        retake_terminal();
        return true;
    }
    ::raise(SIGTTIN);
    if (active) return true;
    struct pollfd p = {wake_pipe[0], POLLIN, 0};
    ::poll(&p, 1, 200);
    return active != 0;
}

// Takes the image to show; it is sent at the next wait or pause.
void tm_present(const ScreenImage& image, int row, int col, int border) {
    want = image;
    want_row = row;
    want_col = col;
    want_border = border;
}

// Waits for a key, mouse report or paste. The picture is sent first unless
// more input is already waiting (then at least every PRESENT_EVERY_MS).
bool tm_next_event(ConsoleEvent& ev, int timeout_ms) {
    if (!active && !wait_foreground()) return false;
    check_resized();
    long long start = now_ms();
    for (;;) {
        if (take_event(ev)) {
            if (now_ms() - rendered_at >= PRESENT_EVERY_MS) present_paced();
            return true;
        }
        if (!active) return false;  // stopped and continued in the background meanwhile
        if (read_input(0)) continue;  // more was typed ahead
        const bool sent = present_paced();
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
        // The picture held back waits for the terminal; a held tail of the
        // input for the rest of an answer.
        if (const int paced = sent ? -1 : pace_wait_ms(now); paced >= 0) wait = wait < 0 ? paced : std::min(wait, paced);
        if (hold_len > 0) {
            const int hold = static_cast<int>(std::max(1LL, HOLD_MS - (now - hold_since)));
            wait = wait < 0 ? hold : std::min(wait, hold);
        }
        struct pollfd fds[2] = {{in_fd, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        int n = ::poll(fds, 2, wait);
        long long after = now_ms();
        if (n < 0 && errno != EINTR) input_gone();
        bool got = false;
        if (n > 0 && (fds[1].revents & POLLIN)) check_resized();
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) got = read_input(0);
        if (!got) release_hold(after);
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

// Whether the picture's bytes would reach the terminal within left_ms, the
// bytes it is still busy with first; it is sent then. Where the line's pace
// is not known it is taken to keep up.
bool send_step_within(long long left_ms) {
    if (!active) return true;
    TermState trial;
    const std::string bytes = trial_frame(trial);
    const long long now = now_ms();
    if (static_cast<double>(behind_ms(now)) + linepace_takes_ms(pace, bytes.size()) > static_cast<double>(left_ms))
        return false;
    rendered_at = now;
    screen = trial;
    out += bytes;
    flush_out();
    return true;
}

// A pause between the steps of an animation (the growing frame): what
// changed is sent, then ms milliseconds pass, where that can be seen. While
// keys typed ahead wait, the step goes whole, picture and pause, so that
// only the animation's end counts. While an answer is still due the step
// waits for it within its pause, and its picture is left out when none
// comes in that time; on a line too slow to carry the step's picture
// within its pause, picture and pause go. A terminal that keeps up sees
// every step at its time.
void tm_pause_ms(int ms) {
    check_resized();
    if (ms <= 0) {
        render();  // no time to pass: only the picture, as a wait would send it
        return;
    }
    if (active && keys_waiting()) return;
    const long long end = now_ms() + std::max(ms, 0);
    for (long long now = now_ms(); active && now < end && pace_waiting(now); now = now_ms()) {
        const int wait = static_cast<int>(std::max(1LL, std::min(end - now, static_cast<long long>(pace_wait_ms(now)))));
        struct pollfd fds[2] = {{in_fd, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        const int n = ::poll(fds, 2, wait);
        if (n > 0 && (fds[1].revents & POLLIN)) check_resized();
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && read_input(0) && keys_waiting()) return;
    }
    if (now_ms() >= end) return;  // no answer in the step's time: its picture is left out
    if (!send_step_within(end - now_ms())) return;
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

// The input read but not yet used: the bytes read ahead, after those of a
// key the decoder has begun (escape sequences only; a paste or control
// string in progress is not handed on). At most TYPEAHEAD_LIMIT bytes.
std::string unread_input() {
    std::string rest;
    if (decoder.inside == KeyDecoder::KEYS && decoder.events.empty()) rest = decoder.pending;
    rest.append(inbuf, inat, std::string::npos);
    if (rest.size() > TYPEAHEAD_LIMIT) rest.resize(TYPEAHEAD_LIMIT);
    return rest;
}

// A token no other start shares: random bytes from the kernel, in
// hexadecimal (the clock and the process id where those are not to be had).
std::string typeahead_token() {
    unsigned char raw[TYPEAHEAD_TOKEN / 2] = {};
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        struct timespec ts {};
        ::clock_gettime(CLOCK_REALTIME, &ts);
        unsigned long long mix[2] = {static_cast<unsigned long long>(ts.tv_nsec) ^
                                         (static_cast<unsigned long long>(ts.tv_sec) << 20),
                                     static_cast<unsigned long long>(::getpid()) * 0x9E3779B97F4A7C15ULL};
        std::memcpy(raw, mix, sizeof raw);
    }
    static constexpr char HEXDIGITS[] = "0123456789abcdef";
    std::string token;
    for (unsigned char c : raw) {
        token += HEXDIGITS[c >> 4];
        token += HEXDIGITS[c & 15];
    }
    return token;
}

// Sends all of bytes on a socket without waiting; false when it does not
// take them all at once (full, or gone).
bool send_now(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t w = ::send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(w));
    }
    return true;
}

// Reads what a socket holds now, up to limit bytes, without waiting.
std::string receive_now(int fd, size_t limit) {
    std::string got;
    char buf[4096];
    while (got.size() < limit) {
        const ssize_t r = ::recv(fd, buf, std::min(sizeof buf, limit - got.size()), MSG_DONTWAIT);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got.append(buf, static_cast<size_t>(r));
    }
    return got;
}

// Hands the unread input to a child program: a socket pair for this one
// child, the token and the keys written into it, and the variable naming
// the child's end and the token. Where that cannot be made the keys stay.
void hand_on_typeahead() {
    const std::string rest = unread_input();
    inbuf.clear();
    inat = 0;
    keydecode_reset(decoder);
    handed_on = rest;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return;
    const std::string token = typeahead_token();
    if (!send_now(fds[0], token) || !send_now(fds[0], rest) || ::fcntl(fds[1], F_SETFD, 0) != 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    typeahead_pipe = fds[0];
    typeahead_child = fds[1];  // inherited by the child
    const std::string value = std::to_string(fds[1]) + ":" + token;
    ::setenv(TYPEAHEAD_VARIABLE, value.c_str(), 1);
}

// Takes back what the child left unread, ahead of what is typed since.
void take_back_typeahead() {
    ::unsetenv(TYPEAHEAD_VARIABLE);
    if (typeahead_child >= 0) {
        ::close(typeahead_child);
        typeahead_child = -1;
    }
    std::string back;
    if (typeahead_pipe >= 0) {
        back = receive_now(typeahead_pipe, TYPEAHEAD_LIMIT + 1);
        ::close(typeahead_pipe);
        typeahead_pipe = -1;
    }
    const std::string first = !back.empty() && back[0] == TYPEAHEAD_TAKEN ? back.substr(1) : handed_on;
    inbuf = first + inbuf.substr(inat);
    inat = 0;
    handed_on.clear();
}

// The descriptor of a well-formed "FD:TOKEN" value, or -1.
int typeahead_descriptor(std::string_view value, std::string_view& token) {
    const size_t colon = value.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 6) return -1;
    int fd = 0;
    for (size_t i = 0; i < colon; ++i) {
        if (value[i] < '0' || value[i] > '9') return -1;
        fd = fd * 10 + (value[i] - '0');
    }
    token = value.substr(colon + 1);
    if (fd <= 2 || token.size() != TYPEAHEAD_TOKEN) return -1;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return -1;
    return fd;
}

// Whether fd is the socket the parent made for this process and wrote the
// token into first: a local stream socket whose other end the parent
// process created, the token waiting at its head. Looks without taking.
bool from_our_parent(int fd, std::string_view token) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
    int domain = 0, type = 0;
    socklen_t len = sizeof domain;
    if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &len) != 0 || domain != AF_UNIX) return false;
    len = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_STREAM) return false;
    struct ucred peer {};
    len = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.pid != ::getppid())
        return false;
    char head[TYPEAHEAD_TOKEN];
    const ssize_t r = ::recv(fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
    return r == static_cast<ssize_t>(sizeof head) && token == std::string_view(head, sizeof head);
}

// A child of the shell: the bytes the shell had read ahead become the first
// input, and the socket is kept for what is left unread at the end. A value
// that does not come from the parent is ignored whole; the variable goes in
// any case, so that no child of ours sees it.
void receive_typeahead() {
    const char* told = std::getenv(TYPEAHEAD_VARIABLE);
    if (told == nullptr) return;
    const std::string value = told;
    ::unsetenv(TYPEAHEAD_VARIABLE);
    std::string_view token;
    const int fd = typeahead_descriptor(value, token);
    if (fd < 0 || !from_our_parent(fd, token)) return;
    const std::string got = receive_now(fd, TYPEAHEAD_TOKEN + TYPEAHEAD_LIMIT);
    if (got.size() < TYPEAHEAD_TOKEN) return;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    from_parent = true;
    typeahead_back = fd;
    send_now(fd, std::string_view(&TYPEAHEAD_TAKEN, 1));
    inbuf = got.substr(TYPEAHEAD_TOKEN) + inbuf.substr(inat);
    inat = 0;
}

// At the end, what was read and not used goes back to the shell, as much
// as the socket takes at once.
void return_typeahead() {
    if (typeahead_back < 0) return;
    send_now(typeahead_back, unread_input());
    ::close(typeahead_back);
    typeahead_back = -1;
    inbuf.clear();
    inat = 0;
}

// Gives the terminal to a child program: mouse and paste modes off, the
// terminal's own cursor shape and Alt setting, plain colours, the cursor
// shown and the terminal's own settings, but the alternate screen stays,
// so the last picture (the one-moment screen) remains until the child draws.
// Keys typed ahead are handed on to the child.
void tm_suspend() {
    if (!active) return;
    check_resized();
    render();  // the picture the child starts on is the latest one
    settle_answers();
    out.clear();
    out += modes_off(mouse_on != 0);
    flush_out();
    hand_on_typeahead();
    if (!presentation_locale_utf8()) ::setenv(CHARSET_VARIABLE, T.seven_bit ? "7-bit" : "UTF-8", 1);
    active = 0;  // first, so that a SIGCONT now leaves the child's terminal alone
    ::tcsetattr(in_fd, TCSANOW, &saved_tio);
}

// Takes the terminal back after a child program: what it left unread comes
// first, then what was typed since; a full repaint.
void tm_resume() {
    if (active || in_fd < 0) return;
    read_size();
    take_terminal();
    keydecode_reset(decoder);
    take_back_typeahead();
    ::unsetenv(CHARSET_VARIABLE);
    render();
}

// Gives the terminal back for good; the headless console takes over.
void tm_close() {
    settle_answers();
    return_typeahead();
    if (active) {
        out.clear();
        restore_terminal();
    }
    mouse_on = 0;
    console_use_headless();
}

// Normal exit: give the terminal back.
void tm_atexit() {
    settle_answers();
    return_typeahead();
    if (active) restore_terminal();
}

// Chooses where the terminal is read and written: standard input and output
// when both are the terminal, else (either redirected: velmoran </dev/null,
// orba | tee log) the controlling terminal, /dev/tty, opened once for both,
// as dialog and whiptail do. False when there is no controlling terminal.
bool choose_terminal_fds() {
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
        in_fd = STDIN_FILENO;
        out_fd = STDOUT_FILENO;
        return true;
    }
    static int tty_fd = -1;  // kept open for the life of the process
    if (tty_fd < 0) {
        const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return false;
        if (!::isatty(fd)) {
            ::close(fd);
            return false;
        }
        tty_fd = fd;
    }
    in_fd = out_fd = tty_fd;
    return true;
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
    if (!choose_terminal_fds()) {
        open_failure = OPEN_NOT_A_TERMINAL;
        return false;
    }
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
    presentation_no_colour(T);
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
    meta_modes = std::string_view(term).starts_with("xterm");
    prepare_modes();
    if (!atexit_done) {
        std::atexit(tm_atexit);
        atexit_done = true;
    }
    read_size();
    keydecode_reset(decoder);
    keydecode_terminal_keys(decoder, terminfo_keys());
    receive_typeahead();
    screen = TermState{};
    take_terminal();
    choose_charset();
    start_pace();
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
