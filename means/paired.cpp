// Menu entry C: the paired t test of 2 to 200 pairs (X, Y), typed pair by
// pair or pasted as two columns: the one-sample t of the differences X - Y
// against 0, its p two-tailed and one-tailed each way, the mean
// difference's interval and Cohen's d of the differences.
#include <cmath>
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "means/entry.h"
#include "means/means.h"
#include "procedures/procedures.h"
#include "stats/parametric.h"
#include "workfile/results.h"

namespace {

// A pass turns the pairs into differences, summarises them once with SUMMARIZE, and from there on
// treats them as a single sample for ONESAMPLET. The pairs themselves are kept only so that
// PAIRROWS can record them as inputs; PAIRRESULTS shows the same summary and test on the screen.
// The level of the interval is asked for after the differences have proved testable. Refusals
// return true and so start a new pass, while an empty entry ends the loop in PAIREDTEST.
void PAIRTITLE() { TITLESCREEN("            PAIRED T-TEST            "); }

void PAIRHELP() {
    HELPPAGE(5, 8, 8, 48,
             {"This procedure tests whether the mean of the", "differences X - Y of paired values is 0:",
              "Student's t of the differences, n - 1 df, its", "p two-tailed and one-tailed each way, the",
              "interval of the mean difference and d."});
    HELPPAGE(8, 12, 7, 48,
             {"Enter from 2 to 200 pairs, X then Y, or paste", "two columns; F10 ends.  The differences may",
              "not all be equal.  d = mean difference / sd", "of the differences."});
}

const COLUMNFORM PAIRS = {PAIRTITLE, PAIRHELP, "     ENTER THE PAIRS X, Y     ", " X = ", 80};

// The summary s is that of the differences, not of x or y, so its n is the number of pairs.
void PAIRROWS(WORKFILE& wf, const std::vector<double>& x, const std::vector<double>& y,
              const SAMPLESUMMARY& s, int level, const ONESAMPLE& r) {
    RESULTSTART(wf, "PAIRED T-TEST");
    // The loop runs to the size of x but also indexes y, so both must have the same length.
    for (size_t i = 0; i < x.size(); ++i) {
        RESULTINPUT(wf, "x_" + std::to_string(i + 1), x[i]);
        RESULTINPUT(wf, "y_" + std::to_string(i + 1), y[i]);
    }
    RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "n", s.n);
    RESULTROW(wf, "mean_difference", s.mean);
    RESULTROW(wf, "sd_difference", s.sd);
    RESULTROW(wf, "t", r.t);
    RESULTROW(wf, "df", r.df);
    RESULTROW(wf, "p_two_tailed", r.p.two);
    // Below and above refer to the mean difference against 0: below 0 means X tends to be less
    // than Y. The screen lists the two in the opposite order.
    RESULTROW(wf, "p_one_tailed_x_below_y", r.p.below);
    RESULTROW(wf, "p_one_tailed_x_above_y", r.p.above);
    RESULTROW(wf, "ci_lower", r.ci.lower);
    RESULTROW(wf, "ci_upper", r.ci.upper);
    RESULTROW(wf, "cohens_d", r.d);
}

void PAIRRESULTS(WORKFILE& wf, const SAMPLESUMMARY& s, int level, const ONESAMPLE& r) {
    RESULTBOX(PAIRTITLE, 12);
    WFPRINT(wf, "\n\nPAIRED T-TEST");
    char text[160];
    DOSFORMAT(text, sizeof text, " Pairs n = %.0f", s.n);
    RESULTAT(wf, 10, text);
    RESULTAT(wf, 11, " Mean difference (X - Y) = " + FIGURE(s.mean) + "   sd = " + FIGURE(s.sd));
    DOSFORMAT(text, sizeof text, " t = %s   df = %.0f   (Student's t)", FIGURE(r.t).c_str(), r.df);
    RESULTAT(wf, 13, text);
    RESULTAT(wf, 14, " p " + PVALUE(r.p.two) + "   two-tailed");
    RESULTAT(wf, 15, " p " + PVALUE(r.p.above) + "   one-tailed, X > Y");
    RESULTAT(wf, 16, " p " + PVALUE(r.p.below) + "   one-tailed, X < Y");
    RESULTAT(wf, 18, " " + LEVELTEXT(level) + " of the mean difference: " + FIGURE(r.ci.lower) + " to " +
                         FIGURE(r.ci.upper));
    RESULTAT(wf, 19, " Cohen's d = " + FIGURE(r.d));
    WFEND(wf);
    PRESSSPACE();
}

bool PAIRPASS(WORKFILE& wf) {
    std::vector<double> x, y;
    READPAIRS(PAIRS, x, y, SAMPLEMAX);
    if (x.empty()) return false;
    if (x.size() < 2) {
        REFUSE({"", " At least two pairs are needed. ", ""});
        return true;
    }
    std::vector<double> d;
    // The order of the subtraction fixes every sign that follows: X = 5 and Y = 3 give 2, so a
    // positive t speaks for X > Y. Swapping it would also swap the one-tailed p values.
    for (size_t i = 0; i < x.size(); ++i) d.push_back(x[i] - y[i]);
    const SAMPLESUMMARY s = SUMMARIZE(d);
    // Pairs (3, 1) and (7, 5) both differ by 2, which gives a variance of 0 and nothing to divide
    // by in t. The negated comparison also holds for NaN, which a plain test for <= 0 would let
    // through.
    if (!(s.var > 0) || !std::isfinite(s.var)) {
        REFUSE({"", " All the differences are equal: there ", " is no variance to test with. ", ""});
        return true;
    }
    PAIRTITLE();
    const int level = CHOOSECI(10, 80);
    const ONESAMPLE r = ONESAMPLET(s, 0, level);
    // Recording starts only after this check, so both writers below can take the fields of r as
    // computed.
    if (r.status != TESTED) {
        REFUSE({"", " These pairs cannot be tested. ", ""});
        return true;
    }
    PAIRROWS(wf, x, y, s, level, r);
    PAIRRESULTS(wf, s, level, r);
    return true;
}

}  // namespace

// Runs passes until F10 in the first X field of one.
void PAIREDTEST(WORKFILE& wf) {
    while (PAIRPASS(wf)) {
    }
}
