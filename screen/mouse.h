// The shell's mouse input: the console's mouse reports turned into the
// clicks, second clicks and pointer rows that the shell's status line and
// light bar understand. Keys that arrive while a click is being read are kept
// and handed out first by the next wait, as a keyboard buffer would.
#pragma once

// Window for a second click, in milliseconds after the first click ended.
constexpr int DOUBLECLICKMS = 300;

// What MOUSEINPUT saw.
enum { MOUSE_NOTHING = 0, MOUSE_KEY = 1, MOUSE_CLICK = 2, MOUSE_MOVED = 3 };

// Turns mouse reporting on; true when the console can report a mouse.
bool MOUSERESET();

// Waits up to timeout_ms (< 0: no limit) for a key, a click or a pointer
// move. value receives the key code, the button mask seen first (1 left,
// 2 right, 3 both) or the new pointer row.
int MOUSEINPUT(int timeout_ms, int& value);

// Waits up to the second-click window for another click; returns its button
// mask, or 0 when none came in time (a key typed meanwhile is kept).
int MOUSESECONDCLICK();

// Text row of the last mouse report, 0 before the first one.
int MOUSEROW();

// True when a key is kept from an earlier wait.
bool MOUSEKEYWAITING();

// The next key: a kept one first, else one read from the console (mouse
// reports are passed over).
int MOUSEKEY();

// Forgets kept keys and the pointer row (a fresh start, used by tests).
void MOUSECLEAR();

// The shell's status-line wait: a key, or a click translated for the prompt.
int MOUSESTATUSWAIT(int prompt);

// What MOUSEMENUWAIT returns for a single left click on an entry's cells:
// MOUSEPICKED plus the entry's number, 1 to count. No key has such a code.
constexpr int MOUSEPICKED = 0x1000;

// The shell's light-bar wait: a key, or a mouse action as the key it stands
// for (Enter, End, F1, F10, Up, Down). remembered is the pointer row the
// bar compares against; it is updated on every pointer move. The entries
// lie on count rows from row, width cells from col: a single left click on
// one of them picks it (MOUSEPICKED + its number); a left click anywhere
// else is Enter, the entry under the bar.
int MOUSEMENUWAIT(int& remembered, int row = 0, int count = 0, int col = 0, int width = 0);
