// The status area, the keyboard, the screen-image file and the light bar.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "image/kvd.h"
#include "screen/mouse.h"
#include "screen/prompts.h"
#include "screen/screen.h"

const char* const PROMPTS[12] = {PROMPTTABLE[0], PROMPTTABLE[1], PROMPTTABLE[2],  PROMPTTABLE[3],
                                 PROMPTTABLE[4], PROMPTTABLE[5], PROMPTTABLE[6],  PROMPTTABLE[7],
                                 PROMPTTABLE[8], PROMPTTABLE[9], PROMPTTABLE[10], PROMPTTABLE[11]};

// Draws the key legend, the status band and row 25; with KEYWAIT reads a key
// and turns F10 and F1 into the leave and help codes.
int STATUSLINE(int attribute, int legend, int wait, int prompt) {
    LOCATE(25, 80);
    if (legend == HELPEXITLEGEND)
        PRINTAT(YELLOW, 23, 27, " Help = F1     Exit = F10 ");
    else if (legend == EXITLEGEND)
        PRINTAT(YELLOW, 23, 34, " Exit = F10 ");
    const char* message =
        (prompt >= PRESSSPACEBAR && prompt <= ENTERINFORMATION) ? PROMPTS[prompt] : "";
    FILLAT(attribute, 24, 1, 80, ' ');
    PRINTAT(attribute, 24, 2, PROGRAMTITLE != nullptr ? PROGRAMTITLE : "");
    PRINTAT(attribute, 24, 79 - static_cast<int>(std::strlen(message)), message);
    const char* bottom = ROW25TEXT != nullptr ? ROW25TEXT : "";
    PRINTAT(MAGENTA, 25, 1, std::string_view(bottom, std::min<size_t>(std::strlen(bottom), 80)));
    if (wait != KEYWAIT) return ' ';

    // The shell returns every key unchanged and takes mouse clicks as keys.
    if (LIBRARYCOPY == SHELLCOPY) return MOUSESTATUSWAIT(prompt);
    return STATUSKEY(legend);
}

int STATUSKEY(int legend) {
    int key = GETKEY();
    if (key == PCKEY_ALT_S) {
        SNAPSHOT();
        key = GETKEY();
    }
    if (key == PCKEY_F10) return LEAVECODE;
    if (key == PCKEY_F1 && legend == HELPEXITLEGEND) return HELPCODE;
    return key;
}

// Waits for one key and returns its PC code; the screen is shown first. What
// is left of a paste is dropped first, and a paste that comes meanwhile is
// not taken as keys.
int GETKEY() {
    PASTEDROP();
    SHOWSCREEN();
    ConsoleEvent ev;
    for (;;) {
        if (!CONSOLE->next_event(ev, -1)) continue;
        if (ev.kind == ConsoleEvent::KEY) return ev.key;
        if (ev.kind == ConsoleEvent::PASTE) PASTEUNUSED(ev.text);
    }
}

// Appends the screen image to screens.kvd in the current directory. Only a
// regular file takes it; when the file cannot be opened or written the bell
// rings and the screen goes on as before.
void SNAPSHOT() {
    if (!KVDAPPEND("screens.kvd", SCREEN)) CONOUT('\a');
}

namespace {

// Sets the attribute bytes of width cells at (row, col), keeping the characters.
void PAINTROW(int attribute, int row, int col, int width) {
    const long start = (static_cast<long>(row) - 1) * 80 + (col - 1);
    for (int i = 0; i < width; ++i) {
        const long cell = start + i;
        if (cell >= 0 && cell < 2000) SCREEN[cell * 2 + 1] = static_cast<uint8_t>(attribute);
    }
}

}  // namespace

// Runs a light bar over count rows from row; returns the entry chosen with
// Enter, 0 for Esc, the leave or help code, or the code of any other key.
int MENUBAR(int normal, int bar, int count, int width, int row, int col) {
    if (DISPLAYMODE == 0 || DISPLAYMODE == 2) {
        bar = YELLOW;
        normal = GREYONBLUE;
    }
    uint16_t segment = 0;
    VIDEOATTR(segment, bar);
    VIDEOATTR(segment, normal);
    count = std::max(count, 1);
    int current = 1;
    const bool shell = LIBRARYCOPY == SHELLCOPY;
    auto finish = [&](int result) {
        if (shell) PAINTROW(normal, row + current - 1, col, width);
        return result;
    };
    // The shell's mouse moves the bar by the pointer's row; the row it
    // compares against is taken at the start and again after a wrap. A
    // left click on an entry chooses that entry.
    int pointer = shell ? MOUSEROW() : 0;
    for (;;) {
        PAINTROW(bar, row + current - 1, col, width);
        int key = shell ? MOUSEMENUWAIT(pointer, row, count, col, width) : GETKEY();
        if (!shell && key == PCKEY_ALT_S) {
            SNAPSHOT();
            key = GETKEY();
        }
        if (shell && key > MOUSEPICKED && key <= MOUSEPICKED + count) {
            // A click on an entry: the bar goes there and it is chosen.
            PAINTROW(normal, row + current - 1, col, width);
            current = key - MOUSEPICKED;
            return finish(current);
        }
        switch (key) {
            case PCKEY_UP:
                PAINTROW(normal, row + current - 1, col, width);
                current = current == 1 ? count : current - 1;
                if (shell && current == count) pointer = MOUSEROW();
                break;
            case PCKEY_DOWN:
                PAINTROW(normal, row + current - 1, col, width);
                current = current == count ? 1 : current + 1;
                if (shell && current == 1) pointer = MOUSEROW();
                break;
            case PCKEY_HOME:
                PAINTROW(normal, row + current - 1, col, width);
                current = 1;
                break;
            case PCKEY_END:
                PAINTROW(normal, row + current - 1, col, width);
                current = count;
                break;
            case 27: return finish(0);
            case 13: return finish(current);
            case PCKEY_F10: return finish(LEAVECODE);
            case PCKEY_F1: return finish(HELPCODE);
            default: return finish(key);
        }
    }
}
