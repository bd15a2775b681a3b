// What the procedures share: the title-screen lines, the two status bands
// they use most, the choosing of a confidence level, the red
// error box and the maximum-cases box on a cleared screen, one help page,
// and the writing of a result line to the screen and the work file.
#include "procedures/procedures.h"

#include <cmath>
#include <cstdio>

#include "screen/screen.h"

// Shows the top line text on row 1 and, in run mode 2, the identifier line.
void SHOWTOPLINES(int attribute) {
    PRINTAT(attribute, 1, 1, TOPLINE);
    if (RUNMODE == 2) {
        PRINTAT(LIGHTGREEN, 2, 1, "SSAN: ");
        PRINTAT(YELLOW, 2, 7, IDENTIFIER);
    }
}

// The status band that waits for any key: no key legend, "Press Space Bar".
int PRESSSPACE() { return STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSSPACEBAR); }

// The status band while a value is typed: the help and exit legend,
// "Enter a Value", no wait (the entry field reads the keys).
void ENTRYSTATUS() { STATUSLINE(BLACKONCYAN, HELPEXITLEGEND, NOWAIT, ENTERVALUE); }

// Shows the chooser box at (row, col) and returns 90, 95 or 99. Only the six
// level letters (either case) end it; every other key, F1 and F10 included,
// is passed over. The caller clears the screen before and the box lines after.
int CHOOSECI(int row, int col) {
    SETLINE(1, " Which confidence interval ");
    SETLINE(2, " do you wish to use?");
    SETLINE(3, "");
    SETLINE(4, " A  90 Percent");
    SETLINE(5, " B  95 Percent");
    SETLINE(6, " C  99 Percent");
    BOX(2, WHITEONRED, row, col, 6);
    for (;;) {
        const int key = STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSLETTER);
        if (key == 'a' || key == 'A') return 90;
        if (key == 'b' || key == 'B') return 95;
        if (key == 'c' || key == 'C') return 99;
    }
}

// A red box with the given lines in the middle of a cleared screen, one key.
void ERRORBOX(std::initializer_list<const char*> lines) {
    CLEARLINES();
    int i = 0;
    for (const char* line : lines) SETLINE(++i, line);
    CLS(BLACKONBLACK);
    BOX(2, WHITEONRED, 25, 80, i);
    PRESSSPACE();
}

// The maximum-cases box on a cleared screen, one key.
void CASELIMIT() {
    ERRORBOX({"", " You have reached the maximum number ", " of cases allowed for input.", ""});
}

// One help page: a frame, its lines from the given row on, one key.
void HELPPAGE(int row, int col, int height, int width, std::initializer_list<const char*> lines,
              int band) {
    FRAME(LIGHTCYAN, row, col, height, width, ' ');
    int r = row + 1;
    for (const char* line : lines) PRINTAT(YELLOW, r++, col + 2, line);
    STATUSLINE(band, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// +0 for a value that would print as "-0.000..." with that many decimals.
double SHOWNVALUE(double value, int places) {
    if (!std::signbit(value)) return value;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    for (const char* c = text + 1; *c != '\0'; ++c)
        if (*c != '0' && *c != '.') return value;
    return 0.0;
}

// Rounds half away from zero; +0 for anything that rounds to zero.
double WHOLEVALUE(double value) {
    const double whole = std::round(value);
    return whole == 0 ? 0.0 : whole;
}

// One result line on the screen and in the block.
void RESULTLINE(WORKFILE& wf, int row, int col, const char* text) {
    PRINTAT(WHITEONBLUE, row, col, text);
    WFPRINT(wf, "\n%s", text);
}
