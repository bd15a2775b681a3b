// Menu entry C: the point-biserial r of a measurement with a group mark of
// two values, typed case by case (the value, then its group's mark): r, its
// t with n - 2 degrees of freedom (the pooled two-sample t), the p, and
// each group's count and mean.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "kinship/kinship.h"
#include "kinship/pairs.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/correlation.h"

namespace {

constexpr const char* BISERIALNAME = "POINT-BISERIAL r";

void BISERIALTITLE() { TITLESCREEN("      POINT-BISERIAL r       "); }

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

void BISERIALROWS(WORKFILE& wf, const PAIRS& cases, const POINTBISERIAL& b) {
    RESULTSTART(wf, BISERIALNAME);
    for (size_t i = 0; i < cases.x.size(); ++i) {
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

bool BISERIALPASS(WORKFILE& wf) {
    PAIRS cases;
    if (READPAIRS(BISERIALFORM, cases) == RESTART) return true;
    if (cases.x.empty()) return false;
    const POINTBISERIAL b = POINTBISERIALR(cases.x, cases.y);
    switch (b.status) {
    case POINTBISERIAL::COMPUTED: break;
    case POINTBISERIAL::TOOFEW: TOOFEWPAIRS(); return true;
    case POINTBISERIAL::MARKS: MARKSBOX(); return true;
    case POINTBISERIAL::ONEGROUP: ONEGROUPBOX(); return true;
    case POINTBISERIAL::NOSPREAD: NOSPREADBOX(); return true;
    case POINTBISERIAL::BADINPUT: return true;
    }
    BISERIALROWS(wf, cases, b);
    BISERIALTITLE();
    return RESULTBOX(wf, BISERIALNAME, BISERIALLINES(b)) != LEAVECODE;
}

}  // namespace

// Runs passes until F10 with no case typed or on a result.
void BISERIALPROC(WORKFILE& wf) {
    while (BISERIALPASS(wf)) {
    }
}
