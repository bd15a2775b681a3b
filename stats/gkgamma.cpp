// Goodman and Kruskal's gamma of an R x C table of two ordered variables,
// with its asymptotic standard error (Goodman and Kruskal 1963).
//
// For cell (i, j) with count n_ij, A_ij counts the observations concordant
// with it (in a cell below and right or above and left) and D_ij those
// discordant (below and left or above and right). The concordant pairs are
// C = sum n_ij A_ij / 2, the discordant D = sum n_ij D_ij / 2, and
//   gamma = (C - D) / (C + D),
//   ASE   = 2 / (C + D)^2 sqrt(sum n_ij (D A_ij - C D_ij)^2),
// the delta method's error under multinomial sampling. The test of gamma =
// 0 is the Wald z = gamma / ASE with its two-tailed normal p (Boost.Math).
//
// The sums are taken in long double: for totals up to 2^30 every pair
// count is exact, so that a table in which every pair agrees gets an ASE of
// exactly 0, and no z.
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstddef>
#include <vector>

#include "stats/correlation.h"

GKGAMMA GAMMAMEASURE(int rows, int cols, std::span<const int64_t> cells) {
    GKGAMMA g{};
    g.status = GKGAMMA::TOOSMALL;
    if (rows < 2 || cols < 2 || cells.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols))
        return g;
    const auto R = static_cast<std::size_t>(rows), C = static_cast<std::size_t>(cols);
    auto count = [&](std::size_t i, std::size_t j) { return static_cast<long double>(cells[i * C + j]); };
    // The counts strictly up-left, up-right, down-left and down-right of
    // each cell, from the table of cumulative sums.
    std::vector<long double> ul(R * C, 0), ur(R * C, 0), dl(R * C, 0), dr(R * C, 0);
    // prefix[i][j]: the counts in rows <= i, columns <= j.
    std::vector<long double> prefix((R + 1) * (C + 1), 0);
    auto P = [&](std::size_t i, std::size_t j) -> long double& { return prefix[i * (C + 1) + j]; };
    for (std::size_t i = 0; i < R; ++i)
        for (std::size_t j = 0; j < C; ++j)
            P(i + 1, j + 1) = count(i, j) + P(i, j + 1) + P(i + 1, j) - P(i, j);
    // The counts in rows [a, b) and columns [c, d).
    auto BLOCK = [&](std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
        return P(b, d) - P(a, d) - P(b, c) + P(a, c);
    };
    long double n = 0, twiceC = 0, twiceD = 0;
    for (std::size_t i = 0; i < R; ++i)
        for (std::size_t j = 0; j < C; ++j) {
            const std::size_t at = i * C + j;
            ul[at] = BLOCK(0, i, 0, j);
            ur[at] = BLOCK(0, i, j + 1, C);
            dl[at] = BLOCK(i + 1, R, 0, j);
            dr[at] = BLOCK(i + 1, R, j + 1, C);
            n += count(i, j);
            twiceC += count(i, j) * (ul[at] + dr[at]);
            twiceD += count(i, j) * (ur[at] + dl[at]);
        }
    const long double c = twiceC / 2, d = twiceD / 2;
    if (!(c + d > 0)) {
        g.status = GKGAMMA::NOPAIRS;
        return g;
    }
    long double sum = 0;
    for (std::size_t i = 0; i < R; ++i)
        for (std::size_t j = 0; j < C; ++j) {
            const std::size_t at = i * C + j;
            const long double term = d * (ul[at] + dr[at]) - c * (ur[at] + dl[at]);
            sum += count(i, j) * term * term;
        }
    g.n = static_cast<double>(n);
    g.concordant = static_cast<double>(c);
    g.discordant = static_cast<double>(d);
    g.gamma = static_cast<double>((c - d) / (c + d));
    g.ase = static_cast<double>(2 * std::sqrt(sum) / ((c + d) * (c + d)));
    g.tested = g.ase > 0;
    if (g.tested) {
        g.z = g.gamma / g.ase;
        g.p = 2 * boost::math::cdf(boost::math::complement(boost::math::normal(), std::fabs(g.z)));
    } else {
        g.p = -1.0;  // NOPROB: no z
    }
    g.status = GKGAMMA::COMPUTED;
    return g;
}
