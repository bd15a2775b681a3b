// CONDITIONALOR - the conditional maximum-likelihood odds ratio of a
// four-fold table and its exact interval.
//
// DESCRIPTION
//   Given the margins of a b / c d (r1 = a + b, r2 = c + d, c1 = a + c), the
//   count in the first cell follows the noncentral hypergeometric
//   distribution with odds ratio psi:
//     P(x; psi) = C(r1, x) C(r2, c1 - x) psi^x / sum over the support,
//   max(0, c1 - r2) <= x <= min(r1, c1). The estimate is the psi at which
//   E(X; psi) = a (Cornfield 1956), the lower limit the psi at which
//   P(X >= a; psi) = alpha and the upper one the psi at which
//   P(X <= a; psi) = alpha, alpha = (1 - level) / 2: the estimate and the
//   interval R's fisher.test gives, each found here to full precision. With
//   every count at least 1, a lies strictly inside the support, so all
//   three are finite and positive.
//   Each root is found by bisection in t = ln psi, in long double, until the
//   bracket cannot be halved any more: the mean and the two tails are
//   monotone in t. ln C(r1, x) C(r2, c1 - x) is built up from its first
//   value by the ratio of neighbours,
//     (r1 - x)(c1 - x) / ((x + 1)(r2 - c1 + x + 1)),
//   and each evaluation scales by the largest term, so nothing overflows.
//   Reach: the support has at most ORSUPPORT values (every table with a
//   smaller row or column total below 65536).
//
// REFERENCE
//   Cornfield, J. (1956), A statistical problem arising from retrospective
//   studies, Proceedings of the Third Berkeley Symposium 4, 135-148;
//   Agresti, A. (2002), Categorical Data Analysis, 2nd ed., section 3.5.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "stats/stats.h"

namespace {

using REAL = long double;

// The support from lo and ln of its weights before psi.
struct SUPPORT {
    int64_t lo = 0;
    std::vector<REAL> logw;
};

// Sums of the weights at t = ln psi: all of them, x times them, those with
// x >= a and those with x <= a; each relative to the largest term.
struct SUMS {
    REAL all, mean, upper, lower;
};
SUMS WEIGH(const SUPPORT& s, int64_t a, REAL t) {
    REAL top = -HUGE_VALL;
    for (size_t k = 0; k < s.logw.size(); ++k)
        top = std::max(top, s.logw[k] + t * static_cast<REAL>(k));
    SUMS m{0, 0, 0, 0};
    for (size_t k = 0; k < s.logw.size(); ++k) {
        const REAL w = std::exp(s.logw[k] + t * static_cast<REAL>(k) - top);
        const int64_t x = s.lo + static_cast<int64_t>(k);
        m.all += w;
        m.mean += w * static_cast<REAL>(x);
        if (x >= a) m.upper += w;
        if (x <= a) m.lower += w;
    }
    return m;
}

// The t at which rises(t) changes from false to true, rises monotone.
template <class F>
REAL ROOT(F rises) {
    REAL lo = -1, hi = 1;
    while (rises(lo)) lo *= 2;
    while (!rises(hi)) hi *= 2;
    for (;;) {
        const REAL mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) return mid;
        (rises(mid) ? hi : lo) = mid;
    }
}

}  // namespace

ODDSRATIO CONDITIONALOR(int64_t a, int64_t b, int64_t c, int64_t d, int level) {
    ODDSRATIO o{false, 0, 0, 0};
    constexpr int64_t LARGEST = int64_t{1} << 53;
    if (a < 1 || b < 1 || c < 1 || d < 1 || a > LARGEST || b > LARGEST || c > LARGEST ||
        d > LARGEST || (level != 90 && level != 95 && level != 99))
        return o;
    const int64_t r1 = a + b, r2 = c + d, c1 = a + c;
    SUPPORT s;
    s.lo = std::max<int64_t>(0, c1 - r2);
    const int64_t hi = std::min(r1, c1);
    if (hi - s.lo + 1 > ORSUPPORT) return o;
    s.logw.resize(static_cast<size_t>(hi - s.lo + 1));
    s.logw[0] = 0;
    for (int64_t x = s.lo; x < hi; ++x) {
        const REAL up = (static_cast<REAL>(r1 - x) * static_cast<REAL>(c1 - x)) /
                        (static_cast<REAL>(x + 1) * static_cast<REAL>(r2 - c1 + x + 1));
        s.logw[static_cast<size_t>(x - s.lo + 1)] = s.logw[static_cast<size_t>(x - s.lo)] + std::log(up);
    }
    // The sums above are in powers of psi from x = lo on: psi^(x - lo), the
    // common factor psi^lo cancelling in every ratio.
    const auto target = static_cast<REAL>(a);
    const REAL alpha = (100 - static_cast<REAL>(level)) / 200;
    const REAL est = ROOT([&](REAL t) {
        const SUMS m = WEIGH(s, a, t);
        return m.mean / m.all >= target;
    });
    const REAL lower = ROOT([&](REAL t) {
        const SUMS m = WEIGH(s, a, t);
        return m.upper / m.all >= alpha;
    });
    const REAL upper = ROOT([&](REAL t) {
        const SUMS m = WEIGH(s, a, t);
        return m.lower / m.all <= alpha;
    });
    o.computed = true;
    o.estimate = static_cast<double>(std::exp(est));
    o.lower = static_cast<double>(std::exp(lower));
    o.upper = static_cast<double>(std::exp(upper));
    return o;
}
