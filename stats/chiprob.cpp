// CHIPROB - upper tail of the chi-square distribution.
//
// DESCRIPTION
//   P(chi-square(df) > x). Up to 100 degrees of freedom from the power series
//   of the distribution function,
//     F(x) = (x/2)^(df/2) e^(-x/2) / Gamma(df/2 + 1)
//            * (1 + sum_k x^k / ((df + 2)(df + 4)...(df + 2k))),
//   with the gamma function written through the double factorial df!!
//   (an extra sqrt(2/pi) for odd df); the series is summed until a term falls
//   below 1e-9. Above 100 degrees of freedom, Fisher's normal approximation:
//   sqrt(2x) - sqrt(2 df - 1) is taken as a standard normal deviate.
//
//   Bad input (df of 0 or less, or a NaN argument) gives NOPROB (stats.h).
//   Guards: infinitely many degrees of freedom give 1 for every x (the
//   deviate of x = infinity would be NaN); the upper tail at x = 0 is 1
//   (for odd df the leading factor would divide by x); the leading factor
//   is formed through logarithms where its parts would underflow or
//   overflow on their own; for x so large that the partial sums would leave
//   the range of a double before the terms start to fall, the tail is far
//   below 1e-200 and 0 is returned; the loop has a fixed bound; a result
//   that rounding in 1 - F leaves a hair below 0 is returned as 0.
//
// REFERENCE
//   Abramowitz, M. and Stegun, I. A. (1964), Handbook of Mathematical
//   Functions, section 26.4 (the chi-square probability function: its power
//   series, and sqrt(2 chi-square) - sqrt(2 df - 1) as an approximately
//   normal deviate for large df, due to R. A. Fisher).
#include <cfloat>
#include <cmath>
#include <numbers>

#include "stats/stats.h"

namespace {

constexpr double SERIESLIMIT = 100.0;   // df above this use the normal approximation
constexpr double STOPTERM = 1e-9;       // series terms below this end the sum
constexpr double SUMCEILING = 1e300;    // partial sums beyond this: x is far in the tail
constexpr int MAXTERMS = 100000;        // bound on the series loop
constexpr double TINYX = 1e-300;        // x below this: the tail is 1 to every digit shown
constexpr double ROUNDING = 1e-10;      // 1 - F below 0 by less than this is rounding

}  // namespace

// Upper chi-square tail; NOPROB when df is 0 or less (or either argument is NaN).
double CHIPROB(double df, double x) {
    if (std::isnan(df) || std::isnan(x)) return NOPROB;
    if (std::isinf(df) && df > 0) return 1.0;
    if (df > SERIESLIMIT) {
        if (x < 0) x = 0;
        // Fisher's deviate: a number, since df is finite and x is not NaN,
        // so NORMPROB gives a probability.
        const double z = std::sqrt(2.0 * x) - std::sqrt(2.0 * df - 1.0);
        return z >= 0 ? NORMPROB(z) : 1.0 - NORMPROB(z);
    }
    if (df <= 0) return NOPROB;
    if (x < TINYX) return 1.0;
    if (std::isinf(x)) return 0.0;

    double product = 1.0;  // df!! = df (df - 2) (df - 4) ... down to 2 or 3
    for (int i = 0; df - 2.0 * i >= 2.0; ++i) product = (df - 2.0 * i) * product;
    const double e = static_cast<int16_t>((df + 1.0) / 2.0);
    // c = e^(-x/2) x^e / df!!. For large x the two factors leave the range of
    // a double on opposite sides while their product does not; then c is
    // formed through logarithms.
    const double decay = std::exp(-x / 2.0);
    const double power = std::pow(x, e);
    double c = 0.0;
    if (decay >= DBL_MIN && power <= DBL_MAX)
        c = decay * power / product;
    else
        c = std::exp(e * std::log(x) - x / 2.0 - std::log(product));
    const double h = df / 2.0;
    const double f = (h - std::floor(h) == 0.0) ? 1.0 : std::sqrt(2.0 / x / std::numbers::pi);

    double term = 1.0;
    double sum = 1.0;
    double d = df;
    for (int i = 0;; ++i) {
        if (i == MAXTERMS || sum > SUMCEILING) return 0.0;
        d += 2.0;
        term = x / d * term;
        if (term < STOPTERM) break;
        sum += term;
    }
    double q = 1.0 - f * c * sum;
    if (q < 0 && q > -ROUNDING) q = 0.0;
    return q;
}
