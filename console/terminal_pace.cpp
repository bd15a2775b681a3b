// The terminal console's line pace: what the backend does with the pace
// model (linepace.h) on a real terminal.
//
// A picture the terminal cannot show yet is not sent: while the terminal is
// still busy with what it was sent (on a slow line), the newest picture
// waits, and the pictures made meanwhile merge into it. How far the
// terminal has got is learnt from position requests, whose answers come in
// order behind everything sent before them (see linepace.h); they are asked
// only where they tell something, so that a fast terminal costs nothing,
// and they are cut out of the input, never keys. A real serial line tells
// the same from its output queue without asking.
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "keydecode.h"
#include "linepace.h"
#include "presentation.h"
#include "terminal_state.h"
#include "termwrite.h"

namespace terminal {

LinePace pace;                    // how far the terminal has got with what it was sent
size_t hold_len = 0;              // bytes at the end of inbuf that may begin an answer, not yet decoded
long long hold_since = 0;
bool charset_unanswered = false;  // the character-set question got no answer in time

namespace {

constexpr const char* POSITION_REQUEST = "\033[6n";
bool serial_line = false;  // a real serial line: its output queue tells how far it has got
// The terminal's settings name the line's speed (see settings_ms_per_byte):
// the pace goes by it, and no picture waits for an answer.
bool speed_set = false;
bool ask_with_picture = false;  // the first requests go with the first picture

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

// The line's time per byte from the terminal's settings where they name a
// speed of their own: a pseudo-terminal at another speed than the 38400
// baud every new one (and every virtual console) starts at, as sshd sets
// it to the speed of the client's terminal, a serial console's say. 0
// where they name none.
double settings_ms_per_byte() {
    struct termios tio {};
    if (::tcgetattr(out_fd, &tio) != 0) return 0;
    const speed_t speed = ::cfgetospeed(&tio);
    return speed == B38400 ? 0 : serial_ms_per_byte(speed);
}

// How long the terminal is expected to be busy with what it was sent.
long long behind_ms(long long now) {
    int queued = 0;
    if (serial_line && ::ioctl(out_fd, TIOCOUTQ, &queued) == 0)
        return static_cast<long long>(queued * pace.ms_per_byte);
    return linepace_behind_ms(pace, now);
}

// The bytes that would bring the terminal to the picture, and the state
// after them, without sending them.
std::string trial_frame(TermState& trial) {
    trial = screen;
    return termwrite_frame(T, term_rows, term_cols, trial, picture_now());
}

}  // namespace

// Starts the pace once the terminal is taken: a position request, the
// clearing that every first picture begins with, and a second request, in
// one write. The first answer's time is a round trip; the time between the
// two answers is the line's time for the clearing, which a fast terminal
// answers at once. On a serial line the speed and the queue tell instead.
// Where the settings name the line's speed the pace starts from it, and the
// two requests go with the first picture, around it: the time between their
// answers is the line's time for the picture, and nothing waits for them.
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
    per_byte = settings_ms_per_byte();
    if (per_byte > 0) {
        speed_set = true;
        pace.ms_per_byte = per_byte;
        pace.speed_from_settings = true;
        // The modes were noted at no known speed: from the settings' now.
        pace.busy_until = now_ms() + static_cast<long long>(static_cast<double>(pace.written) * per_byte);
        ask_with_picture = true;
        return;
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

// Sends a picture's bytes; the first picture after start_pace goes between
// its two position requests, in one write.
void send_picture(const std::string& bytes) {
    if (!ask_with_picture || bytes.empty()) {
        out += bytes;
        flush_out();
        return;
    }
    ask_with_picture = false;
    const long long now = now_ms();
    out += POSITION_REQUEST;
    linepace_wrote(pace, now, out.size());
    linepace_asked(pace, now);
    const size_t first = out.size();
    out += bytes;
    out += POSITION_REQUEST;
    linepace_wrote(pace, now, out.size() - first);
    linepace_asked(pace, now);
    write_all(out.data(), out.size());
    out.clear();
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
// Where the settings name the line's speed, only the bytes still to carry.
bool pace_waiting(long long now) {
    linepace_overdue(pace, now);
    if (!speed_set && linepace_waiting(pace, now)) return true;
    if (speed_set) return linepace_busy(pace, now);
    return serial_line && behind_ms(now) > 1;
}

// Whether the pace goes by the speed the terminal's settings name.
bool pace_by_settings() { return speed_set; }

// How long to wait for the answer due or the serial queue; -1 for nothing.
int pace_wait_ms(long long now) {
    if (serial_line || speed_set) return static_cast<int>(std::clamp(behind_ms(now), 1LL, 100LL));
    const long long due = linepace_due(pace);
    if (due < 0 || pace.silent) return -1;
    return static_cast<int>(std::clamp(due - now, 1LL, 1000LL));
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
    send_picture(bytes);
    return true;
}

}  // namespace terminal
