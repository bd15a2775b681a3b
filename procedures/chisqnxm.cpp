// Menu entry C: the N-by-M contingency table. The user gives its size and
// types its cells row by row; the chi-square of independence, its degrees of
// freedom and probability and four measures of association follow.
#include <array>
#include <cstdint>
#include <cstdio>

#include "procedures/chishared.h"
#include "procedures/procedures.h"
#include "screen/screen.h"

namespace {

constexpr const char* NXMTITLE = "           CONTINGENCY TABLE              ";

// The table store: slot 0 the grand total, then the cells row by row, the
// column totals and the row totals. A table fits when (R + 1)(C + 1) slots do.
constexpr int TABLESLOTS = 2501;
// Counts and totals are held exactly. Every whole number below 2^53 is also
// exact as a double, for the computation and for the sample size line; a
// table whose grand total would pass that is refused.
constexpr int64_t TOTALLIMIT = 9007199254740991;  // 2^53 - 1

std::array<int64_t, TABLESLOTS> TABLE{};

// The table position of a slot number (slot numbers stay below 2501).
size_t SLOT(int slot) { return static_cast<size_t>(slot); }

// The title screen of every pass and of the prompt and message screens.
void NXMTITLESCREEN() { CHITITLE(NXMTITLE); }

// The two help frames over the size screen, one key each.
void NXMHELP() {
    FRAME(0x0B, 5, 8, 7, 44, ' ');
    PRINTAT(0x0E, 6, 10, "This procedure computes the Chi-square");
    PRINTAT(0x0E, 7, 10, "statistic for a test of independence");
    PRINTAT(0x0E, 8, 10, "in an NxM contingency table.  It also");
    PRINTAT(0x0E, 9, 10, "produces several measures of association");
    PRINTAT(0x0E, 10, 10, "for the table.");
    STATUSLINE(0x30, 0, 1, 1);
    FRAME(0x0B, 8, 12, 5, 38, ' ');
    PRINTAT(0x0E, 9, 14, "Press the space bar and then enter");
    PRINTAT(0x0E, 10, 14, "the number of rows and columns in");
    PRINTAT(0x0E, 11, 14, "the table.");
    STATUSLINE(0x30, 0, 1, 1);
}

// A red box with one line in the middle of the title screen, one key.
void NXMREFUSE(const char* message) {
    NXMTITLESCREEN();
    CLEARLINES();
    SETLINE(2, message);
    BOX(2, 0x4F, 25, 80, 3);
    STATUSLINE(0x30, 0, 1, 1);
}

// The two screens that introduce the cells of row i.
void ROWPROMPT(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "Row %-3d", i);
    NXMTITLESCREEN();
    CLEARLINES();
    SETLINE(2, " Press the space bar and then ");
    SETLINE(3, " enter cell frequencies for:");
    BOX(2, 0x4F, 8, 80, 6);
    PRINTAT(0x4F, 13, 37, text);
    // A paste that still holds values goes on into the row's cells: this
    // notice only introduces them.
    STATUSLINE(0x30, 0, PASTEWAITING() ? 0 : 1, 1);
    NXMTITLESCREEN();
    CLEARLINES();
    SETLINE(2, " Enter cell frequencies for   ");
    BOX(2, 0x1F, 8, 80, 5);
    PRINTAT(0x1F, 12, 37, text);
    STATUSLINE(0x30, 0, 0, 1);
}

enum PASSEND { NEXTPASS, LEAVE };

// One pass: size, cells, checks and results.
PASSEND NXMPASS(WORKFILE& wf) {
    NXMTITLESCREEN();
    CLEARLINES();
    SETLINE(2, " Rows    =                          ");
    SETLINE(3, " Columns =");
    BOX(2, 0x1F, 8, 21, 4);
    STATUSLINE(0x30, 1, 0, 8);
    double rows = 0, cols = 0;
    LOCATE(10, 33);
    int r = GETWHOLE(rows);
    if (r == LEAVECODE) return LEAVE;
    if (r == HELPCODE) {
        NXMHELP();
        return NEXTPASS;
    }
    LOCATE(11, 33);
    r = GETWHOLE(cols);
    if (r == LEAVECODE) return LEAVE;
    if (r == HELPCODE) {
        NXMHELP();
        return NEXTPASS;
    }
    if ((rows + 1) * (cols + 1) > TABLESLOTS) {
        NXMREFUSE(" Your table is too big! ");
        return NEXTPASS;
    }
    const int R = static_cast<int>(rows);
    const int C = static_cast<int>(cols);
    const int colslot = R * C;      // column j in colslot + j
    const int rowslot = R * C + C;  // row i in rowslot + i
    for (int s = 0; s < (R + 1) * (C + 1); ++s) TABLE[SLOT(s)] = 0;

    for (int i = 1; i <= R; ++i) {
        ROWPROMPT(i);
        for (int j = 1; j <= C; ++j) {
            char label[24];
            std::snprintf(label, sizeof label, "Col %-2d =", j);
            PRINTAT(0x0E, 16, 32, label);
            PRINTAT(0x0E, 16, 41, "               ");
            LOCATE(16, 41);
            double v = 0;
            if (GETWHOLE(v) != 0) return NEXTPASS;
            // A typed value at 2^53 or more may already have been rounded.
            const bool fits = v <= static_cast<double>(TOTALLIMIT) &&
                              static_cast<int64_t>(v) <= TOTALLIMIT - TABLE[0];
            if (!fits) {
                NXMREFUSE(" Your counts are too big! ");
                return NEXTPASS;
            }
            const int64_t count = static_cast<int64_t>(v);
            TABLE[SLOT((i - 1) * C + j)] = count;
            TABLE[0] += count;
            TABLE[SLOT(colslot + j)] += count;
            TABLE[SLOT(rowslot + i)] += count;
        }
    }

    CLEARLINES();
    SETLINE(2, "                                              ");
    const double df = (cols - 1) * (rows - 1);
    if (df < 1 || R < 2 || C < 2) {
        CLS(0);
        PRINTAT(0x0E, 10, 12, "Your degrees of freedom are too small.");
        STATUSLINE(0x4F, 0, 1, 1);
        return NEXTPASS;
    }
    // An empty row or column has expected frequencies of 0, for which the
    // chi-square terms are undefined.
    for (int s = colslot + 1; s <= rowslot + R; ++s) {
        if (TABLE[SLOT(s)] == 0) {
            NXMREFUSE(" A row or column total is 0! ");
            return NEXTPASS;
        }
    }

    const double n = static_cast<double>(TABLE[0]);
    double chi = 0;
    for (int i = 1; i <= R; ++i) {
        for (int j = 1; j <= C; ++j) {
            const double rowtotal = static_cast<double>(TABLE[SLOT(rowslot + i)]);
            const double coltotal = static_cast<double>(TABLE[SLOT(colslot + j)]);
            const double o = static_cast<double>(TABLE[SLOT((i - 1) * C + j)]);
            const double e = (rowtotal * coltotal) / n;
            chi += (o - e) * (o - e) / e;
        }
    }
    const CHIMEASURES m = CHIMEASURE(rows, cols, n, chi, df);

    // The result box goes over the last entry screen, below the title box.
    BOX(2, 0x1F, 8, 17, 13);
    WFPRINT(wf, "\n\nNxM CHI-SQUARE");
    constexpr int ROWAT[10] = {10, 11, 12, 13, 15, 16, 17, 18, 19, 20};
    CHIRESULTS(wf, ROWAT, 18, rows, cols, n, chi, df, m);
    WFEND(wf);
    STATUSLINE(0x30, 0, 1, 1);
    return NEXTPASS;
}

}  // namespace

// Runs passes until F10 in the rows or columns field.
void CHISQNXM(WORKFILE& wf) {
    while (NXMPASS(wf) != LEAVE) {
    }
}
