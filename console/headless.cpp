// The headless console: a scripted keyboard, mouse and paste, a recorder for the
// console output, and a virtual clock that only moves when the script says so
// or a timeout passes. Used by the tests and the fuzz targets.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "console.h"

namespace {

struct Scripted {
    ConsoleEvent ev;
    int after_ms;  // virtual time that passes before this event arrives
};

std::deque<Scripted> script;
std::string recorded;
int bell_count = 0;
int present_count = 0;
int filler_count = 0;
int colour_count = 16;
long long now_ms = 0;
long long pause_total = 0;
bool is_suspended = false;
ScreenImage last_shown{};
std::vector<ScreenImage> shown_frames;  // the first FRAME_KEEP presented images
constexpr size_t FRAME_KEEP = 64;

// When the script has run out the programs still wait for keys: they are
// given the caller's filler keys, over and over, which should lead out of
// every screen. A program that still waits after many of them is stuck;
// without filler keys the first wait past the script ends the run.
constexpr int FILLER_LIMIT = 20000;

// Set from other files' static initialisers, so made on first use.
std::vector<int>& fillerkeys() {
    static std::vector<int> keys;
    return keys;
}

void hl_present(const ScreenImage& image, int, int, int) {
    last_shown = image;
    if (shown_frames.size() < FRAME_KEEP) shown_frames.push_back(image);
    ++present_count;
}

bool hl_next_event(ConsoleEvent& ev, int timeout_ms) {
    if (script.empty()) {
        if (timeout_ms >= 0) {
            now_ms += timeout_ms;
            return false;
        }
        const std::vector<int>& filler = fillerkeys();
        if (filler.empty() || ++filler_count > FILLER_LIMIT) {
            std::fputs("headless console: the program kept waiting after the key script ended\n",
                       stderr);
            std::abort();
        }
        ev = ConsoleEvent{};
        ev.kind = ConsoleEvent::KEY;
        ev.key = filler[static_cast<size_t>(filler_count - 1) % filler.size()];
        return true;
    }
    Scripted& next = script.front();
    if (timeout_ms >= 0 && next.after_ms > timeout_ms) {
        next.after_ms -= timeout_ms;
        now_ms += timeout_ms;
        return false;
    }
    now_ms += next.after_ms;
    ev = next.ev;
    script.pop_front();
    // Ctrl+L repaints, as on the terminal: no key for the program.
    if (ev.kind == ConsoleEvent::KEY && ev.key == 12) return hl_next_event(ev, timeout_ms);
    return true;
}

void hl_output(char c) {
    recorded.push_back(c);
    if (c == '\a') ++bell_count;
}

long long hl_clock_ms() { return now_ms; }

void hl_pause_ms(int ms) {
    pause_total += ms;
    now_ms += ms;
}

bool hl_mouse(bool) { return true; }
int hl_colours() { return colour_count; }
void hl_suspend() { is_suspended = true; }
void hl_resume() { is_suspended = false; }
void hl_close() {}

const ConsoleBackend HEADLESS = {hl_present, hl_next_event, hl_output, hl_clock_ms, hl_pause_ms,
                                 hl_mouse,   hl_colours,    hl_suspend, hl_resume,  hl_close};

void push(const ConsoleEvent& ev, int after_ms) { script.push_back({ev, after_ms}); }

int pending_wait = 0;

}  // namespace

const ConsoleBackend* CONSOLE = &HEADLESS;
void (*CONSOLE_SIGNAL_HOOK)(int) = nullptr;
bool CONSOLE_FIELD = false;

void console_use_headless() { CONSOLE = &HEADLESS; }

namespace headless {

void reset() {
    script.clear();
    recorded.clear();
    bell_count = present_count = filler_count = 0;
    colour_count = 16;
    now_ms = pause_total = 0;
    pending_wait = 0;
    is_suspended = false;
    last_shown.fill(0);
    shown_frames.clear();
    CONSOLE = &HEADLESS;
}

void key(int code) {
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::KEY;
    ev.key = code;
    push(ev, pending_wait);
    pending_wait = 0;
}

void type(std::string_view text) {
    for (char c : text) key(static_cast<unsigned char>(c));
}

void paste(std::string_view text) {
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::PASTE;
    ev.text = std::string(text);
    push(ev, pending_wait);
    pending_wait = 0;
}

void mouse(int buttons, int row, int col, int after_ms) {
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::MOUSE;
    ev.buttons = buttons;
    ev.row = row;
    ev.col = col;
    push(ev, pending_wait + after_ms);
    pending_wait = 0;
}

void wait(int ms) { pending_wait += ms; }
void set_colours(int colours) { colour_count = colours; }
void set_filler(std::vector<int> keys) { fillerkeys() = std::move(keys); }
bool exhausted() { return filler_count > 0; }
int pending() { return static_cast<int>(script.size()); }
const std::string& output() { return recorded; }
int bells() { return bell_count; }
int presents() { return present_count; }
long long paused_ms() { return pause_total; }
const ScreenImage& shown() { return last_shown; }
bool suspended() { return is_suspended; }
const std::vector<ScreenImage>& frames() { return shown_frames; }

}  // namespace headless
