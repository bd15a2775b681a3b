// ASSOCMEASURES - degrees of freedom, p and measures of association of a
// contingency table from its size, its total and its chi-square.
//
// DESCRIPTION
//   df = (C - 1)(R - 1). p is the upper chi-square tail at df (CHIPROB) up
//   to 30 degrees of freedom; above that, Fisher's deviate
//   z = sqrt(2 chi) - sqrt(2 df - 1) is taken as standard normal and p is
//   its upper tail beyond the signed z (above one half for a chi-square
//   below its degrees of freedom). The measures:
//     Phi            sqrt(chi / n)                 (a two-by-two table)
//     Pearson's C    sqrt(chi / (n + chi))
//     Cramer's V     sqrt((chi / n) / (k - 1)),  k the smaller of R and C
//     Tschuprow's T  sqrt(chi / (n sqrt((C - 1)(R - 1))))
//   p is NOPROB (stats.h) for df below 1 or a chi-square that is NaN: the
//   caller checks it with PROBOK. Nothing else is checked: the callers pass
//   R and C of at least 2 and n > 0.
//
// REFERENCE
//   Cramer, H. (1946), Mathematical Methods of Statistics, section 21.9
//   (the mean square contingency and its bounds); Kendall, M. G. and
//   Stuart, A., The Advanced Theory of Statistics, vol. 2, chapter 33
//   (Pearson's coefficient of contingency, Tschuprow's T); Fisher's
//   approximation as in Abramowitz and Stegun (1964), 26.4.
#include <cmath>

#include "stats/stats.h"

namespace {

constexpr double SERIESDF = 30.0;  // above this p comes from the normal deviate

}  // namespace

// The measures of a table with the given size, total and chi-square.
ASSOCIATION ASSOCMEASURES(double rows, double cols, double n, double chi) {
    ASSOCIATION a{};
    a.df = (cols - 1) * (rows - 1);
    a.phi = std::sqrt(chi / n);
    a.pearson = std::sqrt(chi / (n + chi));
    const double k = rows <= cols ? rows : cols;
    a.cramer = std::sqrt((chi / n) / (k - 1));
    a.tschuprow = std::sqrt(chi / (n * std::sqrt((cols - 1) * (rows - 1))));
    if (a.df > SERIESDF) {
        const double z = std::sqrt(2 * chi) - std::sqrt(2 * a.df - 1);
        const double q = NORMPROB(z);
        a.p = !PROBOK(q) ? NOPROB : z >= 0 ? q : 1 - q;
    } else {
        a.p = CHIPROB(a.df, chi);
    }
    return a;
}
