// The exact tests of tables beyond B's four cells: the Fisher-Freeman-Halton
// p of an R x C table, and B's conditional odds ratio with its exact
// interval. Expected values: reference/ffh_values.R (a complete enumeration
// of the tables with the same margins, fisher.test, and fisher.test's own
// odds-ratio code run with uniroot at tol = 1e-15).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "stats/stats.h"

namespace {

#include "reference/exact_values.inc"
#include "reference/ffh_values.inc"

// Equal to rel relative.
bool NEAR(double got, double want, double rel) { return std::fabs(got - want) <= rel * want; }
// A p so; a sum of rounded probabilities that R took past 1 is 1.
bool NEARP(double got, double want, double rel) { return NEAR(got, std::min(want, 1.0), rel); }

// Every table small enough to enumerate, to 1e-12; the larger ones to the
// about ten digits of fisher.test's own network algorithm.
TEST(FfhExact, MatchesEnumerationAndFisherTest) {
    for (const FfhCase& c : FFH_ENUMERATED) {
        SCOPED_TRACE(c.name);
        const FFHTEST f = FFHEXACT(c.rows, c.cols, c.cells);
        ASSERT_TRUE(f.exact);
        EXPECT_TRUE(NEARP(f.p, c.p, 1e-12)) << f.p << " " << c.p;
    }
    for (const FfhCase& c : FFH_R) {
        SCOPED_TRACE(c.name);
        const FFHTEST f = FFHEXACT(c.rows, c.cols, c.cells);
        ASSERT_TRUE(f.exact);
        EXPECT_TRUE(NEARP(f.p, c.p, 1e-10)) << f.p << " " << c.p;
    }
}

// A table of two rows and two columns, also one with an empty line beside
// them, gets B's two-tailed p itself, bit for bit; the other way round
// (transposed) too.
TEST(FfhExact, TwoByTwoIsFishersTest) {
    for (const FisherCase& c : FISHER_R) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d);
        const FISHERTEST b = FISHEREXACT(c.a, c.b, c.c, c.d);
        const std::vector<int64_t> table = {c.a, c.b, c.c, c.d};
        const FFHTEST f = FFHEXACT(2, 2, table);
        ASSERT_EQ(f.exact, b.exact);
        if (!b.exact) continue;
        EXPECT_EQ(f.p, b.twotailed);
        const std::vector<int64_t> wider = {c.a, 0, c.b, c.c, 0, c.d};
        EXPECT_EQ(FFHEXACT(2, 3, wider).p, b.twotailed);
        const std::vector<int64_t> turned = {c.a, c.c, c.b, c.d};
        EXPECT_EQ(FFHEXACT(2, 2, turned).p, b.twotailed);
    }
}

// A transposed or reordered table has the same p; a table with one live
// row has only itself (p 1); past the reach no p; counts that are no table
// give none either.
TEST(FfhExact, SymmetryReachAndBadInput) {
    const FfhCase& m = FFH_ENUMERATED[7];  // 3 x 5
    std::vector<int64_t> turned;
    for (int j = 0; j < m.cols; ++j)
        for (int i = m.rows; i-- > 0;) turned.push_back(m.cells[static_cast<size_t>(i * m.cols + j)]);
    EXPECT_TRUE(NEARP(FFHEXACT(m.cols, m.rows, turned).p, m.p, 1e-12));

    const std::vector<int64_t> onerow = {0, 0, 0, 3, 4, 5};
    EXPECT_EQ(FFHEXACT(2, 3, onerow).p, 1.0);
    // fisher.test gives 3.55e-14 for it, in R's larger workspace.
    const std::vector<int64_t> wide = {60, 12, 90, 40, 50, 30, 70, 48, 50, 50};
    const FFHTEST beyond = FFHEXACT(2, 5, wide);
    EXPECT_FALSE(beyond.exact);
    EXPECT_EQ(beyond.p, NOPROB);
    const std::vector<int64_t> negative = {1, -1, 2, 3, 4, 5};
    EXPECT_FALSE(FFHEXACT(2, 3, negative).exact);
    EXPECT_FALSE(FFHEXACT(3, 3, negative).exact);  // fewer cells than the size
    const std::vector<int64_t> huge = {FFHLARGEST, 1, 1, 1, 1, 1};
    EXPECT_FALSE(FFHEXACT(2, 3, huge).exact);
}

// The estimate and both limits at each level against fisher.test's code at
// tol = 1e-15, to 1e-12; at uniroot's default tolerance R's upper limit of
// 12 5 / 7 19 is off in the fourth digit.
TEST(ConditionalOddsRatio, MatchesFisherTestToFullPrecision) {
    for (const OddsCase& c : ODDS_R) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d << " at "
                                        << c.level);
        const ODDSRATIO o = CONDITIONALOR(c.a, c.b, c.c, c.d, c.level);
        ASSERT_TRUE(o.computed);
        EXPECT_TRUE(NEAR(o.estimate, c.estimate, 1e-12)) << o.estimate;
        EXPECT_TRUE(NEAR(o.lower, c.lower, 1e-12)) << o.lower;
        EXPECT_TRUE(NEAR(o.upper, c.upper, 1e-12)) << o.upper;
    }
    EXPECT_GT(std::fabs(ODDS_R[0].rdefault - ODDS_R[0].upper), 1e-4 * ODDS_R[0].upper);
}

// A count of 0, a level not offered, or a support wider than the reach
// give no odds ratio.
TEST(ConditionalOddsRatio, RefusedInput) {
    EXPECT_FALSE(CONDITIONALOR(0, 5, 3, 12, 95).computed);
    EXPECT_FALSE(CONDITIONALOR(10, 5, 3, -1, 95).computed);
    EXPECT_FALSE(CONDITIONALOR(10, 5, 3, 12, 80).computed);
    EXPECT_FALSE(CONDITIONALOR(100000, 100000, 100000, 100000, 95).computed);
    EXPECT_TRUE(CONDITIONALOR(1, 1, 1, int64_t{1} << 53, 95).computed);  // support 0 to 2
}

}  // namespace
