// The standard boxes: menu assistance, one moment, the fatal error screen
// and the publisher notice.
#include <cstdlib>
#include <string>

#include "screen/screen.h"

void (*FATAL_HOOK)(int code) = nullptr;
std::string FATALTEXT;

// Shows the menu-assistance box over the current screen and waits for a key.
void MENUHELP() {
    SETLINE(1, "   M E N U    A S S I S T A N C E");
    SETLINE(2, "");
    SETLINE(3, " Press the space bar.  Then press   ");
    SETLINE(4, " one of the capital letters beside");
    SETLINE(5, " the option you wish to use.");
    BOX(2, LIGHTCYAN, 3, 5, 5);
    STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// Clears the screen and shows "One Moment Please ..." with a second line.
void ONEMOMENT(std::string_view text) {
    CLS(BLACKONBLACK);
    PRINTAT(LIGHTGREEN, 10, 29, "One Moment Please ...");
    PRINTAT(YELLOW, 12, (80 - static_cast<int>(text.size())) / 2, text);
    STATUSLINE(WHITEONRED, NOLEGEND, NOWAIT, PLEASEWAIT);
    SHOWSCREEN();
}

// Shows the fatal-error screen, waits for a key and ends the program.
void FATAL(std::string_view message, int code, std::string_view detail) {
    FATALTEXT = message;
    if (!detail.empty()) {
        FATALTEXT += ": ";
        FATALTEXT += detail;
    }
    CLSB(4);
    CONOUT('\a');
    PRINTAT(WHITEONRED, 10, 8, "A FATAL ERROR HAS OCCURRED!");
    PRINTAT(WHITEONRED, 12, 8, message);
    STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
    BORDER(0);
    CLS(LIGHTGREY);
    SHOWSCREEN();
    if (FATAL_HOOK != nullptr) FATAL_HOOK(code);
    std::exit(code);
}

namespace {
// The notice lines: the copyright, its holders, the licence and where the
// manual is. Characters 15 to 18 of the first line are the gap for the year
// of the first release, which makes "2026-2027" with the text after it.
constexpr const char NOTICE1[] = " Copyright (c)     -2027    ";
constexpr const char NOTICE3[] = " The ORBA developers";
constexpr const char NOTICE4[] = " MIT (Expat) licence";
constexpr const char NOTICE5[] = " Manual: man orba";
static_assert(sizeof(NOTICE1) - 1 == 28);
static_assert(sizeof(NOTICE3) < sizeof(NOTICE1) && sizeof(NOTICE4) < sizeof(NOTICE1) &&
              sizeof(NOTICE5) < sizeof(NOTICE1));
}  // namespace

// Draws the publisher notice box at (row, col) with the year in its gap.
void NOTICEBOX(const char* year, int row, int col) {
    SETLINE(1, NOTICE1);
    SETLINE(2, "");
    SETLINE(3, NOTICE3);
    SETLINE(4, NOTICE4);
    SETLINE(5, NOTICE5);
    BOX(2, REDONGREY, row, col, 5);
    PRINTAT(REDONGREY, row + 1, col + 16, year != nullptr ? year : "");
}
