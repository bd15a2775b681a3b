// The measures of an R x C table (Somers' d, Goodman and Kruskal's lambda)
// and Kendall's W against the values of reference/grid_values.R, to 1e-12
// relative; and the tables and grids that have no value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "stats/ordinal.h"
#include "stats/stats.h"

namespace {
#include "reference/grid_values.inc"

// a and b agree to a relative 1e-12, or both are below 1e-13 in size (an
// error that is 0 in theory).
bool SAME(double a, double b) {
    if (std::fabs(a) < 1e-13 && std::fabs(b) < 1e-13) return true;
    return std::fabs(a - b) <= 1e-12 * std::fabs(b);
}

}  // namespace

TEST(SomersD, EveryDirectionEqualsTheSumsOverTheTable) {
    for (const TableCase& c : TABLES_R) {
        SCOPED_TRACE(c.name);
        const SOMERS s = SOMERSMEASURES(c.rows, c.cols, c.cells);
        ASSERT_EQ(s.status, SOMERS::COMPUTED);
        EXPECT_EQ(s.n, c.n);
        const SOMERSMEASURE* got[3] = {&s.yx, &s.xy, &s.symmetric};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(SAME(got[k]->d, c.d[k])) << got[k]->d << " " << c.d[k];
            EXPECT_TRUE(SAME(got[k]->ase, c.ase[k])) << got[k]->ase << " " << c.ase[k];
            ASSERT_TRUE(got[k]->tested);
            EXPECT_TRUE(SAME(got[k]->z, c.z[k])) << got[k]->z << " " << c.z[k];
            EXPECT_TRUE(SAME(got[k]->p, c.p[k])) << got[k]->p << " " << c.p[k];
        }
    }
}

// Every pair concordant: d is 1 with an error of exactly 0, and no z.
TEST(SomersD, APerfectTableHasNoZ) {
    const std::vector<int64_t> diagonal = {5, 0, 0, 0, 7, 0, 0, 0, 2};
    const SOMERS s = SOMERSMEASURES(3, 3, diagonal);
    ASSERT_EQ(s.status, SOMERS::COMPUTED);
    for (const SOMERSMEASURE* m : {&s.yx, &s.xy, &s.symmetric}) {
        EXPECT_EQ(m->d, 1.0);
        EXPECT_EQ(m->ase, 0.0);
        EXPECT_FALSE(m->tested);
        EXPECT_EQ(m->p, NOPROB);
    }
}

TEST(GKLambda, EveryDirectionEqualsTheMaximaOfTheTable) {
    for (const TableCase& c : TABLES_R) {
        SCOPED_TRACE(c.name);
        const LAMBDA l = LAMBDAMEASURES(c.rows, c.cols, c.cells);
        ASSERT_EQ(l.status, LAMBDA::COMPUTED);
        EXPECT_EQ(l.n, c.n);
        const double value[3] = {l.cr, l.rc, l.symmetric};
        const double ase[3] = {l.cr_ase, l.rc_ase, l.symmetric_ase};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(SAME(value[k], c.lambda[k])) << value[k] << " " << c.lambda[k];
            EXPECT_TRUE(SAME(ase[k], c.lambdaase[k])) << ase[k] << " " << c.lambdaase[k];
        }
    }
}

// Tables without a value: too small, an empty row or column, a negative
// count; both measures refuse them alike.
TEST(GridMeasures, TablesWithoutAValueAreRefused) {
    struct CASE {
        const char* what;
        int rows, cols;
        std::vector<int64_t> cells;
        SOMERS::STATUS somers;
        LAMBDA::STATUS lambda;
    };
    const CASE cases[] = {
        {"one row", 1, 3, {1, 2, 3}, SOMERS::TOOSMALL, LAMBDA::TOOSMALL},
        {"one column", 3, 1, {1, 2, 3}, SOMERS::TOOSMALL, LAMBDA::TOOSMALL},
        {"fewer cells than the size", 2, 2, {1, 2, 3}, SOMERS::TOOSMALL, LAMBDA::TOOSMALL},
        {"a row of zeros", 2, 2, {0, 0, 3, 4}, SOMERS::EMPTYLINE, LAMBDA::EMPTYLINE},
        {"a column of zeros", 2, 3, {1, 0, 2, 3, 0, 4}, SOMERS::EMPTYLINE, LAMBDA::EMPTYLINE},
        {"all counts 0", 2, 2, {0, 0, 0, 0}, SOMERS::EMPTYLINE, LAMBDA::EMPTYLINE},
        {"a negative count", 2, 2, {1, -1, 3, 4}, SOMERS::EMPTYLINE, LAMBDA::EMPTYLINE},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const SOMERS s = SOMERSMEASURES(c.rows, c.cols, c.cells);
        EXPECT_EQ(s.status, c.somers);
        EXPECT_EQ(s.yx.p, NOPROB);
        EXPECT_EQ(LAMBDAMEASURES(c.rows, c.cols, c.cells).status, c.lambda);
    }
}

// Lambda of a table whose rows say nothing of the column: each row's
// largest count lies in the largest column, lambda(C|R) is 0 (the closed
// form's error: sqrt((n - 30)(30 + 30 - 60)) = 0).
TEST(GKLambda, RowsThatDoNotHelpGiveZero) {
    const std::vector<int64_t> cells = {20, 5, 10, 5};
    const LAMBDA l = LAMBDAMEASURES(2, 2, cells);
    ASSERT_EQ(l.status, LAMBDA::COMPUTED);
    EXPECT_EQ(l.cr, 0.0);
    EXPECT_EQ(l.cr_ase, 0.0);
}

TEST(KendallW, EveryGridEqualsFriedmansTestAndTheEnumeration) {
    for (const WCase& c : W_R) {
        SCOPED_TRACE(c.name);
        const CONCORDANCE k = WSTATISTICS(c.judges, c.objects, c.ranks);
        ASSERT_EQ(k.status, CONCORDANCE::COMPUTED);
        EXPECT_TRUE(SAME(k.w, c.w)) << k.w << " " << c.w;
        EXPECT_TRUE(SAME(k.chi, c.chi)) << k.chi << " " << c.chi;
        EXPECT_EQ(k.df, c.df);
        EXPECT_TRUE(SAME(k.p, c.p)) << k.p << " " << c.p;
        EXPECT_TRUE(SAME(k.rho, c.rho)) << k.rho << " " << c.rho;
        ASSERT_EQ(k.exact, c.exact);
        if (c.exact) {
            EXPECT_TRUE(SAME(k.p_exact, c.pexact)) << k.p_exact << " " << c.pexact;
        }
    }
}

// The exact p is counted while (N!)^(m-1) stays at most 10^7 and no judge
// ties: m = 2 to N = 10 (3628800), m = 3 to N = 6, m = 10 no more for N = 3
// (6^9 > 10^7).
TEST(KendallW, TheExactPIsCountedWhileTheRankingsAreFew) {
    struct CASE {
        int judges, objects;
        bool exact;
    };
    const CASE cases[] = {{2, 10, true}, {2, 11, false}, {3, 6, true}, {3, 7, false},
                          {9, 3, true},  {10, 3, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.judges) + " judges " + std::to_string(c.objects) + " objects");
        std::vector<double> ranks;
        for (int i = 0; i < c.judges; ++i)
            for (int j = 1; j <= c.objects; ++j) ranks.push_back(j);
        const CONCORDANCE k = WSTATISTICS(c.judges, c.objects, ranks);
        ASSERT_EQ(k.status, CONCORDANCE::COMPUTED);
        EXPECT_EQ(k.exact, c.exact);
        // Complete agreement is the largest S: one ranking of the others in
        // (N!)^(m-1) reaches it, the one equal to the first judge's.
        if (c.exact) {
            double all = 1;
            for (int j = 2; j <= c.objects; ++j) all *= j;
            EXPECT_TRUE(SAME(k.p_exact, 1 / std::pow(all, c.judges - 1)));
        }
    }
}

// Grids that are no rankings, or too small or too large, or where every
// judge ties every object: no W, and the first bad judge named.
TEST(KendallW, GridsThatAreNoRankingsAreRefused) {
    struct CASE {
        const char* what;
        int judges, objects;
        std::vector<double> ranks;
        CONCORDANCE::STATUS status;
        int badjudge;
    };
    const CASE cases[] = {
        {"one judge", 1, 3, {1, 2, 3}, CONCORDANCE::BADSIZE, 0},
        {"two objects", 2, 2, {1, 2, 2, 1}, CONCORDANCE::BADSIZE, 0},
        {"twenty-one judges", 21, 3, std::vector<double>(63, 2), CONCORDANCE::BADSIZE, 0},
        {"fifty objects", 2, 50, std::vector<double>(100, 25.5), CONCORDANCE::BADSIZE, 0},
        {"a rank of 0", 2, 3, {1, 2, 3, 0, 2, 3}, CONCORDANCE::OUTSIDE, 2},
        {"a rank above N", 2, 3, {1, 2, 4, 1, 2, 3}, CONCORDANCE::OUTSIDE, 1},
        {"a rank repeated", 2, 3, {1, 2, 3, 1, 1, 3}, CONCORDANCE::NOTRANKING, 2},
        {"the right sum but no ranking", 2, 4, {1, 2, 3, 4, 1, 1, 4, 4}, CONCORDANCE::NOTRANKING, 2},
        {"sum 6 of 1, 1.5, 3.5", 2, 4, {1, 2, 3, 4, 1, 1.5, 3.5, 4}, CONCORDANCE::NOTRANKING, 2},
        {"a quarter rank", 2, 3, {1, 2, 3, 1.25, 1.75, 3}, CONCORDANCE::NOTRANKING, 2},
        {"a mid-rank in the wrong place", 2, 3, {1, 2, 3, 2.5, 2.5, 1.5}, CONCORDANCE::NOTRANKING, 2},
        {"every judge ties every object", 2, 3, {2, 2, 2, 2, 2, 2}, CONCORDANCE::UNDEFINED, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const CONCORDANCE k = WSTATISTICS(c.judges, c.objects, c.ranks);
        EXPECT_EQ(k.status, c.status);
        EXPECT_EQ(k.badjudge, c.badjudge);
        EXPECT_EQ(k.p, NOPROB);
        EXPECT_FALSE(k.exact);
    }
}
