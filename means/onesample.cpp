// Menu entry A: Student's t of one sample against a hypothesised mean, from
// its values (2 to 200, typed or pasted as a column) or from n, mean and
// sd: t, df, p two-tailed and each one-tailed, the mean's interval at 90,
// 95 or 99 percent and Cohen's d.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "means/entry.h"
#include "means/means.h"
#include "procedures/procedures.h"
#include "stats/parametric.h"
#include "workfile/results.h"

namespace {

// Runs the one-sample t test as repeated passes, each going from the choice of input through the
// entry of data, mu and level to the results. Both ways of giving the sample end in the same
// SAMPLESUMMARY, so the test and the display need only one path after that. Unusable input is
// refused and ends the pass before anything is recorded. The vector of values stays empty when a
// summary was typed, and ONEROWS relies on that to tell the two apart.
void ONETITLE() { TITLESCREEN("          ONE-SAMPLE T-TEST          "); }

void ONEHELP() {
    HELPPAGE(5, 8, 8, 48,
             {"This procedure tests whether the mean of one", "sample differs from a hypothesised mean mu:",
              "Student's t with n - 1 degrees of freedom,", "its p two-tailed and one-tailed each way,",
              "the interval of the mean and Cohen's d."});
    HELPPAGE(8, 12, 8, 48,
             {"Enter from 2 to 200 values, one at a time or", "pasted as a column, and press F10 after the",
              "last; or give n, the mean and the standard", "deviation instead.  The values may not all",
              "be equal, and the sd must be above 0."});
    HELPPAGE(11, 16, 6, 46,
             {"Then enter mu and choose the level of the", "interval: 90, 95 or 99 percent.",
              "Cohen's d = (mean - mu) / sd."});
}

// Column 80 asks for a centred box: the heading is 31 characters wide, so the left edge falls at
// (80 - 31) / 2 = 24 and the typed value starts at 24 + 1 + 5 = 30.
const COLUMNFORM VALUES = {ONETITLE, ONEHELP, "   ENTER THE SAMPLE'S VALUES   ", " X = ", 80};

// The results file: the inputs, then every number shown.
void ONEROWS(WORKFILE& wf, const std::vector<double>& values, const SAMPLESUMMARY& s, double mu,
             int level, const ONESAMPLE& r) {
    RESULTSTART(wf, "ONE-SAMPLE T-TEST");
    // Inputs are numbered from 1, so the first value is x_1.
    for (size_t i = 0; i < values.size(); ++i) RESULTINPUT(wf, "x_" + std::to_string(i + 1), values[i]);
    // No values means that n, mean and sd were themselves the inputs, so they are recorded as such
    // here and again as results below.
    if (values.empty()) {
        RESULTINPUT(wf, "n", s.n);
        RESULTINPUT(wf, "mean", s.mean);
        RESULTINPUT(wf, "sd", s.sd);
    }
    RESULTINPUT(wf, "mu", mu);
    RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "n", s.n);
    RESULTROW(wf, "mean", s.mean);
    RESULTROW(wf, "sd", s.sd);
    RESULTROW(wf, "t", r.t);
    RESULTROW(wf, "df", r.df);
    RESULTROW(wf, "p_two_tailed", r.p.two);
    RESULTROW(wf, "p_one_tailed_mean_below_mu", r.p.below);
    RESULTROW(wf, "p_one_tailed_mean_above_mu", r.p.above);
    RESULTROW(wf, "ci_lower", r.ci.lower);
    RESULTROW(wf, "ci_upper", r.ci.upper);
    RESULTROW(wf, "cohens_d", r.d);
}

void ONERESULTS(WORKFILE& wf, const SAMPLESUMMARY& s, double mu, int level, const ONESAMPLE& r) {
    // The box must be drawn before its lines. Its 12 lines cover rows 9 to 20, and rows 12 and 17
    // are left empty to part the sample, the test and the interval.
    RESULTBOX(ONETITLE, 12);
    WFPRINT(wf, "\n\nONE-SAMPLE T-TEST");
    char text[160];
    DOSFORMAT(text, sizeof text, " n = %.0f   mean = %s   sd = %s", s.n, FIGURE(s.mean).c_str(),
              FIGURE(s.sd).c_str());
    RESULTAT(wf, 10, text);
    RESULTAT(wf, 11, " Hypothesised mean mu = " + FIGURE(mu));
    DOSFORMAT(text, sizeof text, " t = %s   df = %.0f   (Student's t)", FIGURE(r.t).c_str(), r.df);
    RESULTAT(wf, 13, text);
    // PVALUE brings its own sign, so 0.03 reads "p = 0.03000" and 0.000001 reads "p < 0.00001".
    RESULTAT(wf, 14, " p " + PVALUE(r.p.two) + "   two-tailed");
    RESULTAT(wf, 15, " p " + PVALUE(r.p.above) + "   one-tailed, mean > mu");
    RESULTAT(wf, 16, " p " + PVALUE(r.p.below) + "   one-tailed, mean < mu");
    RESULTAT(wf, 18, " " + LEVELTEXT(level) + " of the mean: " + FIGURE(r.ci.lower) + " to " +
                         FIGURE(r.ci.upper));
    RESULTAT(wf, 19, " Cohen's d = " + FIGURE(r.d));
    WFEND(wf);
    PRESSSPACE();
}

// One pass: the values or the summary, mu, the level, the results. False
// when F10 leaves the procedure.
bool ONEPASS(WORKFILE& wf) {
    const int how = CHOOSEONE(ONETITLE,
                              {" How do you give the sample?        ", "",
                               " A  Its values", " B  n, mean and standard deviation"},
                              2);
    // Only F10 at this chooser ends the procedure; every later way out returns true and leads back
    // to the chooser.
    if (how < 0) return false;
    std::vector<double> values;
    SAMPLESUMMARY s;
    double mu = 0;
    std::vector<double> v;
    std::vector<std::string> typed;
    if (how == 0) {
        READCOLUMN(VALUES, values, SAMPLEMAX);
        if (values.empty()) return true;
        if (values.size() < 2) {
            REFUSE({"", " At least two values are needed. ", ""});
            return true;
        }
        s = SUMMARIZE(values);
        // Written as a negated comparison so that a variance that is not a number is refused as
        // well as zero.
        if (!(s.var > 0)) {
            REFUSE({"", " All the values are equal: there is ", " no variance to test with. ", ""});
            return true;
        }
        // The form is a temporary, which is enough because READFIELDS drops its pointer to it
        // before returning.
        if (!READFIELDS({ONETITLE, ONEHELP, {" Hypothesised mean mu =                  "}, {GETSIGNED}},
                        v, typed))
            return true;
        mu = v[0];
    } else {
        // The labels, the entry functions and the indexes into v share one order: n, mean, sd, mu.
        // All four labels end at the same width, so the fields line up in column 42.
        if (!READFIELDS({ONETITLE, ONEHELP,
                         {" n                     =                  ", " Mean                  =",
                          " Standard deviation    =", " Hypothesised mean mu  ="},
                         {GETWHOLE, GETSIGNED, GETREAL, GETSIGNED}},
                        v, typed))
            return true;
        // The range is checked on the text as typed, not on the converted number; 2 and 1000000000
        // themselves are accepted.
        if (TYPEDCOMPARE(typed[0], "2") < 0 || TYPEDCOMPARE(typed[0], "1000000000") > 0) {
            REFUSE({"", " n must be from 2 to 1000000000. ", ""});
            return true;
        }
        if (!(v[2] > 0)) {
            REFUSE({"", " The standard deviation must be above 0. ", ""});
            return true;
        }
        s = SUMMARYOF(v[0], v[1], v[2]);
        mu = v[3];
    }
    ONETITLE();
    const int level = CHOOSECI(10, 80);
    const ONESAMPLE r = ONESAMPLET(s, mu, level);
    // This check comes before both writers, so a sample that could not be tested leaves no rows in
    // the results.
    if (r.status != TESTED) {
        REFUSE({"", " These values cannot be tested. ", ""});
        return true;
    }
    // The rows are recorded first because ONERESULTS ends by waiting for a key.
    ONEROWS(wf, values, s, mu, level, r);
    ONERESULTS(wf, s, mu, level, r);
    return true;
}

}  // namespace

// Runs passes until F10 at the choice of how the sample is given.
void ONESAMPLETEST(WORKFILE& wf) {
    // The body is empty because each call does a whole pass and reports whether to offer another.
    while (ONEPASS(wf)) {
    }
}
