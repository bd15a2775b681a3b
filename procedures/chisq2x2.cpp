// Menu entry B: the two-by-two chi-square with Yates' correction if wanted,
// Phi and Phi squared, and a confidence interval for Phi.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "procedures/chishared.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr const char* TWOTITLE = "              CHI-SQUARE 2x2              ";

// The title screen of every pass and of the result screens.
void TWOTITLESCREEN() { CHITITLE(TWOTITLE); }

// The help frame over the grid, one key.
void TWOHELP() {
    FRAME(0x0B, 5, 8, 9, 43, ' ');
    PRINTAT(0x0E, 6, 10, "This procedure computes the Chi-square");
    PRINTAT(0x0E, 7, 10, "statistic for a test of independence");
    PRINTAT(0x0E, 8, 10, "in a four-fold table.  It also provides");
    PRINTAT(0x0E, 9, 10, "the Phi coefficient.");
    PRINTAT(0x0E, 11, 10, "Enter cell frequencies after pressing");
    PRINTAT(0x0E, 12, 10, "the space bar.");
    STATUSLINE(0x30, 0, 1, 1);
}

// The empty grid with its labels and the status line for typing.
void TWOGRID() {
    CLEARLINES();
    for (int i : {1, 2, 3, 5, 6, 7}) SETLINE(i, "          |");
    SETLINE(4, "----------|----------");
    BOX(1, 0x1F, 9, 28, 7);
    STATUSLINE(0x30, 1, 0, 8);
    PRINTAT(0x0E, 8, 28, "    B1        B2");
    PRINTAT(0x0E, 11, 24, "A1");
    PRINTAT(0x0E, 15, 24, "A2");
}

// The red question box; true when the answer is y or Y.
bool ASKYATES() {
    SETLINE(1, " Do you want the");
    SETLINE(2, " Yates correction? ");
    BOX(2, 0x4F, 19, 80, 2);
    const int key = STATUSLINE(0x30, 0, 1, 4);
    return key == 'y' || key == 'Y';
}

// The degrees of freedom of the critical value, n - 2 held in 16 bits: a
// total beyond the range passes as 32767 (the last band of the table).
int16_t CRITICALDF(double n) {
    const double df = n - 2;
    if (df >= 32767) return 32767;
    if (df < 1) return 1;
    return static_cast<int16_t>(df);
}

enum PASSEND { NEXTPASS, LEAVE };

// One pass: the four cells, the question, the statistic and the interval.
PASSEND TWOPASS(WORKFILE& wf) {
    double cell[4] = {0, 0, 0, 0};  // a = A1B1, b = A1B2, c = A2B1, d = A2B2
    TWOTITLESCREEN();
    TWOGRID();
    constexpr int CELLROW[4] = {11, 11, 15, 15};
    constexpr int CELLCOL[4] = {32, 43, 32, 43};
    for (int i = 0; i < 4; ++i) {
        LOCATE(CELLROW[i], CELLCOL[i]);
        const int r = GETWHOLE(cell[i]);
        if (r == LEAVECODE) return LEAVE;
        if (r == HELPCODE) {
            TWOHELP();
            return NEXTPASS;
        }
        // A refused count starts the table again; the rest of a paste
        // belonged to the table given up, so it goes too.
        if (cell[i] < 1) {
            PASTEDROP();
            return NEXTPASS;
        }
    }
    const double a = cell[0], b = cell[1], c = cell[2], d = cell[3];
    const bool yates = ASKYATES();
    ONEMOMENT("");

    const double n = ((a + b) + c) + d;
    const int16_t df = CRITICALDF(n);
    // The corrected difference is floored at 0: the correction moves the
    // table towards independence and never past it.
    double diff = a * d - b * c;
    if (yates) {
        diff = std::fabs(diff) - n / 2;
        if (diff < 0) diff = 0;
    }
    const double chi = ((n * diff) * diff) / ((b + d) * ((a + c) * ((d + c) * (b + a))));
    const double p = CHIPROB(1, chi);
    const double phi = std::sqrt(chi / n);

    WFPRINT(wf, "\n\n2x2 CHI-SQUARE");
    WFPRINT(wf, "\n        B1         B2");
    WFPRINT(wf, "\n    _____________________");
    WFPRINT(wf, "\n   |          |          |");
    WFPRINT(wf, "\nA1 |  %-8.0f|  %-8.0f|", a, b);
    WFPRINT(wf, "\n   |          |          |");
    WFPRINT(wf, "\n   |----------|----------|");
    WFPRINT(wf, "\n   |          |          |");
    WFPRINT(wf, "\nA2 |  %-8.0f|  %-8.0f|", c, d);
    WFPRINT(wf, "\n   |__________|__________|");

    // The statistic screen.
    TWOTITLESCREEN();
    CLEARLINES();
    SETLINE(2, "    df = 1                  ");
    BOX(2, 0x1F, 8, 25, 7);
    WFPRINT(wf, "\n\n df    = 1");
    char text[81];
    std::snprintf(text, sizeof text, " Chi^2 = %-12.5f", chi);
    RESULTLINE(wf, 12, 26, text);
    std::snprintf(text, sizeof text, "    p <= %-12.5f", SHOWNVALUE(p, 5));
    RESULTLINE(wf, 14, 26, text);
    if (yates) WFPRINT(wf, "\nWith Yates Correction");
    STATUSLINE(0x30, 0, 1, 1);

    // The interval screen.
    TWOTITLESCREEN();
    const int level = CHOOSECI(9, 80);
    CLEARLINES();
    SETLINE(1, "                                             ");
    double critical = 0;
    const char* levelline = nullptr;
    const char* levelnote = nullptr;
    if (level == 90) {
        critical = TCRIT90(df);
        levelline = "          90% Confidence interval            ";
        levelnote = "\n90% Confidence interval";
    } else if (level == 95) {
        critical = TCRIT95(df);
        levelline = "          95% Confidence interval            ";
        levelnote = "\n95% Confidence interval";
    } else {
        critical = TCRIT99(df);
        levelline = "          99% Confidence interval            ";
        levelnote = "\n99% Confidence interval";
    }
    SETLINE(5, levelline);
    BOX(2, 0x1F, 9, 80, 8);
    double lower = 0, upper = 0;
    FISHERCI(phi, n - 2, critical, lower, upper);
    std::snprintf(text, sizeof text, "    Phi   = %-8.5f", phi);
    RESULTLINE(wf, 11, 28, text);
    std::snprintf(text, sizeof text, "    Phi^2 = %-8.5f", phi * phi);
    RESULTLINE(wf, 12, 28, text);
    WFPRINT(wf, "%s", levelnote);
    std::snprintf(text, sizeof text, "%11.5f <= Phi <= %-11.5f", SHOWNVALUE(lower, 5),
                  SHOWNVALUE(upper, 5));
    RESULTLINE(wf, 16, 23, text);
    WFEND(wf);
    STATUSLINE(0x30, 0, 1, 1);
    return NEXTPASS;
}

}  // namespace

// Runs passes until F10 in a cell field.
void CHISQ2X2(WORKFILE& wf) {
    while (TWOPASS(wf) != LEAVE) {
    }
}
