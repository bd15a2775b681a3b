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

#include "console.h"
#include "keydecode.h"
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

constexpr const char* MOUSE_ON = "\033[?1003h\033[?1006h";
constexpr const char* MOUSE_OFF = "\033[?1003l\033[?1006l";
constexpr const char* PASTE_ON = "\033[?2004h";  // pasted text comes between markers
constexpr const char* PASTE_OFF = "\033[?2004l";


// Why console_open_terminal failed.
enum { OPEN_OK, OPEN_NOT_A_TERMINAL, OPEN_NO_TERM, OPEN_UNKNOWN_TERM, OPEN_UNFIT_TERM, OPEN_SETTINGS };

// ---- the writer's side ----------------------------------------------------

std::string out;          // bytes waiting to be written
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

// Sends the waiting bytes.
void flush_out() {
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

// Whether the picture is hidden: the terminal is smaller than the screen.
bool hidden() { return term_rows < SCREEN_ROWS || term_cols < SCREEN_COLS; }

// Brings the terminal up to date with the image: the enlarge request when it
// is too small, else the changed cells, the border and the cursor.
void render() {
    if (!active) return;
    out += termwrite_frame(T, term_rows, term_cols, screen, TermPicture{&want, want_row, want_col, want_border});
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
    return "\030" + std::string(mouse ? MOUSE_OFF : "") + PASTE_OFF + T.cursor_own + T.sgr0 +
           (T.seven_bit ? T.rmacs : "") + T.cnorm;
}

// Builds the strings that give the terminal back (the modes off, then the
// normal screen) and take it again (the alternate screen, mouse reports as
// asked, bracketed paste, the underline cursor).
void prepare_modes() {
    // No alternate screen: leave a clean one.
    const std::string screen = !T.rmcup.empty() ? T.rmcup : T.clr;
    prepare(restore_plain, modes_off(false) + screen);
    prepare(restore_mouse, modes_off(true) + screen);
    const std::string take = "\030" + T.smcup + (T.seven_bit ? T.enacs : "");
    prepare(take_plain, take + PASTE_ON + T.cursor_under);
    prepare(take_mouse, take + MOUSE_ON + PASTE_ON + T.cursor_under);
}

// Chooses the character set once the terminal is taken, before the first
// picture: UTF-8 where the locale's is UTF-8 or the terminal shows that it
// decodes it, else 7-bit, whose modes enable the alternate character set on
// taking the terminal and select the normal one on giving it back.
void choose_charset() {
    if (presentation_locale_utf8() || presentation_probe(in_fd, out_fd, decoder, T)) return;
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

// Takes the next decoded event for the program. Ctrl+C, Ctrl+Z and Ctrl+Backslash
// do what the terminal's signal keys would (end as on an interrupt, stop,
// end as on quit) and never reach the program; while the picture is hidden
// every other event is dropped (and the bell of a paste over the limit).
bool take_event(ConsoleEvent& ev) {
    // A paste over the decoder's limit is dropped whole; the bell says so.
    while (keydecode_paste_over_limit(decoder))
        if (!hidden()) tm_output('\a');
    while (keydecode_next(decoder, ev)) {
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
    prepare_modes();
    if (!atexit_done) {
        std::atexit(tm_atexit);
        atexit_done = true;
    }
    read_size();
    keydecode_reset(decoder);
    keydecode_terminal_keys(decoder, terminfo_keys());
    screen = TermState{};
    take_terminal();
    choose_charset();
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
