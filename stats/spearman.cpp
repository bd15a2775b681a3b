// Spearman's rho and the point-biserial r, both Pearson's r of something
// else: of the mid-ranks, and of the values with their group marks.
//
// The exact p of rho counts S = sum (rank x - rank y)^2 over all n!
// orderings of the ranks 1 to n (362880 for n = 9, counted once for each n
// and kept): greater is the share with S <= s (rho at least as high), less
// the share with S >= s, two-tailed twice the tail on the side of rho
// (S above its mean (n^3 - n) / 6: the upper one), at most 1, as R's
// cor.test(method = "spearman", exact = TRUE) gives them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include "stats/correlation.h"
#include "stats/tprob.h"

namespace {

// How many orderings of n ranks give each S (S from 0 to (n^3 - n) / 3).
const std::vector<double>& SDISTRIBUTION(int n) {
    static std::array<std::vector<double>, SPEARMANEXACTMAX + 1> made;
    std::vector<double>& counts = made[static_cast<std::size_t>(n)];
    if (!counts.empty()) return counts;
    const auto size = static_cast<std::size_t>(n);
    counts.assign((size * size * size - size) / 3 + 1, 0.0);
    std::array<int, SPEARMANEXACTMAX> order{};
    std::iota(order.begin(), order.begin() + n, 1);
    do {
        int s = 0;
        for (int i = 0; i < n; ++i) {
            const int d = order[static_cast<std::size_t>(i)] - (i + 1);
            s += d * d;
        }
        counts[static_cast<std::size_t>(s)] += 1;
    } while (std::next_permutation(order.begin(), order.begin() + n));
    return counts;
}

}  // namespace

void MIDRANKS(std::span<const double> values, std::span<double> ranks) {
    const std::size_t n = values.size();
    std::vector<std::size_t> at(n);
    std::iota(at.begin(), at.end(), std::size_t{0});
    std::stable_sort(at.begin(), at.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j + 1 < n && values[at[j + 1]] == values[at[i]]) ++j;
        const double mid = (static_cast<double>(i + 1) + static_cast<double>(j + 1)) / 2;
        for (std::size_t k = i; k <= j; ++k) ranks[at[k]] = mid;
        i = j + 1;
    }
}

SPEARMAN SPEARMANRHO(std::span<const double> x, std::span<const double> y) {
    SPEARMAN s{};
    s.status = PEARSON::BADINPUT;
    const std::size_t n = x.size();
    if (y.size() != n || n > static_cast<std::size_t>(PEARSONMAXN)) return s;
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return s;
    std::vector<double> rx(n), ry(n);
    MIDRANKS(x, rx);
    MIDRANKS(y, ry);
    const PEARSON r = PEARSONR(rx, ry);
    s.status = r.status;
    if (r.status != PEARSON::COMPUTED) return s;
    s.n = r.n;
    s.rho = r.r;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = rx[i] - ry[i];
        s.s += d * d;
    }
    // Without ties the sorted ranks are 1 to n (a mid-rank may be whole:
    // three values sharing places 1 to 3 all get 2).
    std::vector<double> sx = rx, sy = ry;
    std::sort(sx.begin(), sx.end());
    std::sort(sy.begin(), sy.end());
    for (std::size_t i = 0; i < n; ++i)
        if (sx[i] != static_cast<double>(i + 1) || sy[i] != static_cast<double>(i + 1)) s.ties = true;
    s.df = s.n - 2;
    s.exact = !s.ties && n <= static_cast<std::size_t>(SPEARMANEXACTMAX);
    if (s.exact) {
        const std::vector<double>& counts = SDISTRIBUTION(static_cast<int>(n));
        const auto observed = static_cast<std::size_t>(std::lround(s.s));
        double below = 0, above = 0, all = 0;
        for (std::size_t v = 0; v < counts.size(); ++v) {
            all += counts[v];
            if (v <= observed) below += counts[v];
            if (v >= observed) above += counts[v];
        }
        s.p_greater = below / all;
        s.p_less = above / all;
        const double mean = (s.n * s.n * s.n - s.n) / 6;
        s.p_two = std::fmin(1.0, 2 * (s.s > mean ? s.p_less : s.p_greater));
        s.perfect = std::fabs(s.rho) >= 1;
        return s;
    }
    PEARSON test = r;
    PEARSONTEST(test);
    s.perfect = test.perfect;
    s.t = test.t;
    s.p_two = test.p_two;
    s.p_greater = test.p_greater;
    s.p_less = test.p_less;
    return s;
}

POINTBISERIAL POINTBISERIALR(std::span<const double> values, std::span<const double> marks) {
    POINTBISERIAL b{};
    b.status = POINTBISERIAL::BADINPUT;
    const std::size_t n = values.size();
    if (marks.size() != n || n > static_cast<std::size_t>(PEARSONMAXN)) return b;
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(values[i]) || !std::isfinite(marks[i])) return b;
    if (n < static_cast<std::size_t>(PEARSONMINN)) {
        b.status = POINTBISERIAL::TOOFEW;
        return b;
    }
    const auto [low, high] = std::minmax_element(marks.begin(), marks.end());
    b.mark[0] = *low;
    b.mark[1] = *high;
    if (b.mark[0] == b.mark[1]) {
        b.status = POINTBISERIAL::ONEGROUP;
        return b;
    }
    std::vector<double> second(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (marks[i] != b.mark[0] && marks[i] != b.mark[1]) {
            b.status = POINTBISERIAL::MARKS;
            return b;
        }
        const int g = marks[i] == b.mark[1] ? 1 : 0;
        second[i] = g;
        b.count[g] += 1;
    }
    b.test = PEARSONR(values, second);
    if (b.test.status != PEARSON::COMPUTED) {
        b.status = POINTBISERIAL::NOSPREAD;
        return b;
    }
    // Each group's mean from the deviations from the grand mean, so that
    // large values with a small spread keep their digits.
    double deviation[2] = {0, 0};
    for (std::size_t i = 0; i < n; ++i)
        deviation[second[i] > 0 ? 1 : 0] += values[i] - b.test.meanx;
    for (int g = 0; g < 2; ++g) b.mean[g] = b.test.meanx + deviation[g] / b.count[g];
    b.status = POINTBISERIAL::COMPUTED;
    return b;
}
