// The procedure menu of a module with its growing frame, its introduction
// pages and its credits box, all drawn from the module's table.
#include <algorithm>
#include <cstring>

#include "module/module.h"
#include "procedures/procedures.h"
#include "screen/screen.h"

namespace {

// The menu's place: its frame's top left corner, the entries one row below
// and one column right of it.
constexpr int MENUROW = 4;
constexpr int MENUCOL = 8;

// Turns a menu key into its result: letters become 1 to 26, extended codes
// 160 + scan code, everything below 'a' stays.
int16_t menuresult(int k) {
    if (k >= 'A' && k <= 'Z') k += 'a' - 'A';
    if (k >= 97) k -= 96;
    return static_cast<int16_t>(k);
}

// The width of the menu box's inside and of its light bar: the longest entry.
int menuwidth(const MODULETABLE& module) {
    size_t width = 0;
    for (const char* entry : module.entries) width = std::max(width, std::strlen(entry));
    return static_cast<int>(width);
}

}  // namespace

// The introduction pages, cascading over the menu without clearing.
void MODULEINTRO(const MODULETABLE& module) {
    for (const INTROPAGE& page : module.intro) {
        FRAME(LIGHTCYAN, page.row, page.col, page.height, page.width, ' ');
        int row = page.textrow;
        for (const char* line : page.lines) PRINTAT(YELLOW, row++, page.textcol, line);
        STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
    }
}

// The credits box on a cleared screen, ended by any key.
void MODULECREDITS(const MODULETABLE& module) {
    CLS(BLACKONBLACK);
    int line = 1;
    for (const char* text : module.credits) SETLINE(line++, text);
    BOX(2, BRIGHTWHITE, 7, 12, static_cast<int>(module.credits.size()));
    STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// The procedure menu, drawn anew at every call; returns the converted choice.
// The frame grows to the box that holds the entries, the heading sits in its
// top edge, centred.
int16_t MODULEMENU(const MODULETABLE& module) {
    const int count = static_cast<int>(module.entries.size());
    const int width = menuwidth(module);
    int line = 1;
    for (const char* entry : module.entries) SETLINE(line++, entry);
    CLS(BLACKONBLACK);
    ZOOMBOX(YELLOW, MENUROW, MENUCOL, count + 2, width + 2, ' ', 0.1);
    BOX(2, WHITEONBLUE, MENUROW, MENUCOL, count);
    const int heading = static_cast<int>(std::strlen(module.heading));
    PRINTAT(WHITEONBLUE, MENUROW, MENUCOL + (width + 2 - heading) / 2, module.heading);
    SHOWTOPLINES(LIGHTGREEN);
    STATUSLINE(BLACKONCYAN, HELPEXITLEGEND, NOWAIT, PRESSLETTER);
    const int k = MENUBAR(WHITEONBLUE, BLUEONGREY, count, width, MENUROW + 1, MENUCOL + 1);
    if (k == LEAVECODE) return LEAVECODE;
    if (k == HELPCODE) {
        MODULEINTRO(module);
        MENUHELP();
    } else if (k == 0) {
        MODULECREDITS(module);
    }
    return menuresult(k);
}
