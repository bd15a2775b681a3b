// The Hodges-Lehmann shift of the Mann-Whitney test, its 95 percent
// interval (exact and normal) and the rank-biserial r against R's
// wilcox.test(conf.int = TRUE, tol.root = 1e-15) (reference/
// mwshift_values.R beside this file).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "stats/stats.h"

namespace {
#include "reference/mwshift_values.inc"

// a and b agree to 1e-12, relative above 1. R's roots at tol.root 1e-15
// land within a few units of the last place of the difference they reach.
bool SAME(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fmax(1.0, std::fabs(b)); }

// MWSHIFT of group I and group II, in this order.
MWSHIFTCI SHIFT(const std::vector<double>& one, const std::vector<double>& two) {
    std::vector<double> values(one);
    values.insert(values.end(), two.begin(), two.end());
    std::vector<int16_t> marks(one.size(), 0);
    marks.resize(values.size(), 1);
    return MWSHIFT(values, marks);
}

}  // namespace

// Every case: the shift, both limits, the level stated and r; exchanging
// the groups turns the shift and interval round and keeps r.
TEST(MwShift, MatchesWilcoxTest) {
    for (const MwShiftCase& c : MW_SHIFT_R) {
        SCOPED_TRACE(c.name);
        const MWSHIFTCI s = SHIFT(c.one, c.two);
        ASSERT_TRUE(s.computed);
        ASSERT_TRUE(s.interval);
        EXPECT_EQ(s.exact, c.exact);
        EXPECT_TRUE(SAME(s.shift, c.shift)) << s.shift << " " << c.shift;
        EXPECT_TRUE(SAME(s.lower, c.lower)) << s.lower << " " << c.lower;
        EXPECT_TRUE(SAME(s.upper, c.upper)) << s.upper << " " << c.upper;
        EXPECT_TRUE(SAME(s.level, c.level)) << s.level << " " << c.level;
        EXPECT_TRUE(SAME(s.r, c.r)) << s.r << " " << c.r;
        const MWSHIFTCI back = SHIFT(c.two, c.one);
        EXPECT_TRUE(SAME(back.shift, -c.shift));
        EXPECT_TRUE(SAME(back.lower, -c.upper)) << back.lower << " " << -c.upper;
        EXPECT_TRUE(SAME(back.upper, -c.lower)) << back.upper << " " << -c.lower;
        EXPECT_TRUE(SAME(back.r, c.r));
    }
}

// Every value equal within each group leaves no interval (R stops there),
// an empty group nothing; the largest sample, 100 and 100 with ties,
// computes quickly and stays inside the range of the differences.
TEST(MwShift, AllTiedEmptyAndLargest) {
    const MWSHIFTCI tied = SHIFT({4, 4, 4}, {4, 4});
    EXPECT_TRUE(tied.computed);
    EXPECT_FALSE(tied.interval);
    EXPECT_EQ(tied.shift, 0.0);
    EXPECT_EQ(tied.r, 0.0);
    const MWSHIFTCI apart = SHIFT({5, 5}, {2, 2, 2});  // one difference, 3, tied through
    EXPECT_FALSE(apart.interval);
    EXPECT_EQ(apart.shift, 3.0);
    EXPECT_EQ(apart.r, 1.0);
    EXPECT_FALSE(SHIFT({1, 2}, {}).computed);
    std::vector<double> one, two;
    for (int i = 0; i < 100; ++i) {
        one.push_back(i % 7);
        two.push_back(i % 5 + 1);
    }
    const MWSHIFTCI big = SHIFT(one, two);
    ASSERT_TRUE(big.interval);
    EXPECT_FALSE(big.exact);
    EXPECT_LE(-6.0, big.lower);
    EXPECT_LE(big.lower, big.shift);
    EXPECT_LE(big.shift, big.upper);
    EXPECT_LE(big.upper, 5.0);
}
