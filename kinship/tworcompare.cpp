// Menu entry E: two correlations of independent samples compared, from r
// and n of each: Fisher's z of the difference and its two-tailed p, and
// each r's interval at the level chosen.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "kinship/kinship.h"
#include "kinship/pairs.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/correlation.h"

namespace {

constexpr const char* TWORNAME = "TWO CORRELATIONS COMPARED";

void TWORTITLE() { TITLESCREEN("  TWO CORRELATIONS COMPARED  "); }

void TWORHELP() {
    HELPPAGE(5, 8, 8, 44,
             {"This procedure compares the correlations", "r1 and r2 of two independent samples",
              "of n1 and n2 cases: z is the difference", "of their Fisher z over its standard",
              "error, p two-tailed from the normal."});
    HELPPAGE(8, 12, 6, 44,
             {"Each r lies between -1 and 1 (not at", "them); each n is 4 or more.  Each r",
              "gets its interval at 90, 95 or 99 %."});
    HELPPAGE(11, 16, 4, 40, {"Press the space bar and then enter", "r1, n1, r2 and n2."});
}

// The entry screen: four labels in a box, the status line for typing.
void TWORINPUT() {
    TWORTITLE();
    CLEARLINES();
    SETLINE(1, " First sample:  r1 =                   ");
    SETLINE(2, "                n1 =");
    SETLINE(3, " Second sample: r2 =");
    SETLINE(4, "                n2 =");
    BOX(2, WHITEONBLUE, 8, 80, 4);
    ENTRYSTATUS();
}

void BADRBOX() {
    ERRORBOX({"", " Each r must lie between -1 ", " and 1, not at them.  This is", " a fatal error.", ""});
}

void SMALLNBOX() {
    ERRORBOX({"", " Each n must be 4 or more.", " This is a fatal error.", ""});
}

std::vector<std::string> TWORLINES(double r1, double n1, double r2, double n2, int level,
                                   const TWOCORRELATIONS& t) {
    std::vector<std::string> lines;
    char text[96];
    DOSFORMAT(text, sizeof text, " r1 = %.5f   n1 = %.0f", r1, n1);
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " r2 = %.5f   n2 = %.0f", r2, n2);
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " z  = %.4f  (Fisher's z)", t.z);
    lines.emplace_back(text);
    lines.push_back(" " + PTEXT(t.p) + "  two-tailed");
    lines.push_back(" " + LEVELTEXT(level) + "s (Fisher's z):");
    DOSFORMAT(text, sizeof text, " %.5f <= r1 <= %.5f", t.ci1.lower, t.ci1.upper);
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " %.5f <= r2 <= %.5f", t.ci2.lower, t.ci2.upper);
    lines.emplace_back(text);
    return lines;
}

void TWORROWS(WORKFILE& wf, double r1, double n1, double r2, double n2, int level,
              const TWOCORRELATIONS& t) {
    RESULTSTART(wf, TWORNAME);
    RESULTINPUT(wf, "r1", r1);
    RESULTINPUT(wf, "n1", n1);
    RESULTINPUT(wf, "r2", r2);
    RESULTINPUT(wf, "n2", n2);
    RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "z_fisher", t.z);
    RESULTROW(wf, "p_normal_two_tailed", t.p);
    RESULTROW(wf, "ci_lower_r1", t.ci1.lower);
    RESULTROW(wf, "ci_upper_r1", t.ci1.upper);
    RESULTROW(wf, "ci_lower_r2", t.ci2.lower);
    RESULTROW(wf, "ci_upper_r2", t.ci2.upper);
}

// One pass: the four values, the checks, the level and the results. False
// on F10 in a field or on the results.
bool TWORPASS(WORKFILE& wf) {
    double r1 = 0, n1 = 0, r2 = 0, n2 = 0;
    TWORINPUT();
    if (ASKFIELD(9, 42, r1, GETSIGNED, TWORINPUT, TWORHELP) != 0) return false;
    if (ASKFIELD(10, 42, n1, GETWHOLE, TWORINPUT, TWORHELP) != 0) return false;
    if (ASKFIELD(11, 42, r2, GETSIGNED, TWORINPUT, TWORHELP) != 0) return false;
    if (ASKFIELD(12, 42, n2, GETWHOLE, TWORINPUT, TWORHELP) != 0) return false;
    const TWOCORRELATIONS check = COMPARECORRELATIONS(r1, n1, r2, n2, 95);
    if (check.status == TWOCORRELATIONS::BADR) {
        BADRBOX();
        return true;
    }
    if (check.status != TWOCORRELATIONS::COMPUTED) {
        SMALLNBOX();
        return true;
    }
    TWORTITLE();
    const int level = CHOOSECI(9, 80);
    const TWOCORRELATIONS t = COMPARECORRELATIONS(r1, n1, r2, n2, level);
    TWORROWS(wf, r1, n1, r2, n2, level, t);
    TWORTITLE();
    return RESULTBOX(wf, TWORNAME, TWORLINES(r1, n1, r2, n2, level, t)) != LEAVECODE;
}

}  // namespace

// Runs passes until F10 in a field or on a result.
void TWORPROC(WORKFILE& wf) {
    while (TWORPASS(wf)) {
    }
}
