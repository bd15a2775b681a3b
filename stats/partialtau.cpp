// PARTIALTAU - Kendall's partial rank correlation of X and Y with Z held
// constant, its normal deviate and p.
//
// DESCRIPTION
//   The cases come in the order of X (X untied, ranks 1 to N): y[i] and z[i]
//   are the Y and Z ranks of the case with X rank i + 1; Y and Z may hold
//   ties. Each tau is Kendall's tau-b over the M = N(N - 1)/2 pairs, S the
//   agreeing minus the disagreeing pairs, T the pairs tied in a ranking:
//     tau XY = Sxy / sqrt(M (M - Ty))
//     tau XZ = Sxz / sqrt(M (M - Tz))
//     tau YZ = Syz / sqrt((M - Ty)(M - Tz))
//   (R's cor(method = "kendall")), and the partial tau
//     tau XY.Z = (tau XY - tau XZ tau YZ) / sqrt((1 - tau XZ^2)(1 - tau YZ^2)).
//   It has no value when Y or Z is all one tie or when Z orders the cases
//   exactly as X or Y does (or exactly against it): tau XZ or tau YZ = +-1.
//
//   z is the large-sample normal approximation of Siegel and Castellan,
//     z = 3 tau XY.Z sqrt(N(N - 1)) / sqrt(2(2N + 5)),
//   with its one-tailed p = P(Z > |z|) and two-tailed p = min(1, 2p).
//
//   For N up to PARTIALEXACTMAX the p is exact instead: the permutation
//   distribution of tau XY.Z when Y is independent of X and Z, X and Z
//   held as observed and the Y ranks put to the cases in each of the N!
//   orders (the distinct orders of tied ranks, each standing for the same
//   number of the N!). Only Sxy and Syz change from order to order, so the
//   orders are counted by their (Sxy, Syz); the one-tailed p is the share
//   of orders with a tau XY.Z at least as far out on the side observed
//   (for tau XY.Z = 0 the smaller of the two sides), the two-tailed p the
//   share with |tau XY.Z| at least the one observed. Orders that put Y
//   exactly as Z or against it (tau YZ = +-1) have no partial tau and are
//   left out of the shares. Taus within 1e-9 of
//   the observed one count as equal to it, so that rounding in the last
//   bit does not drop the observed order itself from its tail. Untied, the
//   count takes about 2 ms for 8 cases, 20 ms for 9, 0.2 s for 10 and 2 s
//   for 11 on a PC of 2027: 9 is the limit, where the p comes at once.
//
//   Bad input (N outside 4 to PARTIALTAUMAX, a rank outside 1 to N) gives
//   the status BADRANKS and every p NOPROB; nothing is computed then.
//
// REFERENCE
//   Kendall, M. G. (1942), Partial rank correlation, Biometrika 32,
//   277-283.
//   Siegel, S. and Castellan, N. J. (1988), Nonparametric Statistics for
//   the Behavioral Sciences, 2nd ed., section 9.6 (the partial tau, its
//   tau-b form for ties and its large-sample approximation).
#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "stats/stats.h"

namespace {

int SIGN(int v) { return (v > 0) - (v < 0); }

constexpr double SAMEPARTIAL = 1e-9;  // taus nearer than this are equal

// The partial tau of three taus; NaN-free for |txz|, |tyz| below 1.
double PARTIAL(double txy, double txz, double tyz) {
    return (txy - txz * tyz) / std::sqrt((1 - txz * txz) * (1 - tyz * tyz));
}

// The cell of (Sxy, Syz) in the table of counts, each S from -m to m.
size_t CELL(int sxy, int syz, int m) {
    const size_t side = 2 * static_cast<size_t>(m) + 1;
    return static_cast<size_t>(sxy + m) * side + static_cast<size_t>(syz + m);
}

// The orders of the Y ranks, counted by their (Sxy, Syz): a walk through
// the positions 0 to N - 1 in X order, each taking one of the Y values still
// left (each distinct value once, so that tied ranks are not repeated).
struct ORDERCOUNT {
    int n = 0, m = 0;
    std::span<const int> z;
    std::vector<int> values, left;  // the distinct Y ranks and how many of each remain
    std::vector<int> placed;        // the Y rank at each position so far
    std::vector<int64_t> counts;    // by CELL(Sxy, Syz)

    void WALK(int at, int sxy, int syz) {
        if (at == n) {
            ++counts[CELL(sxy, syz, m)];
            return;
        }
        const int zat = z[static_cast<size_t>(at)];
        for (size_t v = 0; v < values.size(); ++v) {
            if (left[v] == 0) continue;
            const int y = values[v];
            int dx = 0, dz = 0;
            for (int p = 0; p < at; ++p) {
                const int s = SIGN(y - placed[static_cast<size_t>(p)]);
                dx += s;
                dz += s * SIGN(zat - z[static_cast<size_t>(p)]);
            }
            --left[v];
            placed[static_cast<size_t>(at)] = y;
            WALK(at + 1, sxy + dx, syz + dz);
            ++left[v];
        }
    }
};

}  // namespace

// The three taus, the partial tau, z and p of n cases in X order.
PARTIALKENDALL PARTIALTAU(std::span<const int> y, std::span<const int> z) {
    PARTIALKENDALL k{};
    k.status = PARTIALKENDALL::BADRANKS;
    k.onetailed = k.twotailed = NOPROB;
    const int n = static_cast<int>(y.size());
    if (z.size() != y.size() || n < 4 || n > PARTIALTAUMAX) return k;
    for (int i = 0; i < n; ++i) {
        const int a = y[static_cast<size_t>(i)], b = z[static_cast<size_t>(i)];
        if (a < 1 || a > n || b < 1 || b > n) return k;
    }
    int sxy = 0, sxz = 0, syz = 0, ty = 0, tz = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int dy = SIGN(y[static_cast<size_t>(j)] - y[static_cast<size_t>(i)]);
            const int dz = SIGN(z[static_cast<size_t>(j)] - z[static_cast<size_t>(i)]);
            sxy += dy;
            sxz += dz;
            syz += dy * dz;
            ty += dy == 0;
            tz += dz == 0;
        }
    const int m = n * (n - 1) / 2;
    k.status = ty == m ? PARTIALKENDALL::YTIED : tz == m ? PARTIALKENDALL::ZTIED
                                                          : PARTIALKENDALL::COMPUTED;
    if (k.status != PARTIALKENDALL::COMPUTED) return k;
    const double md = m, my = m - ty, mz = m - tz;
    k.txy = sxy / std::sqrt(md * my);
    k.txz = sxz / std::sqrt(md * mz);
    k.tyz = syz / std::sqrt(my * mz);
    // A tau of +-1 leaves the partial tau without a value; rounding can put a
    // tau of 1 a bit either side, so it is told from the counts.
    if (static_cast<int64_t>(sxz) * sxz == static_cast<int64_t>(m) * (m - tz) ||
        static_cast<int64_t>(syz) * syz == static_cast<int64_t>(m - ty) * (m - tz)) {
        k.status = PARTIALKENDALL::PERFECT;
        return k;
    }
    k.partial = PARTIAL(k.txy, k.txz, k.tyz);
    k.z = 3 * k.partial * std::sqrt(n * (n - 1.0)) / std::sqrt(2 * (2 * n + 5.0));
    k.exact = n <= PARTIALEXACTMAX;
    if (!k.exact) {
        const boost::math::normal normal;
        k.onetailed = boost::math::cdf(boost::math::complement(normal, std::abs(k.z)));
        k.twotailed = TWOTAIL(k.onetailed);
        return k;
    }

    ORDERCOUNT count;
    count.n = n;
    count.m = m;
    count.z = z;
    std::vector<int> tally(static_cast<size_t>(n) + 1, 0);
    for (const int a : y) ++tally[static_cast<size_t>(a)];
    for (int v = 1; v <= n; ++v)
        if (tally[static_cast<size_t>(v)] > 0) {
            count.values.push_back(v);
            count.left.push_back(tally[static_cast<size_t>(v)]);
        }
    count.placed.assign(static_cast<size_t>(n), 0);
    count.counts.assign(CELL(m, m, m) + 1, 0);
    count.WALK(0, 0, 0);

    int64_t all = 0, upper = 0, lower = 0, outer = 0;
    const double t = k.partial;
    for (int a = -m; a <= m; ++a)
        for (int b = -m; b <= m; ++b) {
            const int64_t c = count.counts[CELL(a, b, m)];
            // Y ordered exactly as Z or against it: no partial tau, left out.
            if (c == 0 || static_cast<int64_t>(b) * b == static_cast<int64_t>(m - ty) * (m - tz))
                continue;
            const double u = PARTIAL(a / std::sqrt(md * my), k.txz, b / std::sqrt(my * mz));
            all += c;
            if (u >= t - SAMEPARTIAL) upper += c;
            if (u <= t + SAMEPARTIAL) lower += c;
            if (std::abs(u) >= std::abs(t) - SAMEPARTIAL) outer += c;
        }
    const double total = static_cast<double>(all);
    const double up = static_cast<double>(upper) / total;
    const double down = static_cast<double>(lower) / total;
    k.onetailed = std::abs(t) <= SAMEPARTIAL ? std::min(up, down) : t > 0 ? up : down;
    k.twotailed = static_cast<double>(outer) / total;
    return k;
}
