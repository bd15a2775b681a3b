// Somers' d of an R x C table of two ordered variables (Somers 1962), with
// the asymptotic standard errors of Agresti, Categorical Data Analysis, 2nd
// ed. (2002), 2.4 and 3.4.
//
// For cell (i, j) with count n_ij, A_ij is the number of observations
// concordant with it (in a cell below and right or above and left) and D_ij
// the number discordant (below and left or above and right). P = sum n_ij
// A_ij and Q = sum n_ij D_ij are twice the concordant and discordant pairs.
// With row totals n_i+, column totals n_+j and n the grand total,
//   Dr = n^2 - sum n_i+^2   (twice the pairs untied on X, the rows)
//   Dc = n^2 - sum n_+j^2   (twice the pairs untied on Y, the columns)
//   d(Y|X) = (P - Q) / Dr,  d(X|Y) = (P - Q) / Dc,
//   symmetric d = (P - Q) / ((Dr + Dc) / 2).
// The standard errors are the delta method's for multinomial sampling:
//   ASE d(Y|X) = 2 / Dr^2 sqrt(sum n_ij (Dr (A_ij - D_ij) - (P - Q)(n - n_i+))^2)
//   ASE d(X|Y) = 2 / Dc^2 sqrt(sum n_ij (Dc (A_ij - D_ij) - (P - Q)(n - n_+j))^2)
//   ASE sym    = 4 / (Dr + Dc)^2
//                sqrt(sum n_ij ((Dr + Dc)(A_ij - D_ij) - (P - Q)(2n - n_i+ - n_+j))^2)
// the last one the same derivation for the ratio 2(P - Q) / (Dr + Dc), as
// the usual package references give it. The test of d = 0 is the Wald z =
// d / ASE with its two-tailed normal p (Boost.Math).
//
// The sums are exact: for grand totals up to 2^30 in 128-bit integers (the
// terms above reach about 2^90), above that in long double. So a table in
// which every pair agrees gets an ASE of exactly 0, and no z.
#include <boost/math/distributions/normal.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

#include "stats/ordinal.h"
#include "stats/stats.h"

namespace {

// 128-bit integers, a compiler extension of GCC and Clang.
__extension__ typedef __int128 WIDE;

// The z test of one d from its numerator, denominator and error.
SOMERSMEASURE MEASURE(double d, double ase) {
    SOMERSMEASURE m{d, ase, false, 0, NOPROB};
    if (ase > 0 && std::isfinite(ase)) {
        m.tested = true;
        m.z = d / ase;
        const boost::math::normal normal;
        m.p = 2 * boost::math::cdf(boost::math::complement(normal, std::fabs(m.z)));
        if (m.p > 1) m.p = 1;
    }
    return m;
}

// The whole computation in one number type: WIDE or long double.
template <typename NUMBER>
SOMERS COMPUTE(int rows, int cols, std::span<const int64_t> cells) {
    const auto R = static_cast<size_t>(rows);
    const auto C = static_cast<size_t>(cols);
    const auto at = [&](size_t i, size_t j) { return static_cast<NUMBER>(cells[i * C + j]); };
    std::vector<NUMBER> rowsum(R, 0), colsum(C, 0);
    NUMBER n = 0;
    for (size_t i = 0; i < R; ++i)
        for (size_t j = 0; j < C; ++j) {
            rowsum[i] += at(i, j);
            colsum[j] += at(i, j);
            n += at(i, j);
        }
    // A - D of every cell from the four quadrants around it.
    std::vector<NUMBER> diff(R * C, 0);
    NUMBER pq = 0;  // P - Q
    for (size_t i = 0; i < R; ++i)
        for (size_t j = 0; j < C; ++j) {
            NUMBER a = 0, d = 0;
            for (size_t k = 0; k < R; ++k)
                for (size_t l = 0; l < C; ++l) {
                    if (k == i || l == j) continue;
                    if ((k > i) == (l > j))
                        a += at(k, l);
                    else
                        d += at(k, l);
                }
            diff[i * C + j] = a - d;
            pq += at(i, j) * (a - d);
        }
    const NUMBER square = n * n;
    NUMBER dr = square, dc = square;
    for (size_t i = 0; i < R; ++i) dr -= rowsum[i] * rowsum[i];
    for (size_t j = 0; j < C; ++j) dc -= colsum[j] * colsum[j];
    // The three sums of squares, each term exact before it is squared.
    long double syx = 0, sxy = 0, ssym = 0;
    for (size_t i = 0; i < R; ++i)
        for (size_t j = 0; j < C; ++j) {
            const auto count = static_cast<long double>(at(i, j));
            if (count == 0) continue;
            const NUMBER ad = diff[i * C + j];
            const auto tyx = static_cast<long double>(dr * ad - pq * (n - rowsum[i]));
            const auto txy = static_cast<long double>(dc * ad - pq * (n - colsum[j]));
            const auto tsym =
                static_cast<long double>((dr + dc) * ad - pq * (2 * n - rowsum[i] - colsum[j]));
            syx += count * tyx * tyx;
            sxy += count * txy * txy;
            ssym += count * tsym * tsym;
        }
    const auto ldr = static_cast<long double>(dr), ldc = static_cast<long double>(dc);
    const auto lpq = static_cast<long double>(pq);
    SOMERS s{};
    s.status = SOMERS::COMPUTED;
    s.n = static_cast<double>(n);
    s.yx = MEASURE(static_cast<double>(lpq / ldr),
                   static_cast<double>(2 * std::sqrt(syx) / (ldr * ldr)));
    s.xy = MEASURE(static_cast<double>(lpq / ldc),
                   static_cast<double>(2 * std::sqrt(sxy) / (ldc * ldc)));
    const long double sum = ldr + ldc;
    s.symmetric = MEASURE(static_cast<double>(2 * lpq / sum),
                          static_cast<double>(4 * std::sqrt(ssym) / (sum * sum)));
    return s;
}

}  // namespace

// Somers' d in the three directions, or why the table has none.
SOMERS SOMERSMEASURES(int rows, int cols, std::span<const int64_t> cells) {
    SOMERS bad{};
    bad.yx = bad.xy = bad.symmetric = SOMERSMEASURE{0, 0, false, 0, NOPROB};
    bad.status = SOMERS::TOOSMALL;
    if (rows < 2 || cols < 2 || cells.size() < static_cast<size_t>(rows) * static_cast<size_t>(cols))
        return bad;
    bad.status = SOMERS::EMPTYLINE;
    const auto C = static_cast<size_t>(cols);
    int64_t total = 0;
    for (size_t i = 0; i < static_cast<size_t>(rows); ++i) {
        int64_t line = 0;
        for (size_t j = 0; j < C; ++j) {
            if (cells[i * C + j] < 0) return bad;
            line += cells[i * C + j];
        }
        if (line == 0) return bad;
        total += line;
    }
    for (size_t j = 0; j < C; ++j) {
        int64_t line = 0;
        for (size_t i = 0; i < static_cast<size_t>(rows); ++i) line += cells[i * C + j];
        if (line == 0) return bad;
    }
    if (total <= (int64_t{1} << 30)) return COMPUTE<WIDE>(rows, cols, cells);
    return COMPUTE<long double>(rows, cols, cells);
}
