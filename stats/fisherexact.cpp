// FISHEREXACT - Fisher's exact test of a four-fold table.
//
// DESCRIPTION
//   With the margins of a b / c d fixed (row totals r1 = a + b, r2 = c + d,
//   column totals c1 = a + c, c2 = b + d, total n), the count x in the
//   first cell is hypergeometric:
//     P(x) = C(r1, x) C(r2, c1 - x) / C(n, c1),  max(0, c1 - r2) <= x <= min(r1, c1).
//   Two-tailed p: the sum of P(x) over every x with P(x) <= P(a) (1 + 1e-7),
//   the relative tolerance R's fisher.test allows for rounding. One-tailed
//   p: P(X >= a) when ad > bc, P(X <= a) when ad < bc (the side of the
//   observed association), the smaller of the two when ad = bc.
//   Nothing is approximated: every p is a sum of the hypergeometric
//   probabilities themselves, in long double. Each P(x) at which a sum
//   starts is computed through binomial probabilities without cancellation
//   (Loader 2000): with p = c1 / n,
//     P(x) = b(x; r1, p) b(c1 - x; r2, p) / b(c1; n, p),
//   each b from the Stirling remainder and the deviance term bd0, so it
//   keeps its relative accuracy for counts up to 2^55. From there a sum
//   goes outward, away from the mode, with the ratio of neighbours
//     P(x + 1) / P(x) = (r1 - x)(c1 - x) / ((x + 1)(r2 - c1 + x + 1)),
//   which falls as x rises (the distribution is log-concave). So once a
//   term times q / (1 - q), q the current ratio, is below 2^-70 of the sum,
//   the terms left are below it too (a geometric series bounds them), and
//   the sum stops there. The set of x with P(x) above the bound is an
//   interval about the mode; its ends are found by bisection.
//   Exact reach: a sum takes at most 2^22 terms, which covers any table
//   whose distribution has a standard deviation below about 400000 (every
//   table with a total below about 10^12, and far larger ones with a small
//   margin). Past that EXACT is false and no p is given, rather than one
//   from an approximation.
//
// WHY NOT BOOST.MATH
//   STIRLERR, BD0 and LOGBINOM below stay written out here: Boost.Math (1.74,
//   which the parametric procedures use) has no equal of the same reach and
//   accuracy. Its hypergeometric_distribution takes unsigned (32-bit) counts,
//   where this test takes counts to 2^55, and it and binomial_distribution
//   give the probability itself, not its logarithm, so P(x) of a large table
//   would underflow where ln P(x) does not; the Stirling remainder and the
//   deviance term are internal to it, not part of its interface, and
//   lgamma differences lose the relative accuracy that they keep.
//
// REFERENCE
//   Fisher, R. A. (1935), The logic of inductive inference, Journal of the
//   Royal Statistical Society 98, 39-82; Agresti, A. (1992), A survey of
//   exact inference for contingency tables, Statistical Science 7, 131-153
//   (the two-sided p as the sum of the tables no more probable); Loader, C.
//   (2000), Fast and accurate computation of binomial probabilities.
#include <cmath>
#include <cstdint>

#include "stats/stats.h"

namespace {

using REAL = long double;
__extension__ using WIDE = __int128;

constexpr REAL LOG2PI = 1.837877066409345483560659472811235279723L;  // ln(2 pi)
constexpr int64_t BUDGET = int64_t{1} << 22;                          // terms per sum
constexpr REAL REST = 8.470329472543003390683225006796419e-22L;       // 2^-70
constexpr REAL TOLERANCE = 1e-7L;                                     // R's relErr - 1

// The margins of the table and the support of x.
struct MARGINS {
    int64_t r1, r2, c1, c2, n, lo, hi;
    REAL logp, logq;  // ln(c1 / n), ln(c2 / n)
};

// ln k! - ((k + 1/2) ln k - k + ln sqrt(2 pi)), the Stirling remainder, k >= 1.
REAL STIRLERR(REAL k) {
    if (k <= 30) return std::lgamma(k + 1) - (k + 0.5L) * std::log(k) + k - LOG2PI / 2;
    const REAL k2 = k * k;
    return (1.0L / 12 -
            (1.0L / 360 - (1.0L / 1260 - (1.0L / 1680 - 1.0L / (1188 * k2)) / k2) / k2) / k2) /
           k;
}

// x ln(x / m) + m - x, without cancellation when x is near m (x > 0, m > 0).
REAL BD0(REAL x, REAL m) {
    if (std::fabs(x - m) < 0.1L * (x + m)) {
        const REAL v = (x - m) / (x + m);
        const REAL v2 = v * v;
        REAL s = (x - m) * v;
        REAL e = 2 * x * v;
        for (int j = 1; j < 200; ++j) {
            e *= v2;
            const REAL next = s + e / (2 * j + 1);
            if (next == s) break;
            s = next;
        }
        return s;
    }
    return x * std::log(x / m) + m - x;
}

// ln of the binomial probability of x of size with success probability p,
// given size p and size (1 - p) as mean and rest, and ln p and ln(1 - p).
REAL LOGBINOM(REAL x, REAL size, REAL mean, REAL rest, REAL logp, REAL logq) {
    if (x == 0) return size * logq;
    if (x == size) return size * logp;
    const REAL y = size - x;
    const REAL lc = STIRLERR(size) - STIRLERR(x) - STIRLERR(y) - BD0(x, mean) - BD0(y, rest);
    return lc - 0.5L * (LOG2PI + std::log(x) + std::log(y) - std::log(size));
}

// ln P(x).
REAL LOGP(const MARGINS& t, int64_t x) {
    const auto r1 = static_cast<REAL>(t.r1), r2 = static_cast<REAL>(t.r2);
    const auto c1 = static_cast<REAL>(t.c1), c2 = static_cast<REAL>(t.c2);
    const auto n = static_cast<REAL>(t.n);
    return LOGBINOM(static_cast<REAL>(x), r1, r1 * c1 / n, r1 * c2 / n, t.logp, t.logq) +
           LOGBINOM(static_cast<REAL>(t.c1 - x), r2, r2 * c1 / n, r2 * c2 / n, t.logp, t.logq) -
           LOGBINOM(c1, n, c1, c2, t.logp, t.logq);
}

// P(x + 1) / P(x) and P(x - 1) / P(x).
REAL UP(const MARGINS& t, int64_t x) {
    return (static_cast<REAL>(t.r1 - x) * static_cast<REAL>(t.c1 - x)) /
           (static_cast<REAL>(x + 1) * static_cast<REAL>(t.r2 - t.c1 + x + 1));
}
REAL DOWN(const MARGINS& t, int64_t x) {
    return (static_cast<REAL>(x) * static_cast<REAL>(t.r2 - t.c1 + x)) /
           (static_cast<REAL>(t.r1 - x + 1) * static_cast<REAL>(t.c1 - x + 1));
}

// The most probable x.
int64_t MODE(const MARGINS& t) {
    const REAL guess = std::floor(static_cast<REAL>(t.r1 + 1) * static_cast<REAL>(t.c1 + 1) /
                                  static_cast<REAL>(t.n + 2));
    int64_t m = static_cast<int64_t>(guess);
    if (m < t.lo) m = t.lo;
    if (m > t.hi) m = t.hi;
    while (m < t.hi && UP(t, m) > 1) ++m;
    while (m > t.lo && DOWN(t, m) > 1) --m;
    return m;
}

// The sum of P(x) from x0 outward (step +1 above the mode, -1 below it) to
// the end of the support; false in ok past the budget.
struct SUM {
    REAL value;
    bool ok;
};
SUM OUTWARD(const MARGINS& t, int64_t x0, int step) {
    REAL term = std::exp(LOGP(t, x0));
    REAL sum = 0;
    int64_t x = x0;
    for (int64_t taken = 1;; ++taken) {
        sum += term;
        if (step > 0 ? x >= t.hi : x <= t.lo) return {sum, true};
        const REAL q = step > 0 ? UP(t, x) : DOWN(t, x);
        if (q < 1 && term * q / (1 - q) <= REST * sum) return {sum, true};
        if (taken >= BUDGET) return {sum, false};
        term *= q;
        x += step;
    }
}

// P(X >= x) and P(X <= x), each by the shorter way round the mode.
SUM ATLEAST(const MARGINS& t, int64_t x, int64_t mode) {
    if (x <= t.lo) return {1, true};
    if (x >= mode) return OUTWARD(t, x, +1);
    const SUM below = OUTWARD(t, x - 1, -1);
    return {1 - below.value, below.ok};
}
SUM ATMOST(const MARGINS& t, int64_t x, int64_t mode) {
    if (x >= t.hi) return {1, true};
    if (x <= mode) return OUTWARD(t, x, -1);
    const SUM above = OUTWARD(t, x + 1, +1);
    return {1 - above.value, above.ok};
}

// Clamps a sum of probabilities that rounding took past 1.
double PROBABILITY(REAL p) { return p > 1 ? 1.0 : p < 0 ? 0.0 : static_cast<double>(p); }

}  // namespace

// The test of the table a b / c d.
FISHERTEST FISHEREXACT(int64_t a, int64_t b, int64_t c, int64_t d) {
    FISHERTEST f{};
    constexpr int64_t LIMIT = int64_t{1} << 60;
    if (a < 0 || b < 0 || c < 0 || d < 0 || a > LIMIT || b > LIMIT || c > LIMIT || d > LIMIT)
        return f;
    const WIDE cross = WIDE{a} * d - WIDE{b} * c;
    f.direction = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    MARGINS t{};
    t.r1 = a + b;
    t.r2 = c + d;
    t.c1 = a + c;
    t.c2 = b + d;
    t.n = t.r1 + t.r2;
    t.lo = t.c1 - t.r2 > 0 ? t.c1 - t.r2 : 0;
    t.hi = t.r1 < t.c1 ? t.r1 : t.c1;
    if (t.lo == t.hi) {  // one table only: an empty margin
        f.exact = true;
        f.twotailed = f.onetailed = 1;
        return f;
    }
    const auto n = static_cast<REAL>(t.n);
    const auto c1 = static_cast<REAL>(t.c1), c2 = static_cast<REAL>(t.c2);
    t.logp = t.c1 < t.c2 ? std::log(c1 / n) : std::log1p(-c2 / n);
    t.logq = t.c2 < t.c1 ? std::log(c2 / n) : std::log1p(-c1 / n);
    const int64_t mode = MODE(t);

    // One-tailed, on the side of the association.
    const SUM upper = f.direction >= 0 ? ATLEAST(t, a, mode) : SUM{2, true};
    const SUM lower = f.direction <= 0 ? ATMOST(t, a, mode) : SUM{2, true};
    const SUM& side = upper.value < lower.value ? upper : lower;

    // Two-tailed: the ends of the interval of x more probable than the bound.
    const REAL bound = LOGP(t, a) + std::log1p(TOLERANCE);
    SUM two{1, true};
    if (LOGP(t, mode) > bound) {
        int64_t left = t.lo - 1;  // the last x below the mode within the bound
        if (LOGP(t, t.lo) <= bound) {
            int64_t in = t.lo, out = mode;
            while (out - in > 1) {
                const int64_t mid = in + (out - in) / 2;
                (LOGP(t, mid) <= bound ? in : out) = mid;
            }
            left = in;
        }
        int64_t right = t.hi + 1;  // the first x above the mode within the bound
        if (LOGP(t, t.hi) <= bound) {
            int64_t out = mode, in = t.hi;
            while (in - out > 1) {
                const int64_t mid = out + (in - out) / 2;
                (LOGP(t, mid) <= bound ? in : out) = mid;
            }
            right = in;
        }
        const SUM l = left >= t.lo ? OUTWARD(t, left, -1) : SUM{0, true};
        const SUM r = right <= t.hi ? OUTWARD(t, right, +1) : SUM{0, true};
        two = {l.value + r.value, l.ok && r.ok};
    }
    if (!side.ok || !two.ok) return f;
    f.exact = true;
    f.onetailed = PROBABILITY(side.value);
    f.twotailed = PROBABILITY(two.value);
    return f;
}
