// The measures of association of the association module beyond Pearson's r
// (stats/pearson.h): Spearman's rho, the point-biserial r, Goodman and
// Kruskal's gamma and the comparison of two independent correlations.
// Inputs in, results out, no screen and no file; bad input gives a status
// other than COMPUTED and no numbers.
#pragma once

#include <cstdint>
#include <span>

#include "stats/pearson.h"

// The ranks of values, 1 the smallest, ties given the mean of the ranks
// they share (mid-ranks: 2.5 for two values in places 2 and 3). ranks holds
// as many as values.
void MIDRANKS(std::span<const double> values, std::span<double> ranks);

// Up to this many pairs without ties the p of rho is exact: every one of
// the n! orderings of the y ranks is counted.
constexpr int SPEARMANEXACTMAX = 9;

// Spearman's rho of n pairs: Pearson's r of their mid-ranks. exact: no ties
// and n up to SPEARMANEXACTMAX, the p are the shares of the n! orderings
// with S = sum d^2 at least as far out (greater: S <= s, less: S >= s,
// two-tailed twice the smaller tail on rho's side, at most 1); otherwise
// the t approximation, t = rho sqrt(n - 2) / sqrt(1 - rho^2) with n - 2 df.
// The statuses are Pearson's (TOOFEW, NOSPREADX, NOSPREADY, BADINPUT).
struct SPEARMAN {
    PEARSON::STATUS status;
    double n;
    double rho;
    bool ties;   // some x or some y tied
    bool exact;  // the p counted over every ordering
    double s;    // sum of the squared rank differences
    bool perfect;
    double df, t;  // the t approximation (t 0 when exact or perfect)
    double p_two, p_greater, p_less;
};
SPEARMAN SPEARMANRHO(std::span<const double> x, std::span<const double> y);

// The point-biserial r of a measurement with a group mark of two values:
// Pearson's r of the values with the marks, the higher mark the second
// group (r > 0: the second group's mean is the higher). Its t is the pooled
// two-sample t. MARKS when the marks take more than two values, ONEGROUP
// when they take one, NOSPREAD when every value is the same, TOOFEW below
// 3 cases, BADINPUT above 200 or not finite.
struct POINTBISERIAL {
    enum STATUS { COMPUTED, TOOFEW, MARKS, ONEGROUP, NOSPREAD, BADINPUT } status;
    double mark[2];  // the two marks, lower first
    double count[2];
    double mean[2];
    PEARSON test;  // r, t, df and the p
};
POINTBISERIAL POINTBISERIALR(std::span<const double> values, std::span<const double> marks);

// Goodman and Kruskal's gamma of a rows x cols table of counts (row by row),
// both ways ordered: (C - D) / (C + D) of the concordant and discordant
// pairs, its asymptotic standard error (Goodman and Kruskal 1963),
//   ASE = 2 / (C + D)^2 sqrt(sum n_ij (D A_ij - C D_ij)^2),
// A_ij and D_ij the counts concordant and discordant with cell (i, j), and
// the Wald z = gamma / ASE with its two-tailed normal p. An ASE of 0 (every
// pair concordant or every one discordant) leaves z without a value.
// NOPAIRS when the table has neither concordant nor discordant pairs.
struct GKGAMMA {
    enum STATUS { COMPUTED, TOOSMALL, NOPAIRS } status;
    double n;
    double concordant, discordant;
    double gamma, ase;
    bool tested;
    double z, p;
};
GKGAMMA GAMMAMEASURE(int rows, int cols, std::span<const int64_t> cells);

// Two correlations of independent samples compared by Fisher's z:
// z = (atanh r1 - atanh r2) / sqrt(1 / (n1 - 3) + 1 / (n2 - 3)), its
// two-tailed normal p, and each r's interval at level percent
// (FISHERZINTERVAL). BADR when an r lies outside -1 to 1 or is +-1 (its z
// is infinite), SMALLN when an n is 3 or less or not whole.
struct TWOCORRELATIONS {
    enum STATUS { COMPUTED, BADR, SMALLN } status;
    double z1, z2;  // atanh of each r
    double se;
    double z, p;
    RINTERVAL ci1, ci2;
};
TWOCORRELATIONS COMPARECORRELATIONS(double r1, double n1, double r2, double n2, int level);
