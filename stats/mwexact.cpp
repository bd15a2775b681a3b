// MWEXACT - exact probabilities of the Mann-Whitney test when one group has
// fewer than 10 values.
//
// DESCRIPTION
//   Under the null hypothesis every choice of which m of the N pooled values
//   form the smaller group is equally likely, C(N, m) choices in all; the
//   rank sum W of the smaller group over those choices is its exact
//   permutation distribution, the ranks being fixed by the pooled sample.
//   Without ties the ranks are 1 to N and this is the classical
//   distribution of U = W - m(m + 1)/2 (Mann and Whitney 1947). With ties
//   each value carries the mid-rank of its run, and the distribution is the
//   one of the sum of mid-ranks, conditional on the tie pattern (Lehmann
//   1975, section 1.4). The computation works on doubled ranks, which are
//   whole numbers (2i + t + 1 for a run of t starting at 0-based position
//   i), so every sum is exact; it counts, value by value, the subsets of
//   each size k <= m with each doubled sum, the shift recursion of
//   Streitberg and Roehmel (1986):
//     count_k(s) over the first j values gains count_(k-1)(s - 2r_j).
//   Counts never overflow: each counts subsets of at most 9 of at most 200
//   values, at most C(200, 9) < 1.3e16 < 2^64. Each p is a count over
//   C(N, m), one division.
//   One-tailed: the probability of a rank sum at least as far out as the one
//   observed on the side it lies (a U as small as the one observed, in the
//   observed direction); a sum exactly at the mean takes the smaller tail.
//   Two-tailed: the probability of a rank sum at least as far from its mean
//   m(N + 1)/2 as the one observed, that is of a U no larger than the
//   observed U, whichever group it comes from. Without ties the
//   distribution is symmetric and this is twice the smaller tail, capped at
//   1 (R's wilcox.test); with ties it stays the probability of one event,
//   never above 1, where doubling an uneven tail need not be.
//
// REFERENCE
//   Mann, H. B. and Whitney, D. R. (1947), On a test of whether one of two
//   random variables is stochastically larger than the other, Annals of
//   Mathematical Statistics 18, 50-60; Lehmann, E. L. (1975),
//   Nonparametrics: Statistical Methods Based on Ranks, Holden-Day,
//   chapter 1; Streitberg, B. and Roehmel, J. (1986), Exact distributions
//   for permutation and rank tests: an introduction to some recently
//   published algorithms, Statistical Software Newsletter 12, 10-17.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "stats/stats.h"

// The exact p of the groups marked 0 and 1 in marks.
MWEXACTP MWEXACT(std::span<const double> values, std::span<const int16_t> marks) {
    MWEXACTP r{};
    const size_t n = std::min({values.size(), marks.size(), MWSAMPLE});
    std::array<std::pair<double, int16_t>, MWSAMPLE> pooled{};
    size_t n2 = 0;
    for (size_t i = 0; i < n; ++i) {
        pooled[i] = {values[i], marks[i] == 1 ? int16_t{1} : int16_t{0}};
        if (pooled[i].second == 1) ++n2;
    }
    const size_t n1 = n - n2;
    const size_t m = std::min(n1, n2);
    if (m == 0 || m >= MWEXACTBELOW) return r;
    const int16_t small = n1 <= n2 ? int16_t{0} : int16_t{1};
    std::sort(pooled.begin(), pooled.begin() + static_cast<std::ptrdiff_t>(n),
              [](const auto& x, const auto& y) { return x.first < y.first; });

    // Doubled mid-ranks, and the doubled rank sum of the smaller group.
    std::array<int, MWSAMPLE> rank2{};
    int64_t observed = 0;
    for (size_t i = 0; i < n;) {
        size_t t = 1;
        while (i + t < n && pooled[i + t].first == pooled[i].first) ++t;
        if (t > 1) r.ties = true;
        for (size_t k = 0; k < t; ++k) {
            rank2[i + k] = static_cast<int>(2 * i + t + 1);
            if (pooled[i + k].second == small) observed += rank2[i + k];
        }
        i += t;
    }

    // count[k][s]: subsets of k of the values so far with doubled sum s.
    const size_t top = m * 2 * n + 1;
    std::vector<uint64_t> count((m + 1) * top, 0);
    auto at = [&](size_t k, size_t s) -> uint64_t& { return count[k * top + s]; };
    at(0, 0) = 1;
    // The ranks rise with j, so k - 1 of the values before the j-th sum to
    // at most (k - 1) times its rank: no count lies above that.
    for (size_t j = 0; j < n; ++j) {
        const auto v = static_cast<size_t>(rank2[j]);
        for (size_t k = std::min(m, j + 1); k >= 1; --k)
            for (size_t s = 0; s <= (k - 1) * v; ++s) {
                const uint64_t c = at(k - 1, s);
                if (c != 0) at(k, s + v) += c;
            }
    }

    // Tails over C(N, m), on doubled sums: the mean is m(N + 1).
    const auto mean = static_cast<int64_t>(m * (n + 1));
    const int64_t distance = observed > mean ? observed - mean : mean - observed;
    uint64_t total = 0, lower = 0, upper = 0, far = 0;
    for (size_t s = 0; s < top; ++s) {
        const uint64_t c = at(m, s);
        if (c == 0) continue;
        const auto sum = static_cast<int64_t>(s);
        total += c;
        if (sum <= observed) lower += c;
        if (sum >= observed) upper += c;
        if (sum - mean >= distance || mean - sum >= distance) far += c;
    }
    const uint64_t side = observed > mean ? upper : observed < mean ? lower : std::min(lower, upper);
    const auto whole = static_cast<long double>(total);
    r.onetailed = static_cast<double>(static_cast<long double>(side) / whole);
    r.twotailed = static_cast<double>(static_cast<long double>(far) / whole);
    r.computed = true;
    return r;
}
