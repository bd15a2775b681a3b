// The exact probabilities (Mann-Whitney for a small group, Kendall's S
// two-tailed, Fisher's exact test) and the counts of small expected
// frequencies, against R and a complete enumeration of our own
// (reference/exact_values.R beside this file).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "stats/stats.h"

namespace {
#include "reference/exact_values.inc"

// a and b agree to a relative 1e-12, or both are below 1e-300.
bool SAME(double a, double b) {
    if (std::fabs(a) < 1e-300 && std::fabs(b) < 1e-300) return true;
    return std::fabs(a - b) <= 1e-12 * std::fabs(b);
}

// The exact test of group I and group II, in this order or the other.
MWEXACTP MW(const std::vector<double>& one, const std::vector<double>& two, bool swapped = false) {
    const std::vector<double>& first = swapped ? two : one;
    const std::vector<double>& second = swapped ? one : two;
    std::vector<double> values(first);
    values.insert(values.end(), second.begin(), second.end());
    std::vector<int16_t> marks(first.size(), 0);
    marks.resize(values.size(), 1);
    return MWEXACT(values, marks);
}

}  // namespace

// One- and two-tailed p of the smaller group's rank sum: R's wilcox.test
// without ties, the enumeration over all subsets with ties; either group
// may be the smaller one, and exchanging the groups changes nothing.
TEST(MwExact, MatchesRAndTheEnumeration) {
    for (const bool tied : {false, true}) {
        const std::vector<MwExactCase> table =
            tied ? std::vector<MwExactCase>(std::begin(MW_EXACT_TIES), std::end(MW_EXACT_TIES))
                 : std::vector<MwExactCase>(std::begin(MW_EXACT_R), std::end(MW_EXACT_R));
        for (const MwExactCase& c : table) {
            for (bool swapped : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (swapped ? " swapped" : ""));
                const MWEXACTP e = MW(c.one, c.two, swapped);
                EXPECT_TRUE(e.computed);
                EXPECT_EQ(e.ties, tied);
                EXPECT_TRUE(SAME(e.onetailed, c.onetailed)) << e.onetailed << " " << c.onetailed;
                EXPECT_TRUE(SAME(e.twotailed, c.twotailed)) << e.twotailed << " " << c.twotailed;
            }
        }
    }
}

// Only with a group under 10 values and none empty; at the largest size,
// 9 of 200 values, the counts stay exact: the nine largest values have
// one-tailed p 1 / C(200, 9) (about 8.5e-17 past 2^53 ways).
TEST(MwExact, SizesAndTheLargestSample) {
    std::vector<double> ten(10), twelve(12);
    for (size_t i = 0; i < 10; ++i) ten[i] = static_cast<double>(i);
    for (size_t i = 0; i < 12; ++i) twelve[i] = static_cast<double>(i) + 0.5;
    EXPECT_FALSE(MW(ten, twelve).computed);
    EXPECT_FALSE(MW({1, 2, 3}, {}).computed);
    EXPECT_FALSE(MW({}, {}).computed);
    std::vector<double> rest, top;
    for (int i = 1; i <= 191; ++i) rest.push_back(i);
    for (int i = 192; i <= 200; ++i) top.push_back(i);
    long double ways = 1;
    for (int i = 0; i < 9; ++i) ways = ways * (200 - i) / (i + 1);
    for (bool swapped : {false, true}) {
        const MWEXACTP e = MW(top, rest, swapped);
        ASSERT_TRUE(e.computed);
        EXPECT_TRUE(SAME(e.onetailed, static_cast<double>(1 / ways)));
        EXPECT_TRUE(SAME(e.twotailed, static_cast<double>(2 / ways)));
    }
}

// Kendall's S: the exact two-tailed p of untied cases for 4 to 10 cases
// against cor.test, for S of either sign; a tied S of the other parity is
// read one further out, as the one-tailed table; above 10 cases 2p, at
// most 1.
TEST(TauTwoTail, ExactTableAndNormalTail) {
    for (const TauTwoCase& c : TAU_TWO_R) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " s " << c.s);
        const auto n = static_cast<int16_t>(c.n);
        // R forms the far tails as 1 minus a sum: its values there are good
        // to about 1e-16 absolute, not relative.
        EXPECT_NEAR(TAUTWOTAIL(n, static_cast<int16_t>(c.s), 0.5), c.twotailed, 1e-15);
        EXPECT_NEAR(TAUTWOTAIL(n, static_cast<int16_t>(-c.s), 0.5), c.twotailed, 1e-15);
        if (c.s > 0) {
            EXPECT_EQ(TAUTWOTAIL(n, static_cast<int16_t>(c.s - 1), 0.5),
                      TAUTWOTAIL(n, static_cast<int16_t>(c.s), 0.5));
        }
    }
    EXPECT_EQ(TAUTWOTAIL(11, 30, 0.0123), 0.0246);
    EXPECT_EQ(TAUTWOTAIL(150, -3, 0.6), 1.0);
    EXPECT_EQ(TAUTWOTAIL(150, 0, 0.5), 1.0);
    EXPECT_EQ(TAUTWOTAIL(12, 3, NOPROB), NOPROB);
    EXPECT_EQ(TWOTAIL(0.2359), 0.4718);
}

// Fisher's exact test against fisher.test: the two-sided p and the
// one-sided p on the side of the association, from tiny tables to counts of
// a million and p far below the range of a double.
TEST(FisherExact, MatchesR) {
    for (const FisherCase& c : FISHER_R) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d);
        const FISHERTEST f = FISHEREXACT(c.a, c.b, c.c, c.d);
        ASSERT_TRUE(f.exact);
        EXPECT_EQ(f.direction, c.direction);
        // R's sums of rounded densities reach 1 - 1e-16 where ours stop at 1.
        EXPECT_TRUE(SAME(f.twotailed, c.twotailed) || std::fabs(f.twotailed - c.twotailed) < 1e-15)
            << f.twotailed << " " << c.twotailed;
        EXPECT_TRUE(SAME(f.onetailed, c.onetailed) || std::fabs(f.onetailed - c.onetailed) < 1e-15)
            << f.onetailed << " " << c.onetailed;
    }
}

// Counts up to B's largest, 2^53: a small margin keeps the test exact (p
// worked out by the product formula for P(X = 0)); a table whose
// distribution is millions wide is beyond exact reach and gets no p; a
// negative count is no table.
TEST(FisherExact, LargestCountsAndReach) {
    constexpr int64_t TOP = int64_t{1} << 53;
    const FISHERTEST f = FISHEREXACT(1, 2, 3, TOP);
    ASSERT_TRUE(f.exact);
    // P(X >= 1) = 1 - C(n - 3, 4) / C(n, 4) with n = 2^53 + 6.
    const long double n = static_cast<long double>(TOP) + 6;
    long double log0 = 0;
    for (int i = 0; i < 4; ++i) log0 += std::log1p(-3.0L / (n - i));
    const auto expected = static_cast<double>(-std::expm1(log0));
    EXPECT_TRUE(std::fabs(f.onetailed - expected) < 1e-9 * expected);
    EXPECT_TRUE(std::fabs(f.twotailed - expected) < 1e-9 * expected);
    EXPECT_FALSE(FISHEREXACT(TOP, TOP, TOP, TOP).exact);
    EXPECT_FALSE(FISHEREXACT(TOP, TOP - 1, TOP, TOP).exact);
    EXPECT_TRUE(FISHEREXACT(100000000000, 100000000000, 100000000000, 100000000000).exact);
    EXPECT_FALSE(FISHEREXACT(-1, 2, 3, 4).exact);
}

// Expected counts below 5 and below 1, against chisq.test's expected
// counts; an expected count of exactly 1 or 5 is not below it; Cochran's
// rule: any below 1, or more than a fifth below 5.
TEST(ExpectedCounts, CountsAndCochransRule) {
    for (const ExpectedCase& c : EXPECTED_R) {
        SCOPED_TRACE(testing::Message() << c.rows << " by " << c.cols);
        std::vector<int64_t> cells(c.cells.begin(), c.cells.end());
        const SMALLEXPECTED e = EXPECTEDCOUNTS(c.rows, c.cols, cells);
        EXPECT_EQ(e.cells, c.rows * c.cols);
        EXPECT_EQ(e.below5, c.below5);
        EXPECT_EQ(e.below1, c.below1);
        EXPECT_EQ(e.warn, c.below1 > 0 || 5 * c.below5 > c.rows * c.cols);
    }
    // 2 of 10 below 5 is a fifth, not more: no warning; 4 of 10 is.
    const std::vector<int64_t> fifth = {4, 50, 50, 50, 50, 4, 50, 50, 50, 50};
    EXPECT_EQ(EXPECTEDCOUNTS(2, 5, fifth).below5, 2);
    EXPECT_FALSE(EXPECTEDCOUNTS(2, 5, fifth).warn);
    const std::vector<int64_t> more = {4, 4, 50, 50, 50, 4, 4, 50, 50, 50};
    EXPECT_TRUE(EXPECTEDCOUNTS(2, 5, more).warn);
    const std::vector<int64_t> negative = {1, -1, 2, 3};
    EXPECT_EQ(EXPECTEDCOUNTS(2, 2, negative).cells, 0);
    EXPECT_FALSE(EXPECTEDCOUNTS(2, 2, negative).warn);
    const std::vector<int64_t> empty = {0, 0, 0, 0};
    EXPECT_FALSE(EXPECTEDCOUNTS(2, 2, empty).warn);
}
