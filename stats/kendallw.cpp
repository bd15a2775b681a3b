// Kendall's coefficient of concordance W of m judges ranking N objects
// (Kendall and Babington Smith 1939), with the correction for tied ranks.
//
// With R_j the sum of the ranks object j got and T_i = sum (t^3 - t) over
// the groups of t objects judge i tied,
//   S = sum (R_j - m (N + 1) / 2)^2
//   W = 12 S / (m^2 (N^3 - N) - m sum T_i)
//   chi-square = m (N - 1) W with N - 1 degrees of freedom,
// which is Friedman's statistic with its tie correction (R's
// friedman.test); its p is the chi-square upper tail (Boost.Math). The
// average Spearman rho of the m(m - 1)/2 pairs of judges is (mW - 1)/(m - 1)
// (exactly so without ties).
//
// The exact p, P(S >= s) when every judge ranks at random and no two
// objects tie: the first judge's ranking is held fixed (S does not change
// when the objects are renamed), the other m - 1 judges run through all
// N! rankings each, (N!)^(m-1) in all, counted when that is at most
// WEXACTLIMIT. With ties the distribution is another one, and only the
// chi-square p is given.
//
// The ranks are held doubled, as whole numbers: a mid-rank is a multiple of
// one half, so 2S and the rest are exact.
#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include "stats/ordinal.h"
#include "stats/stats.h"

namespace {

// Sum over the objects of (2 R_j - m (N + 1))^2, that is 4 S.
int64_t FOURS(const std::vector<int64_t>& doubledsums, int64_t centre) {
    int64_t s = 0;
    for (const int64_t r : doubledsums) s += (r - centre) * (r - centre);
    return s;
}

// The count of the judges' rankings with 4S at least the one observed.
struct EXACTCOUNT {
    int objects;
    int64_t centre, observed;
    std::vector<int64_t> sums;
    int64_t atleast = 0;

    void judges(int left) {
        if (left == 0) {
            if (FOURS(sums, centre) >= observed) ++atleast;
            return;
        }
        // Each judge's own ranking, so that the judges below it permute theirs.
        std::vector<int> mine(static_cast<size_t>(objects));
        std::iota(mine.begin(), mine.end(), 1);
        do {
            for (size_t j = 0; j < mine.size(); ++j) sums[j] += 2 * mine[j];
            judges(left - 1);
            for (size_t j = 0; j < mine.size(); ++j) sums[j] -= 2 * mine[j];
        } while (std::next_permutation(mine.begin(), mine.end()));
    }
};

}  // namespace

// W, its tests and the average rho, or why the grid has none.
CONCORDANCE WSTATISTICS(int judges, int objects, std::span<const double> ranks) {
    CONCORDANCE c{};
    c.p = c.p_exact = NOPROB;
    c.status = CONCORDANCE::BADSIZE;
    if (judges < WJUDGESMIN || judges > WJUDGESMAX || objects < WOBJECTSMIN ||
        objects > WOBJECTSMAX ||
        ranks.size() < static_cast<size_t>(judges) * static_cast<size_t>(objects))
        return c;
    const auto m = static_cast<int64_t>(judges);
    const auto N = static_cast<int64_t>(objects);
    std::vector<int64_t> sums(static_cast<size_t>(N), 0);
    int64_t ties = 0;  // sum of T_i
    for (int i = 0; i < judges; ++i) {
        std::vector<int64_t> row(static_cast<size_t>(N));
        for (int64_t j = 0; j < N; ++j) {
            const double v = ranks[static_cast<size_t>(i * N + j)];
            if (!(v >= 1 && v <= static_cast<double>(N))) {
                c.status = CONCORDANCE::OUTSIDE;
                c.badjudge = i + 1;
                return c;
            }
            const double twice = 2 * v;
            if (twice != std::floor(twice)) {
                c.status = CONCORDANCE::NOTRANKING;
                c.badjudge = i + 1;
                return c;
            }
            row[static_cast<size_t>(j)] = static_cast<int64_t>(twice);
        }
        // A ranking: each group of t equal values at sorted places p + 1 to
        // p + t holds their mid-rank p + (t + 1) / 2, doubled 2p + t + 1.
        std::vector<int64_t> sorted = row;
        std::sort(sorted.begin(), sorted.end());
        for (size_t p = 0; p < sorted.size();) {
            size_t q = p;
            while (q < sorted.size() && sorted[q] == sorted[p]) ++q;
            const auto t = static_cast<int64_t>(q - p);
            if (sorted[p] != 2 * static_cast<int64_t>(p) + t + 1) {
                c.status = CONCORDANCE::NOTRANKING;
                c.badjudge = i + 1;
                return c;
            }
            ties += t * t * t - t;
            p = q;
        }
        for (size_t j = 0; j < row.size(); ++j) sums[j] += row[j];
    }
    const int64_t denominator = m * m * (N * N * N - N) - m * ties;
    if (denominator == 0) {
        c.status = CONCORDANCE::UNDEFINED;
        return c;
    }
    const int64_t centre = m * (N + 1);
    const int64_t fours = FOURS(sums, centre);
    c.status = CONCORDANCE::COMPUTED;
    c.ties = ties > 0;
    c.s = static_cast<double>(fours) / 4;
    c.w = 3 * static_cast<double>(fours) / static_cast<double>(denominator);
    c.df = static_cast<double>(N - 1);
    c.chi = static_cast<double>(m * (N - 1)) * 3 * static_cast<double>(fours) /
            static_cast<double>(denominator);
    c.p = boost::math::cdf(boost::math::complement(boost::math::chi_squared(c.df), c.chi));
    c.rho = (static_cast<double>(m) * c.w - 1) / static_cast<double>(m - 1);

    double rankings = 1;
    for (int64_t k = 2; k <= N; ++k) rankings *= static_cast<double>(k);
    const double all = std::pow(rankings, static_cast<double>(m - 1));
    if (!c.ties && all <= WEXACTLIMIT) {
        EXACTCOUNT count{objects, centre, fours, std::vector<int64_t>(static_cast<size_t>(N)), 0};
        for (int64_t j = 0; j < N; ++j) count.sums[static_cast<size_t>(j)] = 2 * (j + 1);
        count.judges(judges - 1);
        c.exact = true;
        c.p_exact = static_cast<double>(count.atleast) / all;
    }
    return c;
}
