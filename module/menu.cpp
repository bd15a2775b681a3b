// The procedure menu, its three introduction pages and the credits box.
#include <array>

#include "module/module.h"
#include "procedures/procedures.h"
#include "screen/screen.h"

namespace {

constexpr std::array<const char*, 10> ENTRIES = {
    "  A  Chi-square association   ", "  B  Chi-square 2x2",      "  C  Chi-square NxM",
    "  D  Kendall's Tau",             "  E  Rank partial r",      "  F  Somer's D statistic",
    "  G  Guttman's Lambda",          "  H  Jaspen's M",          "  I  Kendall's W",
    "  J  Mann-Whitney U-Test"};

constexpr std::array<const char*, 5> CREDITS = {
    "         THE ORBA SYSTEM  " ORBA_VERSION "          ", "",
    " Non-parametric procedures written for ", " the ORBA statistics package by its    ",
    " development group.  All rights kept.  "};

struct INTROPAGE {
    int row, col, height, width;  // the frame
    int textrow, textcol;         // the first line of text
    std::array<const char*, 5> lines;
    int count;
};

constexpr std::array<INTROPAGE, 3> INTROPAGES = {{
    {5, 8, 7, 41, 6, 10,
     {"This program enables you to compute", "a variety of non-parametric measures",
      "of association and to conduct several", "non-parametric hypothesis tests.  All",
      "input is from the keyboard."},
     5},
    {8, 12, 5, 46, 9, 14,
     {"When you see the menu, select the desired", "function by pressing the letter beside the",
      "option you wish to use.", nullptr, nullptr},
     3},
    {11, 16, 5, 46, 12, 18,
     {"All ouput is presented on the screen.  You", "may use the 'PrtSc' procedure to obtain a",
      "printed copy if desired.", nullptr, nullptr},
     3},
}};

// Turns a menu key into its result: letters become 1 to 26, extended codes
// 160 + scan code, everything below 'a' stays.
int16_t menuresult(int k) {
    if (k >= 'A' && k <= 'Z') k += 'a' - 'A';
    if (k >= 97) k -= 96;
    return static_cast<int16_t>(k);
}

}  // namespace

// The three introduction pages, cascading over the menu without clearing.
void INTROSCREEN() {
    for (const INTROPAGE& page : INTROPAGES) {
        FRAME(LIGHTCYAN, page.row, page.col, page.height, page.width, ' ');
        for (int i = 0; i < page.count; ++i)
            PRINTAT(YELLOW, page.textrow + i, page.textcol, page.lines[i]);
        STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
    }
}

// The credits box on a cleared screen, ended by any key.
void CREDITSBOX() {
    CLS(BLACKONBLACK);
    for (int i = 0; i < static_cast<int>(CREDITS.size()); ++i) SETLINE(i + 1, CREDITS[i]);
    BOX(2, BRIGHTWHITE, 7, 12, 5);
    STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// The procedure menu, drawn anew at every call; returns the converted choice.
int16_t PROCMENU() {
    for (int i = 0; i < static_cast<int>(ENTRIES.size()); ++i) SETLINE(i + 1, ENTRIES[i]);
    CLS(BLACKONBLACK);
    ZOOMBOX(YELLOW, 4, 8, 12, 32, ' ', 0.1);
    BOX(2, WHITEONBLUE, 4, 8, 10);
    PRINTAT(WHITEONBLUE, 4, 12, " Non-Parametric Options ");
    SHOWTOPLINES(LIGHTGREEN);
    STATUSLINE(BLACKONCYAN, HELPEXITLEGEND, NOWAIT, PRESSLETTER);
    int k = MENUBAR(WHITEONBLUE, BLUEONGREY, 10, 30, 5, 9);
    if (k == LEAVECODE) return LEAVECODE;
    if (k == HELPCODE) {
        INTROSCREEN();
        MENUHELP();
    } else if (k == 0) {
        CREDITSBOX();
    }
    return menuresult(k);
}
