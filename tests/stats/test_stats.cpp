// Upper-tail probabilities, critical values, the Fisher interval and the
// procedures' computations, against values worked out with R
// (reference/chi_values.R and procedure_values.R beside this file, and
// tests/reference/rank_values.R).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "stats/stats.h"

namespace {
#include "reference/chi_values.inc"
#include "reference/procedure_values.inc"
#include "tests/reference/rank_values.inc"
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

// Bad input has one signal, NOPROB, which PROBOK refuses: from the two
// probability functions (a NaN deviate used to give a tail of 0), and passed
// on by the computations that call them, never turned into a probability
// (1 - NOPROB would be 2; the normal branch of the measures used to give 1
// for a NaN chi-square).
TEST(BadInput, OneSignalPassedOn) {
    constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(NOPROB, -1.0);
    struct Case {
        const char* what;
        double p;
    };
    const Case bad[] = {
        {"NORMPROB(NaN)", NORMPROB(NAN_)},
        {"NORMPROB(-NaN)", NORMPROB(-NAN_)},
        {"CHIPROB(0, 1)", CHIPROB(0, 1)},
        {"CHIPROB(-3, 1)", CHIPROB(-3, 1)},
        {"CHIPROB(NaN, 1)", CHIPROB(NAN_, 1)},
        {"CHIPROB(1, NaN)", CHIPROB(1, NAN_)},
        {"CHIPROB(150, NaN)", CHIPROB(150, NAN_)},
        {"measures, 1 row", ASSOCMEASURES(1, 4, 50, 3).p},
        {"measures, df 4, chi NaN", ASSOCMEASURES(3, 3, 50, NAN_).p},
        {"measures, df 49, chi NaN", ASSOCMEASURES(8, 8, 500, NAN_).p},
        {"2x2, an empty margin", TWOBYTWOSTATS(0, 0, 3, 4, false).p},
        {"2x2, an empty margin, Yates", TWOBYTWOSTATS(0, 5, 0, 4, true).p},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.p, NOPROB);
        EXPECT_FALSE(PROBOK(c.p));
    }
    // PROBOK takes exactly [0, 1].
    for (double p : {0.0, -0.0, 1e-300, 0.5, 1.0}) EXPECT_TRUE(PROBOK(p)) << p;
    for (double p : {-1e-300, 1.0000001, NAN_, std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(PROBOK(p)) << p;
    // Infinitely many degrees of freedom: every x lies short of the mean.
    EXPECT_EQ(CHIPROB(std::numeric_limits<double>::infinity(), 5), 1.0);
    EXPECT_EQ(CHIPROB(std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity()),
              1.0);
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


// ---- The procedures' computations -----------------------------------------------

namespace {

// |got - want| within tol, relative to the size of want once it passes 1.
::testing::AssertionResult CLOSE(double got, double want, double tol) {
    if (std::fabs(got - want) <= tol * std::fmax(1.0, std::fabs(want)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", wanted " << want;
}

// The p of the chi-square procedures: the series stops at terms below 1e-9,
// the normal tail above 30 degrees of freedom is good to 7.5e-8.
constexpr double PTOL = 1e-7;
// The measures are a few operations on doubles.
constexpr double MTOL = 1e-12;

}  // namespace

// From summary values: df, p and the four measures, for small and large df,
// a chi-square far in the tail, a chi-square above what N allows, and a
// sample size that is not whole.
TEST(AssocMeasures, MatchesReference) {
    for (const AssocCase& c : ASSOC_CASES) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols << " n " << c.n << " chi "
                                        << c.chi);
        const ASSOCIATION m = ASSOCMEASURES(c.rows, c.cols, c.n, c.chi);
        EXPECT_EQ(m.df, c.df);
        EXPECT_TRUE(CLOSE(m.p, c.p, PTOL));
        EXPECT_GE(m.p, 0.0);
        EXPECT_TRUE(CLOSE(m.phi, c.phi, MTOL));
        EXPECT_TRUE(CLOSE(m.pearson, c.pearson, MTOL));
        EXPECT_TRUE(CLOSE(m.cramer, c.cramer, MTOL));
        EXPECT_TRUE(CLOSE(m.tschuprow, c.tschuprow, MTOL));
    }
}

// The four-fold table with and without Yates' correction (a correction
// larger than the difference leaves chi-square 0), and the interval for Phi
// at each level, down to the band of 150 and more degrees of freedom.
TEST(TwoByTwoStats, StatisticAndIntervalsMatchReference) {
    constexpr int LEVELS[3] = {90, 95, 99};
    for (const TwoCase& c : TWO_CASES) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " / " << c.c << " " << c.d
                                        << " yates " << c.yates);
        const TWOBYTWO t = TWOBYTWOSTATS(c.a, c.b, c.c, c.d, c.yates != 0);
        EXPECT_EQ(t.n, c.n);
        EXPECT_EQ(t.df, std::fmin(c.n - 2, 32767));
        EXPECT_TRUE(CLOSE(t.chi, c.chi, MTOL));
        EXPECT_TRUE(CLOSE(t.p, c.p, 1e-8));
        EXPECT_TRUE(CLOSE(t.phi, c.phi, MTOL));
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(LEVELS[k]);
            const CONFIDENCE ci = PHICONFIDENCE(t.phi, t.n, t.df, LEVELS[k]);
            EXPECT_DOUBLE_EQ(ci.critical, c.ci[k][0]);
            EXPECT_TRUE(CLOSE(ci.lower, c.ci[k][1], MTOL));
            EXPECT_TRUE(CLOSE(ci.upper, c.ci[k][2], MTOL));
        }
    }
    // A total past the 16-bit range takes the last band: 32767 degrees of freedom.
    EXPECT_EQ(TWOBYTWOSTATS(20000, 20000, 1, 1, false).df, 32767);
}

// R by C tables: the chi-square from the expected counts, the measures, and
// a table with an empty row or column, which has no chi-square.
TEST(Contingency, MatchesReferenceAndRefusesEmptyLines) {
    for (const NxmCase& c : NXM_CASES) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols << " n " << c.n);
        const CONTINGENCY t = CHICONTINGENCY(c.rows, c.cols, c.cells);
        EXPECT_FALSE(t.emptyline);
        EXPECT_EQ(t.n, c.n);
        EXPECT_TRUE(CLOSE(t.chi, c.chi, MTOL)) << "chi-square";
        EXPECT_EQ(t.measures.df, c.df);
        EXPECT_TRUE(CLOSE(t.measures.p, c.p, PTOL));
        EXPECT_TRUE(CLOSE(t.measures.phi, c.phi, MTOL));
        EXPECT_TRUE(CLOSE(t.measures.pearson, c.pearson, MTOL));
        EXPECT_TRUE(CLOSE(t.measures.cramer, c.cramer, MTOL));
        EXPECT_TRUE(CLOSE(t.measures.tschuprow, c.tschuprow, MTOL));
    }
    const std::vector<int64_t> emptyrow = {3, 4, 0, 0, 5, 6};  // 3 by 2
    const std::vector<int64_t> emptycol = {3, 0, 4, 5, 0, 6};  // 2 by 3
    EXPECT_TRUE(CHICONTINGENCY(3, 2, emptyrow).emptyline);
    EXPECT_TRUE(CHICONTINGENCY(2, 3, emptycol).emptyline);
    EXPECT_EQ(CHICONTINGENCY(2, 3, emptycol).n, 18);
}

// Kendall's tau from the Y rank of each X: S, tau, z and p against R, in the
// exact table (ties read at |S| + 1) and with the normal tail; the two cases
// without a value.
TEST(TauStatistics, MatchesReferenceAndRefusesWhatHasNoValue) {
    const auto run = [](const std::vector<int>& x, const std::vector<int>& y) {
        std::vector<int16_t> yranks(151, 0);
        for (size_t i = 0; i < x.size(); ++i)
            yranks[static_cast<size_t>(x[i])] = static_cast<int16_t>(y[i]);
        return TAUSTATISTICS(yranks, static_cast<int16_t>(x.size()));
    };
    const auto check = [&](const KendallCase& c) {
        SCOPED_TRACE(c.name);
        const KENDALL k = run(c.x, c.y);
        EXPECT_EQ(k.status, KENDALL::COMPUTED);
        EXPECT_EQ(k.s, c.s);
        EXPECT_TRUE(CLOSE(k.tau, c.tau, MTOL));
        EXPECT_TRUE(CLOSE(k.z, c.z, MTOL));
        if (c.x.size() > 10)
            EXPECT_TRUE(CLOSE(k.p, c.p, 1e-7));  // the normal tail's bound
        else  // a table cell, or the exact tail (R's to about 1e-16)
            EXPECT_NEAR(k.p, c.p, 1e-15);
    };
    for (const KendallCase& c : KENDALL_CASES) check(c);
    for (const KendallCase& c : KENDALL_TABLE_CASES) check(c);
    // Five cases with one group of three equal Y ranks: T = 3, D = sqrt(70).
    const KENDALL tied = run({1, 2, 3, 4, 5}, {1, 2, 2, 2, 5});
    EXPECT_EQ(tied.t, 3);
    EXPECT_TRUE(CLOSE(tied.tau, 7 / std::sqrt(70.0), MTOL));
    EXPECT_EQ(run({1, 2, 3, 5}, {1, 2, 3, 4}).status, KENDALL::INCOMPLETE);
    EXPECT_EQ(run({1, 2, 3, 4, 5}, {3, 3, 3, 3, 3}).status, KENDALL::ALLTIED);
    // Ten untied cases past the table: the orderings with at least that S
    // over 10!, exactly; with a tied pair S is read one further on.
    for (const KendallTail& t : KENDALL_TAIL10) {
        SCOPED_TRACE(t.s);
        std::vector<int> x, y;
        for (int i = 1; i <= 10; ++i) {
            x.push_back(i);
            y.push_back(i);
        }
        for (int k = 0; k < (45 - t.s) / 2; ++k)
            std::swap(y[static_cast<size_t>(2 * k)], y[static_cast<size_t>(2 * k + 1)]);
        const double exact =
            static_cast<double>(t.orderings) / static_cast<double>(KENDALL_ORDERINGS10);
        EXPECT_EQ(run(x, y).s, t.s);
        EXPECT_EQ(run(x, y).p, exact);
        y[9] = y[8];  // one tied pair: S one lower, the other parity
        EXPECT_EQ(run(x, y).s, t.s - 1);
        EXPECT_EQ(run(x, y).p, exact);
    }
}

// The U test of pooled values with their group marks: sizes, rank sums, U
// and U' exactly (halves included), z corrected for ties and p against R;
// an empty group, and every value tied, where z has no value.
TEST(MwStatistics, MatchesReferenceAndKnowsWhenZHasNoValue) {
    const auto run = [](const std::vector<double>& one, const std::vector<double>& two) {
        std::vector<double> values(one);
        values.insert(values.end(), two.begin(), two.end());
        std::vector<int16_t> marks(one.size(), 0);
        marks.resize(values.size(), 1);
        return MWSTATISTICS(values, marks);
    };
    for (const MannWhitneyCase& c : MW_CASES) {
        SCOPED_TRACE(c.name);
        std::vector<double> one, two;
        for (const char* v : c.one) one.push_back(std::strtod(v, nullptr));
        for (const char* v : c.two) two.push_back(std::strtod(v, nullptr));
        const MWTEST t = run(one, two);
        EXPECT_EQ(t.n1, c.n1);
        EXPECT_EQ(t.n2, c.n2);
        EXPECT_EQ(t.r1, c.r1);
        EXPECT_EQ(t.r2, c.r2);
        EXPECT_EQ(t.u, c.u);
        EXPECT_EQ(t.uprime, c.uprime);
        EXPECT_TRUE(t.large);
        EXPECT_TRUE(t.tested);
        EXPECT_TRUE(CLOSE(t.z, c.z, MTOL));
        EXPECT_TRUE(CLOSE(t.p, c.p, 1e-7));
    }
    // Group I 1, 2, 2 and group II 2, 3: the 2s share rank 3; U 5 and U' 1
    // are exchanged; the tie correction is (27 - 3)/12.
    const MWTEST small = run({1, 2, 2}, {2, 3});
    EXPECT_EQ(small.r1, 7);
    EXPECT_EQ(small.r2, 8);
    EXPECT_EQ(small.u, 1);
    EXPECT_EQ(small.uprime, 5);
    EXPECT_EQ(small.ties, 2);
    EXPECT_FALSE(small.large);
    const MWTEST halves = run({1, 2}, {2, 3});  // ranks 1, 2.5 / 2.5, 4
    EXPECT_EQ(halves.r1, 3.5);
    EXPECT_EQ(halves.u, 0.5);
    EXPECT_EQ(run({1, 2, 3}, {}).n2, 0);
    const MWTEST alltied = run(std::vector<double>(10, 4.0), std::vector<double>(12, 4.0));
    EXPECT_TRUE(alltied.large);
    EXPECT_FALSE(alltied.tested);
    EXPECT_EQ(alltied.u, 60);
}
