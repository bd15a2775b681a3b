// Signals and job control for the terminal console, and giving the terminal
// back and taking it again.
//
// The terminal is given back on every way out: close(), a normal exit
// (atexit), and SIGTERM, SIGHUP, SIGINT, SIGQUIT, whose handlers restore the
// settings with async-signal-safe calls and end with 128 + the signal. A stop
// (SIGTSTP) gives it back before stopping; SIGCONT takes it again and has the
// whole picture redrawn. The terminal's own signal keys are off (a child
// program reads the keys while the shell waits), so Ctrl+C, Ctrl+Z and Ctrl+Backslash
// raise SIGINT, SIGTSTP and SIGQUIT here instead.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <string>

#include "console.h"
#include "keydecode.h"
#include "terminal_state.h"
#include "termwrite.h"

namespace terminal {

struct termios saved_tio;          // the settings found at open, put back on every way out
struct termios raw_tio;
volatile sig_atomic_t own_stop = 0;  // the stop being raised is the program's own (Ctrl+Z)
volatile sig_atomic_t active = 0;  // the terminal is ours (raw, alternate screen)
int wake_pipe[2] = {-1, -1};       // written by SIGWINCH/SIGCONT to wake the input wait
bool meta_modes = false;  // the terminal is an xterm (TERM names one): the META_ modes below are sent

namespace {

volatile sig_atomic_t resized = 0;  // redraw everything at the next wait (size change, continue)
volatile sig_atomic_t woken = 0;    // a handler wrote the wake pipe: it holds bytes to drain
volatile sig_atomic_t stolen = 0;   // given back by a stop; taken again on continue
bool handlers_installed = false;

// Bytes prepared at open for the signal handlers, which cannot build them.
struct Prepared {
    char bytes[256];
    size_t len = 0;
};
Prepared restore_plain, restore_mouse;  // give the terminal back, mouse off or on
Prepared take_plain, take_mouse;        // take it again, mouse off or on
Prepared meta_save;                     // the user's Alt setting saved, before a take

constexpr const char* PASTE_ON = "\033[?2004h";  // pasted text comes between markers
constexpr const char* PASTE_OFF = "\033[?2004l";
// xterm's metaSendsEscape: Alt sends ESC before the key instead of setting
// the eighth bit (a default xterm sends Alt+S as U+00F3). The user's own
// setting is saved first and put back whenever the terminal is given back.
constexpr const char* META_SAVE = "\033[?1036s";
constexpr const char* META_ESC = "\033[?1036h";
constexpr const char* META_RESTORE = "\033[?1036r";

// Keeps a string for the signal handlers.
void prepare(Prepared& p, const std::string& s) {
    p.len = std::min(s.size(), sizeof p.bytes);
    std::memcpy(p.bytes, s.data(), p.len);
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

}  // namespace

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
    // The screen is cleared (in the terminal's own colours, the cursor at
    // home) before the alternate screen is left: where the alternate screen
    // was shown that clears only it, and where the terminal has none or
    // ignores it (GNU screen's default, tmux with alternate-screen off)
    // neither a picture nor a prompt over it is left behind.
    const std::string screen = T.clr + T.rmcup;
    prepare(restore_plain, modes_off(false) + screen);
    prepare(restore_mouse, modes_off(true) + screen);
    const std::string take = "\030" + T.smcup + (T.seven_bit ? T.enacs : "") + (meta_modes ? META_ESC : "");
    prepare(take_plain, take + PASTE_ON + T.cursor_under);
    prepare(take_mouse, take + MOUSE_ON + PASTE_ON + T.cursor_under);
    prepare(meta_save, meta_modes ? META_SAVE : "");
}

// Gives the terminal back; async-signal-safe.
void restore_terminal() {
    if (!active) return;
    write_prepared(mouse_on ? restore_mouse : restore_plain);
    ::tcsetattr(in_fd, TCSANOW, &saved_tio);
    active = 0;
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

namespace {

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

// SIGTERM, SIGHUP, SIGINT, SIGQUIT: clean up, restore, end with 128 + sig.
void on_fatal_signal(int sig) {
    if (CONSOLE_SIGNAL_HOOK != nullptr) CONSOLE_SIGNAL_HOOK(sig);
    restore_terminal();
    ::_exit(128 + sig);
}

// Wakes the input wait. The flag comes first, so that the drain that takes
// the byte has seen it.
void wake() {
    if (wake_pipe[1] >= 0) {
        woken = 1;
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

// SIGTSTP (from outside, or Ctrl+Z): give the terminal back, stop. The stop
// of Ctrl+Z goes to the whole process group, as the terminal's own stop key
// would send it: in a pipeline (`velmoran | cat`) the other programs stop
// too, so that the job-control shell sees the job stopped and takes the
// terminal back.
// The terminal is taken again by the SIGCONT that continues the process, or
// here when the stop was refused (no job control: an orphaned process group).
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
    // The program's own stop (Ctrl+Z) goes to the group, sent while the stop
    // is still held here, so that none of it comes after the continue; a
    // stop from outside stops this process alone, as before.
    if (own_stop) {
        own_stop = 0;
        ::kill(0, SIGTSTP);
    } else {
        ::raise(SIGTSTP);
    }
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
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

}  // namespace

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
// The wake pipe is drained only when a handler has written it, so that an
// event with no signal behind it (every key) costs no read. The flag goes
// down before the drain: a signal after it leaves it up for the next call,
// so that a read which took less than it asked for has emptied the pipe
// and the drain ends there, without a read that finds nothing.
void check_resized() {
    if (woken && wake_pipe[0] >= 0) {
        woken = 0;
        char buf[64];
        for (;;) {
            const ssize_t r = ::read(wake_pipe[0], buf, sizeof buf);
            if (r == static_cast<ssize_t>(sizeof buf) || (r < 0 && errno == EINTR)) continue;
            if (r < 0 && errno == EAGAIN) ++empty_reads;
            break;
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

}  // namespace terminal
