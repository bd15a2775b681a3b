// Kendall's S with tied Y ranks: the exact p conditional on the ties for up
// to 10 cases against a complete enumeration of all N! orderings, and the
// tie-corrected normal p above against R's cor.test (reference/
// tauties_values.R beside this file).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "stats/stats.h"

namespace {
#include "reference/tauties_values.inc"

// a and b agree to a relative 1e-12.
bool SAME(double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); }

// The Y-rank table of TAUSTATISTICS (cell 0 unused) for these ranks.
std::vector<int16_t> TABLE(const std::vector<int>& y) {
    std::vector<int16_t> cells(151, 0);
    for (size_t i = 0; i < y.size(); ++i) cells[i + 1] = static_cast<int16_t>(y[i]);
    return cells;
}

// TAUSTATISTICS' S and then TAUTIES on the same table.
TAUTIED TIED(const std::vector<int>& y, int expecteds) {
    const std::vector<int16_t> cells = TABLE(y);
    const auto n = static_cast<int16_t>(y.size());
    const KENDALL k = TAUSTATISTICS(cells, n);
    EXPECT_EQ(k.s, expecteds);
    return TAUTIES(cells, n, k.s);
}

}  // namespace

// Up to 10 cases: the one- and two-tailed p over every ordering of the tied
// ranks, for S odd and even, positive, negative and 0, the far tail of 10.
TEST(TauTies, ExactMatchesTheEnumeration) {
    for (const TauTiesCase& c : TAU_TIES_EXACT) {
        SCOPED_TRACE(c.name);
        const TAUTIED t = TIED(c.y, c.s);
        ASSERT_TRUE(t.ties);
        EXPECT_TRUE(t.exact);
        EXPECT_TRUE(SAME(t.onetailed, c.onetailed)) << t.onetailed << " " << c.onetailed;
        EXPECT_TRUE(SAME(t.twotailed, c.twotailed)) << t.twotailed << " " << c.twotailed;
    }
}

// Above 10 cases: z and both p as cor.test gives them without continuity
// correction.
TEST(TauTies, NormalMatchesCorTest) {
    for (const TauTiesCase& c : TAU_TIES_NORMAL) {
        SCOPED_TRACE(c.name);
        const TAUTIED t = TIED(c.y, c.s);
        ASSERT_TRUE(t.ties);
        EXPECT_FALSE(t.exact);
        EXPECT_TRUE(SAME(t.z, c.z)) << t.z << " " << c.z;
        EXPECT_TRUE(SAME(t.onetailed, c.onetailed)) << t.onetailed << " " << c.onetailed;
        EXPECT_TRUE(SAME(t.twotailed, c.twotailed)) << t.twotailed << " " << c.twotailed;
    }
}

// Untied ranks, all ranks equal and too few cases compute nothing; 150
// cases with ties stay quick and finite.
TEST(TauTies, NothingWithoutTiesAndTheLargestSample) {
    const struct {
        const char* name;
        std::vector<int> y;
    } none[] = {{"untied", {2, 1, 4, 3, 5}}, {"all equal", {3, 3, 3, 3}}, {"one case", {1}}};
    for (const auto& c : none) {
        SCOPED_TRACE(c.name);
        const TAUTIED t = TAUTIES(TABLE(c.y), static_cast<int16_t>(c.y.size()), 0);
        EXPECT_EQ(t.onetailed, NOPROB);
        EXPECT_EQ(t.twotailed, NOPROB);
    }
    std::vector<int> y(150);
    for (size_t i = 0; i < y.size(); ++i) y[i] = static_cast<int>(i / 2) + 1;  // 75 pairs
    // S = all 11175 pairs but the 75 tied; its variance worked by hand:
    // (150 * 149 * 305 - 75 * 2 * 1 * 9) / 18 = 378654.1666...
    const TAUTIED t = TAUTIES(TABLE(y), 150, 11100);
    EXPECT_FALSE(t.exact);
    EXPECT_NEAR(t.z, 11100 / std::sqrt((150.0 * 149 * 305 - 75 * 18) / 18), 1e-12);
    // R: pnorm(18.039045599027084, lower.tail = FALSE).
    EXPECT_TRUE(SAME(t.onetailed, 4.8095415659557744e-73)) << t.onetailed;
    EXPECT_TRUE(SAME(t.twotailed, 2 * 4.8095415659557744e-73)) << t.twotailed;
}
