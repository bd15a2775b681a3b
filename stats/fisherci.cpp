// FISHERCI - confidence interval for a correlation-type coefficient.
//
// DESCRIPTION
//   Fisher's z transformation z = ln((1 + r) / (1 - r)) / 2 makes r nearly
//   normal with standard error 1 / sqrt(m - 1); the limits z -+ critical * se
//   are taken back with the hyperbolic tangent. With m = n - 2 the standard
//   error is the usual 1 / sqrt(n - 3).
//
//   Guards: a coefficient at or beyond +-1 is held at +-1 (its limits are
//   then that bound itself); m of 1 or less, or any NaN, gives the whole
//   range -1 to 1, since nothing narrower can be claimed.
//
// REFERENCE
//   Fisher, R. A. (1921), On the "probable error" of a coefficient of
//   correlation deduced from a small sample, Metron 1, 3-32; Snedecor, G. W.
//   and Cochran, W. G., Statistical Methods, section on the z transformation.
#include <cmath>

#include "stats/stats.h"

// Lower and upper limits for r at the given critical value.
void FISHERCI(double r, double m, double critical, double& lower, double& upper) {
    if (std::isnan(r) || std::isnan(critical) || !(m > 1.0)) {
        lower = -1.0;
        upper = 1.0;
        return;
    }
    if (r > 1.0) r = 1.0;
    if (r < -1.0) r = -1.0;
    const double s = std::sqrt(m - 1.0);
    const double se = 1.0 / s;
    const double z = std::log((r + 1.0) / (1.0 - r)) / 2.0;
    // tanh is (e^2x - 1) / (e^2x + 1) without the overflow of e^2x.
    lower = std::tanh(z - critical * se);
    upper = std::tanh(critical * se + z);
}
