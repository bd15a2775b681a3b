// The parametric tests of the means module against R (t.test, var.test,
// oneway.test, aov, prop.test without continuity correction, binom.test):
// every figure to 1e-12 relative, data near 1e9 that differ in their last
// digits among them; and the inputs that have no test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "stats/parametric.h"
#include "tests/stats/reference/parametric_values.inc"

namespace {

// Within 1e-12 of R's value, relative; a reference of 0 must be met within
// 1e-15.
::testing::AssertionResult NEAR12(const char* what, double got, double want) {
    // A relative bound shrinks to nothing at a reference of 0, so that case takes a fixed one; a
    // reference of 250, for example, allows a difference of 2.5e-10.
    const double allowed = want == 0 ? 1e-15 : 1e-12 * std::fabs(want);
    // A NaN or an infinite result fails whatever the reference is.
    if (std::isfinite(got) && std::fabs(got - want) <= allowed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << got << " against R's " << want
                                         << " (relative " << (got - want) / want << ")";
}
// A macro, not a function, so that a failure is reported at the line of the figure that missed. It
// is an EXPECT, so the remaining figures of the case are still compared.
#define EXPECT_R(what, got, want) EXPECT_TRUE(NEAR12(what, got, want))

// strtod with no end pointer reports nothing: a text that is no number comes back as 0, and
// characters after a number are ignored. The texts in the cases must therefore be well formed.
double NUMBER(const char* text) { return std::strtod(text, nullptr); }

// The values as the entry field reads them, checked against R's reading.
std::vector<double> VALUES(const std::vector<const char*>& texts, const std::vector<double>& parsed) {
    std::vector<double> v;
    for (const char* t : texts) v.push_back(NUMBER(t));
    // An empty parsed means there is no reading to compare with. Otherwise the vectors must be
    // equal to the last bit, without tolerance, so that a difference in the input shows up here
    // and not as a puzzling miss in a later figure.
    if (!parsed.empty()) {
        EXPECT_EQ(v, parsed) << "R read the values otherwise";
    }
    return v;
}

}  // namespace

TEST(Parametric, OneSampleTAgreesWithR) {
    for (const OneSampleCase& c : ONESAMPLE_CASES) {
        SCOPED_TRACE(c.name);
        // A case without values is given by its n, mean and sd instead; both routes end in the
        // same summary, and the checks below do not depend on which was taken.
        const SAMPLESUMMARY s = c.values.empty()
                                    ? SUMMARYOF(NUMBER(c.n), NUMBER(c.mean), NUMBER(c.sd))
                                    : SUMMARIZE(VALUES(c.values, c.parsed));
        EXPECT_R("mean", s.mean, c.xbar);
        EXPECT_R("sd", s.sd, c.s);
        const ONESAMPLE r = ONESAMPLET(s, NUMBER(c.mu), c.level);
        // The assertion leaves the whole test, not just this case, so the cases after a refused
        // one are not run.
        ASSERT_EQ(r.status, TESTED);
        EXPECT_R("t", r.t, c.t);
        EXPECT_R("df", r.df, c.df);
        EXPECT_R("p two-tailed", r.p.two, c.p_two);
        EXPECT_R("p below", r.p.below, c.p_below);
        EXPECT_R("p above", r.p.above, c.p_above);
        EXPECT_R("lower", r.ci.lower, c.lower);
        EXPECT_R("upper", r.ci.upper, c.upper);
        EXPECT_R("Cohen's d", r.d, c.d);
    }
}

TEST(Parametric, TwoSampleTAndFTestAgreeWithR) {
    for (const TwoSampleCase& c : TWOSAMPLE_CASES) {
        SCOPED_TRACE(c.name);
        SAMPLESUMMARY one, two;
        // The summary, if there is one, holds six texts: n, mean and sd of the first sample, then
        // the same three of the second.
        if (c.summary.empty()) {
            one = SUMMARIZE(VALUES(c.one, c.parsed1));
            two = SUMMARIZE(VALUES(c.two, c.parsed2));
        } else {
            one = SUMMARYOF(NUMBER(c.summary[0]), NUMBER(c.summary[1]), NUMBER(c.summary[2]));
            two = SUMMARYOF(NUMBER(c.summary[3]), NUMBER(c.summary[4]), NUMBER(c.summary[5]));
        }
        const TWOSAMPLE r = TWOSAMPLET(one, two, c.level);
        ASSERT_EQ(r.status, TESTED);
        EXPECT_R("difference", r.difference, c.difference);
        EXPECT_R("pooled t", r.pooled.t, c.pooled_t);
        EXPECT_R("pooled df", r.pooled.df, c.pooled_df);
        EXPECT_R("pooled p", r.pooled.p, c.pooled_p);
        EXPECT_R("pooled lower", r.pooled.ci.lower, c.pooled_lower);
        EXPECT_R("pooled upper", r.pooled.ci.upper, c.pooled_upper);
        // welch only says whether there is a Welch result; its figures are in welcht.
        ASSERT_TRUE(r.welch);
        EXPECT_R("Welch t", r.welcht.t, c.welch_t);
        EXPECT_R("Welch df", r.welcht.df, c.welch_df);
        EXPECT_R("Welch p", r.welcht.p, c.welch_p);
        EXPECT_R("Welch lower", r.welcht.ci.lower, c.welch_lower);
        EXPECT_R("Welch upper", r.welcht.ci.upper, c.welch_upper);
        // The flag has to match the reference before its value decides whether the F figures are
        // compared; a case without an F test ends here.
        ASSERT_EQ(r.ftest, c.ftest);
        if (!c.ftest) continue;
        EXPECT_R("F", r.f, c.f);
        EXPECT_R("df1", r.df1, c.df1);
        EXPECT_R("df2", r.df2, c.df2);
        EXPECT_R("F p", r.fp, c.f_p);
        EXPECT_R("ratio lower", r.ratio.lower, c.ratio_lower);
        EXPECT_R("ratio upper", r.ratio.upper, c.ratio_upper);
    }
}

// The paired t is the one-sample t of the differences against 0.
TEST(Parametric, PairedTAgreesWithR) {
    for (const PairedCase& c : PAIRED_CASES) {
        SCOPED_TRACE(c.name);
        // The loop below runs to the size of x and indexes y with it, so unequal lengths must stop
        // the test first.
        ASSERT_EQ(c.x.size(), c.y.size());
        std::vector<double> d;
        for (size_t i = 0; i < c.x.size(); ++i) d.push_back(NUMBER(c.x[i]) - NUMBER(c.y[i]));
        const SAMPLESUMMARY s = SUMMARIZE(d);
        EXPECT_R("mean difference", s.mean, c.mean);
        EXPECT_R("sd", s.sd, c.sd);
        const ONESAMPLE r = ONESAMPLET(s, 0, c.level);
        ASSERT_EQ(r.status, TESTED);
        EXPECT_R("t", r.t, c.t);
        EXPECT_R("df", r.df, c.df);
        EXPECT_R("p two-tailed", r.p.two, c.p_two);
        EXPECT_R("p below", r.p.below, c.p_below);
        EXPECT_R("p above", r.p.above, c.p_above);
        EXPECT_R("lower", r.ci.lower, c.lower);
        EXPECT_R("upper", r.ci.upper, c.upper);
        EXPECT_R("d", r.d, c.d);
    }
}

TEST(Parametric, OneWayAnalysisOfVarianceAgreesWithR) {
    for (const AnovaCase& c : ANOVA_CASES) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<double>> groups;
        // The empty second argument skips the comparison with R's reading; the groups are only
        // converted.
        for (const auto& g : c.groups) groups.push_back(VALUES(g, {}));
        const ANOVA a = ONEWAY(groups);
        ASSERT_EQ(a.status, TESTED);
        EXPECT_R("SS between", a.ssb, c.ssb);
        EXPECT_R("SS within", a.ssw, c.ssw);
        EXPECT_R("SS total", a.sst, c.sst);
        EXPECT_R("df between", a.dfb, c.dfb);
        EXPECT_R("df within", a.dfw, c.dfw);
        EXPECT_R("MS between", a.msb, c.msb);
        EXPECT_R("MS within", a.msw, c.msw);
        EXPECT_R("F", a.f, c.f);
        EXPECT_R("p", a.p, c.p);
        EXPECT_R("eta squared", a.eta2, c.eta2);
        ASSERT_EQ(a.welch, c.welch);
        if (!c.welch) continue;
        EXPECT_R("Welch F", a.wf, c.wf);
        EXPECT_R("Welch df1", a.wdf1, c.wdf1);
        EXPECT_R("Welch df2", a.wdf2, c.wdf2);
        EXPECT_R("Welch p", a.wp, c.wp);
    }
}

TEST(Parametric, ProportionsAgreeWithR) {
    for (const OnePropCase& c : ONEPROP_CASES) {
        SCOPED_TRACE(c.name);
        const ONEPROPORTION r = ONEPROPORTIONZ(NUMBER(c.x), NUMBER(c.n), NUMBER(c.p0), c.level);
        ASSERT_EQ(r.status, TESTED);
        EXPECT_R("proportion", r.phat, c.phat);
        EXPECT_R("z", r.z, c.z);
        // c.p is the two-tailed p that belongs to z; the binomial p is a separate figure, compared
        // as exact below.
        EXPECT_R("p", r.p.two, c.p);
        EXPECT_R("Wilson lower", r.wilson.lower, c.lower);
        EXPECT_R("Wilson upper", r.wilson.upper, c.upper);
        EXPECT_R("exact p", r.exact, c.exact);
    }
    for (const TwoPropCase& c : TWOPROP_CASES) {
        SCOPED_TRACE(c.name);
        const TWOPROPORTIONS r = TWOPROPORTIONZ(NUMBER(c.x1), NUMBER(c.n1), NUMBER(c.x2),
                                                NUMBER(c.n2), c.level);
        ASSERT_EQ(r.status, TESTED);
        EXPECT_R("p1", r.p1, c.p1);
        EXPECT_R("p2", r.p2, c.p2);
        EXPECT_R("z", r.z, c.z);
        EXPECT_R("p", r.p.two, c.p);
        EXPECT_R("lower", r.ci.lower, c.lower);
        EXPECT_R("upper", r.ci.upper, c.upper);
    }
}

// Samples and counts that have no test get their status and nothing else.
TEST(Parametric, InputsWithoutATestGetTheirStatus) {
    // One value has no variance, three equal ones have a variance of 0, and the last sample is an
    // ordinary one to pair with either.
    const std::vector<double> one = {4}, same = {2, 2, 2}, some = {1, 2, 4};
    EXPECT_EQ(ONESAMPLET(SUMMARIZE(one), 0, 95).status, TOOFEW);
    EXPECT_EQ(ONESAMPLET(SUMMARIZE(same), 0, 95).status, ZEROVARIANCE);
    EXPECT_EQ(ONESAMPLET(SUMMARYOF(10, 3, 0), 0, 95).status, ZEROVARIANCE);
    EXPECT_EQ(TWOSAMPLET(SUMMARIZE(same), SUMMARIZE(same), 95).status, ZEROVARIANCE);
    EXPECT_EQ(TWOSAMPLET(SUMMARIZE(one), SUMMARIZE(some), 95).status, TOOFEW);
    // One constant sample still leaves a standard error above 0, thanks to the other, so t is
    // computed; only the variance ratio is dropped.
    const TWOSAMPLE partly = TWOSAMPLET(SUMMARIZE(same), SUMMARIZE(some), 95);
    EXPECT_EQ(partly.status, TESTED);
    EXPECT_FALSE(partly.ftest) << "no F with a variance of 0";
    EXPECT_EQ(ONEWAY({some}).status, TOOFEW);
    // An empty group has a status of its own, while a group of one value, in the next check,
    // counts as too few.
    EXPECT_EQ(ONEWAY({some, {}}).status, EMPTYGROUP);
    EXPECT_EQ(ONEWAY({some, one}).status, TOOFEW);
    // The means differ, 2 against 5, but neither group varies within itself, so F would divide by
    // a mean square of 0.
    EXPECT_EQ(ONEWAY({same, {5, 5}}).status, ZEROVARIANCE);
    EXPECT_EQ(ONEPROPORTIONZ(11, 10, 0.5, 95).status, BADTRIALS);
    EXPECT_EQ(ONEPROPORTIONZ(0, 0, 0.5, 95).status, BADTRIALS);
    // At a hypothesised proportion of 0 or 1 the variance p0(1 - p0) is 0, and z has no
    // denominator.
    EXPECT_EQ(ONEPROPORTIONZ(3, 10, 0, 95).status, BADPROPORTION);
    EXPECT_EQ(ONEPROPORTIONZ(3, 10, 1, 95).status, BADPROPORTION);
    EXPECT_EQ(TWOPROPORTIONZ(3, 10, 11, 10, 95).status, BADTRIALS);
    // No successes in 22 trials, or 22 in 22 below, pool to a proportion of 0 or 1, whose standard
    // error is 0.
    EXPECT_EQ(TWOPROPORTIONZ(0, 10, 0, 12, 95).status, NOVARIATION);
    EXPECT_EQ(TWOPROPORTIONZ(10, 10, 12, 12, 95).status, NOVARIATION);
}

// The exact binomial p over trials far beyond a count a loop could go
// through stays quick and a probability.
TEST(Parametric, ExactBinomialPOfHugeTrialsIsAProbability) {
    // The successes are exactly half the trials, the likeliest count at 0.5. No outcome is more
    // probable than the observed one, so the two-sided p takes in all of them and is 1.
    const ONEPROPORTION r = ONEPROPORTIONZ(4503599627370496.0, 9007199254740992.0, 0.5, 95);
    ASSERT_EQ(r.status, TESTED);
    EXPECT_DOUBLE_EQ(r.exact, 1.0);
    // About 3.6e12 successes short of half, where the standard deviation is sqrt(n)/2, about
    // 4.7e7: some 76000 deviations out, so p is practically 0.
    const ONEPROPORTION s = ONEPROPORTIONZ(4.5e15, 9007199254740992.0, 0.5, 95);
    // Zero is accepted because so small a p may underflow; a NaN fails this comparison.
    EXPECT_GE(s.exact, 0);
    EXPECT_LT(s.exact, 1e-10);
}
