// What the procedures share: the title-screen lines, the two status bands
// they use most, the choosing of a confidence level, the red
// error box and the maximum-cases box on a cleared screen, one help page,
// the reading of typed values as typed, and the writing of a result line to
// the screen and the work file.
#include "procedures/procedures.h"
#include "procedures/state.h"

#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "screen/screen.h"

// Shows the top line text on row 1 and, in run mode 2, the identifier line.
void SHOWTOPLINES(int attribute) {
    PRINTAT(attribute, 1, 1, TOPLINE);
    if (RUNMODE == 2) {
        PRINTAT(LIGHTGREEN, 2, 1, "SSAN: ");
        PRINTAT(YELLOW, 2, 7, IDENTIFIER);
    }
}

// The title box and the top lines over the screen as it is.
void TITLEBOX(const char* title) {
    CLEARLINES();
    SETLINE(2, title);
    BOX(2, WHITEONBLUE, 3, 80, 3);
    SHOWTOPLINES(LIGHTCYAN);
}

// The title box and the top lines on a cleared screen.
void TITLESCREEN(const char* title) {
    CLS(BLACKONBLACK);
    TITLEBOX(title);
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

// A box of its own: the lines padded to one width.
void NOTEBOX(int row, int col, size_t width, std::vector<std::string> lines) {
    CLEARLINES();
    int n = 0;
    for (std::string& line : lines) {
        line.resize(width, ' ');
        SETLINE(++n, line.c_str());
    }
    BOX(2, WHITEONBLUE, row, col, n);
    CLEARLINES();  // the table held pointers into lines
}

// The two-tailed p of a rank procedure as NOTEBOX shows it.
std::string TWOTAILLINE(double twotailed) {
    char text[48];
    DOSFORMAT(text, sizeof text, " Two-tailed p <= %.4f", twotailed);
    return text;
}

std::string LEVELTEXT(int level) {
    char text[24];
    DOSFORMAT(text, sizeof text, "%d%% interval", level);
    return text;
}

// Blanks a box's frame and lines.
void CLEARBOX(int row, int col, int n, int width) {
    const std::string blank(static_cast<size_t>(width) + 2, ' ');
    for (int r = row; r <= row + n + 1; ++r) PRINTAT(BLACKONBLACK, r, col, blank);
}

// Compares a typed value with a whole number, digit by digit.
int TYPEDCOMPARE(std::string_view typed, std::string_view whole) {
    const bool negative = !typed.empty() && typed.front() == '-';
    if (negative) typed.remove_prefix(1);
    const size_t point = typed.find('.');
    std::string_view integer = typed.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : typed.substr(point + 1);
    const bool hasfraction = fraction.find_first_not_of('0') != std::string_view::npos;
    while (!integer.empty() && integer.front() == '0') integer.remove_prefix(1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    if (negative) return integer.empty() && !hasfraction && whole.empty() ? 0 : -1;
    if (integer.size() != whole.size()) return integer.size() < whole.size() ? -1 : 1;
    const int c = integer.compare(whole);
    if (c != 0) return c < 0 ? -1 : 1;
    return hasfraction ? 1 : 0;
}

// True when nothing but zeros follows the point.
bool TYPEDWHOLE(std::string_view typed) {
    const size_t point = typed.find('.');
    return point == std::string_view::npos ||
           typed.find_first_not_of('0', point + 1) == std::string_view::npos;
}

// One result line on the screen and in the block.
void RESULTLINE(WORKFILE& wf, int row, int col, const char* text) {
    PRINTAT(WHITEONBLUE, row, col, text);
    WFPRINT(wf, "\n");
    WFPRINT(wf, text);
}
