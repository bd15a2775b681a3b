// Value entry fields: whole, unsigned decimal and signed decimal numbers
// typed at the cursor, with echo, the bell for refused keys, F10 and help.
#include <cstdlib>
#include <string>

#include "screen/screen.h"

ScreenRoutine ENTRYSTARTED = nullptr;

namespace {

// The characters of the last value an entry field returned.
std::string LASTTEXT;

enum EntryKind { WHOLE, REAL, SIGNED };

constexpr int ENTRYLIMIT = 19;  // characters the entry buffer holds

// The loop the three entry operations share. Pasted bytes are typed as keys
// are, except that whitespace ends the value as Enter does, and '?', Backspace,
// every other control byte and every character beyond ASCII are refused: a
// paste neither asks for help nor edits. Refused pasted characters in a row
// ring the bell once.
int ENTRY(EntryKind kind, double& value) {
    char buffer[ENTRYLIMIT + 1] = {};
    int count = 0;
    int point_at = -1;  // count before the point was typed; -1: no point
    bool minus = false;
    bool rung = false;  // the bell has rung for the pasted characters just refused
    for (;;) {
        bool pasted = false;
        const int key = FIELDKEY(pasted);
        if (!pasted) {
            if (key == '?' || key == PCKEY_F1) return HELPCODE;
            if (key == PCKEY_F10) return LEAVECODE;
            if (key == 8) {
                if (count == 0) continue;
                --count;
                buffer[count] = '\0';
                CONOUTS("\b \b");
                if (point_at >= 0 && count <= point_at) point_at = -1;
                if (count == 0) minus = false;
                continue;
            }
        }
        if (key == 13) {
            if (count == 0) continue;
            buffer[count] = '\0';
            value = std::strtod(buffer, nullptr);
            LASTTEXT.assign(buffer, static_cast<size_t>(count));
            return 0;
        }
        if (!pasted && (key < 32 || key > 126)) continue;
        bool accept = key >= '0' && key <= '9';
        if (key == '.' && kind != WHOLE && point_at < 0) {
            accept = true;
            point_at = count;
        }
        if (key == '-' && kind == SIGNED && count == 0 && !minus) {
            accept = true;
            minus = true;
        }
        if (accept && count >= ENTRYLIMIT) {
            if (key == '.') point_at = -1;
            if (key == '-') minus = false;
            accept = false;
        }
        if (!accept) {
            if (!pasted || !rung) CONOUT('\a');
            rung = pasted;
            continue;
        }
        rung = false;
        buffer[count++] = static_cast<char>(key);
        CONOUT(static_cast<char>(key));
        if (count == 1 && ENTRYSTARTED != nullptr) ENTRYSTARTED();
    }
}

}  // namespace

// The last value entered, as typed: the double of a field may have rounded
// it (more than 15 or so significant digits), these characters have not.
std::string_view FIELDTEXT() { return LASTTEXT; }

// Reads a whole number: digits only.
int GETWHOLE(double& value) { return ENTRY(WHOLE, value); }

// Reads an unsigned decimal number: digits and one point.
int GETREAL(double& value) { return ENTRY(REAL, value); }

// Reads a signed decimal number: a leading minus, digits and one point.
int GETSIGNED(double& value) { return ENTRY(SIGNED, value); }

// Runs an entry field at (row, col), serving help and redrawing the
// caller's screen; -1 when the user leaves with F10, 0 for a value.
int ASKFIELD(int row, int col, double& value, EntryFunction entry, ScreenRoutine redraw,
             ScreenRoutine help) {
    for (;;) {
        LOCATE(row, col);
        const int r = entry(value);
        if (r == LEAVECODE) return -1;
        if (r == HELPCODE) {
            if (help != nullptr) help();
            CLS(BLACKONBLACK);
            if (redraw != nullptr) redraw();
            continue;
        }
        return 0;
    }
}
