// MWSTATISTICS - the Mann-Whitney U test of two independent groups.
//
// DESCRIPTION
//   The pooled values are sorted (each with its group mark, 0 for group I,
//   1 for group II) and ranked 1 to N; a run of t equal values shares the
//   mean of its positions and adds (t^3 - t)/12 to the tie correction.
//   With group sizes N1, N2, rank sums R1, R2 and Total = N1 + N2:
//     U  = N1(N1 + 1)/2 + N1 N2 - R1,  U' = N2(N2 + 1)/2 + N1 N2 - R2,
//   exchanged when U' < U, so that U is the smaller. With at least 10 values
//   in each group (LARGE),
//     z = (|U - N1 N2 / 2| / sqrt(N1 N2 / (Total (Total - 1))))
//         / sqrt((Total^3 - Total)/12 - tie correction),
//   and p is its one-tailed normal upper tail. When every value is tied the
//   spread under the second root is 0 and z has no value: TESTED stays
//   false. An empty group leaves N1 or N2 at 0 and nothing else computed.
//
// REFERENCE
//   Mann, H. B. and Whitney, D. R. (1947), On a test of whether one of two
//   random variables is stochastically larger than the other, Annals of
//   Mathematical Statistics 18, 50-60; Siegel, S. (1956), Nonparametric
//   Statistics for the Behavioral Sciences, chapter 6 (the correction for
//   ties).
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "stats/stats.h"

// The test of the n pooled values with their group marks.
MWTEST MWSTATISTICS(std::span<const double> values, std::span<const int16_t> marks) {
    MWTEST r{};
    const size_t n = values.size() < MWSAMPLE ? values.size() : MWSAMPLE;
    std::array<double, MWSAMPLE> cell{};
    std::array<int16_t, MWSAMPLE> mark{};
    for (size_t i = 0; i < n; ++i) {
        cell[i] = values[i];
        mark[i] = marks[i];
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (cell[j] < cell[i]) {
                std::swap(cell[i], cell[j]);
                std::swap(mark[i], mark[j]);
            }
    size_t i = 0;
    while (i < n) {
        size_t t = 1;
        while (i + t < n && cell[i + t] == cell[i]) ++t;
        const auto td = static_cast<double>(t);
        r.ties += (td * td * td - td) / 12;
        // The mean of the 1-based positions i + 1 to i + t.
        const double rank = static_cast<double>(i) + (td + 1) / 2;
        for (size_t k = 0; k < t; ++k) cell[i + k] = rank;
        i += t;
    }
    for (size_t k = 0; k < n; ++k) {
        if (mark[k] == 1) {
            r.n2 += 1;
            r.r2 += cell[k];
        } else {
            r.n1 += 1;
            r.r1 += cell[k];
        }
    }
    if (r.n1 < 1 || r.n2 < 1) return r;
    const double total = r.n1 + r.n2;
    r.u = ((r.n1 + 1) * r.n1) / 2 + r.n2 * r.n1 - r.r1;
    r.uprime = ((r.n2 + 1) * r.n2) / 2 + r.n2 * r.n1 - r.r2;
    if (r.uprime < r.u) std::swap(r.u, r.uprime);
    r.large = r.n1 >= 10 && r.n2 >= 10;
    const double spread = (total * total * total - total) / 12 - r.ties;
    r.tested = r.large && spread > 0;
    if (r.tested) {
        r.z = (std::fabs(r.u - (r.n2 * r.n1) / 2) /
               std::sqrt(((r.n1 * r.n2) / total) / (total - 1))) /
              std::sqrt(spread);
        r.p = NORMPROB(r.z);
        r.tested = PROBOK(r.p);  // a z without a value is no test
    }
    return r;
}
