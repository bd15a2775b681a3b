// The terminal console: presents the 80x25 PC screen image on a terminal and
// reads its keys. The terminal is described by its terminfo entry (ncursesw's
// terminfo layer); the output is our own, made by the terminal writer
// (termwrite.h) from what the terminal shows and the image. Input bytes go to
// the key decoder.
//
// The signals, job control and giving the terminal back are in
// terminal_signals.cpp, the line's pace in terminal_pace.cpp, the keys
// handed to a child and back in terminal_typeahead.cpp; the state they share
// is in terminal_state.h.
//
// A terminal larger than 80x25 shows the picture in its middle; one of 24
// rows shows rows 1 to 24, one of 23 rows 1 to 22 and 24 where row 23
// holds only the key legend. While the terminal is smaller than that the
// picture is hidden behind a request to enlarge it, and keys do nothing but
// the ones that leave a screen (leaves_hidden): what is typed then is dropped.
//
// While more input waits the picture is not sent (ncurses' typeahead
// check): it goes out before every blocking wait and pause, and at least
// every PRESENT_EVERY_MS during a long burst.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "console.h"
#include "keydecode.h"
#include "presentation.h"
#include "terminal_state.h"
#include "terminfo.h"
#include "termwrite.h"

namespace terminal {

TerminalCaps T;  // the terminal's description

int in_fd = -1;
int out_fd = -1;
volatile sig_atomic_t mouse_on = 0;  // mouse reporting asked for
KeyDecoder decoder;

std::string out;          // bytes waiting to be written
std::string inbuf;        // input read but not yet fed to the decoder, from inat on
size_t inat = 0;
long long rendered_at = 0;  // when the picture was last sent
std::atomic<long long> empty_reads{0};  // reads that found nothing; read by benches from another thread
TermState screen;         // what the terminal shows
int term_rows = 0, term_cols = 0;
ScreenImage want{};
int want_row = 1, want_col = 1, want_border = 0;

namespace {

int open_failure = 0;  // why console_open_terminal last failed (OPEN_*)
bool atexit_done = false;
long long bytes_sent = 0;
constexpr int PRESENT_EVERY_MS = 100;  // a long burst still shows progress

// Why console_open_terminal failed.
enum { OPEN_OK, OPEN_NOT_A_TERMINAL, OPEN_NO_TERM, OPEN_UNKNOWN_TERM, OPEN_UNFIT_TERM, OPEN_SETTINGS };

}  // namespace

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

// Whether the picture is hidden: the terminal is smaller than 80x24, or of
// 23 rows and the picture's row 23 holds more than the legend.
bool hidden() { return !termwrite_layout(term_rows, term_cols, want).shown; }

namespace {

// A terminal that keeps F10 for its own menu (VTE's: GNOME Terminal,
// LXTerminal) is told once, the first time an entry field shows, that Esc 0
// leaves and Esc 1 helps there; the line stays until the first key.
enum { NOTE_NOT_YET, NOTE_SHOWN, NOTE_DONE };
int f10_note = NOTE_NOT_YET;
ScreenImage noted{};  // the image with the line over it

bool f10_taken() {
    const char* vte = std::getenv("VTE_VERSION");
    return vte != nullptr && *vte != '\0';
}

}  // namespace

TermPicture picture_now() {
    TermPicture p{&want, want_row, want_col, want_border, CONSOLE_FIELD};
    if (f10_note == NOTE_NOT_YET && CONSOLE_FIELD && !hidden() && f10_taken()) f10_note = NOTE_SHOWN;
    if (f10_note != NOTE_SHOWN) return p;
    noted = want;
    termwrite_note(noted, termwrite_layout(term_rows, term_cols, want));
    p.image = &noted;
    return p;
}

// Brings the terminal up to date with the image: the enlarge request when it
// is too small, else the changed cells, the surround and the cursor.
void render() {
    rendered_at = now_ms();
    if (!active) return;
    send_picture(termwrite_frame(T, term_rows, term_cols, screen, picture_now()));
}

// Milliseconds on the monotonic clock.
long long now_ms() {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

namespace {

// A mouse report's place from terminal cells to picture cells: the picture
// lies in the middle of a larger terminal, and at 23 rows the rows below
// the one left out are one row up. A place in the surround counts as the
// nearest cell of the picture.
void mouse_to_picture(ConsoleEvent& ev) {
    const TermLayout at = termwrite_layout(term_rows, term_cols, want);
    int row = ev.row - at.top;
    if (at.skip > 0 && row >= at.skip) ++row;
    ev.row = std::clamp(row, 1, std::max(at.rows, 1));
    ev.col = std::clamp(ev.col - at.left, 1, SCREEN_COLS);
}

// While the picture is hidden the keys that leave a screen still leave it,
// so that a user who cannot enlarge the terminal is not held there: F10,
// '*' and Alt+0 as themselves, and Esc followed by 0 within
// HIDDEN_ESCAPE_MS as F10. Every other key is dropped.
constexpr int HIDDEN_ESCAPE_MS = 1000;
constexpr int PCKEY_ALT_0 = 256 + 129;
long long hidden_escape_at = -1;  // when an Esc came while hidden; -1: none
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
    if (r < 0 && errno == EAGAIN) ++empty_reads;  // a terminal left non-blocking by another program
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
                // ends too. A stop is raised here, and its handler gives the
                // terminal back before it stops the whole process group.
                if (sig != SIGTSTP && ::tcgetpgrp(in_fd) == ::getpgrp()) {
                    ::kill(0, sig);
                } else {
                    if (sig == SIGTSTP) own_stop = 1;
                    ::raise(sig);
                }
                // Back from a stop: the picture is redrawn before anything
                // else. Continued in the background, the keys wait for fg.
                check_resized();
                render();
                if (!active) return false;
                continue;
            }
        }
        if (ev.kind == ConsoleEvent::MOUSE) mouse_to_picture(ev);
        if (f10_note == NOTE_SHOWN && ev.kind != ConsoleEvent::MOUSE) f10_note = NOTE_DONE;
        if (!hidden() || leaves_hidden(ev)) return true;
    }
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
    // Where the settings name the line's speed nothing is waited for: the
    // step goes when its bytes reach the terminal within its pause.
    for (long long now = now_ms(); active && now < end && !pace_by_settings() && pace_waiting(now); now = now_ms()) {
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

}  // namespace terminal

// The entry points below work on the backend's own state.
using namespace terminal;

bool console_open_terminal() {
    if (active) {
        CONSOLE = &TERMINAL_BACKEND;
        return true;
    }
    // Only the character set follows the environment's locale: numbers are
    // read and written with a point whatever LC_ALL, LC_NUMERIC or LANG say.
    std::setlocale(LC_CTYPE, "");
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

long long console_terminal_empty_reads() { return empty_reads.load(std::memory_order_relaxed); }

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
