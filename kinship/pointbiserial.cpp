// Menu entry C: the point-biserial r of a measurement with a group mark of
// two values, typed case by case (the value, then its group's mark) or as
// two groups of values (group I's, F10, group II's): r, its t with n - 2
// degrees of freedom (the pooled two-sample t), the p, and each group's
// count and mean. Two groups are marked 0 (group I) and 1 (group II).
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "kinship/kinship.h"
#include "kinship/pairs.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/correlation.h"
#include "stats/pearson.h"

namespace {

constexpr const char* BISERIALNAME = "POINT-BISERIAL r";

constexpr const char* BISERIALHEADING = "      POINT-BISERIAL r       ";

void BISERIALTITLE() { TITLESCREEN(BISERIALHEADING); }

void BISERIALHELP() {
    HELPPAGE(5, 8, 7, 44,
             {"This procedure computes the point-", "biserial r of a measurement Y with a",
              "mark G of two groups, such as 0 and 1:", "Pearson's r of Y with G."});
    HELPPAGE(8, 12, 8, 44,
             {"Enter each case, Y then G; end with F10.", "You may enter from 3 to 200 cases, or",
              "paste them as two columns.  G takes two", "values; r > 0 when the group of the",
              "higher mark has the higher mean."});
    HELPPAGE(11, 16, 5, 40, {"Press the space bar and then enter", "the cases, Y and G."});
}

void GROUPSHELP() {
    HELPPAGE(5, 8, 7, 44,
             {"This procedure computes the point-", "biserial r of a measurement Y with the",
              "group it belongs to: Pearson's r of Y", "with G = 0 for group I, 1 for group II."});
    HELPPAGE(8, 12, 8, 44,
             {"Enter the values of group I, then F10,", "then those of group II, then F10.",
              "You may enter from 3 to 200 values in", "all; r > 0 when group II has the",
              "higher mean."});
    HELPPAGE(11, 16, 5, 40, {"Press the space bar and then enter", "the values of each group."});
}

const PAIRSFORM BISERIALFORM = {BISERIALTITLE, BISERIALHELP, "   ENTER THE VALUES AND GROUPS ",
                                " Y =", " G ="};

void MARKSBOX() {
    ERRORBOX({"", " The group mark G takes more ", " than two values.  This is a",
              " fatal error.", ""});
}

void ONEGROUPBOX() {
    ERRORBOX({"", " Every case has the same group ", " mark: r needs two groups.",
              " This is a fatal error.", ""});
}

void NOGROUPTWOBOX() {
    ERRORBOX({"", " Group II has no values: r ", " needs two groups.  This is a",
              " fatal error.", ""});
}

void TOOFEWVALUES() {
    CLS(BLACKONBLACK);
    PRINTAT(YELLOW, 10, 12, "Your sample size is too small: at least 3 values.");
    PRESSSPACE();
}

void NOSPREADBOX() {
    ERRORBOX({"", " r is undefined when all the ", " values of Y are equal.  This",
              " is a fatal error.", ""});
}

std::vector<std::string> BISERIALLINES(const POINTBISERIAL& b) {
    std::vector<std::string> lines = {" Group           N          Mean"};
    char text[96];
    for (int g = 0; g < 2; ++g) {
        DOSFORMAT(text, sizeof text, " G = %-10.4f %4.0f  %12.5f", b.mark[g], b.count[g], b.mean[g]);
        lines.emplace_back(text);
    }
    const PEARSON& p = b.test;
    DOSFORMAT(text, sizeof text, " r  = %.5f", p.r);
    lines.emplace_back(text);
    if (p.perfect)
        DOSFORMAT(text, sizeof text, " t: none, no spread within groups   df = %.0f", p.df);
    else
        DOSFORMAT(text, sizeof text, " t  = %.4f   df = %.0f", p.t, p.df);
    lines.emplace_back(text);
    lines.push_back(" " + PTEXT(p.p_two) + "  two-tailed");
    lines.push_back(" " + PTEXT(p.p_greater) + "  one-tailed, r > 0");
    lines.push_back(" " + PTEXT(p.p_less) + "  one-tailed, r < 0");
    return lines;
}

// The rows of results.csv: the cases as typed (y_i and g_i, or each
// group's values as group1_k and group2_k), then the figures.
void BISERIALROWS(WORKFILE& wf, const PAIRS& cases, bool groups, const POINTBISERIAL& b) {
    RESULTSTART(wf, BISERIALNAME);
    int k[2] = {0, 0};
    for (size_t i = 0; i < cases.x.size(); ++i) {
        if (groups) {
            const bool two = cases.y[i] > 0;
            RESULTINPUT(wf, (two ? "group2_" : "group1_") + std::to_string(++k[two ? 1 : 0]),
                        cases.x[i]);
            continue;
        }
        const std::string at = std::to_string(i + 1);
        RESULTINPUT(wf, "y_" + at, cases.x[i]);
        RESULTINPUT(wf, "g_" + at, cases.y[i]);
    }
    for (int g = 0; g < 2; ++g) {
        const std::string at = std::to_string(g + 1);
        RESULTROW(wf, "mark_" + at, b.mark[g]);
        RESULTROW(wf, "n_" + at, b.count[g]);
        RESULTROW(wf, "mean_" + at, b.mean[g]);
    }
    RESULTROW(wf, "n", b.test.n);
    RESULTROW(wf, "r", b.test.r);
    RESULTROW(wf, "df", b.test.df);
    if (!b.test.perfect) RESULTROW(wf, "t", b.test.t);
    RESULTROW(wf, "p_two_tailed", b.test.p_two);
    RESULTROW(wf, "p_one_tailed_greater", b.test.p_greater);
    RESULTROW(wf, "p_one_tailed_less", b.test.p_less);
}

// ---- Two groups of values, group I at the left, group II at the right ----

constexpr int GROUPROW = 12;
constexpr int GROUPILIMIT = PEARSONMAXN - 1;  // one place is left for group II
int GROUPFIELDEND = 0;                         // the column after the shown 0
int GROUPCOUNT[2] = {0, 0};                    // values so far, by group

// The entry screen of one group: the title box over the screen as it is
// (group I's box stays beside group II's), the group's box with its field
// showing 0 and its count of values below, the status line for typing.
void GROUPSCREEN(const char* heading, int col, int group) {
    TITLEBOX(BISERIALHEADING);
    CLEARLINES();
    SETLINE(1, heading);
    BOX(2, WHITEONBLUE, 9, col, 4);
    char text[40];
    const int length = DOSFORMAT(text, sizeof text, " Y = %-lf", 0.0);
    PRINTAT(WHITEONBLUE, GROUPROW, col + 1, text);
    GROUPFIELDEND = col + 1 + length;
    const int count = GROUPCOUNT[group];
    DOSFORMAT(text, sizeof text, " Group %s: %d %s", group == 0 ? "I" : "II", count,
              count == 1 ? "value" : "values");
    PRINTAT(WHITEONBLUE, GROUPROW + 1, col + 1, text);
    ENTRYSTATUS();
}

void GROUPISCREEN() { GROUPSCREEN("  ENTER VALUES FOR GROUP I  ", 5, 0); }
void GROUPIISCREEN() { GROUPSCREEN(" ENTER VALUES FOR GROUP II  ", 45, 1); }

// Once the first character is typed, the shown 0.000000 behind it goes.
void BLANKGROUPSTART() {
    if (CURSORROW != GROUPROW) return;
    for (int col = CURSORCOL; col < GROUPFIELDEND; ++col) PRINTAT(WHITEONBLUE, GROUPROW, col, " ");
}

// One value of a group into the cases (its mark 0 or 1); false on F10. A
// value that is not finite is refused with the bell and asked for again.
bool GROUPVALUE(PAIRS& cases, int group) {
    const ScreenRoutine redraw = group == 0 ? GROUPISCREEN : GROUPIISCREEN;
    for (;;) {
        double value = 0;
        redraw();
        ENTRYSTARTED = BLANKGROUPSTART;
        const int r = ASKFIELD(GROUPROW, group == 0 ? 11 : 51, value, GETSIGNED, redraw, GROUPSHELP);
        ENTRYSTARTED = nullptr;
        if (r != 0) return false;
        if (!std::isfinite(value)) {
            CONOUT('\a');
            continue;
        }
        cases.x.push_back(value);
        cases.y.push_back(group);
        ++GROUPCOUNT[group];
        return true;
    }
}

// Group I's values, then group II's, each ended by F10 or its limit (the
// case-limit box).
void READGROUPS(PAIRS& cases) {
    GROUPCOUNT[0] = GROUPCOUNT[1] = 0;
    CLS(BLACKONBLACK);
    while (GROUPVALUE(cases, 0)) {
        if (GROUPCOUNT[0] >= GROUPILIMIT) {
            CASELIMIT();
            break;
        }
    }
    if (cases.x.empty()) return;
    while (GROUPVALUE(cases, 1)) {
        if (static_cast<int>(cases.x.size()) >= PEARSONMAXN) {
            CASELIMIT();
            break;
        }
    }
}

// How the cases are given: A each value with its group mark, B two groups
// of values. 0 or 1; -1 on F10, which leaves the procedure.
int CHOOSEINPUT() {
    BISERIALTITLE();
    CLEARLINES();
    SETLINE(1, " How do you give the cases?          ");
    SETLINE(2, "");
    SETLINE(3, " A  Each value and its group mark");
    SETLINE(4, " B  Two groups of values");
    BOX(2, WHITEONRED, 10, 80, 4);
    for (;;) {
        const int key = STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSLETTER);
        if (key == LEAVECODE) return -1;
        if (key == 'a' || key == 'A') return 0;
        if (key == 'b' || key == 'B') return 1;
    }
}

// One pass: the choice, the cases, the result or a refusal. False when the
// procedure is left (F10 at the choice or on a result).
bool BISERIALPASS(WORKFILE& wf) {
    const int how = CHOOSEINPUT();
    if (how < 0) return false;
    const bool groups = how == 1;
    PAIRS cases;
    if (groups) {
        READGROUPS(cases);
        if (cases.x.empty()) return true;
        if (GROUPCOUNT[1] == 0) {
            NOGROUPTWOBOX();
            return true;
        }
    } else if (READPAIRS(BISERIALFORM, cases) == RESTART) {
        return true;
    }
    if (cases.x.empty()) return true;
    const POINTBISERIAL b = POINTBISERIALR(cases.x, cases.y);
    switch (b.status) {
    case POINTBISERIAL::COMPUTED: break;
    case POINTBISERIAL::TOOFEW:
        if (groups)
            TOOFEWVALUES();
        else
            TOOFEWPAIRS();
        return true;
    case POINTBISERIAL::MARKS: MARKSBOX(); return true;
    case POINTBISERIAL::ONEGROUP: ONEGROUPBOX(); return true;
    case POINTBISERIAL::NOSPREAD: NOSPREADBOX(); return true;
    case POINTBISERIAL::BADINPUT: return true;
    }
    BISERIALROWS(wf, cases, groups, b);
    BISERIALTITLE();
    return RESULTBOX(wf, BISERIALNAME, BISERIALLINES(b)) != LEAVECODE;
}

}  // namespace

// Runs passes until F10 at the choice of input or on a result.
void BISERIALPROC(WORKFILE& wf) {
    while (BISERIALPASS(wf)) {
    }
}
