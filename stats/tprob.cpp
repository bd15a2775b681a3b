// Student's t probabilities (Boost.Math). Each tail is taken as its own
// complement or cdf, so that a far tail keeps its digits (1e-30 is not
// 1 - (1 - 1e-30)).
#include "stats/tprob.h"

#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "stats/stats.h"

namespace {

bool USABLE(double t, double df) { return !std::isnan(t) && !std::isnan(df) && df > 0; }

}  // namespace

double TUPPER(double t, double df) {
    if (!USABLE(t, df)) return NOPROB;
    if (std::isinf(t)) return t > 0 ? 0.0 : 1.0;
    return boost::math::cdf(boost::math::complement(boost::math::students_t(df), t));
}

double TLOWER(double t, double df) {
    if (!USABLE(t, df)) return NOPROB;
    if (std::isinf(t)) return t > 0 ? 1.0 : 0.0;
    return boost::math::cdf(boost::math::students_t(df), t);
}

double TTWOTAIL(double t, double df) {
    const double upper = TUPPER(std::fabs(t), df);
    if (!PROBOK(upper)) return NOPROB;
    return std::fmin(1.0, 2 * upper);
}
