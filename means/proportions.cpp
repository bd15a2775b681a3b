// Menu entry E: tests of proportions from successes and trials, of one
// sample against a hypothesised proportion or of two samples: z without
// continuity correction and its two-tailed p; for one sample the Wilson
// interval and the exact binomial p, for two the interval of the
// difference.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "means/entry.h"
#include "means/means.h"
#include "procedures/procedures.h"
#include "stats/parametric.h"
#include "workfile/results.h"

namespace {

// PROPPASS asks which test is wanted and hands the pass to ONEPROP or TWOPROP, which follow the
// same path: read the fields, check them from the single field to their relation, ask for the
// level, compute, record rows and show the screen. Numbers come back from READFIELDS twice, as
// doubles in v for the arithmetic and as text in typed for the range limits, both in the order of
// the prompts. Both tests return true whatever happens, so control goes back to the choice, and
// only a negative choice ends the loop in PROPORTIONTEST.
void PROPTITLE() { TITLESCREEN("        TESTS OF PROPORTIONS        "); }

void PROPHELP() {
    HELPPAGE(5, 8, 8, 48,
             {"This procedure tests one proportion against", "a hypothesised p0, or two proportions",
              "against each other: z, without continuity", "correction, and its two-tailed p from the",
              "normal distribution."});
    HELPPAGE(8, 12, 8, 48,
             {"Enter whole numbers of successes and trials", "(at most 9007199254740992 trials); p0 lies",
              "between 0 and 1.  One sample also gets the", "Wilson interval and the exact binomial p;",
              "two the interval of p1 - p2."});
}

bool ONEPROP(WORKFILE& wf) {
    std::vector<double> v;
    std::vector<std::string> typed;
    // The order of the prompts sets the indexes used below: 0 is the successes, 1 the trials and 2
    // the hypothesised proportion. A new prompt in between would shift them.
    if (!READFIELDS({PROPTITLE, PROPHELP,
                     {" Successes               =                     ", " Trials                  =",
                      " Hypothesised proportion ="},
                     {GETWHOLE, GETWHOLE, GETREAL}},
                    v, typed))
        return true;
    // The upper limit is 2 to the power 53, beyond which a double no longer holds every whole
    // number. Typed 9007199254740993 would become 9007199254740992 as a double and pass a numeric
    // check, so the text is compared instead.
    if (TYPEDCOMPARE(typed[1], "1") < 0 || TYPEDCOMPARE(typed[1], LARGESTCOUNT) > 0) {
        REFUSE({"", " The trials must be from 1 to 9007199254740992. ", ""});
        return true;
    }
    // Equal counts pass, and so do no successes: 10 of 10 and 0 of 10 are proper samples for this
    // test.
    if (v[0] > v[1]) {
        REFUSE({"", " The successes cannot be more than the trials. ", ""});
        return true;
    }
    // At 0 or 1 the product p0(1 - p0) is 0, which leaves no standard error for z. The bounds are
    // therefore excluded, and the negated form refuses NaN as well.
    if (!(v[2] > 0 && v[2] < 1)) {
        REFUSE({"", " The hypothesised proportion must lie ", " between 0 and 1. ", ""});
        return true;
    }
    PROPTITLE();
    const int level = CHOOSECI(10, 80);
    const ONEPROPORTION r = ONEPROPORTIONZ(v[0], v[1], v[2], level);
    if (r.status != TESTED) {
        REFUSE({"", " These counts cannot be tested. ", ""});
        return true;
    }
    // Every refusal lies above this point, so a set of rows is begun only for a test that was
    // carried out.
    RESULTSTART(wf, "ONE-PROPORTION Z-TEST");
    RESULTINPUT(wf, "successes", v[0]);
    RESULTINPUT(wf, "trials", v[1]);
    RESULTINPUT(wf, "p0", v[2]);
    RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "proportion", r.phat);
    RESULTROW(wf, "z", r.z);
    RESULTROW(wf, "p_two_tailed_normal", r.p.two);
    RESULTROW(wf, "p_two_tailed_exact_binomial", r.exact);
    RESULTROW(wf, "wilson_lower", r.wilson.lower);
    RESULTROW(wf, "wilson_upper", r.wilson.upper);

    RESULTBOX(PROPTITLE, 12);
    WFPRINT(wf, "\n\nONE-PROPORTION Z-TEST");
    char text[160];
    // Counts are held as doubles but printed without decimals; within the limit checked above they
    // are whole and lose nothing.
    DOSFORMAT(text, sizeof text, " Successes = %.0f   Trials = %.0f   Proportion = %s", v[0], v[1],
              FIGURE(r.phat).c_str());
    RESULTAT(wf, 10, text);
    RESULTAT(wf, 11, " Hypothesised proportion p0 = " + FIGURE(v[2]));
    RESULTAT(wf, 13, " z = " + FIGURE(r.z) + "   (no continuity correction)");
    RESULTAT(wf, 14, " p " + PVALUE(r.p.two) + "   two-tailed, normal approximation");
    RESULTAT(wf, 15, " p " + PVALUE(r.exact) + "   two-tailed, exact binomial");
    RESULTAT(wf, 17, " " + LEVELTEXT(level) + " of the proportion (Wilson):");
    RESULTAT(wf, 18, "   " + FIGURE(r.wilson.lower) + " to " + FIGURE(r.wilson.upper));
    WFEND(wf);
    PRESSSPACE();
    return true;
}

bool TWOPROP(WORKFILE& wf) {
    std::vector<double> v;
    std::vector<std::string> typed;
    // The fields alternate between successes and trials, so v[0] and v[1] belong to sample 1, v[2]
    // and v[3] to sample 2.
    if (!READFIELDS({PROPTITLE, PROPHELP,
                     {" Sample 1: successes =                     ", " Sample 1: trials    =",
                      " Sample 2: successes =", " Sample 2: trials    ="},
                     {GETWHOLE, GETWHOLE, GETWHOLE, GETWHOLE}},
                    v, typed))
        return true;
    // Only the two trials fields are checked against the limits; these also keep the divisor of
    // the pooled proportion at 2 or more.
    for (const size_t i : {1u, 3u}) {
        if (TYPEDCOMPARE(typed[i], "1") < 0 || TYPEDCOMPARE(typed[i], LARGESTCOUNT) > 0) {
            REFUSE({"", " The trials must be from 1 to 9007199254740992. ", ""});
            return true;
        }
    }
    if (v[0] > v[1] || v[2] > v[3]) {
        REFUSE({"", " The successes cannot be more than the trials. ", ""});
        return true;
    }
    // This value serves only the check below; what is recorded and shown is r.pooled. For 3 of 10
    // and 5 of 10 it is 8 / 20 = 0.4.
    const double pooled = (v[0] + v[2]) / (v[1] + v[3]);
    // One sample without successes is fine: 0 of 10 and 5 of 10 pool to 0.25. Only when both have
    // none (0) or both have nothing else (1) does the pooled variance vanish.
    if (!(pooled > 0 && pooled < 1)) {
        REFUSE({"", " With no successes, or no failures, at all ", " there is no variance to test with. ", ""});
        return true;
    }
    PROPTITLE();
    const int level = CHOOSECI(10, 80);
    const TWOPROPORTIONS r = TWOPROPORTIONZ(v[0], v[1], v[2], v[3], level);
    if (r.status != TESTED) {
        REFUSE({"", " These counts cannot be tested. ", ""});
        return true;
    }
    RESULTSTART(wf, "TWO-PROPORTION Z-TEST");
    RESULTINPUT(wf, "successes1", v[0]);
    RESULTINPUT(wf, "trials1", v[1]);
    RESULTINPUT(wf, "successes2", v[2]);
    RESULTINPUT(wf, "trials2", v[3]);
    RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "proportion1", r.p1);
    RESULTROW(wf, "proportion2", r.p2);
    RESULTROW(wf, "pooled_proportion", r.pooled);
    RESULTROW(wf, "z_pooled", r.z);
    RESULTROW(wf, "p_two_tailed_normal", r.p.two);
    // The interval is that of p1 - p2, so limits below 0 mean that sample 2 has the larger
    // proportion.
    RESULTROW(wf, "difference_ci_lower", r.ci.lower);
    RESULTROW(wf, "difference_ci_upper", r.ci.upper);

    RESULTBOX(PROPTITLE, 12);
    WFPRINT(wf, "\n\nTWO-PROPORTION Z-TEST");
    char text[160];
    DOSFORMAT(text, sizeof text, " Sample 1: %.0f of %.0f   proportion = %s", v[0], v[1], FIGURE(r.p1).c_str());
    RESULTAT(wf, 10, text);
    DOSFORMAT(text, sizeof text, " Sample 2: %.0f of %.0f   proportion = %s", v[2], v[3], FIGURE(r.p2).c_str());
    RESULTAT(wf, 11, text);
    RESULTAT(wf, 12, " Pooled proportion = " + FIGURE(r.pooled));
    RESULTAT(wf, 14, " z = " + FIGURE(r.z) + "   (pooled, no continuity correction)");
    RESULTAT(wf, 15, " p " + PVALUE(r.p.two) + "   two-tailed, normal approximation");
    RESULTAT(wf, 17, " " + LEVELTEXT(level) + " of the difference p1 - p2:");
    RESULTAT(wf, 18, "   " + FIGURE(r.ci.lower) + " to " + FIGURE(r.ci.upper));
    WFEND(wf);
    PRESSSPACE();
    return true;
}

bool PROPPASS(WORKFILE& wf) {
    const int how = CHOOSEONE(PROPTITLE,
                              {" Which test of proportions?          ", "",
                               " A  One sample against p0", " B  Two samples"},
                              2);
    if (how < 0) return false;
    // Choices count from 0 in the order of the list above, so a reordered list needs this line
    // changed too.
    return how == 0 ? ONEPROP(wf) : TWOPROP(wf);
}

}  // namespace

// Runs passes until F10 at the choice of the test.
void PROPORTIONTEST(WORKFILE& wf) {
    while (PROPPASS(wf)) {
    }
}
