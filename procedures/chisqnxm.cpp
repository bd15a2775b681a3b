// Menu entry C: the N-by-M contingency table. The user gives its size and
// types its cells row by row; the chi-square of independence, its degrees of
// freedom and probability and four measures of association follow.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "dostext/dosformat.h"
#include "procedures/chishared.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr const char* NXMTITLE = "           CONTINGENCY TABLE              ";

// The table store: the cells row by row. A table fits when (R + 1)(C + 1)
// slots do, room for its cells and its totals.
constexpr int TABLESLOTS = 2501;
// Counts are held exactly. Every whole number below 2^53 is also exact as a
// double, for the computation and for the sample size line; a table whose
// grand total would pass that is refused.
constexpr int64_t TOTALLIMIT = 9007199254740991;  // 2^53 - 1

std::array<int64_t, TABLESLOTS> TABLE{};

// The title screen of every pass and of the prompt and message screens.
void NXMTITLESCREEN() { TITLESCREEN(NXMTITLE); }

// The two help frames over the size screen, one key each.
void NXMHELP() {
    HELPPAGE(5, 8, 7, 44,
             {"This procedure computes the Chi-square", "statistic for a test of independence",
              "in an NxM contingency table.  It also",
              "produces several measures of association", "for the table."});
    HELPPAGE(8, 12, 5, 38,
             {"Press the space bar and then enter", "the number of rows and columns in",
              "the table."});
}

// A red box with one line in the middle of the title screen, one key.
void NXMREFUSE(const char* message) {
    NXMTITLESCREEN();
    CLEARLINES();
    SETLINE(2, message);
    BOX(2, WHITEONRED, 25, 80, 3);
    PRESSSPACE();
}

// The two screens that introduce the cells of row i.
void ROWPROMPT(int i) {
    char text[16];
    DOSFORMAT(text, sizeof text, "Row %-3d", i);
    NXMTITLESCREEN();
    CLEARLINES();
    SETLINE(2, " Press the space bar and then ");
    SETLINE(3, " enter cell frequencies for:");
    BOX(2, WHITEONRED, 8, 80, 6);
    PRINTAT(WHITEONRED, 13, 37, text);
    // A paste that still holds values goes on into the row's cells: this
    // notice only introduces them.
    if (PASTEWAITING())
        STATUSLINE(BLACKONCYAN, NOLEGEND, NOWAIT, PRESSSPACEBAR);
    else
        PRESSSPACE();
    NXMTITLESCREEN();
    CLEARLINES();
    SETLINE(2, " Enter cell frequencies for   ");
    BOX(2, WHITEONBLUE, 8, 80, 5);
    PRINTAT(WHITEONBLUE, 12, 37, text);
    STATUSLINE(BLACKONCYAN, NOLEGEND, NOWAIT, PRESSSPACEBAR);
}

enum ENTRYEND { ENTERED, NEXTPASS, LEAVE };

// Reads the size through its two fields. NEXTPASS after help, LEAVE on F10.
ENTRYEND SIZEENTRY(double& rows, double& cols) {
    NXMTITLESCREEN();
    CLEARLINES();
    SETLINE(2, " Rows    =                          ");
    SETLINE(3, " Columns =");
    BOX(2, WHITEONBLUE, 8, 21, 4);
    ENTRYSTATUS();
    LOCATE(10, 33);
    int r = GETWHOLE(rows);
    if (r == 0) {
        LOCATE(11, 33);
        r = GETWHOLE(cols);
    }
    if (r == LEAVECODE) return LEAVE;
    if (r == HELPCODE) {
        NXMHELP();
        return NEXTPASS;
    }
    return ENTERED;
}

// Reads the cells row by row into the table store. NEXTPASS when a cell
// field is left with F1 or F10, or the counts would pass the limit.
ENTRYEND CELLENTRY(int R, int C) {
    int64_t total = 0;
    for (int i = 1; i <= R; ++i) {
        ROWPROMPT(i);
        for (int j = 1; j <= C; ++j) {
            char label[24];
            DOSFORMAT(label, sizeof label, "Col %-2d =", j);
            PRINTAT(YELLOW, 16, 32, label);
            PRINTAT(YELLOW, 16, 41, "               ");
            LOCATE(16, 41);
            double v = 0;
            if (GETWHOLE(v) != 0) return NEXTPASS;
            // A typed value at 2^53 or more may already have been rounded.
            const bool fits = v <= static_cast<double>(TOTALLIMIT) &&
                              static_cast<int64_t>(v) <= TOTALLIMIT - total;
            if (!fits) {
                NXMREFUSE(" Your counts are too big! ");
                return NEXTPASS;
            }
            const auto count = static_cast<int64_t>(v);
            TABLE[static_cast<size_t>((i - 1) * C + j - 1)] = count;
            total += count;
        }
    }
    return ENTERED;
}

// The result for the results file: the size and the cells typed, then the
// total, the chi-square, the measures, and how many expected counts are
// below 5 and below 1.
void NXMROWS(WORKFILE& wf, int R, int C, const CONTINGENCY& t, const SMALLEXPECTED& e) {
    RESULTSTART(wf, "NxM CHI-SQUARE");
    RESULTINPUT(wf, "rows", R);
    RESULTINPUT(wf, "columns", C);
    for (int i = 1; i <= R; ++i)
        for (int j = 1; j <= C; ++j)
            RESULTINPUT(wf, "cell_" + std::to_string(i) + "_" + std::to_string(j),
                        static_cast<double>(TABLE[static_cast<size_t>((i - 1) * C + j - 1)]));
    RESULTROW(wf, "n", t.n);
    RESULTROW(wf, "chi_square", t.chi);
    CHIMEASUREROWS(wf, t.measures);
    RESULTROW(wf, "expected_below_5", e.below5);
    RESULTROW(wf, "expected_below_1", e.below1);
}

// The result box over the last entry screen, below the title box; one key.
void NXMRESULTS(WORKFILE& wf, double rows, double cols, const CONTINGENCY& t,
                const SMALLEXPECTED& e) {
    BOX(2, WHITEONBLUE, 8, 17, 13);
    WFPRINT(wf, "\n\nNxM CHI-SQUARE");
    constexpr int ROWAT[10] = {10, 11, 12, 13, 15, 16, 17, 18, 19, 20};
    CHIRESULTS(wf, ROWAT, 18, rows, cols, t.n, t.chi, t.measures);
    // The box's last line, empty before: the warning, on the screen only.
    const std::string warning = SMALLCOUNTLINE(e, 46);
    if (!warning.empty()) PRINTAT(WHITEONBLUE, 21, 18, warning);
    WFEND(wf);
    PRESSSPACE();
}

// One pass: size, cells, checks and results. False on F10 in a size field.
bool NXMPASS(WORKFILE& wf) {
    double rows = 0, cols = 0;
    const ENTRYEND end = SIZEENTRY(rows, cols);
    if (end != ENTERED) return end != LEAVE;
    if ((rows + 1) * (cols + 1) > TABLESLOTS) {
        NXMREFUSE(" Your table is too big! ");
        return true;
    }
    const int R = static_cast<int>(rows);
    const int C = static_cast<int>(cols);
    if (CELLENTRY(R, C) != ENTERED) return true;

    CLEARLINES();
    SETLINE(2, "                                              ");
    const double df = (cols - 1) * (rows - 1);
    if (df < 1 || R < 2 || C < 2) {
        CLS(BLACKONBLACK);
        PRINTAT(YELLOW, 10, 12, "Your degrees of freedom are too small.");
        STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
        return true;
    }
    const std::span<const int64_t> cells(TABLE.data(), static_cast<size_t>(R * C));
    const CONTINGENCY t = CHICONTINGENCY(R, C, cells);
    // An empty row or column has expected frequencies of 0, for which the
    // chi-square terms are undefined.
    if (t.emptyline) {
        NXMREFUSE(" A row or column total is 0! ");
        return true;
    }
    const SMALLEXPECTED e = EXPECTEDCOUNTS(R, C, cells);
    NXMROWS(wf, R, C, t, e);
    NXMRESULTS(wf, rows, cols, t, e);
    return true;
}

}  // namespace

// Runs passes until F10 in the rows or columns field.
void CHISQNXM(WORKFILE& wf) {
    while (NXMPASS(wf)) {
    }
}
