// The terminal console: presents the 80x25 PC screen image on a terminal and
// reads its keys. The terminal is described by its terminfo entry (ncursesw's
// terminfo layer); the output is our own, made by the terminal writer
// (termwrite.h) from what the terminal shows and the image. Input bytes go to
// the key decoder.
//
// The terminal is given back on every way out: close(), a normal exit
// (atexit), and SIGTERM, SIGHUP, SIGINT, SIGQUIT, whose handlers restore the
// settings with async-signal-safe calls and end with 128 + the signal.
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

#include "console.h"
#include "keydecode.h"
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
volatile sig_atomic_t resized = 0;
bool handlers_installed = false;
bool atexit_done = false;
long long bytes_sent = 0;

// Restore strings prepared at open, written by the signal handlers.
char restore_plain[256];
size_t restore_plain_len = 0;
char restore_mouse[256];
size_t restore_mouse_len = 0;

constexpr const char* MOUSE_ON = "\033[?1003h\033[?1006h";
constexpr const char* MOUSE_OFF = "\033[?1003l\033[?1006l";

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

// Brings the terminal up to date with the image: the enlarge request when it
// is too small, else the changed cells, the border and the cursor.
void render() {
    if (!active) return;
    out += termwrite_frame(T, term_rows, term_cols, screen, TermPicture{&want, want_row, want_col, want_border});
    flush_out();
}

// ---- signals and restoring ------------------------------------------------

// Builds the strings that give the terminal back: mouse off, plain colours,
// a visible cursor, the normal screen.
void prepare_restore() {
    // CAN first: a signal may come in the middle of a sequence being sent.
    std::string s = "\030" + T.sgr0 + T.cnorm;
    if (!T.rmcup.empty())
        s += T.rmcup;
    else
        s += T.clr;  // no alternate screen: leave a clean one
    std::string m = "\030" + std::string(MOUSE_OFF) + s.substr(1);
    restore_plain_len = std::min(s.size(), sizeof restore_plain);
    std::memcpy(restore_plain, s.data(), restore_plain_len);
    restore_mouse_len = std::min(m.size(), sizeof restore_mouse);
    std::memcpy(restore_mouse, m.data(), restore_mouse_len);
}

// Gives the terminal back; async-signal-safe.
void restore_terminal() {
    if (!active) return;
    const char* s = mouse_on ? restore_mouse : restore_plain;
    size_t n = mouse_on ? restore_mouse_len : restore_plain_len;
    while (n > 0) {
        ssize_t w = ::write(out_fd, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        s += w;
        n -= static_cast<size_t>(w);
    }
    ::tcsetattr(in_fd, TCSANOW, &saved_tio);
    active = 0;
}

// Takes the terminal: raw input, the alternate screen.
void take_terminal() {
    ::tcsetattr(in_fd, TCSANOW, &raw_tio);
    out += T.smcup;
    if (mouse_on) out += MOUSE_ON;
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

// SIGTSTP from outside: give the terminal back, stop, take it again after
// SIGCONT.
void on_tstp(int) {
    int saved = errno;
    bool was_active = active != 0;
    restore_terminal();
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
    if (was_active) {
        ::tcsetattr(in_fd, TCSANOW, &raw_tio);
        const char* s = T.smcup.c_str();  // prepared at open, not changed since
        [[maybe_unused]] ssize_t w = ::write(out_fd, s, std::strlen(s));
        active = 1;
        resized = 1;  // full repaint
        wake();
    }
    errno = saved;
}

constexpr int HANDLED[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP};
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
    read_size();
    termwrite_reset(screen);
}

// Milliseconds on the monotonic clock.
long long now_ms() {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// ---- the backend ----------------------------------------------------------

KeyDecoder decoder;

void tm_close();

// The terminal's input ended (the terminal went away): end as on SIGHUP, but
// through a normal exit so that open files are flushed.
[[noreturn]] void input_gone() {
    if (CONSOLE_SIGNAL_HOOK != nullptr) CONSOLE_SIGNAL_HOOK(SIGHUP);
    tm_close();
    std::exit(128 + SIGHUP);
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
        if (keydecode_next(decoder, ev)) return true;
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
        if (last) return keydecode_next(decoder, ev);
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

// Gives the terminal to a child program: mouse off, plain colours, the
// cursor shown and the terminal's own modes, but the alternate screen stays,
// so the last picture (the one-moment screen) remains until the child draws.
// Keys typed before the child starts are not passed on to it.
void tm_suspend() {
    if (!active) return;
    check_resized();
    render();  // the picture the child starts on is the latest one
    out.clear();
    out += "\030";
    if (mouse_on) out += MOUSE_OFF;
    out += T.sgr0;
    out += T.cnorm;
    flush_out();
    ::tcflush(in_fd, TCIFLUSH);
    keydecode_reset(decoder);
    ::tcsetattr(in_fd, TCSANOW, &saved_tio);
    active = 0;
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
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return false;
    in_fd = STDIN_FILENO;
    out_fd = STDOUT_FILENO;
    install_handlers();
    if (!terminfo_load(out_fd, T) || ::tcgetattr(in_fd, &saved_tio) != 0) {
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
        return false;
    }
    prepare_restore();
    if (!atexit_done) {
        std::atexit(tm_atexit);
        atexit_done = true;
    }
    read_size();
    keydecode_reset(decoder);
    keydecode_terminal_keys(decoder, terminfo_keys());
    screen = TermState{};
    take_terminal();
    CONSOLE = &TERMINAL_BACKEND;
    return true;
}

long long console_terminal_bytes() { return bytes_sent; }
