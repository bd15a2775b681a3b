// Kendall's partial tau and Jaspen's M against R and a complete enumeration
// of the orders of Y written in R (reference/rankm_values.R beside this
// file), and their refusals of bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "stats/stats.h"

namespace {
#include "reference/rankm_values.inc"

// a and b agree to a relative 1e-12, or both are below 1e-15 (a tau of 0).
bool SAME(double a, double b) {
    if (std::fabs(a) < 1e-15 && std::fabs(b) < 1e-15) return true;
    return std::fabs(a - b) <= 1e-12 * std::fabs(b);
}

#define EXPECT_SAME(a, b) EXPECT_TRUE(SAME(a, b)) << #a " = " << (a) << ", R: " << (b)

}  // namespace

// The taus, the partial tau, z and p of every reference case: exact p up
// to nine cases, the normal approximation from ten on.
TEST(PartialTau, MatchesRAndTheEnumeration) {
    for (const PartialCase& c : PARTIAL_CASES) {
        SCOPED_TRACE(c.name);
        const PARTIALKENDALL k = PARTIALTAU(c.y, c.z);
        ASSERT_EQ(k.status, PARTIALKENDALL::COMPUTED);
        EXPECT_EQ(k.exact, c.y.size() <= 9);
        EXPECT_SAME(k.txy, c.txy);
        EXPECT_SAME(k.txz, c.txz);
        EXPECT_SAME(k.tyz, c.tyz);
        EXPECT_SAME(k.partial, c.partial);
        EXPECT_SAME(k.z, c.z_);
        EXPECT_SAME(k.onetailed, c.onetailed);
        EXPECT_SAME(k.twotailed, c.twotailed);
    }
}

// Exchanging Y and Z's roles is not a symmetry, but reversing Y is: the
// partial tau changes its sign and keeps its p, exact and approximate.
TEST(PartialTau, ReversedYMirrorsTheResult) {
    for (const PartialCase& c : PARTIAL_CASES) {
        SCOPED_TRACE(c.name);
        std::vector<int> reversed(c.y);
        const int n = static_cast<int>(c.y.size());
        // n + 1 - rank reverses the order and keeps the ties.
        for (int& r : reversed) r = n + 1 - r;
        const PARTIALKENDALL k = PARTIALTAU(reversed, c.z);
        ASSERT_EQ(k.status, PARTIALKENDALL::COMPUTED);
        EXPECT_SAME(-k.partial, c.partial);
        EXPECT_SAME(k.onetailed, c.onetailed);
        EXPECT_SAME(k.twotailed, c.twotailed);
    }
}

// Bad input and the rankings that leave the partial tau without a value:
// a status, every p NOPROB, and no number that is not finite.
TEST(PartialTau, RefusesWhatHasNoPartialTau) {
    struct CASE {
        const char* name;
        std::vector<int> y, z;
        PARTIALKENDALL::STATUS status;
    };
    const CASE cases[] = {
        {"three cases", {1, 2, 3}, {3, 1, 2}, PARTIALKENDALL::BADRANKS},
        {"a Y rank above N", {1, 2, 3, 5}, {1, 3, 2, 4}, PARTIALKENDALL::BADRANKS},
        {"a Z rank of 0", {1, 2, 4, 3}, {0, 3, 2, 4}, PARTIALKENDALL::BADRANKS},
        {"a negative rank", {1, -2, 4, 3}, {1, 3, 2, 4}, PARTIALKENDALL::BADRANKS},
        {"Z shorter than Y", {1, 2, 4, 3}, {1, 3, 2}, PARTIALKENDALL::BADRANKS},
        {"Y all tied", {2, 2, 2, 2, 2}, {1, 3, 2, 5, 4}, PARTIALKENDALL::YTIED},
        {"Z all tied", {1, 3, 2, 5, 4}, {3, 3, 3, 3, 3}, PARTIALKENDALL::ZTIED},
        {"Z as X", {2, 1, 4, 3, 5}, {1, 2, 3, 4, 5}, PARTIALKENDALL::PERFECT},
        {"Z against X", {2, 1, 4, 3, 5}, {5, 4, 3, 2, 1}, PARTIALKENDALL::PERFECT},
        {"Z as Y, both tied alike", {1, 1, 3, 4, 4}, {2, 2, 3, 5, 5}, PARTIALKENDALL::PERFECT},
        {"Z against Y", {3, 1, 2, 5, 4}, {3, 5, 4, 1, 2}, PARTIALKENDALL::PERFECT},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const PARTIALKENDALL k = PARTIALTAU(c.y, c.z);
        EXPECT_EQ(k.status, c.status);
        EXPECT_EQ(k.onetailed, NOPROB);
        EXPECT_EQ(k.twotailed, NOPROB);
        for (const double v : {k.txy, k.txz, k.tyz, k.partial, k.z}) EXPECT_TRUE(std::isfinite(v));
    }
    // 151 cases are more than an analysis takes.
    std::vector<int> many(151);
    std::iota(many.begin(), many.end(), 1);
    EXPECT_EQ(PARTIALTAU(many, many).status, PARTIALKENDALL::BADRANKS);
}

// Nine cases, the most counted exactly, untied (the most orders: 9!) are
// counted at once; ten go to the normal approximation. The bound is loose
// (a slow or loaded machine), the count takes milliseconds.
TEST(PartialTau, NineUntiedCasesCountedAtOnce) {
    const std::vector<int> y = {3, 1, 2, 5, 4, 8, 6, 9, 7}, z = {2, 4, 1, 3, 6, 5, 9, 7, 8};
    const auto start = std::chrono::steady_clock::now();
    const PARTIALKENDALL k = PARTIALTAU(y, z);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(k.exact);
    EXPECT_LT(took, std::chrono::seconds(2));
    // The observed order is one of the 9! minus the undefined ones: p is at
    // least 1 / 9!.
    EXPECT_GE(k.onetailed, 1.0 / 362880);
}

// M, the counts and the means of every reference case.
TEST(JaspenM, MatchesR) {
    for (const JaspenCase& c : JASPEN_CASES) {
        SCOPED_TRACE(c.name);
        const JASPEN j = JASPENM(c.values, c.category, c.k);
        ASSERT_EQ(j.status, JASPEN::COMPUTED);
        EXPECT_EQ(j.k, c.k);
        EXPECT_EQ(j.n, static_cast<double>(c.values.size()));
        for (size_t i = 0; i < c.counts.size(); ++i) {
            EXPECT_EQ(j.count[i], c.counts[i]) << "category " << i;
            EXPECT_SAME(j.mean[i], c.means[i]);
        }
        EXPECT_SAME(j.grandmean, c.grandmean);
        EXPECT_SAME(j.sd, c.sd);
        EXPECT_SAME(j.m, c.m);
    }
}

// With two categories M is the biserial r, worked out in R on its own
// formula; the order in which the values come does not matter.
TEST(JaspenM, TwoCategoriesGiveTheBiserialR) {
    for (const BiserialCase& c : BISERIAL_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_SAME(JASPENM(c.values, c.category, 2).m, c.r);
        std::vector<double> values(c.values.rbegin(), c.values.rend());
        std::vector<int> category(c.category.rbegin(), c.category.rend());
        EXPECT_SAME(JASPENM(values, category, 2).m, c.r);
    }
}

// Bad input gets its status and no number.
TEST(JaspenM, RefusesBadInput) {
    struct CASE {
        const char* name;
        std::vector<double> values;
        std::vector<int> category;
        int k;
        JASPEN::STATUS status;
    };
    const CASE cases[] = {
        {"one category", {1, 2, 3}, {0, 0, 0}, 1, JASPEN::BADINPUT},
        {"eleven categories", {1, 2, 3}, {0, 1, 2}, 11, JASPEN::BADINPUT},
        {"two values", {1, 2}, {0, 1}, 2, JASPEN::BADINPUT},
        {"a category above k", {1, 2, 3}, {0, 1, 2}, 2, JASPEN::BADINPUT},
        {"a negative category", {1, 2, 3}, {0, -1, 1}, 2, JASPEN::BADINPUT},
        {"not a number", {1, NAN, 3}, {0, 1, 1}, 2, JASPEN::BADINPUT},
        {"infinite", {1, INFINITY, 3}, {0, 1, 1}, 2, JASPEN::BADINPUT},
        {"an empty middle category", {1, 2, 3, 4}, {0, 0, 2, 2}, 3, JASPEN::EMPTYCATEGORY},
        {"an empty last category", {1, 2, 3, 4}, {0, 1, 1, 0}, 3, JASPEN::EMPTYCATEGORY},
        {"all values equal", {2.5, 2.5, 2.5, 2.5}, {0, 0, 1, 1}, 2, JASPEN::ALLEQUAL},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JASPENM(c.values, c.category, c.k).status, c.status);
    }
    // 201 values are more than an analysis takes; 200 are not.
    std::vector<double> values(201);
    std::iota(values.begin(), values.end(), 1.0);
    std::vector<int> category(201, 0);
    std::fill(category.begin() + 100, category.end(), 1);
    EXPECT_EQ(JASPENM(values, category, 2).status, JASPEN::BADINPUT);
    values.pop_back();
    category.pop_back();
    EXPECT_EQ(JASPENM(values, category, 2).status, JASPEN::COMPUTED);
}
