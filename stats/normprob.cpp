// NORMPROB - upper tail of the standard normal distribution.
//
// DESCRIPTION
//   P(Z > |z|) for a standard normal Z, from the rational approximation in
//   t = 1 / (1 + p|z|) with five coefficients; absolute error below 7.5e-8.
//   Beyond |z| = 5 the tail (below 3e-7) is returned as 0. A NaN deviate
//   has no tail: NOPROB (stats.h).
//
// REFERENCE
//   Abramowitz, M. and Stegun, I. A. (1964), Handbook of Mathematical
//   Functions, formula 26.2.17 (after Hastings, Approximations for Digital
//   Computers, 1955).
#include <cmath>

#include "stats/stats.h"

namespace {

constexpr double P = 0.2316419;
constexpr double B[5] = {0.319381530, -0.356563782, 1.781477937, -1.821255978, 1.330274429};
constexpr double CUTOFF = 5.0;
constexpr double SQRT2PI = 2.50662827463100050242;  // sqrt(2 pi)

}  // namespace

// Upper normal tail beyond |z|, between 0 and 0.5; NOPROB for NaN.
double NORMPROB(double z) {
    if (std::isnan(z)) return NOPROB;
    if (z < 0) z = -z;
    if (z > CUTOFF) return 0.0;
    if (z == 0) return 0.5;
    const double d = std::exp(z * z / -2.0) / SQRT2PI;  // normal density at z
    const double t = 1.0 / (z * P + 1.0);
    double power = 1.0;
    double sum = 0.0;
    for (double b : B) {  // A&S 26.2.17: sum of b_i t^i
        power *= t;
        sum = power * b + sum;
    }
    double q = d * sum;
    if (q < 0) q = 0;
    return q;
}
