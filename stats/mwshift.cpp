// MWSHIFT - the Hodges-Lehmann shift between two groups, its interval, and
// the rank-biserial correlation of the Mann-Whitney test.
//
// DESCRIPTION
//   The shift is the median of the N1 N2 differences x_i - y_j (x group I,
//   y group II; the mean of the two middle ones for an even count).
//   Its interval at 95 percent is the one of R's wilcox.test(conf.int =
//   TRUE), two-sided:
//   - Exact, when one group has fewer than MWEXACTBELOW values and no two
//     values of the pooled sample are equal: with the differences sorted,
//     D(1) <= ... <= D(N1 N2), and q the 0.025 quantile of the untied
//     Mann-Whitney count (the least q with P(U <= q) >= 0.025; 1 where that
//     is 0), the interval is D(q) to D(N1 N2 - q + 1). Its level is
//     1 - 2 P(U <= q - 1); when that falls short of 95 percent by more than
//     half the 5 percent (the smallest groups) it is stated as the level
//     reached. U's distribution counts, over the ranks 1 to N, the subsets
//     of the smaller group's size with each sum (at most C(200, 9) < 2^64).
//   - Otherwise from the normal approximation with the continuity
//     correction: W(d) = (U(d) - N1 N2 / 2 - sign * 0.5) / sigma(d), where
//     U(d) is the Mann-Whitney count of x - d against y (ties a half) and
//     sigma(d) its tie-corrected spread; the limits are the roots of
//     W(d) = z(0.975) and W(d) = -z(0.975), and D(1) or D(N1 N2) where W
//     does not reach them there. W only changes at the differences, falling
//     between them, so each root is the difference at which W steps past
//     its level: found by bisection over the sorted differences, W taken
//     between two of them. That is the point R's uniroot converges to as
//     its tolerance goes to 0 (its default 1e-4 stops short of it). Every
//     value equal leaves no spread: no interval.
//   The rank-biserial correlation is r = 1 - 2U / (N1 N2), U the smaller of
//   U and U'.
//
// REFERENCE
//   Hodges, J. L. and Lehmann, E. L. (1963), Estimates of location based on
//   rank tests, Annals of Mathematical Statistics 34, 598-611; Bauer, D. F.
//   (1972), Constructing confidence sets using rank statistics, Journal of
//   the American Statistical Association 67, 687-690; Kerby, D. S. (2014),
//   The simple difference formula: an approach to teaching nonparametric
//   correlation, Comprehensive Psychology 3, 11.IT.3.1.
#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "stats/stats.h"

namespace {

// The least q with P(U <= q) >= 1/40 for untied groups of m and n, and the
// probability P(U <= q - 1) below it.
void QUANTILE(size_t m, size_t n, size_t& q, double& below) {
    const size_t small = std::min(m, n), big = m + n;
    const size_t top = small * big + 1;
    std::vector<uint64_t> count((small + 1) * top, 0);
    auto at = [&](size_t k, size_t s) -> uint64_t& { return count[k * top + s]; };
    at(0, 0) = 1;
    for (size_t r = 1; r <= big; ++r)
        for (size_t k = std::min(small, r); k >= 1; --k)
            for (size_t s = 0; s + r < top; ++s)
                if (at(k - 1, s) != 0) at(k, s + r) += at(k - 1, s);
    const size_t least = small * (small + 1) / 2;
    uint64_t total = 0;
    for (size_t s = least; s < top; ++s) total += at(small, s);
    uint64_t cumulative = 0;
    q = 0;
    for (size_t s = least; s < top; ++s, ++q) {
        const uint64_t c = at(small, s);
        if ((cumulative + c) * 40 >= total) break;
        cumulative += c;
    }
    // q found; P(U <= q - 1) for the level, q raised to 1 from 0.
    if (q == 0) q = 1;
    uint64_t under = 0;
    for (size_t s = least; s < least + q; ++s) under += at(small, s);
    below = static_cast<double>(static_cast<long double>(under) / static_cast<long double>(total));
}

// W(d) of the normal approximation, with the continuity correction.
double WNORMAL(const std::vector<double>& x, const std::vector<double>& y, double d) {
    std::vector<std::pair<double, int>> pooled;
    for (double v : x) pooled.push_back({v - d, 0});
    for (double v : y) pooled.push_back({v, 1});
    std::sort(pooled.begin(), pooled.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto n = static_cast<double>(pooled.size());
    double rankx = 0, ties = 0;
    for (size_t i = 0; i < pooled.size();) {
        size_t t = 1;
        while (i + t < pooled.size() && pooled[i + t].first == pooled[i].first) ++t;
        const auto td = static_cast<double>(t);
        ties += td * td * td - td;
        const double rank = static_cast<double>(i) + (td + 1) / 2;
        for (size_t k = 0; k < t; ++k)
            if (pooled[i + k].second == 0) rankx += rank;
        i += t;
    }
    const auto n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
    const double dz = rankx - n1 * (n1 + 1) / 2 - n1 * n2 / 2;
    const double correction = dz > 0 ? 0.5 : dz < 0 ? -0.5 : 0.0;
    const double sigma = std::sqrt((n1 * n2 / 12) * ((n + 1) - ties / (n * (n - 1))));
    return (dz - correction) / sigma;
}

// The root of W(d) = level over the sorted distinct differences.
double ROOT(const std::vector<double>& x, const std::vector<double>& y,
            const std::vector<double>& d, double level) {
    if (WNORMAL(x, y, d.front()) - level <= 0) return d.front();
    if (WNORMAL(x, y, d.back()) - level >= 0) return d.back();
    // The first gap (d[k], d[k + 1]) where W lies below the level.
    size_t lo = 0, hi = d.size() - 1;  // gaps lo to hi - 1 still open
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (WNORMAL(x, y, d[mid] + (d[mid + 1] - d[mid]) / 2) < level)
            hi = mid;
        else
            lo = mid + 1;
    }
    return d[lo];
}

}  // namespace

// The shift, its interval and r for the groups marked 0 and 1.
MWSHIFTCI MWSHIFT(std::span<const double> values, std::span<const int16_t> marks) {
    MWSHIFTCI r{};
    const size_t n = std::min({values.size(), marks.size(), MWSAMPLE});
    std::vector<double> x, y;
    for (size_t i = 0; i < n; ++i) (marks[i] == 1 ? y : x).push_back(values[i]);
    if (x.empty() || y.empty()) return r;
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(values[i])) return r;
    std::vector<double> diffs;
    diffs.reserve(x.size() * y.size());
    double above = 0, equal = 0;
    for (double a : x)
        for (double b : y) {
            diffs.push_back(a - b);
            if (a > b) above += 1;
            if (a == b) equal += 1;
        }
    std::sort(diffs.begin(), diffs.end());
    const size_t count = diffs.size();
    r.shift = count % 2 == 1 ? diffs[count / 2] : (diffs[count / 2 - 1] + diffs[count / 2]) / 2;
    const double products = static_cast<double>(count);
    const double u = above + equal / 2;
    r.r = 1 - 2 * std::min(u, products - u) / products;
    r.computed = true;

    std::vector<double> pooled(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
    std::sort(pooled.begin(), pooled.end());
    const bool ties = std::adjacent_find(pooled.begin(), pooled.end()) != pooled.end();
    r.level = 0.95;
    if (std::min(x.size(), y.size()) < static_cast<size_t>(MWEXACTBELOW) && !ties) {
        size_t q = 0;
        double below = 0;
        QUANTILE(x.size(), y.size(), q, below);
        r.exact = true;
        r.lower = diffs[q - 1];
        r.upper = diffs[count - q];
        const double achieved = 2 * below;
        if (achieved - 0.05 > 0.025) r.level = 1 - achieved;
        r.interval = true;
        return r;
    }
    std::vector<double> distinct(diffs);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < 2) return r;  // every value equal within each group: no spread
    const double z = boost::math::quantile(boost::math::complement(boost::math::normal(), 0.025));
    r.lower = ROOT(x, y, distinct, z);
    r.upper = ROOT(x, y, distinct, -z);
    r.interval = true;
    return r;
}
