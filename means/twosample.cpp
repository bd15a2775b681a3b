// Menu entry B: two independent samples, from their values (typed or
// pasted as two columns, group I then group II) or from n, mean and sd of
// each: the pooled t and Welch's t with their two-tailed p and the
// difference's interval, and the F test of the two variances.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "means/entry.h"
#include "means/means.h"
#include "procedures/procedures.h"
#include "stats/parametric.h"
#include "workfile/results.h"

namespace {

// The two ways of giving the samples meet in a pair of summaries: values go through READGROUPS and
// SUMMARIZE, typed figures through READFIELDS and SUMMARYOF. From there one path serves both: the
// check of the variances, the level, TWOSAMPLET, then TWOROWS and TWORESULTS. The value vectors
// travel along only for the record, and their being empty is what tells TWOROWS that summaries
// were typed. Refusals return to the choice of input, and only a negative choice ends the
// procedure.
void TWOTITLE() { TITLESCREEN("      TWO INDEPENDENT SAMPLES      "); }

void TWOHELP() {
    HELPPAGE(5, 8, 8, 48,
             {"This procedure compares the means of two", "independent samples: the pooled t, which",
              "takes one variance for both, and Welch's t", "with the Welch-Satterthwaite df, which does",
              "not; beside them the F test of the variances."});
    HELPPAGE(8, 12, 8, 48,
             {"Enter the values of group I (2 to 200), F10,", "then those of group II, F10; or give n, mean",
              "and sd of each.  A group whose values are all", "equal leaves no F test; both so, no t test.",
              "p is two-tailed; intervals of I - II."});
}

const COLUMNFORM GROUPI = {TWOTITLE, TWOHELP, "  ENTER VALUES FOR GROUP I  ", " X = ", 5};
const COLUMNFORM GROUPII = {TWOTITLE, TWOHELP, " ENTER VALUES FOR GROUP II  ", " X = ", 45};

// With typed summaries both one and two must be empty: the two loops then write nothing and the
// block after them records the typed figures.
void TWOROWS(WORKFILE& wf, const std::vector<double>& one, const std::vector<double>& two,
             const SAMPLESUMMARY& a, const SAMPLESUMMARY& b, int level, const TWOSAMPLE& r) {
    RESULTSTART(wf, "TWO-SAMPLE T-TEST");
    for (size_t i = 0; i < one.size(); ++i) RESULTINPUT(wf, "group1_" + std::to_string(i + 1), one[i]);
    for (size_t i = 0; i < two.size(); ++i) RESULTINPUT(wf, "group2_" + std::to_string(i + 1), two[i]);
    // Here n, mean and sd are what the user gave, so they are recorded as inputs. They appear
    // again below as results, so that those rows exist whichever way the samples came in.
    if (one.empty()) {
        RESULTINPUT(wf, "n1", a.n);
        RESULTINPUT(wf, "mean1", a.mean);
        RESULTINPUT(wf, "sd1", a.sd);
        RESULTINPUT(wf, "n2", b.n);
        RESULTINPUT(wf, "mean2", b.mean);
        RESULTINPUT(wf, "sd2", b.sd);
    }
    RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "n1", a.n);
    RESULTROW(wf, "mean1", a.mean);
    RESULTROW(wf, "sd1", a.sd);
    RESULTROW(wf, "n2", b.n);
    RESULTROW(wf, "mean2", b.mean);
    RESULTROW(wf, "sd2", b.sd);
    RESULTROW(wf, "difference", r.difference);
    RESULTROW(wf, "pooled_t", r.pooled.t);
    RESULTROW(wf, "pooled_df", r.pooled.df);
    RESULTROW(wf, "pooled_p_two_tailed", r.pooled.p);
    RESULTROW(wf, "pooled_ci_lower", r.pooled.ci.lower);
    RESULTROW(wf, "pooled_ci_upper", r.pooled.ci.upper);
    RESULTROW(wf, "welch_t", r.welcht.t);
    RESULTROW(wf, "welch_df", r.welcht.df);
    RESULTROW(wf, "welch_p_two_tailed", r.welcht.p);
    RESULTROW(wf, "welch_ci_lower", r.welcht.ci.lower);
    RESULTROW(wf, "welch_ci_upper", r.welcht.ci.upper);
    // The rows of the F test are left out when it was not made, so they must stay last or this
    // return would drop others with them.
    if (!r.ftest) return;
    RESULTROW(wf, "f", r.f);
    RESULTROW(wf, "f_df1", r.df1);
    RESULTROW(wf, "f_df2", r.df2);
    RESULTROW(wf, "f_p_two_tailed", r.fp);
    RESULTROW(wf, "ratio_ci_lower", r.ratio.lower);
    RESULTROW(wf, "ratio_ci_upper", r.ratio.upper);
}

// The callers pad the names to one width ("Group I: " and "Group II:"), which keeps the n of both
// lines in the same column.
std::string GROUPLINE(const char* name, const SAMPLESUMMARY& s) {
    char text[160];
    // The strings made by FIGURE live until the end of this whole statement, so their c_str()
    // pointers hold during the call but must not be kept beyond it.
    DOSFORMAT(text, sizeof text, " %s n = %.0f   mean = %s   sd = %s", name, s.n, FIGURE(s.mean).c_str(),
              FIGURE(s.sd).c_str());
    return text;
}

void TWORESULTS(WORKFILE& wf, const SAMPLESUMMARY& a, const SAMPLESUMMARY& b, int level,
                const TWOSAMPLE& r) {
    RESULTBOX(TWOTITLE, 13);
    WFPRINT(wf, "\n\nTWO-SAMPLE T-TEST");
    char text[160];
    RESULTAT(wf, 9, GROUPLINE("Group I: ", a));
    RESULTAT(wf, 10, GROUPLINE("Group II:", b));
    RESULTAT(wf, 11, " Difference of the means (I - II) = " + FIGURE(r.difference));
    // The pooled df is a whole number, n1 + n2 - 2, such as 20 for groups of 10 and 12, and is
    // printed without decimals. Welch's df is usually a fraction, so it goes through FIGURE below.
    DOSFORMAT(text, sizeof text, " Pooled t = %s   df = %.0f   p %s   two-tailed", FIGURE(r.pooled.t).c_str(),
              r.pooled.df, PVALUE(r.pooled.p).c_str());
    RESULTAT(wf, 13, text);
    RESULTAT(wf, 14, "   " + LEVELTEXT(level) + " of I - II: " + FIGURE(r.pooled.ci.lower) + " to " +
                         FIGURE(r.pooled.ci.upper));
    DOSFORMAT(text, sizeof text, " Welch t = %s   df = %s   p %s   two-tailed", FIGURE(r.welcht.t).c_str(),
              FIGURE(r.welcht.df).c_str(), PVALUE(r.welcht.p).c_str());
    RESULTAT(wf, 15, text);
    RESULTAT(wf, 16, "   " + LEVELTEXT(level) + " of I - II: " + FIGURE(r.welcht.ci.lower) + " to " +
                         FIGURE(r.welcht.ci.upper));
    // This follows the same flag as the rows in TWOROWS, so screen and record agree on whether
    // there is an F test.
    if (r.ftest) {
        DOSFORMAT(text, sizeof text, " F test of the variances: F = %s   df = %.0f and %.0f",
                  FIGURE(r.f).c_str(), r.df1, r.df2);
        RESULTAT(wf, 18, text);
        RESULTAT(wf, 19, "   p " + PVALUE(r.fp) + "   two-tailed");
        RESULTAT(wf, 20, "   " + LEVELTEXT(level) + " of the variance ratio I / II: " + FIGURE(r.ratio.lower) +
                             " to " + FIGURE(r.ratio.upper));
    } else {
        RESULTAT(wf, 18, " F test of the variances: none, a group's variance is 0.");
    }
    WFEND(wf);
    PRESSSPACE();
}

// The two groups' values; false when the pass is over without them (F10
// before group I's first value, or a group refused).
bool READGROUPS(std::vector<double>& one, std::vector<double>& two) {
    READCOLUMN(GROUPI, one, SAMPLEMAX);
    // Leaving at the first value is no mistake, so no message is shown and group II is not asked
    // for.
    if (one.empty()) return false;
    READCOLUMN(GROUPII, two, SAMPLEMAX);
    if (two.empty()) {
        REFUSE({"", " Group II has no values. ", ""});
        return false;
    }
    if (one.size() < 2 || two.size() < 2) {
        REFUSE({"", " Each group needs at least two values. ", ""});
        return false;
    }
    return true;
}

bool TWOPASS(WORKFILE& wf) {
    const int how = CHOOSEONE(TWOTITLE,
                              {" How do you give the two samples?   ", "",
                               " A  Their values", " B  n, mean and sd of each"},
                              2);
    if (how < 0) return false;
    // These stay empty when the summaries are typed, and TWOROWS depends on that.
    std::vector<double> one, two;
    SAMPLESUMMARY a, b;
    if (how == 0) {
        // A false here means that this pass is over, not the procedure, hence the return of true.
        if (!READGROUPS(one, two)) return true;
        a = SUMMARIZE(one);
        b = SUMMARIZE(two);
    } else {
        std::vector<double> v;
        std::vector<std::string> typed;
        // The fields come as n, mean and sd of group I (0 to 2), then of group II (3 to 5); the
        // checks and SUMMARYOF below use these positions. The means have their own reader, since a
        // mean may be negative while an n or sd may not.
        if (!READFIELDS({TWOTITLE, TWOHELP,
                         {" Group I:   n                  =                  ", " Group I:   mean               =",
                          " Group I:   standard deviation =", " Group II:  n                  =",
                          " Group II:  mean               =", " Group II:  standard deviation ="},
                         {GETWHOLE, GETSIGNED, GETREAL, GETWHOLE, GETSIGNED, GETREAL}},
                        v, typed))
            return true;
        // The n of each group must be at least 2 because a sample variance divides by n - 1, which
        // is 0 for a single value.
        for (const size_t i : {0u, 3u}) {
            if (TYPEDCOMPARE(typed[i], "2") < 0 || TYPEDCOMPARE(typed[i], "1000000000") > 0) {
                REFUSE({"", " Each n must be from 2 to 1000000000. ", ""});
                return true;
            }
        }
        // A typed sd of 0 is refused even for one group, which is stricter than the way by values,
        // where one group may be constant.
        if (!(v[2] > 0) || !(v[5] > 0)) {
            REFUSE({"", " A standard deviation must be above 0. ", ""});
            return true;
        }
        a = SUMMARYOF(v[0], v[1], v[2]);
        b = SUMMARYOF(v[3], v[4], v[5]);
    }
    // One constant group is enough to go on: 4, 4, 4 against 1, 2, 3 still has the second group's
    // variance of 1 for the t tests, and only the F test falls away. The refusal needs both
    // variances to be without a value above 0.
    if (!(a.var > 0) && !(b.var > 0)) {
        REFUSE({"", " In both groups all the values are equal: ", " there is no variance to test with. ", ""});
        return true;
    }
    TWOTITLE();
    const int level = CHOOSECI(10, 80);
    const TWOSAMPLE r = TWOSAMPLET(a, b, level);
    if (r.status != TESTED) {
        REFUSE({"", " These values cannot be tested. ", ""});
        return true;
    }
    // The vectors are passed on even when empty, because TWOROWS has no other sign of how the
    // samples were given.
    TWOROWS(wf, one, two, a, b, level, r);
    TWORESULTS(wf, a, b, level, r);
    return true;
}

}  // namespace

// Runs passes until the choice of input is left; finished tests and refusals both come back to
// that choice.
void TWOSAMPLETEST(WORKFILE& wf) {
    while (TWOPASS(wf)) {
    }
}
