// The screen library: the 80x25 text screen image and every operation that
// draws into it (clearing, texts, boxes, frames), the status area with its
// prompt line, keys and the light-bar menu, value entry fields and the
// standard boxes. Both programs use it; the shell's copy differs in a few
// rules, chosen at start with LIBRARYCOPY.
//
// Rows and columns are numbered from 1. Attributes are PC text attribute
// bytes: background * 16 + foreground, + 128 for blink.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screen/state.h"

// ---- Library state ----------------------------------------------------------

enum { MODULECOPY = 0, SHELLCOPY = 1 };
extern int LIBRARYCOPY;          // MODULECOPY (ordalis) or SHELLCOPY (velmoran)

extern ScreenImage SCREEN;       // the screen image, 4000 bytes
// DISPLAYMODE: screen/state.h; the module's start-up state: procedures/state.h.
extern int CURSORROW, CURSORCOL; // hardware cursor, 1-based
extern int BORDERCOLOUR;         // border (overscan) colour 0-15
extern const char* PROGRAMTITLE; // status band title
extern const char* ROW25TEXT;    // text of row 25

constexpr int LEAVECODE = 42;    // F10, or the character '*'
constexpr int HELPCODE = 63;     // F1, or the character '?'

// Prompt messages 1 to 11 of the status band.
extern const char* const PROMPTS[12];

// ---- Text screen, colours and display modes ----------------------------------

void VIDEOATTR(uint16_t& segment, int& attribute);
void CLS(int attribute);
void BORDER(int colour);
void CLSB(int cc);
void LOCATE(int row, int col);
void SETVIDEO();                 // shell: display mode from the terminal's colours

// Shows the image now (the backends also do this before every key wait).
void SHOWSCREEN();

// ---- Boxes, text lines and placement ----------------------------------------

void PRINTAT(int attribute, int row, int col, std::string_view text);
void FILLAT(int attribute, int row, int col, int count, int ch);
void SETLINE(int i, const char* text);  // stores the pointer, does not copy
void CLEARLINES();
void BOX(int style, int attribute, int row, int col, int n);
void FRAME(int attribute, int row, int col, int height, int width, int fill);
void ZOOMBOX(int attribute, int row, int col, int height, int width, int fill, double pause);
void PAUSE(double units);
void BANNERBOX(int attribute, int row, int col, int lines, int width);

// ---- Status line, prompt line and keys --------------------------------------

int STATUSLINE(int attribute, int legend, int wait, int prompt);
// The key of STATUSLINE's wait, for a screen that draws its own status area:
// Alt+S keeps the screen and waits again, F10 gives LEAVECODE, F1 HELPCODE
// where the legend offers help (HELPEXITLEGEND).
int STATUSKEY(int legend);
// The key legends of STATUSLINE.
constexpr int NOLEGEND = 0;        // none
constexpr int HELPEXITLEGEND = 1;  // " Help = F1     Exit = F10 ", F1 gives HELPCODE
constexpr int EXITLEGEND = 2;      // " Exit = F10 "
// Whether STATUSLINE waits for a key and returns it.
constexpr int NOWAIT = 0;
constexpr int KEYWAIT = 1;
// The prompt messages by number (PROMPTS).
constexpr int PRESSSPACEBAR = 1;     // "Press Space Bar"
constexpr int PLEASEWAIT = 2;        // "Please Wait"
constexpr int ENTERFILENAME = 3;     // "Enter File Name"
constexpr int PRESSYESNO = 4;        // "Press  Y(es) or N(o)"
constexpr int ENTERCODE = 5;         // "Enter Code"
constexpr int ENTERHEADER = 6;       // "Enter Header Statement"
constexpr int PRESSCAPITAL = 7;      // "Press a Capital Letter"
constexpr int ENTERVALUE = 8;        // "Enter a Value"
constexpr int PRESSLETTER = 9;       // "Press Letter Beside Choice"
constexpr int FOLLOWLINES = 10;      // "Please Follow Line Instructions"
constexpr int ENTERINFORMATION = 11; // "Enter Information"
int GETKEY();
void SNAPSHOT();
int MENUBAR(int normal, int bar, int count, int width, int row, int col);

// Pasted text (a terminal's bracketed paste) is typed into entry fields
// only: FIELDKEY hands out its bytes, and every other wait drops what is left
// of it, or a paste that comes while it waits, with one bell.
int FIELDKEY(bool& pasted);           // next key of an entry field; pasted: from a paste
// In an entry field Esc and then a digit within this time stand for the
// function key of that number (Esc 1 = F1 ... Esc 0 = F10).
constexpr int ESCDIGITMS = 1000;
bool PASTEWAITING();                  // bytes of a paste are still to be typed
void PASTEDROP();                     // drops the rest of a paste, one bell if there was any
void PASTEUNUSED(std::string_view text);  // a paste at a wait without a field: one bell
void PASTECLEAR();                    // forgets a paste (a fresh start)
// The pasted value that FIELDKEY's last byte belongs to, from that byte to
// the whitespace after it (empty after whitespace or a typed key).
std::string_view PASTEREST();
// What is left of the paste from FIELDKEY's last byte on, to its end.
std::string_view PASTELEFT();
// The number of the paste being typed: each paste that comes gets the next.
unsigned long PASTENUMBER();

// Console character output at the cursor: a printable character is written
// into the image (keeping the attribute there) and the cursor moves on; '\b'
// moves the cursor back; '\a' rings the bell.
void CONOUT(char c);
void CONOUTS(std::string_view text);

// ---- Value entry fields -------------------------------------------------------

int GETWHOLE(double& value);
int GETREAL(double& value);
int GETSIGNED(double& value);
using EntryFunction = int (*)(double& value);
using ScreenRoutine = void (*)();
int ASKFIELD(int row, int col, double& value, EntryFunction entry, ScreenRoutine redraw,
             ScreenRoutine help);
// Called by the entry fields right after the first character of an entry is
// echoed (null: nothing). A procedure whose field shows an old value sets it
// to blank the rest of that value, so only typed characters are seen.
extern ScreenRoutine ENTRYSTARTED;
// The characters of the last value an entry field returned, exactly as typed
// (digits, at most one point, a leading minus): the double it was read into
// holds only about 16 significant digits, the text holds them all.
std::string_view FIELDTEXT();
// The table whose cells the entry fields fill now, set around each cell's
// field by a grid: the field's row and column, and the table's rows and
// columns, all from 1; rows 0 where a field is no table's cell. A paste
// that reaches a cell is laid over the table line by line, a line break
// ending a row: one with a line longer than its row, or a shorter line
// before another, would fill the cells shifted, and is refused whole with a
// note naming the row and its count. A paste of one value a line (a
// column) fills the cells one after another.
struct PASTETABLE {
    int row = 0, col = 0;
    int rows = 0, cols = 0;
};
extern PASTETABLE PASTEGRID;

// ---- Standard boxes -----------------------------------------------------------

void MENUHELP();
void ONEMOMENT(std::string_view text);
// The fatal-error screen. The detail (the path and the system's reason) is
// not shown in the box; it is kept with the message in FATALTEXT so that the
// program can repeat both on standard error once the terminal is given back.
[[noreturn]] void FATAL(std::string_view message, int code, std::string_view detail = {});
void NOTICEBOX(const char* year, int row, int col);

// Clean-up run by FATAL just before the process ends (the module restores
// the terminal there and writes FATALTEXT to standard error). May be empty.
extern void (*FATAL_HOOK)(int code);
// The fatal error under way as one line: the message, then ": " and the
// detail when there is one. Set before FATAL_HOOK runs.
extern std::string FATALTEXT;

