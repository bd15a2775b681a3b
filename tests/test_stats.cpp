// Upper-tail probabilities, critical values and the Fisher interval, against
// values worked out with R (tests/reference/chi_values.R).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "stats/stats.h"

namespace {
#include "reference/chi_values.inc"
}

// The normal tail follows the published error bound of its approximation
// (7.5e-8) everywhere inside the cut-off, for either sign of z.
TEST(NormProb, MatchesReferenceWithinApproximationBound) {
    for (const NormCase& c : NORM_CASES) {
        SCOPED_TRACE(c.z);
        EXPECT_NEAR(NORMPROB(c.z), c.upper, 7.5e-8);
        EXPECT_DOUBLE_EQ(NORMPROB(c.z), NORMPROB(-c.z));
    }
}

// The listed values, to the five decimals the procedures print, and the
// cut-off that turns the tail beyond 5 into 0.
TEST(NormProb, ShownValuesAndCutOff) {
    EXPECT_EQ(NORMPROB(0), 0.5);
    EXPECT_NEAR(NORMPROB(1.96), 0.0249978, 5e-8);
    EXPECT_NEAR(NORMPROB(-1.96), 0.0249978, 5e-8);
    EXPECT_NEAR(NORMPROB(1.645), 0.04998, 5e-6);
    EXPECT_NEAR(NORMPROB(5.0), 0.0000003, 5e-8);
    EXPECT_GT(NORMPROB(5.0), 0.0);
    EXPECT_EQ(NORMPROB(5.0001), 0.0);
    EXPECT_EQ(NORMPROB(-1e300), 0.0);
    EXPECT_EQ(NORMPROB(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(NORMPROB(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

// At the 5 and 1 percent critical values of every df from 1 to 100 the series
// gives back the tail it was built for.
TEST(ChiProb, CriticalValuesForDf1To100) {
    for (const ChiCase& c : CHI_CRITICAL) {
        SCOPED_TRACE(testing::Message() << "df " << c.df << " x " << c.x);
        EXPECT_NEAR(CHIPROB(c.df, c.x), c.upper, 1e-8);
    }
}

// The series over a grid of df and x, up to and beyond the point where its
// partial sums would overflow: always finite, in [0, 1], and as close to the
// true tail as its stopping rule allows.
TEST(ChiProb, GridFromTinyToHugeX) {
    for (const ChiCase& c : CHI_GRID) {
        SCOPED_TRACE(testing::Message() << "df " << c.df << " x " << c.x);
        const double p = CHIPROB(c.df, c.x);
        ASSERT_TRUE(std::isfinite(p));
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 1.0);
        EXPECT_NEAR(p, c.upper, 1e-8);
        EXPECT_FALSE(std::signbit(p));
    }
}

// The listed values, to five decimals.
TEST(ChiProb, ShownValues) {
    struct Case {
        double df, x, shown;
    };
    constexpr Case CASES[] = {{1, 3.841459, 0.05000}, {1, 1, 0.31731},    {2, 2, 0.36788},
                              {10, 18.307, 0.05000},  {30, 43.773, 0.05000}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(testing::Message() << "df " << c.df << " x " << c.x);
        EXPECT_NEAR(CHIPROB(c.df, c.x), c.shown, 5e-6);
    }
    EXPECT_NEAR(CHIPROB(2, 2), std::exp(-1.0), 1e-9);
}

// Above 100 degrees of freedom: the normal tail of Fisher's deviate, within
// the approximation bound of the normal tail; on the far side of the mean
// the result is above one half.
TEST(ChiProb, FisherBranchAbove100) {
    for (const FisherCase& c : CHI_FISHER) {
        SCOPED_TRACE(testing::Message() << "df " << c.df << " x " << c.x);
        EXPECT_NEAR(CHIPROB(c.df, c.x), c.upper, 1e-7);
        EXPECT_NEAR(CHIPROB(c.df, c.x), c.exact, 5e-3);  // how good the approximation is
    }
    EXPECT_NEAR(CHIPROB(150, 150), 0.48848, 5e-6);
    EXPECT_NEAR(CHIPROB(150, 100), 0.99918, 5e-6);
    EXPECT_NEAR(CHIPROB(101, 100), 0.51408, 5e-6);
}

// The edges: no degrees of freedom, x = 0 for odd and even df (the odd case
// used to divide by zero), x far in the tail, and the rounding residue of
// 1 - F that used to come out a few 1e-16 below 0.
TEST(ChiProb, Edges) {
    EXPECT_EQ(CHIPROB(0, 1), -1.0);
    EXPECT_EQ(CHIPROB(-3, 1), -1.0);
    for (double df : {1.0, 2.0, 3.0, 4.0, 29.0, 30.0, 99.0, 100.0, 101.0, 150.0}) {
        SCOPED_TRACE(df);
        EXPECT_EQ(CHIPROB(df, 0), 1.0);
        EXPECT_EQ(CHIPROB(df, 1e-310), 1.0);
    }
    const double far = CHIPROB(1, 100);  // the true tail is about 1.5e-23
    EXPECT_GE(far, 0.0);
    EXPECT_LT(far, 1e-15);
    EXPECT_FALSE(std::signbit(far));
    for (double x : {100.0, 150.0, 200.0, 300.0, 500.0, 700.0}) {
        for (double df : {1.0, 2.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << "df " << df << " x " << x);
            const double p = CHIPROB(df, x);
            EXPECT_GE(p, 0.0);
            EXPECT_FALSE(std::signbit(p));
        }
    }
}

// Huge chi-square values give a result at once: the loop is bounded and the
// terms that would overflow end it with 0.
TEST(ChiProb, HugeXIsQuickAndFinite) {
    const auto start = std::chrono::steady_clock::now();
    for (double df = 1; df <= 100; ++df) {
        for (double x : {1430.0, 1570.0, 1810.0, 1e4, 1e6, 1e300}) {
            SCOPED_TRACE(testing::Message() << "df " << df << " x " << x);
            const double p = CHIPROB(df, x);
            ASSERT_TRUE(std::isfinite(p));
            EXPECT_GE(p, 0.0);
            EXPECT_LT(p, 1e-12);
        }
        EXPECT_EQ(CHIPROB(df, std::numeric_limits<double>::infinity()), 0.0);
    }
    EXPECT_EQ(CHIPROB(1, 1e6), 0.0);
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count(), 2000);
}

// Whatever the arguments, the result is -1 or a finite value; whole-number df
// and non-negative x always give a value in [0, 1].
TEST(ChiProb, NeverNanOrInfinite) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
    for (double df : {0.5, 1.0, 1.5, 2.5, 7.0, 30.5, 99.9, 100.0, 100.5, 1e9, INF, NAN_, -INF}) {
        for (double x : {-5.0, 0.0, 1e-320, 1e-6, 0.3, 1.0, 17.0, 1e3, 1e6, INF, NAN_}) {
            SCOPED_TRACE(testing::Message() << "df " << df << " x " << x);
            const double p = CHIPROB(df, x);
            EXPECT_TRUE(std::isfinite(p));
            if (std::isnan(df) || std::isnan(x) || df <= 0) {
                EXPECT_EQ(p, -1.0);
            } else if (df == std::floor(df) && x >= 0) {
                EXPECT_GE(p, 0.0);
                EXPECT_LE(p, 1.0);
            }
        }
    }
}

// Every row of the table and every band head against R's t quantiles
// rounded to three decimals.
TEST(TCrit, TableRowsAndBandHeads) {
    for (const TCase& c : T_TABLE) {
        const int16_t df = c.df == 0 ? int16_t{32767} : static_cast<int16_t>(c.df);
        SCOPED_TRACE(df);
        EXPECT_DOUBLE_EQ(TCRIT90(df), c.t90);
        EXPECT_DOUBLE_EQ(TCRIT95(df), c.t95);
        EXPECT_DOUBLE_EQ(TCRIT99(df), c.t99);
    }
}

// The band edges: each value stands for its whole band; nothing is
// interpolated; below 1 the first row is read.
TEST(TCrit, BandEdges) {
    struct Case {
        int16_t df;
        double t90, t95, t99;
    };
    constexpr Case CASES[] = {
        {2, 2.920, 4.303, 9.925},    {29, 1.699, 2.045, 2.756},    {30, 1.697, 2.042, 2.750},
        {34, 1.697, 2.042, 2.750},   {35, 1.684, 2.021, 2.704},    {49, 1.684, 2.021, 2.704},
        {50, 1.671, 2.000, 2.660},   {89, 1.671, 2.000, 2.660},    {90, 1.658, 1.980, 2.617},
        {149, 1.658, 1.980, 2.617},  {150, 1.645, 1.960, 2.576},   {32767, 1.645, 1.960, 2.576},
        {0, 6.314, 12.706, 63.657},  {-5, 6.314, 12.706, 63.657},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.df);
        EXPECT_DOUBLE_EQ(TCRIT90(c.df), c.t90);
        EXPECT_DOUBLE_EQ(TCRIT95(c.df), c.t95);
        EXPECT_DOUBLE_EQ(TCRIT99(c.df), c.t99);
    }
}

// The worked intervals: tanh(atanh(r) -+ critical / sqrt(m - 1)).
TEST(FisherCi, WorkedCases) {
    for (const FisherCiCase& c : FISHER_CI) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " m " << c.m);
        double lower = 9, upper = 9;
        FISHERCI(c.r, c.m, c.crit, lower, upper);
        EXPECT_NEAR(lower, c.lower, 1e-12);
        EXPECT_NEAR(upper, c.upper, 1e-12);
    }
    double lower = 0, upper = 0;
    FISHERCI(0, 10, 2.228, lower, upper);
    EXPECT_NEAR(lower, -0.63075, 5e-6);
    EXPECT_NEAR(upper, 0.63075, 5e-6);
    FISHERCI(0.5, 28, 2.048, lower, upper);
    EXPECT_NEAR(lower, 0.15393, 5e-6);
    EXPECT_NEAR(upper, 0.73680, 5e-6);
}

// Outside its preconditions the interval stays a finite part of [-1, 1].
TEST(FisherCi, OutsidePreconditions) {
    constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double r, m, crit, lower, upper;
    };
    constexpr Case CASES[] = {
        {1.0, 28, 2.048, 1.0, 1.0},     {1.5, 28, 2.048, 1.0, 1.0},  {-1.0, 28, 2.048, -1.0, -1.0},
        {0.5, 1, 2.048, -1.0, 1.0},     {0.5, 0, 2.048, -1.0, 1.0},  {0.5, -4, 2.048, -1.0, 1.0},
        {NAN_, 28, 2.048, -1.0, 1.0},   {0.5, NAN_, 2.0, -1.0, 1.0}, {0.5, 28, NAN_, -1.0, 1.0},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " m " << c.m << " crit " << c.crit);
        double lower = 9, upper = 9;
        FISHERCI(c.r, c.m, c.crit, lower, upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
    }
}

