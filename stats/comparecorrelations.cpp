// Two correlations of independent samples compared through Fisher's z,
// each with its own interval.
//
//   z = (atanh r1 - atanh r2) / sqrt(1 / (n1 - 3) + 1 / (n2 - 3)),
// its p two-tailed from the normal distribution (Boost.Math).
#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "stats/correlation.h"

TWOCORRELATIONS COMPARECORRELATIONS(double r1, double n1, double r2, double n2, int level) {
    TWOCORRELATIONS t{};
    t.status = TWOCORRELATIONS::BADR;
    if (!(r1 > -1 && r1 < 1) || !(r2 > -1 && r2 < 1)) return t;
    t.status = TWOCORRELATIONS::SMALLN;
    if (!(n1 > 3) || !(n2 > 3) || n1 != std::floor(n1) || n2 != std::floor(n2) ||
        !std::isfinite(n1) || !std::isfinite(n2))
        return t;
    t.z1 = std::atanh(r1);
    t.z2 = std::atanh(r2);
    t.se = std::sqrt(1 / (n1 - 3) + 1 / (n2 - 3));
    t.z = (t.z1 - t.z2) / t.se;
    t.p = 2 * boost::math::cdf(boost::math::complement(boost::math::normal(), std::fabs(t.z)));
    t.ci1 = FISHERZINTERVAL(r1, n1, level);
    t.ci2 = FISHERZINTERVAL(r2, n2, level);
    t.status = TWOCORRELATIONS::COMPUTED;
    return t;
}
