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
#include "procedures/tablegrid.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr const char* NXMTITLE = "           CONTINGENCY TABLE              ";

// The table store: the cells row by row. A table fits when (R + 1)(C + 1)
// slots do, room for its cells and its totals.
constexpr int TABLESLOTS = 2501;
// Counts are held exactly, their grand total below 2^53 (GRIDCOUNTS).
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

// C's words for the shared grid.
const GRIDFORM CONTINGENCYGRID = {NXMTITLESCREEN,
                                  NXMHELP,
                                  " Rows    =                          ",
                                  " Columns =",
                                  " enter cell frequencies for:",
                                  " Enter cell frequencies for   ",
                                  "Row %-3d",
                                  "Col %-2d =",
                                  GETWHOLE};

// The result for the results file: the size and the cells typed, then the
// total, the chi-square, the measures, how many expected counts are below 5
// and below 1, and the exact p where it is within reach.
void NXMROWS(WORKFILE& wf, int R, int C, const CONTINGENCY& t, const SMALLEXPECTED& e,
             const FFHTEST& x) {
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
    if (x.exact) RESULTROW(wf, "fisher_freeman_halton_p", x.p);
}

// The exact p below the result box, on the one row left empty between it
// and the status line, in the box's colours and across its width: shown
// when an expected count is below 5, where the chi-square's p is least
// to be trusted.
void NXMEXACTLINE(const FFHTEST& x) {
    std::string line = " Fisher-Freeman-Halton p: beyond exact reach";
    if (x.exact) line = " Fisher-Freeman-Halton exact p " + GRIDP(x.p);
    line.resize(48, ' ');
    PRINTAT(WHITEONBLUE, 23, 17, line);
}

// The result box over the last entry screen, below the title box; one key.
void NXMRESULTS(WORKFILE& wf, double rows, double cols, const CONTINGENCY& t,
                const SMALLEXPECTED& e, const FFHTEST& x) {
    BOX(2, WHITEONBLUE, 8, 17, 13);
    WFPRINT(wf, "\n\nNxM CHI-SQUARE");
    constexpr int ROWAT[10] = {10, 11, 12, 13, 15, 16, 17, 18, 19, 20};
    CHIRESULTS(wf, ROWAT, 18, rows, cols, t.n, t.chi, t.measures);
    // The box's last line, empty before: the warning, on the screen only.
    const std::string warning = SMALLCOUNTLINE(e, 46);
    if (!warning.empty()) PRINTAT(WHITEONBLUE, 21, 18, warning);
    if (e.below5 > 0) NXMEXACTLINE(x);
    WFEND(wf);
    PRESSSPACE();
}

// One pass: size, cells, checks and results. False on F10 in a size field.
bool NXMPASS(WORKFILE& wf) {
    double rows = 0, cols = 0;
    const GRIDEND end = GRIDSIZE(CONTINGENCYGRID, rows, cols);
    if (end != GRIDENTERED) return end != GRIDLEAVE;
    if ((rows + 1) * (cols + 1) > TABLESLOTS) {
        GRIDREFUSE(CONTINGENCYGRID, " Your table is too big! ");
        return true;
    }
    const int R = static_cast<int>(rows);
    const int C = static_cast<int>(cols);
    if (GRIDCOUNTS(CONTINGENCYGRID, R, C, TABLE) != GRIDENTERED) return true;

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
        GRIDREFUSE(CONTINGENCYGRID, " A row or column total is 0! ");
        return true;
    }
    const SMALLEXPECTED e = EXPECTEDCOUNTS(R, C, cells);
    const FFHTEST x = FFHEXACT(R, C, cells);
    NXMROWS(wf, R, C, t, e, x);
    NXMRESULTS(wf, rows, cols, t, e, x);
    return true;
}

}  // namespace

// Runs passes until F10 in the rows or columns field.
void CHISQNXM(WORKFILE& wf) {
    while (NXMPASS(wf)) {
    }
}
