// The parametric tests of means, variances and proportions: Student's t of
// one sample, of two independent samples (pooled and Welch) and of pairs,
// the F test of two variances, the one-way analysis of variance with Welch's
// F beside it, and the z tests of one or two proportions with the Wilson
// interval and the exact binomial p. Inputs in, results out, no screen and
// no file. The t, F, normal and binomial distributions come from Boost.Math.
//
// Bad input gives a status other than TESTED and leaves every other field
// 0: a computation is never handed a sample it cannot test, and nothing it
// returns with TESTED is NaN or infinite.
#pragma once

#include <span>
#include <vector>

// The most values a sample or a group takes, and the groups of an analysis
// of variance.
constexpr int SAMPLEMAX = 200;
constexpr int GROUPSMAX = 10;

// The size, mean and standard deviation of a sample. The mean is summed in
// long double in two passes (the second adds the mean of the deviations
// from the first mean) and the sum of squares is taken about that mean, so
// that values near 1e9 that differ in their last digits keep those digits.
struct SAMPLESUMMARY {
    double n = 0, mean = 0, sd = 0;
    double var = 0;  // sd squared, as summed (not sd * sd)
    // What the mean lies beyond the double mean (below its last digit), and
    // the sum of squared deviations from the mean, both as summed.
    long double offset = 0, ss = 0;
};
SAMPLESUMMARY SUMMARIZE(std::span<const double> values);
// A summary typed as n, mean and sd.
SAMPLESUMMARY SUMMARYOF(double n, double mean, double sd);

// The p of a t (or z) three ways: two-tailed, and each one-tailed tail,
// below (the statistic as low or lower) and above.
struct TAILS {
    double two = 0, below = 0, above = 0;
};

// A confidence interval at a level of 90, 95 or 99 percent.
struct INTERVAL {
    double lower = 0, upper = 0;
};

enum TESTSTATUS {
    TESTED,
    TOOFEW,        // fewer than 2 values (or a group so)
    ZEROVARIANCE,  // every value equal: no standard error
    BADSD,         // a typed standard deviation at or below 0
    BADCOUNT,      // a typed n below 2, or not whole
    BADTRIALS,     // successes above trials, or trials below 1
    BADPROPORTION, // a hypothesised p outside (0, 1)
    NOVARIATION,   // two proportions: no successes, or no failures, at all
    EMPTYGROUP,    // a group with no value
};

// Student's t of one sample against a hypothesised mean mu; the mean's
// interval at level percent; Cohen's d = (mean - mu) / sd.
struct ONESAMPLE {
    TESTSTATUS status = TESTED;
    double t = 0, df = 0;
    TAILS p;
    double se = 0;
    INTERVAL ci;  // of the mean
    double d = 0;
};
ONESAMPLE ONESAMPLET(const SAMPLESUMMARY& s, double mu, int level);

// Two independent samples: the difference of means (I - II), the pooled t
// with n1 + n2 - 2 df and Welch's t with the Welch-Satterthwaite df, each
// two-tailed with the difference's interval; and the F test of the
// variances, F = var1 / var2 on n1 - 1 and n2 - 1 df, two-tailed, with the
// interval of the ratio of the variances. The pooled t needs a variance
// above 0 in one group at least; Welch's t, F and its interval need one in
// each: where a group's variance is 0 they are not computed (welch, ftest
// false). A zero variance in both groups is ZEROVARIANCE.
struct TWOT {
    double t = 0, df = 0, p = 0, se = 0;
    INTERVAL ci;
};
struct TWOSAMPLE {
    TESTSTATUS status = TESTED;
    double difference = 0;
    TWOT pooled;
    bool welch = false;
    TWOT welcht;
    bool ftest = false;
    double f = 0, df1 = 0, df2 = 0, fp = 0;
    INTERVAL ratio;  // of var1 / var2
};
TWOSAMPLE TWOSAMPLET(const SAMPLESUMMARY& one, const SAMPLESUMMARY& two, int level);

// The one-way analysis of variance of 2 to GROUPSMAX groups of 2 values or
// more: the sums of squares between the groups' means and within the
// groups, their df and mean squares, F and its upper-tail p, eta squared =
// SS between / SS total, and Welch's F for unequal variances with its two
// df and p (welch false when a group's variance is 0). ZEROVARIANCE when
// the within sum of squares is 0.
struct ANOVA {
    TESTSTATUS status = TESTED;
    int groups = 0;
    double n = 0;
    double ssb = 0, ssw = 0, sst = 0;
    double dfb = 0, dfw = 0, dft = 0;
    double msb = 0, msw = 0;
    double f = 0, p = 0;
    double eta2 = 0;
    bool welch = false;
    double wf = 0, wdf1 = 0, wdf2 = 0, wp = 0;
};
ANOVA ONEWAY(const std::vector<std::vector<double>>& groups);

// The z test of one proportion, x successes of n trials against p0, without
// continuity correction: z = (x/n - p0) / sqrt(p0 (1 - p0) / n), p
// two-tailed; the Wilson interval of the proportion at level percent; and
// the exact binomial two-tailed p (the probability of every count no more
// probable than x, to a relative 1e-7).
struct ONEPROPORTION {
    TESTSTATUS status = TESTED;
    double phat = 0, z = 0;
    TAILS p;
    INTERVAL wilson;
    double exact = 0;
};
ONEPROPORTION ONEPROPORTIONZ(double x, double n, double p0, int level);

// The z test of two proportions with the pooled proportion, no continuity
// correction, p two-tailed; the interval of the difference p1 - p2 from the
// unpooled standard error at level percent.
struct TWOPROPORTIONS {
    TESTSTATUS status = TESTED;
    double p1 = 0, p2 = 0, pooled = 0, difference = 0, z = 0;
    TAILS p;
    INTERVAL ci;
};
TWOPROPORTIONS TWOPROPORTIONZ(double x1, double n1, double x2, double n2, int level);
