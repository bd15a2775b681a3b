// Student's t and Fisher's F from Boost.Math, with bad arguments turned into
// NOPROB before they reach the distributions (which would throw).
#include "stats/studentt.h"

#include <cmath>

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>

#include "stats/stats.h"

double TTWOTAILED(double t, double df) {
    if (!(df > 0) || std::isnan(t)) return NOPROB;
    if (std::isinf(t)) return 0.0;
    const boost::math::students_t dist(df);
    return 2 * boost::math::cdf(boost::math::complement(dist, std::abs(t)));
}

double TCRITICAL(double level, double df) {
    if (!(df > 0) || !(level > 0 && level < 100)) return 0.0;
    const boost::math::students_t dist(df);
    return boost::math::quantile(boost::math::complement(dist, (1 - level / 100) / 2));
}

double FUPPER(double f, double df1, double df2) {
    if (!(df1 > 0) || !(df2 > 0) || !(f >= 0)) return NOPROB;
    if (std::isinf(f)) return 0.0;
    const boost::math::fisher_f dist(df1, df2);
    return boost::math::cdf(boost::math::complement(dist, f));
}
