// TWOBYTWOSTATS - chi-square of independence of a four-fold table, with
// Yates' continuity correction if wanted, its p at one degree of freedom
// and the Phi coefficient.
//
// DESCRIPTION
//   With cells a b / c d and total n = a + b + c + d:
//     chi = n D^2 / ((a + b)(c + d)(a + c)(b + d)),
//   where D = ad - bc, or with the correction D = max(|ad - bc| - n/2, 0):
//   the correction moves the table towards independence and never past it.
//   p = CHIPROB(1, chi); Phi = sqrt(chi / n), from the corrected chi-square
//   when the correction is applied, without a sign. The degrees of freedom
//   for the interval of Phi are n - 2 held in 16 bits (1 to 32767).
//   The callers pass cells of at least 1, so no margin is 0; a margin of 0
//   would leave chi-square NaN, and CHIPROB gives p as NOPROB (stats.h).
//
// REFERENCE
//   Yates, F. (1934), Contingency tables involving small numbers and the
//   chi-square test, Supplement to the Journal of the Royal Statistical
//   Society 1, 217-235; Fleiss, J. L., Statistical Methods for Rates and
//   Proportions, chapter 2 (the four-fold table and Phi).
#include <cmath>

#include "stats/stats.h"

// The statistic of the table a b / c d.
TWOBYTWO TWOBYTWOSTATS(double a, double b, double c, double d, bool yates) {
    TWOBYTWO t{};
    t.n = ((a + b) + c) + d;
    const double df = t.n - 2;
    t.df = df >= 32767 ? int16_t{32767} : df < 1 ? int16_t{1} : static_cast<int16_t>(df);
    double diff = a * d - b * c;
    if (yates) {
        diff = std::fabs(diff) - t.n / 2;
        if (diff < 0) diff = 0;
    }
    t.chi = ((t.n * diff) * diff) / ((b + d) * ((a + c) * ((d + c) * (b + a))));
    t.p = CHIPROB(1, t.chi);
    t.phi = std::sqrt(t.chi / t.n);
    return t;
}
