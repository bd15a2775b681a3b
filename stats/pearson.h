// Pearson's product-moment correlation of pairs, its t test and the
// interval of Fisher's z: inputs in, results out. Bad input gives a status
// other than COMPUTED and no numbers.
#pragma once

#include <span>

// The pairs an analysis takes.
constexpr int PEARSONMINN = 3, PEARSONMAXN = 200;

// r of n pairs, t = r sqrt(n - 2) / sqrt(1 - r^2) with n - 2 degrees of
// freedom and its p: two-tailed, and one-tailed each way (greater: the
// alternative r > 0, P(T >= t); less: r < 0, P(T <= t)). With |r| = 1 the
// points lie on a line: perfect, t has no value (shown as none) and the p
// are 0 or 1 as R has them for an infinite t.
struct PEARSON {
    enum STATUS { COMPUTED, TOOFEW, NOSPREADX, NOSPREADY, BADINPUT } status;
    double n;
    double meanx, meany;
    double r;
    bool perfect;
    double df, t;
    double p_two, p_greater, p_less;
};
// TOOFEW below 3 pairs, BADINPUT above 200 or for a value that is not
// finite or spans of different lengths, NOSPREADX / NOSPREADY when every x
// (or y) is the same and r has no value.
PEARSON PEARSONR(std::span<const double> x, std::span<const double> y);

// The test of r from r itself and n (both checked by the caller): t, df
// and the three p. Shared by Pearson's r and the t approximation of
// Spearman's rho.
void PEARSONTEST(PEARSON& p);

// A correlation's interval at level percent through Fisher's z:
// tanh(atanh(r) +- q / sqrt(n - 3)), q the normal quantile of
// (1 + level/100) / 2. Defined for n of 4 and more and r in [-1, 1]
// (r = +-1 gives the one point); ok false otherwise.
struct RINTERVAL {
    bool ok;
    double lower, upper;
};
RINTERVAL FISHERZINTERVAL(double r, double n, int level);
