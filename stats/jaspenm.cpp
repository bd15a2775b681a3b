// JASPENM - Jaspen's coefficient of multiserial correlation of a
// measurement with k ordered categories.
//
// DESCRIPTION
//   The categories stand for k intervals of a normally distributed
//   variable, the lowest category (0) its lowest interval. With n_j values
//   in category j, p_j = n_j / N and the cumulative proportions
//   P_j = p_1 + ... + p_j, the boundaries between the categories lie at
//   the normal quantiles z_j of P_j, j = 1 to k - 1, with the normal
//   ordinates o_j = phi(z_j) there and o_0 = o_k = 0 at the ends. With the
//   category means Ybar_j and the population standard deviation s of all N
//   values (the divisor N, as the classical formula has it),
//     M = sum_j Ybar_j (o_(j-1) - o_j) / (s sum_j (o_(j-1) - o_j)^2 / p_j).
//   For k = 2 this is the biserial r, (Ybar_1 - Ybar_0) p q / (s o_1).
//   The means are taken two-pass (the grand mean first, then the sum of the
//   squared deviations from it), so that large values with a small spread
//   keep their digits.
//
//   Bad input gives a status and no numbers: BADINPUT for k outside 2 to
//   10, a category outside 0 to k - 1, a value that is not finite, fewer
//   than 3 or more than 200 values; EMPTYCATEGORY when a category holds no
//   value (its boundary would lie at the same quantile as the next);
//   ALLEQUAL when every value is the same (s = 0).
//
// REFERENCE
//   Jaspen, N. (1946), Serial correlation, Psychometrika 11, 23-30.
//   The normal quantiles and ordinates are Boost.Math's.
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstddef>

#include "stats/stats.h"

// M, the counts and means of the values in their categories.
JASPEN JASPENM(std::span<const double> values, std::span<const int> category, int k) {
    JASPEN j{};
    j.status = JASPEN::BADINPUT;
    const std::size_t n = values.size();
    if (k < JASPENMINK || k > JASPENMAXK || category.size() != n || n < 3 || n > JASPENMAXN)
        return j;
    std::array<double, JASPENMAXK> sum{};
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int c = category[i];
        if (c < 0 || c >= k || !std::isfinite(values[i])) return j;
        j.count[static_cast<std::size_t>(c)] += 1;
        total += values[i];
    }
    for (int c = 0; c < k; ++c)
        if (j.count[static_cast<std::size_t>(c)] == 0) {
            j.status = JASPEN::EMPTYCATEGORY;
            return j;
        }
    j.k = k;
    j.n = static_cast<double>(n);
    j.grandmean = total / j.n;
    // Sums of deviations from the grand mean: no digits lost to a large mean.
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = values[i] - j.grandmean;
        sum[static_cast<std::size_t>(category[i])] += d;
        squares += d * d;
    }
    if (!(squares > 0)) {
        j.status = JASPEN::ALLEQUAL;
        return j;
    }
    j.sd = std::sqrt(squares / j.n);

    const boost::math::normal normal;
    double numerator = 0, denominator = 0, cumulative = 0, below = 0;
    for (int c = 0; c < k; ++c) {
        const auto at = static_cast<std::size_t>(c);
        const double p = j.count[at] / j.n;
        const double deviation = sum[at] / j.count[at];  // Ybar_c - grand mean
        j.mean[at] = j.grandmean + deviation;
        cumulative += j.count[at];
        const double above =
            c == k - 1 ? 0.0 : boost::math::pdf(normal, boost::math::quantile(normal, cumulative / j.n));
        // sum_j (o_(j-1) - o_j) is 0, so the grand mean drops out of the
        // numerator: the deviations give the same M with fewer digits lost.
        numerator += deviation * (below - above);
        denominator += (below - above) * (below - above) / p;
        below = above;
    }
    j.m = numerator / (j.sd * denominator);
    j.status = JASPEN::COMPUTED;
    return j;
}
