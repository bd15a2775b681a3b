// Menu entry D: Kendall's tau for two rankings of the same cases, X without
// ties and Y with ties allowed. p comes from the exact tail table for 4 to 10
// cases and from the normal tail above that.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "procedures/kendalltable.h"
#include "procedures/procedures.h"
#include "procedures/report.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr int MAXCASES = 150;      // cases one analysis takes, and the largest X
constexpr double MAXRANK = 32767;  // the largest rank a table cell holds

// The Y rank of each X (cell 0 unused); 0 while no case has that X.
using YRANKS = std::array<int16_t, MAXCASES + 1>;

// A red error box in the middle of a cleared screen, then one key.
void ERRORBOX(std::initializer_list<const char*> lines) {
    CLEARLINES();
    int i = 0;
    for (const char* line : lines) SETLINE(++i, line);
    CLS(0);
    BOX(2, 0x4F, 25, 80, i);
    STATUSLINE(0x30, 0, 1, 1);
}

// The box for a rank of 0.
void ZERORANKBOX() {
    ERRORBOX({"", " Rank values cannot equal 0. ", " This is a fatal error.", ""});
}

// The box for an X typed a second time.
void REPEATEDXBOX() {
    ERRORBOX(
        {"", " You have already entered this ", " value of X.  This is a fatal", " error.", ""});
}

// The box for X ranks that do not run through 1 to N (also an X above 150).
void INCOMPLETEBOX() {
    ERRORBOX({" Your rank data are incomplete. ", " You must have rank values of X",
              " that range from 1 to N.  This", " is a fatal error."});
}

// The box for a Y rank too large for the rank table.
void LARGERANKBOX() {
    ERRORBOX(
        {"", " Rank values cannot be greater ", " than 32767.  This is a fatal", " error.", ""});
}

// The box for Y ranks that are all equal, where tau has no value.
void ALLTIEDBOX() {
    ERRORBOX({"", " Tau is undefined when all the ", " ranks of Y are tied.  This is",
              " a fatal error.", ""});
}

// The entry box with both fields showing 0, and the status line for typing.
void ENTRYBOX() {
    CLEARLINES();
    SETLINE(1, "   ENTER THE RANKED VALUES   ");
    BOX(2, 0x1F, 8, 25, 6);
    char text[32];
    std::snprintf(text, sizeof text, " X = %-d", 0);
    PRINTAT(0x1F, 11, 26, text);
    std::snprintf(text, sizeof text, " Y = %-d", 0);
    PRINTAT(0x1F, 12, 26, text);
    STATUSLINE(0x30, 1, 0, 8);
}

// p for |S| from the exact table. Tied Y ranks can give an S of the other
// parity than untied data; the untied tail there equals the one at |S| + 1.
// Ten cases can reach |S| = 45, past the table's last row: the tail is then
// counted from the distribution of S itself and rounded up.
double EXACTTAIL(int n, int s) {
    const int m = n * (n - 1) / 2;
    if ((m - s) % 2 != 0) ++s;
    if (s > m) return 0.0;
    if (s >= TAILROWS) return static_cast<double>(TAIL10CEIL(s)) / 10000.0;
    return KENDALLTAIL[static_cast<size_t>(s)][static_cast<size_t>(n - TAILFIRSTN)];
}

enum ENTRYEND { ENTERED, RESTART, LEAVE };

// Case entry until F10 or the 150th case. RESTART after help or an error box.
ENTRYEND ENTERCASES(YRANKS& cells, int16_t& n, int& lastkey) {
    for (;;) {
        double x = 0, y = 0;
        ENTRYBOX();
        LOCATE(11, 31);
        lastkey = GETWHOLE(x);
        if (lastkey == 0) {
            LOCATE(12, 31);
            lastkey = GETWHOLE(y);
        }
        if (lastkey == LEAVECODE) return ENTERED;
        if (lastkey == HELPCODE) {
            KENDALLHELP();
            return RESTART;
        }
        if (x == 0 || y == 0) {
            ZERORANKBOX();
            return RESTART;
        }
        // Refused before anything is stored: no X above 150 can complete a
        // set of at most 150 ranks, and a Y must fit its 16-bit cell. An X
        // typed twice is told as such, whatever its Y.
        if (x > MAXCASES) {
            INCOMPLETEBOX();
            return RESTART;
        }
        const auto cell = static_cast<size_t>(x);
        if (cells[cell] != 0) {
            REPEATEDXBOX();
            return RESTART;
        }
        if (y > MAXRANK) {
            LARGERANKBOX();
            return RESTART;
        }
        ++n;
        cells[cell] = static_cast<int16_t>(y);
        if (n >= MAXCASES) {
            CASELIMIT();
            return ENTERED;
        }
    }
}

enum PASSEND { NEWANALYSIS, STARTOVER, QUIT };

// One analysis: entry, checks, pair counting and the results screen.
PASSEND ANALYSIS(WORKFILE& wf) {
    YRANKS cells{};
    int16_t n = 0;
    int lastkey = 0;
    if (ENTERCASES(cells, n, lastkey) == RESTART) return STARTOVER;
    if (lastkey == LEAVECODE && n == 0) return QUIT;
    if (n < 4) {
        CLS(0);
        PRINTAT(0x0E, 10, 12, "Your sample size is too small.");
        STATUSLINE(0x30, 0, 1, 1);
        return STARTOVER;
    }

    int16_t s = 0;
    double t = 0;
    for (int i = 1; i <= n; ++i) {
        if (cells[static_cast<size_t>(i)] == 0) {
            INCOMPLETEBOX();
            return STARTOVER;
        }
        for (int j = i + 1; j <= n; ++j) {
            const int16_t a = cells[static_cast<size_t>(i)], b = cells[static_cast<size_t>(j)];
            if (a < b) ++s;
            if (a > b) --s;
            if (a == b) t += 1;
        }
    }
    const double m = ((n - 1.0) * n) / 2;
    const double d = std::sqrt((m - t) * m);
    if (!(d > 0)) {
        ALLTIEDBOX();
        return STARTOVER;
    }
    const double tau = s / d;
    const double z = tau / std::sqrt((4.0 * n + 10.0) / ((n - 1.0) * (9.0 * n)));
    const double p = n > TAILLASTN ? NORMPROB(z) : EXACTTAIL(n, std::abs(s));

    KENDALLTITLE();
    CLEARLINES();
    SETLINE(1, "                             ");
    BOX(2, 0x1F, 8, 25, 6);
    WFPRINT(wf, "\n\nKENDALL'S TAU");
    char text[64];
    std::snprintf(text, sizeof text, "   N = %d", n);
    RESULTLINE(wf, 10, 26, text);
    std::snprintf(text, sizeof text, " Tau = %-12.4f", SHOWNVALUE(tau, 4));
    RESULTLINE(wf, 11, 26, text);
    std::snprintf(text, sizeof text, "   z = %-12.4f", SHOWNVALUE(z, 4));
    RESULTLINE(wf, 12, 26, text);
    std::snprintf(text, sizeof text, "  p <= %-12.4f", p);
    RESULTLINE(wf, 13, 26, text);
    WFEND(wf);
    return STATUSLINE(0x30, 2, 1, 1) == LEAVECODE ? QUIT : NEWANALYSIS;
}

}  // namespace

// The title screen: a cleared screen, the title box and the top lines.
void KENDALLTITLE() {
    CLEARLINES();
    SETLINE(2, "        KENDALL'S TAU        ");
    CLS(0);
    BOX(2, 0x1F, 3, 80, 3);
    SHOWTOPLINES(0x0B);
}

// The three help pages, each over the screen before it.
void KENDALLHELP() {
    HELPPAGE(5, 8, 8, 37,
             {"You may enter up to 150 values of", "X and Y to compute Kendall's Tau.",
              "If you have more than 150 values,", "you should use the Pearson r in",
              "the 'Measures of Association'", "option of the main menu."});
    HELPPAGE(8, 12, 6, 42,
             {"This procedure allows for tied ranks.", "The values of X must range from 1 to N",
              "and the values of Y are the ranks that", "may contain duplicates, i.e., ties."});
    HELPPAGE(11, 16, 6, 42,
             {"", "Press the space bar and then enter the", "ranked values of X and Y."});
}

// The maximum-cases box on a cleared screen, one key.
void CASELIMIT() {
    CLEARLINES();
    SETLINE(2, " You have reached the maximum number ");
    SETLINE(3, " of cases allowed for input.");
    CLS(0);
    BOX(2, 0x4F, 25, 80, 4);
    STATUSLINE(0x30, 0, 1, 1);
}

// Runs analyses until F10 in the first field of one or on its results.
void KENDALLTAU(WORKFILE& wf) {
    for (;;) {
        KENDALLTITLE();
        PASSEND end = NEWANALYSIS;
        while ((end = ANALYSIS(wf)) == NEWANALYSIS) {
        }
        if (end == QUIT) return;
    }
}

// One help page: a frame, its lines from the given row on, one key.
void HELPPAGE(int row, int col, int height, int width, std::initializer_list<const char*> lines) {
    FRAME(0x0B, row, col, height, width, ' ');
    int r = row + 1;
    for (const char* line : lines) PRINTAT(0x0E, r++, col + 2, line);
    STATUSLINE(0x30, 0, 1, 1);
}
