// Menu entry A: the least-squares line of Y on X from 3 to 200 pairs, its
// coefficients with their standard errors, t and two-tailed p; r, r squared
// and adjusted r squared; the residual standard error; F; and the slope's
// interval at a level the user chooses. The pairs of its last line are kept
// for entries B, C and E.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "slope/pairs.h"
#include "slope/slope.h"
#include "stats/regression.h"
#include "workfile/results.h"

namespace {

constexpr const char* LINENAME = "LEAST-SQUARES LINE";

void LINETITLE() { TITLESCREEN("     LEAST-SQUARES LINE      "); }

void LINEHELP() {
    HELPPAGE(5, 8, 7, 44,
             {"This procedure fits the line y = a + b x", "that makes the squared distances of the",
              "points from it least, and tests whether", "its slope b differs from 0."});
    HELPPAGE(8, 12, 8, 44,
             {"Enter X and then Y of each pair, 3 to", "200 pairs; press F10 in X when all are",
              "in.  You may paste two columns, X and", "Y, one pair a line.  The pairs are kept",
              "for entries B, C and E."});
    HELPPAGE(11, 16, 6, 43,
             {"p is two-tailed, from Student's t with", "N - 2 df; F has 1 and N - 2 df.  Then",
              "choose the level of the slope's", "interval: 90, 95 or 99 percent."});
}

void LINEROWS(WORKFILE& wf, const PAIRS& pairs, const LSFIT& f, int level, const LSINTERVAL& ci) {
    RESULTSTART(wf, LINENAME);
    PAIRROWS(wf, pairs);
    RESULTINPUT(wf, "level", level);
    COEFFICIENTROWS(wf, f);
    RESULTROW(wf, "r", f.r);
    RESULTROW(wf, "r_squared", f.rsq);
    RESULTROW(wf, "adjusted_r_squared", f.adjrsq);
    RESULTROW(wf, "residual_standard_error", f.sigma);
    RESULTROW(wf, "f", f.f);
    RESULTROW(wf, "f_df1", 1);
    RESULTROW(wf, "f_df2", f.df);
    RESULTROW(wf, "p_f_upper_tail", f.pf);
    RESULTROW(wf, "slope_lower", ci.lower);
    RESULTROW(wf, "slope_upper", ci.upper);
}

int LINERESULTS(WORKFILE& wf, const LSFIT& f, int level, const LSINTERVAL& ci) {
    char text[128];
    std::vector<std::string> lines;
    DOSFORMAT(text, sizeof text, " N = %d pairs, y = a + b x", static_cast<int>(f.n));
    lines.emplace_back(text);
    lines.emplace_back("");
    for (const std::string& line : COEFFICIENTLINES(f)) lines.push_back(line);
    lines.emplace_back("");
    DOSFORMAT(text, sizeof text, " r = %.5f   r squared = %.5f   adjusted r squared = %.5f", f.r, f.rsq,
              f.adjrsq);
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " Residual standard error = %s on %d df", NUM(f.sigma).c_str(),
              static_cast<int>(f.df));
    lines.emplace_back(text);
    const std::string pf = PBOUND(f.pf);
    DOSFORMAT(text, sizeof text, " F = %s on 1 and %d df, p upper tail %s", NUM(f.f).c_str(),
              static_cast<int>(f.df), pf.c_str() + (pf.front() == ' ' ? 1 : 0));
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " %d%% interval of the slope: %s to %s", level, NUM(ci.lower).c_str(),
              NUM(ci.upper).c_str());
    lines.emplace_back(text);
    LINETITLE();
    RESULTBOX(wf, LINENAME, lines);
    return STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// One pass: the pairs, the checks, the level and the results. False on F10
// before the first pair or on the results.
bool LINEPASS(WORKFILE& wf) {
    PAIRS pairs;
    if (!ENTERPAIRS(LINETITLE, LINEHELP, pairs)) return false;
    const LSFIT f = LSLINE(pairs.x, pairs.y);
    if (!LINEOK(f)) return true;
    KEPTPAIRS = pairs;
    LINETITLE();
    const int level = CHOOSECI(9, 80);
    const LSINTERVAL ci = LSSLOPEINTERVAL(f, level);
    LINEROWS(wf, pairs, f, level, ci);
    return LINERESULTS(wf, f, level, ci) != LEAVECODE;
}

}  // namespace

void LSLINEPROC(WORKFILE& wf) {
    while (LINEPASS(wf)) {
    }
}
