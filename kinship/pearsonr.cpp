// Menu entry A: Pearson's r of pairs typed (or pasted as two columns), its
// t test with n - 2 degrees of freedom, p two-tailed and one-tailed each
// way, and the interval of Fisher's z at the level chosen.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "kinship/kinship.h"
#include "kinship/pairs.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/pearson.h"

namespace {

constexpr const char* PEARSONNAME = "PEARSON'S r";

void PEARSONTITLE() { TITLESCREEN("         PEARSON'S r         "); }

void PEARSONHELP() {
    HELPPAGE(5, 8, 7, 44,
             {"This procedure computes Pearson's r, the", "product-moment correlation of X and Y,",
              "and tests r = 0 by t with N - 2 degrees", "of freedom."});
    HELPPAGE(8, 12, 8, 44,
             {"Enter each pair, X then Y; end with F10.", "You may enter from 3 to 200 pairs, or",
              "paste them as two columns.  The interval", "of r comes from Fisher's z, at 90, 95",
              "or 99 percent, for 4 pairs or more."});
    HELPPAGE(11, 16, 5, 40, {"Press the space bar and then enter", "the pairs of X and Y."});
}

const PAIRSFORM PEARSONFORM = {PEARSONTITLE, PEARSONHELP, "   ENTER THE PAIRS OF VALUES   ", " X =",
                               " Y ="};

// The box for a variable whose values are all the same.
void NOSPREADBOX(const char* which) {
    char line[40];
    DOSFORMAT(line, sizeof line, " values of %s are equal.  This", which);
    ERRORBOX({"", " r is undefined when all the ", line, " is a fatal error.", ""});
}

// The result lines of the screen and the block.
std::vector<std::string> PEARSONLINES(const PEARSON& p, int level, const RINTERVAL& ci) {
    std::vector<std::string> lines;
    char text[96];
    DOSFORMAT(text, sizeof text, " N  = %.0f", p.n);
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " r  = %.5f", p.r);
    lines.emplace_back(text);
    if (p.perfect) {
        DOSFORMAT(text, sizeof text, " t: none, the points lie on a line   df = %.0f", p.df);
    } else {
        DOSFORMAT(text, sizeof text, " t  = %.4f   df = %.0f", p.t, p.df);
    }
    lines.emplace_back(text);
    lines.push_back(" " + PTEXT(p.p_two) + "  two-tailed");
    lines.push_back(" " + PTEXT(p.p_greater) + "  one-tailed, r > 0");
    lines.push_back(" " + PTEXT(p.p_less) + "  one-tailed, r < 0");
    if (ci.ok) {
        lines.push_back(" " + LEVELTEXT(level) + " of r (Fisher's z):");
        DOSFORMAT(text, sizeof text, " %.5f <= r <= %.5f", ci.lower, ci.upper);
        lines.emplace_back(text);
    } else {
        lines.emplace_back(" No interval: it needs 4 pairs.");
    }
    return lines;
}

// The rows of the results file: the pairs and the level, then every number shown.
void PEARSONROWS(WORKFILE& wf, const PAIRS& pairs, const PEARSON& p, int level, const RINTERVAL& ci) {
    RESULTSTART(wf, PEARSONNAME);
    for (size_t i = 0; i < pairs.x.size(); ++i) {
        const std::string at = std::to_string(i + 1);
        RESULTINPUT(wf, "x_" + at, pairs.x[i]);
        RESULTINPUT(wf, "y_" + at, pairs.y[i]);
    }
    if (ci.ok) RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "n", p.n);
    RESULTROW(wf, "r", p.r);
    RESULTROW(wf, "df", p.df);
    if (!p.perfect) RESULTROW(wf, "t", p.t);
    RESULTROW(wf, "p_two_tailed", p.p_two);
    RESULTROW(wf, "p_one_tailed_greater", p.p_greater);
    RESULTROW(wf, "p_one_tailed_less", p.p_less);
    if (ci.ok) {
        RESULTROW(wf, "ci_lower_fisher_z", ci.lower);
        RESULTROW(wf, "ci_upper_fisher_z", ci.upper);
    }
}

// One pass: the pairs, the checks, the level and the results. False on F10
// with no pair typed or on the results.
bool PEARSONPASS(WORKFILE& wf) {
    PAIRS pairs;
    if (READPAIRS(PEARSONFORM, pairs) == RESTART) return true;
    if (pairs.x.empty()) return false;
    const PEARSON p = PEARSONR(pairs.x, pairs.y);
    if (p.status == PEARSON::TOOFEW) {
        TOOFEWPAIRS();
        return true;
    }
    if (p.status == PEARSON::NOSPREADX || p.status == PEARSON::NOSPREADY) {
        NOSPREADBOX(p.status == PEARSON::NOSPREADX ? "X" : "Y");
        return true;
    }
    if (p.status != PEARSON::COMPUTED) return true;
    int level = 0;
    if (p.n >= 4) {
        PEARSONTITLE();
        level = CHOOSECI(9, 80);
    }
    const RINTERVAL ci = FISHERZINTERVAL(p.r, p.n, level);
    PEARSONROWS(wf, pairs, p, level, ci);
    PEARSONTITLE();
    return RESULTBOX(wf, PEARSONNAME, PEARSONLINES(p, level, ci)) != LEAVECODE;
}

}  // namespace

// Runs passes until F10 with no pair typed or on a result.
void PEARSONPROC(WORKFILE& wf) {
    while (PEARSONPASS(wf)) {
    }
}
