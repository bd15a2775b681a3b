// Pearson's r, its t test and Fisher's z interval.
//
// The sums are taken two-pass (the means first, then the sums of squares
// and products of the deviations from them), so that large values with a
// small spread keep their digits. r is held in [-1, 1]: rounding can take
// the ratio a unit in the last place beyond it.
//
// The interval is R's cor.test's: z = atanh(r), sigma = 1 / sqrt(n - 3),
// tanh(z -+ sigma qnorm((1 + level) / 2)). The quantile is Boost.Math's.
#include "stats/pearson.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstddef>

#include "stats/tprob.h"

PEARSON PEARSONR(std::span<const double> x, std::span<const double> y) {
    PEARSON p{};
    p.status = PEARSON::BADINPUT;
    const std::size_t n = x.size();
    if (y.size() != n || n > static_cast<std::size_t>(PEARSONMAXN)) return p;
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return p;
    if (n < static_cast<std::size_t>(PEARSONMINN)) {
        p.status = PEARSON::TOOFEW;
        return p;
    }
    p.n = static_cast<double>(n);
    double sx = 0, sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    p.meanx = sx / p.n;
    p.meany = sy / p.n;
    double xx = 0, yy = 0, xy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x[i] - p.meanx, dy = y[i] - p.meany;
        xx += dx * dx;
        yy += dy * dy;
        xy += dx * dy;
    }
    if (!(xx > 0)) {
        p.status = PEARSON::NOSPREADX;
        return p;
    }
    if (!(yy > 0)) {
        p.status = PEARSON::NOSPREADY;
        return p;
    }
    // One root of the product: points on a line give r = +-1 exactly
    // (sqrt(5) sqrt(20) is not 10); two roots where the product overflows.
    const double product = xx * yy;
    const double root = std::isfinite(product) ? std::sqrt(product) : std::sqrt(xx) * std::sqrt(yy);
    p.r = std::clamp(xy / root, -1.0, 1.0);
    PEARSONTEST(p);
    p.status = PEARSON::COMPUTED;
    return p;
}

void PEARSONTEST(PEARSON& p) {
    p.df = p.n - 2;
    p.perfect = std::fabs(p.r) >= 1;
    if (p.perfect) {
        // An infinite t: every p at its limit, as R gives them.
        p.t = 0;
        p.p_two = 0;
        p.p_greater = p.r > 0 ? 0.0 : 1.0;
        p.p_less = p.r > 0 ? 1.0 : 0.0;
        return;
    }
    p.t = std::sqrt(p.df) * p.r / std::sqrt(1 - p.r * p.r);
    p.p_two = TTWOTAIL(p.t, p.df);
    p.p_greater = TUPPER(p.t, p.df);
    p.p_less = TLOWER(p.t, p.df);
}

RINTERVAL FISHERZINTERVAL(double r, double n, int level) {
    RINTERVAL ci{false, 0, 0};
    if (!(n >= 4) || !(r >= -1 && r <= 1) || !(level > 0 && level < 100)) return ci;
    ci.ok = true;
    if (std::fabs(r) >= 1) {
        ci.lower = ci.upper = r;
        return ci;
    }
    const double q = boost::math::quantile(boost::math::normal(), (1 + level / 100.0) / 2);
    const double z = std::atanh(r), sigma = 1 / std::sqrt(n - 3);
    ci.lower = std::tanh(z - sigma * q);
    ci.upper = std::tanh(z + sigma * q);
    return ci;
}
