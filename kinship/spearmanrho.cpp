// Menu entry B: Spearman's rho of pairs of values, ranked by the program
// (ties given mid-ranks): the exact p over every ordering for up to 9 pairs
// without ties, the t approximation otherwise, the method named.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "kinship/kinship.h"
#include "kinship/pairs.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/correlation.h"

namespace {

// Runs passes of pair entry, rank correlation and report until a pass returns false. Each pass
// starts with an empty PAIRS, fills it through READPAIRS, hands both columns to SPEARMANRHO and
// turns a refusal into a message box. A computed result goes two ways from the same SPEARMAN
// value: as named rows for the results file and as text lines for RESULTBOX. The exact and perfect
// flags steer both, so a change to one output usually needs the same change in the other.
constexpr const char* SPEARMANNAME = "SPEARMAN'S RHO";

void SPEARMANTITLE() { TITLESCREEN("       SPEARMAN'S RHO        "); }

void SPEARMANHELP() {
    HELPPAGE(5, 8, 7, 44,
             {"This procedure computes Spearman's rho,", "the correlation of the ranks of X and",
              "Y.  Enter the values themselves: the", "program ranks them, ties by mid-ranks."});
    HELPPAGE(8, 12, 8, 44,
             {"Enter each pair, X then Y; end with F10.", "You may enter from 3 to 200 pairs, or",
              "paste them as two columns.  Up to 9", "pairs without ties p is exact, over",
              "every ordering; else it is from t."});
    HELPPAGE(11, 16, 5, 40, {"Press the space bar and then enter", "the pairs of X and Y."});
}

const PAIRSFORM SPEARMANFORM = {SPEARMANTITLE, SPEARMANHELP, "   ENTER THE PAIRS OF VALUES   ",
                                " X =", " Y ="};

// The text with the variable's letter takes 29 characters plus the terminator, so a one-letter
// name fits the 40-byte buffer.
void NOSPREADBOX(const char* which) {
    char line[40];
    DOSFORMAT(line, sizeof line, " values of %s are equal.  This", which);
    ERRORBOX({"", " rho is undefined when all the ", line, " is a fatal error.", ""});
}

std::vector<std::string> SPEARMANLINES(const SPEARMAN& s) {
    std::vector<std::string> lines;
    char text[96];
    DOSFORMAT(text, sizeof text, " N    = %.0f", s.n);
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " rho  = %.5f", s.rho);
    lines.emplace_back(text);
    // The exact case is tested first because it has no t to show, even when the ranks agree
    // perfectly. With 5 pairs the line reads "Exact: all 5! orderings of the ranks".
    if (s.exact) {
        DOSFORMAT(text, sizeof text, " Exact: all %.0f! orderings of the ranks", s.n);
    } else if (s.perfect) {
        DOSFORMAT(text, sizeof text, " t approximation: t none, df = %.0f", s.df);
    } else {
        DOSFORMAT(text, sizeof text, " t approximation: t = %.4f, df = %.0f", s.t, s.df);
    }
    lines.emplace_back(text);
    lines.push_back(" " + PTEXT(s.p_two) + "  two-tailed");
    lines.push_back(" " + PTEXT(s.p_greater) + "  one-tailed, rho > 0");
    lines.push_back(" " + PTEXT(s.p_less) + "  one-tailed, rho < 0");
    if (s.ties) lines.emplace_back(" Ties were given mid-ranks.");
    return lines;
}

void SPEARMANROWS(WORKFILE& wf, const PAIRS& pairs, const SPEARMAN& s) {
    RESULTSTART(wf, SPEARMANNAME);
    for (size_t i = 0; i < pairs.x.size(); ++i) {
        const std::string at = std::to_string(i + 1);
        RESULTINPUT(wf, "x_" + at, pairs.x[i]);
        RESULTINPUT(wf, "y_" + at, pairs.y[i]);
    }
    RESULTROW(wf, "n", s.n);
    RESULTROW(wf, "rho", s.rho);
    RESULTROW(wf, "s_sum_squared_rank_differences", s.s);
    // The suffix puts the method into the names of the p rows, for example p_two_tailed_exact, so
    // a reader of the file can tell which kind of p it holds.
    const std::string method = s.exact ? "_exact" : "_t_approximation";
    if (!s.exact) {
        RESULTROW(wf, "df", s.df);
        // A perfect correlation has no finite t, so that row is left out while df stays.
        if (!s.perfect) RESULTROW(wf, "t", s.t);
    }
    RESULTROW(wf, "p_two_tailed" + method, s.p_two);
    RESULTROW(wf, "p_one_tailed_greater" + method, s.p_greater);
    RESULTROW(wf, "p_one_tailed_less" + method, s.p_less);
}

bool SPEARMANPASS(WORKFILE& wf) {
    PAIRS pairs;
    // RESTART returns true, and the next pass begins with no pairs.
    if (READPAIRS(SPEARMANFORM, pairs) == RESTART) return true;
    // No pairs means leave; one or two pairs go on to the too-few message below.
    if (pairs.x.empty()) return false;
    const SPEARMAN s = SPEARMANRHO(pairs.x, pairs.y);
    if (s.status == PEARSON::TOOFEW) {
        TOOFEWPAIRS();
        return true;
    }
    if (s.status == PEARSON::NOSPREADX || s.status == PEARSON::NOSPREADY) {
        NOSPREADBOX(s.status == PEARSON::NOSPREADX ? "X" : "Y");
        return true;
    }
    if (s.status != PEARSON::COMPUTED) return true;
    // The rows must be started and filled before RESULTBOX, which has them written along with the
    // report block.
    SPEARMANROWS(wf, pairs, s);
    SPEARMANTITLE();
    return RESULTBOX(wf, SPEARMANNAME, SPEARMANLINES(s)) != LEAVECODE;
}

}  // namespace

// Runs passes until F10 with no pair typed or on a result.
void SPEARMANPROC(WORKFILE& wf) {
    while (SPEARMANPASS(wf)) {
    }
}
