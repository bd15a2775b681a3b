// The terminal backend's own state and the functions its files share, inside
// the console layer (not part of console.h). The backend is split by concern:
//   terminal.cpp            the backend proper: present, events, output, pause,
//                           mouse, colours, open and close, size and layout, input
//   terminal_signals.cpp    signals, job control, giving back and taking again
//                           the terminal
//   terminal_pace.cpp       the line's pace: position requests, the serial queue
//   terminal_typeahead.cpp  keys typed ahead handed to a child and back, and the
//                           character set handed with them
// Each item says which file owns it: defines it and is where it is changed,
// unless said otherwise.
#pragma once

#include <termios.h>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <string>

#include "console.h"
#include "keydecode.h"
#include "linepace.h"
#include "terminfo.h"
#include "termwrite.h"

namespace terminal {

// ---- shared constants -----------------------------------------------------

constexpr const char* MOUSE_ON = "\033[?1003h\033[?1006h";   // tm_mouse, and the take strings
constexpr const char* MOUSE_OFF = "\033[?1003l\033[?1006l";  // tm_mouse, and the give-back strings
constexpr int HOLD_MS = 20;  // the longest an answer begun in the input waits for its end
// The character set the menu shell chose, handed to a child on the same
// terminal ("UTF-8" or "7-bit") when the locale left it to the terminal's
// answer: the module then draws as the shell does, without asking again.
// Obeyed only beside keys handed on with them (terminal_typeahead.cpp), from
// the same parent. Set by tm_suspend, read by choose_charset (terminal_charset.cpp).
constexpr const char* CHARSET_VARIABLE = "ORBA_CHARSET";

// ---- terminal.cpp: the backend --------------------------------------------

extern TerminalCaps T;  // the terminal's description; seven_bit set by choose_charset
extern int in_fd;       // where the terminal is read, chosen at open
extern int out_fd;      // where the terminal is written, chosen at open
extern volatile sig_atomic_t mouse_on;  // mouse reporting asked for (tm_mouse); the handlers read it
extern KeyDecoder decoder;  // the key decoder; reset by check_resized and the typeahead hand-over
extern std::string out;     // bytes waiting to be written (flush_out)
// Input read but not yet fed to the decoder, from inat on. Read by
// read_input; the pace cuts answers out of it, check_resized empties it,
// and the typeahead hand-over takes from it and puts back into it.
extern std::string inbuf;
extern size_t inat;
// Reads of the wake pipe or the terminal that found nothing (EAGAIN): a
// wait that reads where poll said nothing was written costs one each.
extern std::atomic<long long> empty_reads;
extern long long rendered_at;  // when the picture was last sent (render, send_step_within)
extern TermState screen;       // what the terminal shows (the writer's state)
extern int term_rows, term_cols;  // the terminal's size (read_size)
extern ScreenImage want;          // the picture to show (tm_present)
extern int want_row, want_col, want_border;

// The picture as it goes to the terminal: the image, with the line about
// F10 over it while that is shown (see render).
TermPicture picture_now();
void write_all(const char* s, size_t n);  // all of s to the terminal, retrying after signals
void flush_out();                         // sends the waiting bytes
void read_size();                         // reads the terminal's size
bool hidden();                            // the terminal is smaller than 80x24
void render();                            // brings the terminal up to date with the image
long long now_ms();                       // milliseconds on the monotonic clock

// ---- terminal_signals.cpp: signals, job control, giving back and taking ---

extern struct termios saved_tio;  // the settings found at open (filled there), put back on every way out
extern struct termios raw_tio;    // the raw settings, made at open
extern volatile sig_atomic_t own_stop;  // set before Ctrl+Z raises the stop: it goes to the whole group
extern volatile sig_atomic_t active;  // the terminal is ours (raw, alternate screen); tm_suspend clears it
extern int wake_pipe[2];  // made at open, written by SIGWINCH/SIGCONT to wake the input wait
extern bool meta_modes;   // the terminal is an xterm (set at open): Alt's setting is saved and sent

std::string modes_off(bool mouse);  // the bytes that end the program's own modes
void prepare_modes();               // builds the strings that give the terminal back and take it
void restore_terminal();            // gives the terminal back; async-signal-safe
void take_terminal();               // takes the terminal: raw input, the alternate screen, the modes
void install_handlers();            // installs the signal handlers once
void remove_handlers();             // puts back the actions found before install_handlers
void check_resized();               // a size change or a continue: a full repaint at the new size
bool wait_foreground();             // continued in the background: waits to be in the foreground

// ---- terminal_pace.cpp: the line's pace -----------------------------------

extern LinePace pace;  // how far the terminal has got with what it was sent; flush_out notes the bytes
extern size_t hold_len;  // bytes at the end of inbuf that may begin an answer, not yet decoded
extern long long hold_since;  // when the held tail began waiting
extern bool charset_unanswered;  // the character-set question got no answer in time (choose_charset sets it)

void start_pace();                    // starts the pace once the terminal is taken
void scan_answers(size_t old_size);   // cuts the terminal's answers out of the input just read
void release_hold(long long now);     // lets a held tail go once it has waited HOLD_MS
bool pace_waiting(long long now);     // the terminal still owes an answer or has bytes to carry
bool pace_by_settings();              // the pace goes by the speed the terminal's settings name
void send_picture(const std::string& bytes);  // a picture's bytes; the first between two requests
int pace_wait_ms(long long now);      // how long to wait for that; -1 for nothing
bool present_paced();                 // sends the picture unless the terminal is still busy
void settle_answers();                // waits a while for the answers still due
bool send_step_within(long long left_ms);  // sends the picture if it arrives within left_ms

// ---- terminal_charset.cpp: the character set -------------------------------

void choose_charset();       // chooses the character set once the terminal is taken

// ---- terminal_typeahead.cpp: keys handed to a child and back --------------

bool keys_from_parent();     // a child: the keys came from the parent that started it
void hand_on_typeahead();    // hands the unread input to a child program
void take_back_typeahead();  // takes back what the child left unread
void receive_typeahead();    // a child of the shell: the shell's keys become the first input
void return_typeahead();     // at the end, what was not used goes back to the shell

}  // namespace terminal
