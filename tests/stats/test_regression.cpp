// The least-squares line against R's lm, summary.lm, confint, predict and
// rstandard (reference/regression_values.R): every figure to 1e-12
// relative, data near 1e9 and with a spread of 1e-6 among them; the line
// from summary values against lm of pairs built to have them; and the
// statuses of input without a line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "stats/regression.h"
#include "stats/stats.h"
#include "stats/studentt.h"
#include "tests/stats/reference/regression_cases.h"

namespace {

using regression::LINE_CASES;
using regression::LineCase;
using regression::SUMMARY_CASES;
using regression::SummaryCase;


constexpr int LEVELS[3] = {90, 95, 99};

// Within 1e-12 of R's value, relative to it (or to scale where the value
// itself may lie near 0, as a residual beside the residual standard error).
::testing::AssertionResult CLOSE(double got, double want, double scale = 0) {
    const double size = std::max(std::abs(want), scale);
    if (std::abs(got - want) <= 1e-12 * size) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want << " (relative "
                                         << std::abs(got - want) / size << ")";
}

TEST(Regression, LineFromPairsAgainstR) {
    for (const LineCase& c : LINE_CASES) {
        SCOPED_TRACE(c.name);
        const LSFIT f = LSLINE(c.x, c.y);
        ASSERT_EQ(f.status, LSFIT::COMPUTED);
        EXPECT_EQ(f.n, static_cast<double>(c.x.size()));
        EXPECT_EQ(f.df, c.df);
        EXPECT_TRUE(CLOSE(f.intercept, c.intercept));
        EXPECT_TRUE(CLOSE(f.slope, c.slope));
        EXPECT_TRUE(CLOSE(f.seintercept, c.seintercept));
        EXPECT_TRUE(CLOSE(f.seslope, c.seslope));
        EXPECT_TRUE(CLOSE(f.tintercept, c.tintercept));
        EXPECT_TRUE(CLOSE(f.tslope, c.tslope));
        EXPECT_TRUE(CLOSE(f.pintercept, c.pintercept));
        EXPECT_TRUE(CLOSE(f.pslope, c.pslope));
        EXPECT_TRUE(CLOSE(f.r, c.r));
        EXPECT_TRUE(CLOSE(f.rsq, c.rsq));
        EXPECT_TRUE(CLOSE(f.adjrsq, c.adjrsq));
        EXPECT_TRUE(CLOSE(f.sigma, c.sigma));
        EXPECT_TRUE(CLOSE(f.f, c.f));
        EXPECT_TRUE(CLOSE(f.pf, c.pf));
        for (int l = 0; l < 3; ++l) {
            SCOPED_TRACE(LEVELS[l]);
            const LSINTERVAL ci = LSSLOPEINTERVAL(f, LEVELS[l]);
            EXPECT_TRUE(CLOSE(ci.lower, c.slopeci[l][0]));
            EXPECT_TRUE(CLOSE(ci.upper, c.slopeci[l][1]));
            const LSPREDICTION p = LSPREDICT(f, c.x0, LEVELS[l]);
            EXPECT_TRUE(CLOSE(p.fit, c.fit));
            EXPECT_TRUE(CLOSE(p.sefit, c.sefit));
            EXPECT_TRUE(CLOSE(p.confidence.lower, c.confidence[l][0]));
            EXPECT_TRUE(CLOSE(p.confidence.upper, c.confidence[l][1]));
            EXPECT_TRUE(CLOSE(p.prediction.lower, c.prediction[l][0]));
            EXPECT_TRUE(CLOSE(p.prediction.upper, c.prediction[l][1]));
        }
        const LSRESIDUALS r = LSRESIDUALSOF(f, c.x, c.y);
        ASSERT_EQ(r.fitted.size(), c.x.size());
        size_t largest = 0;
        for (size_t i = 0; i < c.x.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(CLOSE(r.fitted[i], c.fitted[i]));
            EXPECT_TRUE(CLOSE(r.residual[i], c.residual[i], c.sigma));
            EXPECT_TRUE(CLOSE(r.standardised[i], c.standardised[i], 1.0));
            if (std::abs(c.standardised[i]) > std::abs(c.standardised[largest])) largest = i;
        }
        // The pair marked holds the largest standardised residual in size
        // (three pairs have all three alike, to rounding).
        ASSERT_LT(r.largest, c.x.size());
        EXPECT_TRUE(CLOSE(std::abs(c.standardised[r.largest]), std::abs(c.standardised[largest])));
    }
}

TEST(Regression, LineFromSummaryValuesAgainstR) {
    for (const SummaryCase& c : SUMMARY_CASES) {
        SCOPED_TRACE(c.name);
        const LSFIT f = LSSUMMARY(c.n, c.meanx, c.sdx, c.meany, c.sdy, c.r);
        ASSERT_EQ(f.status, LSFIT::COMPUTED);
        EXPECT_EQ(f.df, c.df);
        // The pairs R fitted hold the summary values to their last digits
        // only, so these agree to 1e-12 less a little.
        EXPECT_TRUE(CLOSE(f.intercept, c.intercept));
        EXPECT_TRUE(CLOSE(f.slope, c.slope));
        EXPECT_TRUE(CLOSE(f.seintercept, c.seintercept));
        EXPECT_TRUE(CLOSE(f.seslope, c.seslope));
        EXPECT_TRUE(CLOSE(f.tintercept, c.tintercept));
        EXPECT_TRUE(CLOSE(f.tslope, c.tslope));
        EXPECT_TRUE(CLOSE(f.pintercept, c.pintercept));
        EXPECT_TRUE(CLOSE(f.pslope, c.pslope));
        EXPECT_TRUE(CLOSE(f.rsq, c.rsq));
    }
}

// Input without a line: each gets its status, never a number that is not
// finite.
TEST(Regression, InputWithoutALine) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::vector<double> x, y;
        LSFIT::STATUS status;
    } pairs[] = {
        {"two pairs", {1, 2}, {3, 4}, LSFIT::TOOFEW},
        {"no pairs", {}, {}, LSFIT::TOOFEW},
        {"every x equal", {4, 4, 4, 4}, {1, 2, 3, 5}, LSFIT::XEQUAL},
        {"every y equal", {1, 2, 3}, {7, 7, 7}, LSFIT::YEQUAL},
        {"on a rising line", {1, 2, 3, 4}, {3, 5, 7, 9}, LSFIT::PERFECT},
        {"on a falling line of decimals", {0.1, 0.2, 0.3, 0.7}, {1.3, 1.1, 0.9, 0.1}, LSFIT::PERFECT},
        {"a value not finite", {1, 2, inf}, {1, 3, 2}, LSFIT::BADINPUT},
        {"lengths differ", {1, 2, 3}, {1, 2}, LSFIT::BADINPUT},
        {"201 pairs", std::vector<double>(201, 1), std::vector<double>(201, 2), LSFIT::BADINPUT},
    };
    for (const auto& c : pairs) {
        SCOPED_TRACE(c.name);
        const LSFIT f = LSLINE(c.x, c.y);
        EXPECT_EQ(f.status, c.status);
    }
    const LSFIT rising = LSLINE(std::vector<double>{1, 2, 3, 4}, std::vector<double>{3, 5, 7, 9});
    EXPECT_EQ(rising.r, 1.0);
    EXPECT_EQ(rising.slope, 2.0);
    EXPECT_EQ(rising.intercept, 1.0);
    EXPECT_EQ(rising.seslope, 0.0);
    const LSFIT falling = LSLINE(std::vector<double>{0.1, 0.2, 0.3, 0.7},
                                 std::vector<double>{1.3, 1.1, 0.9, 0.1});
    EXPECT_EQ(falling.r, -1.0);

    const struct {
        const char* name;
        double n, mx, sx, my, sy, r;
        LSFIT::STATUS status;
    } summaries[] = {
        {"n of 2", 2, 0, 1, 0, 1, 0.5, LSFIT::TOOFEW},
        {"sd of x 0", 10, 0, 0, 0, 1, 0.5, LSFIT::XEQUAL},
        {"sd of x below 0", 10, 0, -1, 0, 1, 0.5, LSFIT::XEQUAL},
        {"sd of y 0", 10, 0, 1, 0, 0, 0.5, LSFIT::YEQUAL},
        {"r above 1", 10, 0, 1, 0, 1, 1.0000001, LSFIT::BADR},
        {"r below -1", 10, 0, 1, 0, 1, -1.5, LSFIT::BADR},
        {"r of 1", 10, 5, 2, 3, 4, 1, LSFIT::PERFECT},
        {"r of -1", 10, 5, 2, 3, 4, -1, LSFIT::PERFECT},
        {"a mean not finite", 10, inf, 2, 3, 4, 0.5, LSFIT::BADINPUT},
    };
    for (const auto& c : summaries) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LSSUMMARY(c.n, c.mx, c.sx, c.my, c.sy, c.r).status, c.status);
    }
    // r = -1 from summary values: the line itself, slope r sy / sx = -2.
    const LSFIT perfect = LSSUMMARY(10, 5, 2, 3, 4, -1);
    EXPECT_EQ(perfect.slope, -2.0);
    EXPECT_EQ(perfect.intercept, 13.0);
}

// The distributions' edges: R's pt, qt and pf values, and NOPROB (or 0 for a
// critical value) rather than a throw for arguments without a value.
TEST(Regression, StudentAndFisherEdges) {
    // 2 * pt(-2.5, 7), qt(0.975, 7), pf(6.25, 1, 7, lower.tail = FALSE),
    // qt(0.95, 2.5) for a fractional df.
    EXPECT_TRUE(CLOSE(TTWOTAILED(2.5, 7), 0.040992218585752874));
    EXPECT_TRUE(CLOSE(TTWOTAILED(-2.5, 7), 0.040992218585752874));
    EXPECT_TRUE(CLOSE(TCRITICAL(95, 7), 2.3646242515927844));
    EXPECT_TRUE(CLOSE(FUPPER(6.25, 1, 7), 0.040992218585752874));
    EXPECT_TRUE(CLOSE(TCRITICAL(90, 2.5), 2.5582186141359453));
    EXPECT_EQ(TTWOTAILED(1, 0), NOPROB);
    EXPECT_EQ(TTWOTAILED(NAN, 3), NOPROB);
    EXPECT_EQ(TTWOTAILED(INFINITY, 3), 0.0);
    EXPECT_EQ(FUPPER(-1, 1, 3), NOPROB);
    EXPECT_EQ(FUPPER(1, 1, -3), NOPROB);
    EXPECT_EQ(TCRITICAL(100, 3), 0.0);
    EXPECT_EQ(TCRITICAL(95, 0), 0.0);
}

}  // namespace
