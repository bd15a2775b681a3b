// CHOOSECI - the confidence-level chooser.
//
// DESCRIPTION
//   A red box offers 90, 95 and 99 percent under the letters A, B and C; the
//   box stays until one of the six letters (either case) is typed. Every
//   other key, F1 and F10 included, is passed over. The caller clears the
//   screen before and the box lines after.
//
// REFERENCE
//   The levels are the conventional ones of two-sided interval estimation;
//   see the critical-value table in tcrit.cpp.
#include "screen/screen.h"
#include "stats/stats.h"

// Shows the chooser box at (row, col) and returns 90, 95 or 99.
int CHOOSECI(int row, int col) {
    SETLINE(1, " Which confidence interval ");
    SETLINE(2, " do you wish to use?");
    SETLINE(3, "");
    SETLINE(4, " A  90 Percent");
    SETLINE(5, " B  95 Percent");
    SETLINE(6, " C  99 Percent");
    BOX(2, 0x4F, row, col, 6);
    for (;;) {
        const int key = STATUSLINE(0x30, 0, 1, 9);
        if (key == 'a' || key == 'A') return 90;
        if (key == 'b' || key == 'B') return 95;
        if (key == 'c' || key == 'C') return 99;
    }
}
