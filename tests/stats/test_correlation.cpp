// Pearson's r, Spearman's rho, the point-biserial r, Goodman and Kruskal's
// gamma and two correlations compared, against R (tests/reference/
// kinship_values.R): every figure to 1e-12 relative, and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "stats/correlation.h"
#include "stats/pearson.h"
#include "stats/stats.h"
#include "stats/tprob.h"
#include "tests/reference/kinship_values.inc"

namespace {

// Equal to 1e-12 relative (absolute below 1e-300, where R's p underflow).
::testing::AssertionResult NEAR(double got, double want) {
    // The floor of 1e-300 is all that is left when want is 0, so got must then be practically 0
    // itself: 1e-17 against 0 fails. For want = 2 the allowance is 2e-12. A NaN in got makes the
    // comparison false and so fails.
    const double tolerance = 1e-12 * std::fabs(want) + 1e-300;
    if (std::fabs(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want;
}

// Percent, in the order of the reference limits: c.lower[i] and c.upper[i] belong to LEVELS[i], so
// reordering one means reordering the other.
constexpr int LEVELS[3] = {90, 95, 99};

TEST(PearsonR, ReferenceCases) {
    for (const PearsonCase& c : PEARSON_CASES) {
        SCOPED_TRACE(c.name);
        const PEARSON p = PEARSONR(c.x, c.y);
        ASSERT_EQ(p.status, PEARSON::COMPUTED);
        EXPECT_FALSE(p.perfect);
        EXPECT_TRUE(NEAR(p.r, c.r));
        EXPECT_TRUE(NEAR(p.t, c.t));
        EXPECT_EQ(p.df, c.df);
        EXPECT_TRUE(NEAR(p.p_two, c.p_two));
        EXPECT_TRUE(NEAR(p.p_greater, c.p_greater));
        EXPECT_TRUE(NEAR(p.p_less, c.p_less));
        for (int i = 0; i < 3; ++i) {
            const RINTERVAL ci = FISHERZINTERVAL(p.r, p.n, LEVELS[i]);
            // Fisher's z has the standard error 1 / sqrt(n - 3), which three pairs turn into a
            // division by 0. With n = 3 r, t and p are still checked, but the interval must report
            // not ok and its limits are skipped.
            EXPECT_EQ(ci.ok, c.x.size() >= 4);
            if (!ci.ok) continue;
            EXPECT_TRUE(NEAR(ci.lower, c.lower[i])) << LEVELS[i];
            EXPECT_TRUE(NEAR(ci.upper, c.upper[i])) << LEVELS[i];
        }
    }
}

// Refusals: too few, no spread, values that are not finite, too many; and
// points on a line, where t has no value and the p are at their limits.
TEST(PearsonR, RefusalsAndPerfectLine) {
    const double inf = std::numeric_limits<double>::infinity();
    // The 201 pairs also have no spread in X or Y, yet BADINPUT is expected: the check of the size
    // has to come before the checks of spread.
    const struct {
        const char* name;
        std::vector<double> x, y;
        PEARSON::STATUS status;
    } cases[] = {
        {"two pairs", {1, 2}, {3, 4}, PEARSON::TOOFEW},
        {"X all equal", {5, 5, 5, 5}, {1, 2, 3, 4}, PEARSON::NOSPREADX},
        {"Y all equal", {1, 2, 3}, {7, 7, 7}, PEARSON::NOSPREADY},
        {"an infinite value", {1, 2, inf}, {1, 2, 3}, PEARSON::BADINPUT},
        {"a NaN", {1, 2, 3}, {1, std::nan(""), 3}, PEARSON::BADINPUT},
        {"201 pairs", std::vector<double>(201, 1), std::vector<double>(201, 2), PEARSON::BADINPUT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PEARSONR(c.x, c.y).status, c.status);
    }
    // Y = 10 - 2X, so r must come out as exactly -1. These comparisons are exact: an r that
    // rounding left a little short of -1 would fail.
    const PEARSON down = PEARSONR(std::vector<double>{1, 2, 3, 4}, std::vector<double>{8, 6, 4, 2});
    ASSERT_EQ(down.status, PEARSON::COMPUTED);
    EXPECT_TRUE(down.perfect);
    EXPECT_EQ(down.r, -1);
    EXPECT_EQ(down.p_two, 0);
    EXPECT_EQ(down.p_less, 0);
    EXPECT_EQ(down.p_greater, 1);
    // The transform of r = -1 is infinite, so the interval is expected to shrink to the point -1
    // and still be ok.
    const RINTERVAL ci = FISHERZINTERVAL(down.r, down.n, 95);
    EXPECT_TRUE(ci.ok);
    EXPECT_EQ(ci.lower, -1);
    EXPECT_EQ(ci.upper, -1);
}

TEST(TProbabilities, FarTailsAndBadArguments) {
    // R: pt(-40, 5), pt(3, 2.5, lower.tail = FALSE), 2 * pt(-2, 10).
    EXPECT_TRUE(NEAR(TLOWER(-40, 5), 9.2059810858864758e-08));
    // By symmetry this is the lower tail at -40. Formed as 1 minus the other tail it would carry
    // an error near 1e-16, about 1e-9 of a p of 9.2e-08, and miss the 1e-12 asked for.
    EXPECT_TRUE(NEAR(TUPPER(40, 5), 9.2059810858864758e-08));
    EXPECT_TRUE(NEAR(TUPPER(3, 2.5), 3.6288047774515921e-02));
    EXPECT_TRUE(NEAR(TTWOTAIL(-2, 10), 7.3388034770740393e-02));
    // Degrees of freedom of 0 or below and a NaN for t give NOPROB, whereas an infinite t is a
    // valid argument whose upper tail is 0.
    EXPECT_EQ(TUPPER(1, 0), NOPROB);
    EXPECT_EQ(TLOWER(std::nan(""), 3), NOPROB);
    EXPECT_EQ(TTWOTAIL(1, -2), NOPROB);
    EXPECT_EQ(TUPPER(std::numeric_limits<double>::infinity(), 3), 0);
}

TEST(SpearmanRho, ReferenceCases) {
    for (const SpearmanCase& c : SPEARMAN_CASES) {
        SCOPED_TRACE(c.name);
        const SPEARMAN s = SPEARMANRHO(c.x, c.y);
        ASSERT_EQ(s.status, PEARSON::COMPUTED);
        // The second condition is for a rho at or near 0, where rounding may leave something like
        // 1e-17 that no relative tolerance accepts.
        EXPECT_TRUE(NEAR(s.rho, c.rho) || std::fabs(s.rho - c.rho) < 1e-15);
        EXPECT_EQ(s.s, c.s);
        EXPECT_EQ(s.exact, c.exact);
        // t is compared only where the p is not exact and rho is not perfect; on a perfect ranking
        // t has no finite value.
        if (!c.exact && !s.perfect) {
            EXPECT_TRUE(NEAR(s.t, c.t));
        }
        EXPECT_TRUE(NEAR(s.p_two, c.p_two));
        EXPECT_TRUE(NEAR(s.p_greater, c.p_greater));
        EXPECT_TRUE(NEAR(s.p_less, c.p_less));
    }
}

TEST(SpearmanRho, MidRanksAndRefusals) {
    std::vector<double> ranks(7);
    // Sorted, the values are -2, 1, 3, 3, 3, 9, 9. The 3s share places 3 to 5 and get 4, the 9s
    // share 6 and 7 and get 6.5. The ranks come back in the order of the input, in a vector
    // already sized to it.
    MIDRANKS(std::vector<double>{3, 1, 3, 9, 3, -2, 9}, ranks);
    EXPECT_EQ(ranks, (std::vector<double>{4, 2, 4, 6.5, 4, 1, 6.5}));
    // Three values sharing places 1 to 3 all get the whole rank 2: still ties.
    const SPEARMAN tied = SPEARMANRHO(std::vector<double>{1, 1, 1, 4, 5}, std::vector<double>{1, 2, 3, 4, 5});
    EXPECT_TRUE(tied.ties);
    EXPECT_FALSE(tied.exact);
    EXPECT_EQ(SPEARMANRHO(std::vector<double>{1, 2}, std::vector<double>{2, 1}).status, PEARSON::TOOFEW);
    EXPECT_EQ(SPEARMANRHO(std::vector<double>{1, 2, 3}, std::vector<double>{4, 4, 4}).status,
              PEARSON::NOSPREADY);
}

TEST(PointBiserial, ReferenceCases) {
    for (const BiserialCase& c : BISERIAL_CASES) {
        SCOPED_TRACE(c.name);
        const POINTBISERIAL b = POINTBISERIALR(c.values, c.marks);
        ASSERT_EQ(b.status, POINTBISERIAL::COMPUTED);
        // Index 0 and index 1 mean the same group in mark, count and mean, so the order of the
        // marks is checked before the figures that depend on it.
        EXPECT_EQ(b.mark[0], c.mark0);
        EXPECT_EQ(b.mark[1], c.mark1);
        EXPECT_EQ(b.count[0], c.n0);
        EXPECT_EQ(b.count[1], c.n1);
        EXPECT_TRUE(NEAR(b.mean[0], c.mean0));
        EXPECT_TRUE(NEAR(b.mean[1], c.mean1));
        EXPECT_TRUE(NEAR(b.test.r, c.r));
        EXPECT_TRUE(NEAR(b.test.t, c.t));
        EXPECT_TRUE(NEAR(b.test.p_two, c.p_two));
        EXPECT_TRUE(NEAR(b.test.p_greater, c.p_greater));
        EXPECT_TRUE(NEAR(b.test.p_less, c.p_less));
    }
}

TEST(PointBiserial, Refusals) {
    // Each row breaks one rule only: the two cases, for instance, have different values and two
    // marks, so nothing but their number can refuse them.
    const struct {
        const char* name;
        std::vector<double> values, marks;
        POINTBISERIAL::STATUS status;
    } cases[] = {
        {"three marks", {1, 2, 3, 4}, {0, 1, 2, 1}, POINTBISERIAL::MARKS},
        {"one mark", {1, 2, 3}, {1, 1, 1}, POINTBISERIAL::ONEGROUP},
        {"values all equal", {4, 4, 4, 4}, {0, 1, 0, 1}, POINTBISERIAL::NOSPREAD},
        {"two cases", {1, 2}, {0, 1}, POINTBISERIAL::TOOFEW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(POINTBISERIALR(c.values, c.marks).status, c.status);
    }
}

TEST(GoodmanKruskalGamma, ReferenceCases) {
    for (const GammaCase& c : GAMMA_CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<int64_t> cells(c.cells.begin(), c.cells.end());
        const GKGAMMA g = GAMMAMEASURE(c.rows, c.cols, cells);
        ASSERT_EQ(g.status, GKGAMMA::COMPUTED);
        EXPECT_EQ(g.n, c.n);
        EXPECT_EQ(g.concordant, c.concordant);
        EXPECT_EQ(g.discordant, c.discordant);
        EXPECT_TRUE(NEAR(g.gamma, c.gamma));
        EXPECT_TRUE(NEAR(g.ase, c.ase));
        // Without a standard error above 0 there is no z to form: gamma is still COMPUTED, but
        // tested is false and z and p are not compared.
        EXPECT_EQ(g.tested, c.ase > 0);
        if (!g.tested) continue;
        EXPECT_TRUE(NEAR(g.z, c.z));
        EXPECT_TRUE(NEAR(g.p, c.p));
    }
}

TEST(GoodmanKruskalGamma, TablesWithoutPairs) {
    // One row holds every count, or one column: every pair is tied.
    EXPECT_EQ(GAMMAMEASURE(2, 3, std::vector<int64_t>{4, 5, 6, 0, 0, 0}).status, GKGAMMA::NOPAIRS);
    // Cells run row by row, so 0 3 / 0 2 / 0 9 has all its counts in the second column. A
    // concordant or discordant pair needs two different rows and two different columns.
    EXPECT_EQ(GAMMAMEASURE(3, 2, std::vector<int64_t>{0, 3, 0, 2, 0, 9}).status, GKGAMMA::NOPAIRS);
    // A single row is refused for its dimensions, with a status of its own, before the question of
    // pairs arises.
    EXPECT_EQ(GAMMAMEASURE(1, 3, std::vector<int64_t>{1, 2, 3}).status, GKGAMMA::TOOSMALL);
}

TEST(TwoCorrelations, ReferenceCases) {
    for (const TwoRCase& c : TWOR_CASES) {
        SCOPED_TRACE(c.name);
        // The one level serves both intervals, ci1 for r1 with n1 and ci2 for r2 with n2.
        const TWOCORRELATIONS t = COMPARECORRELATIONS(c.r1, c.n1, c.r2, c.n2, c.level);
        ASSERT_EQ(t.status, TWOCORRELATIONS::COMPUTED);
        EXPECT_TRUE(NEAR(t.z, c.z));
        EXPECT_TRUE(NEAR(t.p, c.p));
        EXPECT_TRUE(NEAR(t.ci1.lower, c.lower1));
        EXPECT_TRUE(NEAR(t.ci1.upper, c.upper1));
        EXPECT_TRUE(NEAR(t.ci2.lower, c.lower2));
        EXPECT_TRUE(NEAR(t.ci2.upper, c.upper2));
    }
}

TEST(TwoCorrelations, Refusals) {
    // The sizes are doubles so that 10.5 can be passed; a size that is not whole gets SMALLN, as
    // do 3 and 2. An r of exactly -1 is refused here, although FISHERZINTERVAL accepts it, since a
    // difference of transforms has no finite value there.
    const struct {
        double r1, n1, r2, n2;
        TWOCORRELATIONS::STATUS status;
    } cases[] = {
        {1.2, 10, 0.5, 10, TWOCORRELATIONS::BADR},   {0.5, 10, -1, 10, TWOCORRELATIONS::BADR},
        {0.5, 3, 0.2, 10, TWOCORRELATIONS::SMALLN},  {0.5, 10, 0.2, 2, TWOCORRELATIONS::SMALLN},
        {0.5, 10.5, 0.2, 9, TWOCORRELATIONS::SMALLN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COMPARECORRELATIONS(c.r1, c.n1, c.r2, c.n2, 95).status, c.status)
            << c.r1 << " " << c.n1 << " " << c.r2 << " " << c.n2;
}

}  // namespace
