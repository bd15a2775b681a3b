// The shell's mouse: clicks are a press followed by the release of every
// button, with the mask of the first press report; the second click of a
// double click must begin within DOUBLECLICKMS of the end of the first. The
// pointer row is the row of the last report. Where the console never reports
// a mouse, every wait is a plain key wait. The shell has no entry fields, so
// a paste at any of its waits rings the bell once and does nothing else.
#include "screen/mouse.h"

#include <array>

#include "screen/screen.h"

namespace {

// Keys that came while a click was read or a second click awaited, oldest
// first; a full buffer drops further keys, as the PC keyboard buffer did.
std::array<int, 16> KEPT{};
int KEPTCOUNT = 0;
int LASTROW = 0;
int CLICKROW = 0;  // where the last click was pressed
int CLICKCOL = 0;

// Appends a key to the kept keys.
void KEEPKEY(int key) {
    if (KEPTCOUNT < static_cast<int>(KEPT.size())) KEPT[static_cast<size_t>(KEPTCOUNT++)] = key;
}

// Puts a key back in front of the kept keys.
void KEEPFIRST(int key) {
    if (KEPTCOUNT == static_cast<int>(KEPT.size())) --KEPTCOUNT;
    for (int i = KEPTCOUNT; i > 0; --i) KEPT[static_cast<size_t>(i)] = KEPT[static_cast<size_t>(i - 1)];
    KEPT[0] = key;
    ++KEPTCOUNT;
}

// Takes the oldest kept key.
int TAKEKEY() {
    const int key = KEPT[0];
    for (int i = 1; i < KEPTCOUNT; ++i) KEPT[static_cast<size_t>(i - 1)] = KEPT[static_cast<size_t>(i)];
    --KEPTCOUNT;
    return key;
}

// Follows a click from its first press report to the release of every
// button and returns the mask seen first. A key pressed meanwhile ends the
// click and is kept for the caller.
int READCLICK(int first) {
    ConsoleEvent ev;
    for (;;) {
        if (!CONSOLE->next_event(ev, -1)) continue;
        if (ev.kind == ConsoleEvent::KEY) {
            KEEPKEY(ev.key);
            return first;
        }
        if (ev.kind == ConsoleEvent::PASTE) PASTEUNUSED(ev.text);
        if (ev.kind != ConsoleEvent::MOUSE) continue;
        LASTROW = ev.row;
        if ((ev.buttons & 3) == 0) return first;
    }
}

}  // namespace

// Turns mouse reporting on; true when the console can report a mouse.
bool MOUSERESET() { return CONSOLE->mouse(true); }

// Waits for the next key, click or pointer move, up to timeout_ms.
int MOUSEINPUT(int timeout_ms, int& value) {
    if (KEPTCOUNT > 0) {
        value = TAKEKEY();
        return MOUSE_KEY;
    }
    const long long start = CONSOLE->clock_ms();
    ConsoleEvent ev;
    for (;;) {
        int wait = -1;
        if (timeout_ms >= 0) {
            const long long left = timeout_ms - (CONSOLE->clock_ms() - start);
            if (left <= 0) return MOUSE_NOTHING;
            wait = static_cast<int>(left);
        }
        if (!CONSOLE->next_event(ev, wait)) {
            if (timeout_ms >= 0) return MOUSE_NOTHING;
            continue;
        }
        if (ev.kind == ConsoleEvent::KEY) {
            value = ev.key;
            return MOUSE_KEY;
        }
        if (ev.kind == ConsoleEvent::PASTE) PASTEUNUSED(ev.text);
        if (ev.kind != ConsoleEvent::MOUSE) continue;
        LASTROW = ev.row;
        if ((ev.buttons & 3) != 0) {
            CLICKROW = ev.row;
            CLICKCOL = ev.col;
            value = READCLICK(ev.buttons & 3);
            return MOUSE_CLICK;
        }
        value = ev.row;
        return MOUSE_MOVED;
    }
}

// Waits out the second-click window; the mask of a click begun in it, or 0.
int MOUSESECONDCLICK() {
    const long long start = CONSOLE->clock_ms();
    for (;;) {
        const long long left = DOUBLECLICKMS - (CONSOLE->clock_ms() - start);
        if (left < 0) return 0;
        int value = 0;
        const int got = MOUSEINPUT(static_cast<int>(left), value);
        if (got == MOUSE_NOTHING) return 0;
        if (got == MOUSE_KEY) {
            KEEPFIRST(value);
            return 0;
        }
        if (got == MOUSE_CLICK) return value;
    }
}

// Text row of the last mouse report.
int MOUSEROW() { return LASTROW; }

// True when a key is kept from an earlier wait.
bool MOUSEKEYWAITING() { return KEPTCOUNT > 0; }

// The next key, kept keys first; mouse reports only move the pointer row.
int MOUSEKEY() {
    if (KEPTCOUNT > 0) return TAKEKEY();
    ConsoleEvent ev;
    for (;;) {
        if (!CONSOLE->next_event(ev, -1)) continue;
        if (ev.kind == ConsoleEvent::KEY) return ev.key;
        if (ev.kind == ConsoleEvent::MOUSE) LASTROW = ev.row;
        if (ev.kind == ConsoleEvent::PASTE) PASTEUNUSED(ev.text);
    }
}

// Forgets kept keys and the pointer row.
void MOUSECLEAR() {
    KEPTCOUNT = 0;
    LASTROW = 0;
    CLICKROW = 0;
    CLICKCOL = 0;
}

// The status-line wait: the first key or click decides. After a click a key
// typed meanwhile wins; else a second click gives help (left) or leave
// (right), and a single click answers the prompt: yes/no for PRESSYESNO, the
// space bar otherwise. Both buttons together wait for a key.
int MOUSESTATUSWAIT(int prompt) {
    PASTEDROP();
    SHOWSCREEN();
    if (!MOUSERESET()) return MOUSEKEY();
    for (;;) {
        int value = 0;
        const int got = MOUSEINPUT(-1, value);
        if (got == MOUSE_KEY) return value;
        if (got != MOUSE_CLICK) continue;
        if (MOUSEKEYWAITING()) return MOUSEKEY();
        const int second = MOUSESECONDCLICK();
        if (second == 1) return HELPCODE;
        if (second == 2) return LEAVECODE;
        if (value == 1) return prompt == PRESSYESNO ? 'y' : ' ';
        if (value == 2) return prompt == PRESSYESNO ? 'n' : ' ';
        return MOUSEKEY();
    }
}

// The light-bar wait: a left click on an entry picks it, elsewhere it is
// Enter; a right click is End, a second click F1 (left) or F10 (right); the
// pointer moving to a row above the remembered one is Up, below it Down. The
// terminal says which cell the pointer is on, so the click goes to the
// entry the user sees under it, wherever the bar is.
int MOUSEMENUWAIT(int& remembered, int row, int count, int col, int width) {
    PASTEDROP();
    SHOWSCREEN();
    if (!MOUSERESET()) return MOUSEKEY();
    for (;;) {
        int value = 0;
        const int got = MOUSEINPUT(-1, value);
        if (got == MOUSE_KEY) return value;
        if (got == MOUSE_CLICK) {
            if (MOUSEKEYWAITING()) return MOUSEKEY();
            const int second = MOUSESECONDCLICK();
            if (second == 1) return PCKEY_F1;
            if (second == 2) return PCKEY_F10;
            if (value == 1) {
                const bool on_entry = CLICKROW >= row && CLICKROW < row + count && CLICKCOL >= col &&
                                      CLICKCOL < col + width;
                return on_entry ? MOUSEPICKED + (CLICKROW - row + 1) : 13;
            }
            if (value == 2) return PCKEY_END;
            continue;
        }
        if (got != MOUSE_MOVED) continue;
        if (remembered <= 0) {
            remembered = value;
            continue;
        }
        if (value < remembered) {
            remembered = value;
            return PCKEY_UP;
        }
        if (value > remembered) {
            remembered = value;
            return PCKEY_DOWN;
        }
    }
}
