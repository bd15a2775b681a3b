// The probability functions' six distributions against R's d/p/q functions
// (reference/distribution_values.R): every density, tail and quantile to
// 1e-12 relative, far tails and extreme degrees of freedom among them, and
// the arguments that have no probability.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stats/stats.h"

namespace {

#include "reference/distribution_values.inc"

bool SAME(double a, double b) {
    if (a == b) return true;
    return std::fabs(a - b) <= 1e-12 * std::fabs(b);
}

const char* NAME(DISTKIND k) {
    constexpr const char* NAMES[] = {"normal", "t", "chi-square", "F", "binomial", "Poisson"};
    return NAMES[k];
}

}  // namespace

TEST(Distributions, EveryTailOfAValueEqualsR) {
    for (const ValueCase& c : VALUES_R) {
        SCOPED_TRACE(testing::Message() << NAME(c.kind) << " " << c.a << " " << c.b << " at " << c.x);
        const TAILPROBS t = DISTPROBS({c.kind, c.a, c.b}, c.x);
        ASSERT_TRUE(t.ok);
        EXPECT_PRED2(SAME, t.density, c.density);
        EXPECT_PRED2(SAME, t.lower, c.lower);
        EXPECT_PRED2(SAME, t.upper, c.upper);
        if (c.kind == NORMALDIST || c.kind == TDIST) {
            EXPECT_PRED2(SAME, t.twotailed, c.twotailed);
        }
        // The picture's heights are the same densities.
        EXPECT_PRED2(SAME, DISTDENSITY({c.kind, c.a, c.b}, c.x), c.density);
    }
}

TEST(Distributions, EveryValueOfAProbabilityEqualsR) {
    for (const QuantileCase& c : QUANTILES_R) {
        SCOPED_TRACE(testing::Message() << NAME(c.kind) << " " << c.a << " " << c.b << " p " << c.p
                                        << " tail " << c.tail);
        const CRITICAL q = DISTQUANTILE({c.kind, c.a, c.b}, c.p, c.tail);
        ASSERT_TRUE(q.ok);
        EXPECT_PRED2(SAME, q.lower, c.lower);
        EXPECT_PRED2(SAME, q.upper, c.upper);
    }
}

// The smallest k with P(X <= k) >= q, checked from its definition with the
// cumulative probabilities of R's table: for the binomial n = 10, p = 0.5,
// P(X <= 3) = 0.171875 exactly, so q a little above it gives 4, q a little
// below it 3.
TEST(Distributions, DiscreteQuantileIsTheSmallestKReachingQ) {
    const DISTRIBUTION b{BINOMIALDIST, 10, 0.5};
    EXPECT_EQ(DISTQUANTILE(b, 0.171875, LOWERTAIL).lower, 3);
    EXPECT_EQ(DISTQUANTILE(b, 0.1719, LOWERTAIL).lower, 4);
    EXPECT_EQ(DISTQUANTILE(b, 0.1718, LOWERTAIL).lower, 3);
    EXPECT_EQ(DISTQUANTILE(b, 0.0009, LOWERTAIL).lower, 0);  // P(X <= 0) = 1/1024
    EXPECT_EQ(DISTQUANTILE(b, 0.9999, LOWERTAIL).lower, 10);
    EXPECT_EQ(DISTQUANTILE({BINOMIALDIST, 10, 0}, 0.5, LOWERTAIL).lower, 0);
    EXPECT_EQ(DISTQUANTILE({BINOMIALDIST, 10, 1}, 0.5, LOWERTAIL).lower, 10);
    // The discrete ones have no upper or two-tailed value.
    EXPECT_FALSE(DISTQUANTILE(b, 0.5, UPPERTAIL).ok);
    EXPECT_FALSE(DISTQUANTILE({POISSONDIST, 3, 0}, 0.5, TWOTAILS).ok);
}

TEST(Distributions, BadArgumentsComputeNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Bad {
        const char* what;
        DISTRIBUTION d;
        DISTCHECK check;
    };
    for (const Bad& c : {Bad{"sd 0", {NORMALDIST, 0, 0}, BADSCALE},
                         Bad{"sd negative", {NORMALDIST, 0, -1}, BADSCALE},
                         Bad{"mean infinite", {NORMALDIST, inf, 1}, BADVALUE},
                         Bad{"t df 0", {TDIST, 0, 0}, BADDF},
                         Bad{"t df NaN", {TDIST, nan, 0}, BADDF},
                         Bad{"chi-square df negative", {CHISQDIST, -2, 0}, BADDF},
                         Bad{"F df2 0", {FDIST, 3, 0}, BADDF},
                         Bad{"binomial n not whole", {BINOMIALDIST, 10.5, 0.5}, BADCOUNT},
                         Bad{"binomial n negative", {BINOMIALDIST, -1, 0.5}, BADCOUNT},
                         Bad{"binomial n above 2^53", {BINOMIALDIST, 1e16, 0.5}, TOOLARGE},
                         Bad{"binomial p above 1", {BINOMIALDIST, 10, 1.5}, BADPROBABILITY},
                         Bad{"binomial p negative", {BINOMIALDIST, 10, -0.1}, BADPROBABILITY},
                         Bad{"Poisson mean 0", {POISSONDIST, 0, 0}, BADMEAN},
                         Bad{"Poisson mean too large", {POISSONDIST, 1e16, 0}, TOOLARGE}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DISTPARAMETERS(c.d), c.check);
        EXPECT_FALSE(DISTPROBS(c.d, 1).ok);
        EXPECT_FALSE(DISTQUANTILE(c.d, 0.5, LOWERTAIL).ok);
        EXPECT_EQ(DISTDENSITY(c.d, 1), 0);
    }
    struct BadValue {
        const char* what;
        DISTRIBUTION d;
        double x;
    };
    for (const BadValue& c : {BadValue{"chi-square below 0", {CHISQDIST, 3, 0}, -1},
                              BadValue{"F below 0", {FDIST, 3, 4}, -0.5},
                              BadValue{"k not whole", {BINOMIALDIST, 10, 0.5}, 2.5},
                              BadValue{"k negative", {POISSONDIST, 3, 0}, -1},
                              BadValue{"k above n", {BINOMIALDIST, 10, 0.5}, 11},
                              BadValue{"x infinite", {NORMALDIST, 0, 1}, inf},
                              BadValue{"x NaN", {TDIST, 3, 0}, nan}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(DISTPROBS(c.d, c.x).ok);
    }
    // A deviate too large for a double: (x - mean) / sd overflows.
    EXPECT_FALSE(DISTPROBS({NORMALDIST, -1e308, 1e-10}, 1e308).ok);
    for (double p : {0.0, 1.0, -0.5, 1.5, nan}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(DISTQUANTILE({NORMALDIST, 0, 1}, p, TWOTAILS).ok);
        EXPECT_FALSE(DISTQUANTILE({BINOMIALDIST, 10, 0.5}, p, LOWERTAIL).ok);
    }
}
