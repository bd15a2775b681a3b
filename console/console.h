// The console layer: the only code that knows how the 80x25 PC text screen
// reaches the user and where keys come from. Two backends sit behind these
// functions: the terminal (ncursesw) and the headless one used by the tests.
// Nothing here knows about boxes, menus or procedures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "image/image.h"


// PC key codes of keys without a character: 256 + keyboard scan code. These
// are the plain keys; the key decoder's table (keytable.h) builds the Shift,
// Ctrl and Alt variants on them.
constexpr int PCKEY_F1 = 315, PCKEY_F2 = 316, PCKEY_F3 = 317, PCKEY_F4 = 318, PCKEY_F5 = 319,
              PCKEY_F6 = 320, PCKEY_F7 = 321, PCKEY_F8 = 322, PCKEY_F9 = 323, PCKEY_F10 = 324,
              PCKEY_F11 = 389, PCKEY_F12 = 390;
constexpr int PCKEY_HOME = 327, PCKEY_UP = 328, PCKEY_PGUP = 329, PCKEY_LEFT = 331,
              PCKEY_CENTRE = 332, PCKEY_RIGHT = 333, PCKEY_END = 335, PCKEY_DOWN = 336,
              PCKEY_PGDN = 337, PCKEY_INS = 338, PCKEY_DEL = 339;
constexpr int PCKEY_BACKTAB = 271;  // Shift+Tab
constexpr int PCKEY_ALT_S = 287;

// One input event: a key, a mouse report (shell only), or a paste: the text
// a terminal sent between its bracketed-paste markers, never taken as keys.
struct ConsoleEvent {
    enum Kind { NONE, KEY, MOUSE, PASTE } kind = NONE;
    int key = 0;        // KEY: PC key code
    int buttons = 0;    // MOUSE: buttons held after the report, bit 0 left, bit 1 right
    int row = 0;        // MOUSE: 1-based text row under the pointer
    int col = 0;        // MOUSE: 1-based text column under the pointer
    std::string text;   // PASTE: the pasted bytes, markers removed
};

// The backend interface. Every function pointer is set by the backend.
struct ConsoleBackend {
    // Shows the image with the hardware cursor at (row, col), 1-based, and the
    // area outside the 80x25 screen in the border colour (0-15).
    void (*present)(const ScreenImage& image, int row, int col, int border);
    // Waits for the next event. timeout_ms < 0 waits without limit. Returns
    // false when the time ran out first.
    bool (*next_event)(ConsoleEvent& ev, int timeout_ms);
    // Console character output (echo of typed characters, "\b \b", the bell);
    // the screen library has already applied it to the image.
    void (*output)(char c);
    // Milliseconds on a monotonic clock.
    long long (*clock_ms)();
    // A visible pause: the image is shown, then time passes.
    void (*pause_ms)(int ms);
    // Mouse reporting on or off (shell only). Returns whether a mouse can report.
    bool (*mouse)(bool on);
    // Colours the output device has: 0 none, 8, or 16 and more.
    int (*colours)();
    // Gives the terminal back (before a child program runs) and takes it again.
    void (*suspend)();
    void (*resume)();
    // Restores the terminal for good (normal end, fatal paths).
    void (*close)();
};

// The active backend; the headless one until a program opens the terminal.
extern const ConsoleBackend* CONSOLE;

// Selects the terminal backend and takes over the terminal. Returns false
// (and leaves the headless backend active) when there is no usable terminal.
bool console_open_terminal();

// Why console_open_terminal last failed, as one line for standard error that
// begins with the program's name: not a terminal, or a TERM that is unset,
// unknown or cannot show the screen (naming it and what to set). Empty when
// it did not fail.
std::string console_open_error(const char* program);

// Bytes the terminal backend has written to the terminal since the program
// started (for the output measurements).
long long console_terminal_bytes();

// Reads by the terminal backend that found nothing to read (EAGAIN) since
// the program started, on its wake pipe or the terminal: what an input
// wait costs beyond its keys (for the input measurements and their tests).
long long console_terminal_empty_reads();

// Selects the headless backend (tests and fuzzing).
void console_use_headless();

// Extra clean-up run from the signal path before the terminal is restored
// (for example: pass the signal on to a running child and wait for it).
// Also called with SIGTSTP before the program stops, to stop a child first.
// Must be async-signal-safe.
extern void (*CONSOLE_SIGNAL_HOOK)(int sig);

// True while an entry field waits for a key (set by the screen library):
// the enlarge request then names the keys that leave a field, which takes *
// as a refused character.
extern bool CONSOLE_FIELD;

// The headless backend: keys, mouse reports and pastes from a script, everything
// recorded, time virtual and instant.
namespace headless {
void reset();                         // empty script, empty record, clock 0, colours 16
void key(int code);                   // queue one PC key code
void type(std::string_view text);     // queue each character as its code
void paste(std::string_view text);    // queue a paste: the text a terminal sends between its markers
void mouse(int buttons, int row, int col, int after_ms = 0);  // queue a mouse report
void wait(int ms);                    // let ms of virtual time pass before the next event
void set_colours(int colours);        // what colours() reports
// The keys given, in turn and over and over, at every wait once the script
// has run out; the caller chooses keys that lead out of its program. Kept
// by reset(). Without them a wait past the script ends the process.
void set_filler(std::vector<int> keys);
bool exhausted();                     // the script ran out and filler keys were given
int pending();                        // events still queued
const std::string& output();          // console output recorded since reset
int bells();                          // '\a' count since reset
int presents();                       // present() calls since reset
long long paused_ms();                // total pause time asked for since reset
const ScreenImage& shown();           // image of the last present()
bool suspended();                     // suspend() called without resume()
const std::vector<ScreenImage>& frames();  // the first 64 images presented since reset
}  // namespace headless
