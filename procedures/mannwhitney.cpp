// Menu entry J: the Mann-Whitney U test for two independent groups of
// measurements, ranked together with average ranks for ties.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "module/state.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr int16_t GROUPLIMIT = 100;   // values group I takes
constexpr int16_t SAMPLELIMIT = 200;  // values both groups take together
constexpr int16_t GROUP1 = 0, GROUP2 = 1;

// The pooled sample: values in the order typed, group I first, each with
// its group mark. Ranking overwrites the values with their ranks.
struct SAMPLE {
    std::array<double, SAMPLELIMIT> cell{};
    std::array<int16_t, SAMPLELIMIT> mark{};
    int16_t n = 0;
};

// Where the entry field shows its starting value: the row and the column
// after the value's last character.
constexpr int FIELDROW = 12;
int FIELDEND = 0;

// The entry screen of one group: the title, the group's box with its field
// showing 0, and the status line for typing.
void GROUPSCREEN(const char* heading, int col) {
    MWTITLE();
    CLEARLINES();
    SETLINE(1, heading);
    BOX(2, 0x1F, 9, col, 4);
    char text[40];
    const int length = std::snprintf(text, sizeof text, " Y = %-lf", 0.0);  // fields start at 0
    PRINTAT(0x1F, FIELDROW, col + 1, text);
    FIELDEND = col + 1 + length;
    STATUSLINE(0x30, 1, 0, 8);
}

// Once the first character is typed, the shown 0.000000 behind it goes, so
// the field holds only what the user typed.
void BLANKSTARTVALUE() {
    if (CURSORROW != FIELDROW) return;
    for (int col = CURSORCOL; col < FIELDEND; ++col) PRINTAT(0x1F, FIELDROW, col, " ");
}

// Reads one value of a group into the sample. False when F10 ends the
// group's entry. A value that is not a finite number is refused with the
// bell and asked for again (the signed field cannot produce one; the check
// keeps the ranking sound whatever reaches it).
bool READVALUE(SAMPLE& sample, int16_t group) {
    const int col = group == GROUP1 ? 11 : 51;
    const ScreenRoutine redraw = group == GROUP1 ? GROUPONE : GROUPTWO;
    for (;;) {
        double value = 0;
        redraw();
        ENTRYSTARTED = BLANKSTARTVALUE;
        const int r = ASKFIELD(FIELDROW, col, value, GETSIGNED, redraw, MWHELP);
        ENTRYSTARTED = nullptr;
        if (r != 0) return false;
        if (!std::isfinite(value)) {
            CONOUT('\a');
            continue;
        }
        const auto at = static_cast<size_t>(sample.n);
        sample.cell[at] = value;
        sample.mark[at] = group;
        ++sample.n;
        return true;
    }
}

// Sorts the sample ascending, values and marks together, then replaces each
// value by its rank (tied values share the mean of their positions). Returns
// the tie correction: the sum of (t^3 - t)/12 over every run of t ties.
double RANKSAMPLE(SAMPLE& sample) {
    const auto n = static_cast<size_t>(sample.n);
    auto& cell = sample.cell;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (cell[j] < cell[i]) {
                std::swap(cell[i], cell[j]);
                std::swap(sample.mark[i], sample.mark[j]);
            }
    double ties = 0;
    size_t i = 0;
    while (i < n) {
        size_t t = 1;
        while (i + t < n && cell[i + t] == cell[i]) ++t;
        const auto td = static_cast<double>(t);
        ties += (td * td * td - td) / 12;
        // The mean of the 1-based positions i + 1 to i + t.
        const double rank = static_cast<double>(i) + (td + 1) / 2;
        for (size_t k = 0; k < t; ++k) cell[i + k] = rank;
        i += t;
    }
    return ties;
}

// One analysis: both groups' entry, ranking and the results screen. False
// when F10 in the first field leaves the procedure.
bool ANALYSIS(WORKFILE& wf) {
    SAMPLE sample;
    CLS(0);
    while (READVALUE(sample, GROUP1)) {
        if (sample.n >= GROUPLIMIT) {
            CASELIMIT();
            break;
        }
    }
    if (sample.n == 0) return false;
    while (READVALUE(sample, GROUP2)) {
        if (sample.n >= SAMPLELIMIT) {
            CASELIMIT();
            break;
        }
    }

    const double ties = RANKSAMPLE(sample);
    double n1 = 0, n2 = 0, r1 = 0, r2 = 0;
    for (int i = 0; i < sample.n; ++i) {
        const double rank = sample.cell[static_cast<size_t>(i)];
        if (sample.mark[static_cast<size_t>(i)] == GROUP2) {
            n2 += 1;
            r2 += rank;
        } else {
            n1 += 1;
            r1 += rank;
        }
    }
    if (n1 < 1 || n2 < 1) {
        CLS(0);
        PRINTAT(0x0E, 10, 14, "Sample size is too small.");
        STATUSLINE(0x30, 0, 1, 1);
        return true;
    }
    const double total = n1 + n2;
    double u = ((n1 + 1) * n1) / 2 + n2 * n1 - r1;
    double uprime = ((n2 + 1) * n2) / 2 + n2 * n1 - r2;
    if (uprime < u) std::swap(u, uprime);
    const bool large = n1 >= 10 && n2 >= 10;
    // With every value tied the spread of U is 0 and z has no value.
    const double spread = (total * total * total - total) / 12 - ties;
    const bool tested = large && spread > 0;

    CLS(0);
    MWTITLE();
    CLEARLINES();
    SETLINE(1, "                            ");
    BOX(2, 0x1F, 9, 25, 4);
    WFPRINT(wf, "\n\nMANN-WHITNEY U-TEST");
    char text[96];
    std::snprintf(text, sizeof text, " N1 = %-8.0f  N2 = %.0f", WHOLEVALUE(n1), WHOLEVALUE(n2));
    RESULTLINE(wf, 10, 26, text);
    std::snprintf(text, sizeof text, " R1 = %-8.0f  R2 = %.0f", WHOLEVALUE(r1), WHOLEVALUE(r2));
    RESULTLINE(wf, 11, 26, text);
    std::snprintf(text, sizeof text, " U  = %-8.0f  U' = %.0f", WHOLEVALUE(u), WHOLEVALUE(uprime));
    RESULTLINE(wf, 12, 26, text);
    if (tested) {
        const double z =
            (std::fabs(u - (n2 * n1) / 2) / std::sqrt(((n1 * n2) / total) / (total - 1))) /
            std::sqrt(spread);
        std::snprintf(text, sizeof text, " z  = %-8.3f  p <= %.4f", z, NORMPROB(z));
        RESULTLINE(wf, 13, 26, text);
    } else if (large) {
        PRINTAT(0x1F, 13, 26, " All values are tied.");
        WFPRINT(wf, "\nAll values are tied.");
    } else {
        PRINTAT(0x1F, 13, 26, " Consult table of U values.");
        WFPRINT(wf, "\nConsult table of U values.");
    }
    WFEND(wf);
    STATUSLINE(0x30, 0, 1, 1);
    return true;
}

}  // namespace

// The title box, the top line text and, in run mode 2, the identifier line;
// the screen is not cleared first.
void MWTITLE() {
    CLEARLINES();
    SETLINE(2, "       MANN-WHITNEY U-TEST       ");
    BOX(2, 0x1F, 3, 80, 3);
    SHOWTOPLINES(0x0B);
}

// The entry screen of group I, at the left.
void GROUPONE() { GROUPSCREEN("  ENTER VALUES FOR GROUP I  ", 5); }

// The entry screen of group II, at the right.
void GROUPTWO() { GROUPSCREEN(" ENTER VALUES FOR GROUP II  ", 45); }

// The four help pages, each over the screen before it.
void MWHELP() {
    HELPPAGE(5, 8, 7, 36,
             {"This procedure enables you to", "conduct the Mann-Whitney U-Test.",
              "The program  computes the values", "of U and U' where U will always",
              "be the smaller of the two."});
    HELPPAGE(8, 12, 7, 43,
             {"When N1 or N2 is less than 10, you will", "need to consult a table to evaluate the",
              "significance of the U statistic.  When", "N1 and N2 exceed 10, both z and p are",
              "reported to you."});
    HELPPAGE(11, 16, 6, 37,
             {"You may enter as many values for", "either group as you like provided",
              "that N1 + N2 = N does not exceed", "200."});
    HELPPAGE(14, 20, 5, 32,
             {"Press the space bar and then", "begin entering your values", "for each group."});
}

// Runs analyses until F10 in the first group I field of one.
void MANNWHITNEY(WORKFILE& wf) {
    while (ANALYSIS(wf)) {
    }
}
