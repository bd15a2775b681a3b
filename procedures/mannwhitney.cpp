// Menu entry J: the Mann-Whitney U test for two independent groups of
// measurements, ranked together with average ranks for ties.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr int16_t GROUPLIMIT = 100;   // values group I takes
constexpr int16_t SAMPLELIMIT = 200;  // values both groups take together
constexpr int16_t GROUP1 = 0, GROUP2 = 1;
static_assert(SAMPLELIMIT == MWSAMPLE, "the computation takes the whole sample");

// The pooled sample: values in the order typed, group I first, each with
// its group mark (the computation ranks a copy).
struct SAMPLE {
    std::array<double, SAMPLELIMIT> cell{};
    std::array<int16_t, SAMPLELIMIT> mark{};
    int16_t n = 0;
};

// The title box, the top line text and, in run mode 2, the identifier line;
// the screen is not cleared first.
void MWTITLE() { TITLEBOX("       MANN-WHITNEY U-TEST       "); }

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

// Where the entry field shows its starting value: the row and the column
// after the value's last character.
constexpr int FIELDROW = 12;
int FIELDEND = 0;

// The values each group holds so far in the analysis being entered, shown
// under its field.
std::array<int16_t, 2> GROUPVALUES{};

// The entry screen of one group: the title, the group's box with its field
// showing 0 and the group's count of values below it, and the status line
// for typing.
void GROUPSCREEN(const char* heading, int col, int16_t group) {
    MWTITLE();
    CLEARLINES();
    SETLINE(1, heading);
    BOX(2, WHITEONBLUE, 9, col, 4);
    char text[40];
    const int length = DOSFORMAT(text, sizeof text, " Y = %-lf", 0.0);  // fields start at 0
    PRINTAT(WHITEONBLUE, FIELDROW, col + 1, text);
    FIELDEND = col + 1 + length;
    const int16_t count = GROUPVALUES[static_cast<size_t>(group)];
    DOSFORMAT(text, sizeof text, " Group %s: %d %s", group == GROUP1 ? "I" : "II", count,
              count == 1 ? "value" : "values");
    PRINTAT(WHITEONBLUE, FIELDROW + 1, col + 1, text);
    ENTRYSTATUS();
}

// Once the first character is typed, the shown 0.000000 behind it goes, so
// the field holds only what the user typed.
void BLANKSTARTVALUE() {
    if (CURSORROW != FIELDROW) return;
    for (int col = CURSORCOL; col < FIELDEND; ++col) PRINTAT(WHITEONBLUE, FIELDROW, col, " ");
}

// The entry screen of group I, at the left.
void GROUPONE() { GROUPSCREEN("  ENTER VALUES FOR GROUP I  ", 5, GROUP1); }

// The entry screen of group II, at the right.
void GROUPTWO() { GROUPSCREEN(" ENTER VALUES FOR GROUP II  ", 45, GROUP2); }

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
        ++GROUPVALUES[static_cast<size_t>(group)];
        return true;
    }
}

// The result for the results file: each group's values in the order typed
// (group1_k, group2_k), then what the screen shows (z and p, one- and
// two-tailed, only where it shows them; the exact p for a small group; the
// shift with its interval and r).
void MWROWS(WORKFILE& wf, const SAMPLE& sample, const MWTEST& t, const MWEXACTP& exact,
            const MWSHIFTCI& shift) {
    RESULTSTART(wf, "MANN-WHITNEY U-TEST");
    std::array<int, 2> k{};
    for (size_t i = 0; i < static_cast<size_t>(sample.n); ++i) {
        const int16_t group = sample.mark[i];
        const int at = ++k[static_cast<size_t>(group)];
        RESULTINPUT(wf, (group == GROUP1 ? "group1_" : "group2_") + std::to_string(at),
                    sample.cell[i]);
    }
    RESULTROW(wf, "n1", t.n1);
    RESULTROW(wf, "n2", t.n2);
    RESULTROW(wf, "r1", t.r1);
    RESULTROW(wf, "r2", t.r2);
    RESULTROW(wf, "u", t.u);
    RESULTROW(wf, "u_prime", t.uprime);
    if (t.tested) {
        RESULTROW(wf, "z", t.z);
        RESULTROW(wf, "p", t.p);
        if (PROBOK(TWOTAIL(t.p))) RESULTROW(wf, "p_two_tailed", TWOTAIL(t.p));
    }
    if (exact.computed) {
        RESULTROW(wf, "exact_p_one_tailed", exact.onetailed);
        RESULTROW(wf, "exact_p_two_tailed", exact.twotailed);
    }
    if (!shift.computed) return;
    RESULTROW(wf, "hodges_lehmann_shift", shift.shift);
    if (shift.interval) {
        const std::string method = shift.exact ? "_exact" : "_normal";
        RESULTROW(wf, "shift_ci_level", shift.level);
        RESULTROW(wf, "shift_ci_lower" + method, shift.lower);
        RESULTROW(wf, "shift_ci_upper" + method, shift.upper);
    }
    RESULTROW(wf, "rank_biserial_r", shift.r);
}

// The line of the shift box: the Hodges-Lehmann shift of group I against
// group II, its interval with its level and method, and r. Six significant
// digits fit the widest values in one line of 78; four where they would not.
std::string SHIFTLINE(const MWSHIFTCI& s) {
    char text[160];
    for (const char* number : {"%.6g", "%.4g"}) {
        char shift[32], lower[32], upper[32], level[16];
        DOSFORMAT(shift, sizeof shift, number, s.shift);
        if (!s.interval) {
            DOSFORMAT(text, sizeof text, " H-L shift %s, no interval: all values tied; r = %.4f",
                      shift, s.r);
        } else {
            DOSFORMAT(lower, sizeof lower, number, s.lower);
            DOSFORMAT(upper, sizeof upper, number, s.upper);
            DOSFORMAT(level, sizeof level, "%.4g", 100 * s.level);
            DOSFORMAT(text, sizeof text, " H-L shift %s, %s%% CI %s to %s (%s); r = %.4f", shift,
                      level, lower, upper, s.exact ? "exact" : "normal", s.r);
        }
        if (std::string(text).size() <= 77) break;
    }
    return text;
}

// The shift's line on row 22, centred, in white on blue as the boxes above
// it, without a frame of its own: rows 21 and 23 stay blank, so that a
// terminal of 23 rows can still leave out the legend row.
void SHIFTBOX(std::string line) {
    line.resize(std::min<size_t>(line.size() + 1, 78), ' ');
    const int col = static_cast<int>(80 - line.size()) / 2;
    PRINTAT(WHITEONBLUE, 22, col + 1, line);
}

// The results screen: the box, the block's title and its four lines, and
// the box of the two-tailed or exact p below it, and under that the box of
// the shift; one key.
void MWRESULTS(WORKFILE& wf, const MWTEST& t, const MWEXACTP& exact, const MWSHIFTCI& shift) {
    CLS(BLACKONBLACK);
    MWTITLE();
    CLEARLINES();
    SETLINE(1, "                            ");
    BOX(2, WHITEONBLUE, 9, 25, 4);
    WFPRINT(wf, "\n\nMANN-WHITNEY U-TEST");
    char text[96];
    DOSFORMAT(text, sizeof text, " N1 = %-8.0f  N2 = %.0f", t.n1, t.n2);
    RESULTLINE(wf, 10, 26, text);
    DOSFORMAT(text, sizeof text, " R1 = %-8.0f  R2 = %.0f", t.r1, t.r2);
    RESULTLINE(wf, 11, 26, text);
    DOSFORMAT(text, sizeof text, " U  = %-8.0f  U' = %.0f", t.u,
                  t.uprime);
    RESULTLINE(wf, 12, 26, text);
    if (t.tested) {
        DOSFORMAT(text, sizeof text, " z  = %-8.3f  p <= %.4f", t.z, t.p);
        RESULTLINE(wf, 13, 26, text);
    } else if (t.large) {
        PRINTAT(WHITEONBLUE, 13, 26, " All values are tied.");
        WFPRINT(wf, "\nAll values are tied.");
    } else {
        PRINTAT(WHITEONBLUE, 13, 26, " Consult table of U values.");
        WFPRINT(wf, "\nConsult table of U values.");
    }
    WFEND(wf);
    // Below the box, on the screen only: the two-tailed p of z, or for a
    // group under 10 values the exact p that the table would give.
    if (t.tested) {
        NOTEBOX(16, 25, 28, {ONETAILEDNOTE, TWOTAILLINE(TWOTAIL(t.p))});
    } else if (exact.computed) {
        DOSFORMAT(text, sizeof text, " One-tailed p <= %.4f", exact.onetailed);
        NOTEBOX(16, 25, 28, {" Exact probability of U:", text, TWOTAILLINE(exact.twotailed)});
    }
    // Below that, centred on its own rows: the shift and r.
    if (shift.computed) SHIFTBOX(SHIFTLINE(shift));
    PRESSSPACE();
}

// One analysis: both groups' entry, ranking and the results screen. False
// when F10 in the first field leaves the procedure.
bool ANALYSIS(WORKFILE& wf) {
    SAMPLE sample;
    GROUPVALUES = {};
    CLS(BLACKONBLACK);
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
    const auto count = static_cast<size_t>(sample.n);

    const MWTEST t = MWSTATISTICS(std::span<const double>(sample.cell.data(), count),
                                  std::span<const int16_t>(sample.mark.data(), count));
    if (t.n1 < 1 || t.n2 < 1) {
        CLS(BLACKONBLACK);
        PRINTAT(YELLOW, 10, 14, "Sample size is too small.");
        PRESSSPACE();
        return true;
    }
    const MWEXACTP exact = MWEXACT(std::span<const double>(sample.cell.data(), count),
                             std::span<const int16_t>(sample.mark.data(), count));
    const MWSHIFTCI shift = MWSHIFT(std::span<const double>(sample.cell.data(), count),
                                    std::span<const int16_t>(sample.mark.data(), count));
    MWROWS(wf, sample, t, exact, shift);
    MWRESULTS(wf, t, exact, shift);
    return true;
}

}  // namespace

// Runs analyses until F10 in the first group I field of one.
void MANNWHITNEY(WORKFILE& wf) {
    while (ANALYSIS(wf)) {
    }
}
