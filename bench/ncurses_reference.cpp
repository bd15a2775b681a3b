// ncurses' own refresh of one window holding the 80x25 image: the reference
// the console's writer is measured against.
#include "ncurses_reference.h"

#include <curses.h>

#include <array>

#include "console/colours.h"
#include "console/cp437.h"

namespace {

SCREEN* screen_ = nullptr;

// The colour pair for a PC attribute (one pair per foreground/background).
short pair_of(int attr) { return static_cast<short>(1 + (attr & 0x7F)); }

}  // namespace

bool ncurses_start(FILE* out, FILE* in) {
    screen_ = newterm(nullptr, out, in);
    if (screen_ == nullptr) return false;
    set_term(screen_);
    raw();
    noecho();
    start_color();
    for (int a = 0; a < 128 && a + 1 < COLOR_PAIRS; ++a)
        init_pair(pair_of(a), static_cast<short>(ANSI_COLOUR16(a & 15)),
                  static_cast<short>(ANSI_COLOUR16((a >> 4) & 7)));
    return true;
}

void ncurses_show(const ScreenImage& image, int row, int col) {
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLS; ++c) {
            int ch = image[CELLOFFSET(r + 1, c + 1)], attr = image[CELLOFFSET(r + 1, c + 1) + 1];
            wchar_t w[2] = {static_cast<wchar_t>(CP437_UNICODE[ch]), 0};
            cchar_t cell;
            setcchar(&cell, w, (attr & BLINK) ? A_BLINK : A_NORMAL, pair_of(attr), nullptr);
            mvwadd_wch(stdscr, r, c, &cell);
        }
    wmove(stdscr, row - 1, col - 1);
    wrefresh(stdscr);
}

void ncurses_stop() {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
}
