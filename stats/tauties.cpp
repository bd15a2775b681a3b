// TAUTIES - the p of Kendall's S when the Y ranks hold ties.
//
// DESCRIPTION
//   Under independence every ordering of the N Y ranks against X (which is
//   1 to N, untied) is equally likely. With ties the distribution of S over
//   those N! orderings is not the untied one: S can take the other parity,
//   and its spread is smaller. For N up to TAUEXACTMAX the exact
//   distribution, conditional on the ties, is counted: the distinct
//   arrangements of the multiset of Y ranks are equally likely (each stands
//   for the same number of the N! orderings), and S is built position by
//   position: a rank of tie group g placed after the ones before it adds
//   the number of earlier ranks below it less the number above it. That
//   depends only on how many of each group are already placed, so the
//   counts run over those states (at most 2^N of them), each with the
//   number of arrangements so far at each partial S. The arrangements are
//   at most 10! < 2^63, exact in 64 bits; each p is one division.
//     one-tailed: P(S >= |s|)      (S is symmetric about 0, so this is
//                                  also P(S <= -|s|))
//     two-tailed: P(|S| >= |s|)
//   Above TAUEXACTMAX cases the normal deviate takes the variance of S
//   corrected for the ties in Y (X has none),
//     var S = (N(N - 1)(2N + 5) - sum t(t - 1)(2t + 5)) / 18,
//   z = S / sqrt(var S), one-tailed p the normal tail beyond |z| and
//   two-tailed p twice that: R's cor.test(method = "kendall", exact = FALSE,
//   continuity = FALSE). Without ties, or with fewer than 2 cases, or with
//   every Y rank equal, nothing is computed (TIES false, or the p NOPROB).
//
// REFERENCE
//   Kendall, M. G. (1970), Rank Correlation Methods, 4th ed., chapter 4
//   (the distribution of S with ties and its variance, formula 4.3).
#include <array>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "stats/stats.h"

namespace {

constexpr int SMAX = TAUEXACTMAX * (TAUEXACTMAX - 1) / 2;  // the largest |S|
constexpr size_t SCELLS = 2 * SMAX + 1;
using SCOUNTS = std::array<int64_t, SCELLS>;

// The exact tails of s over the arrangements of ranks in tie groups of the
// given sizes (groups in the order of their ranks).
void EXACTTIES(const std::vector<int>& sizes, int s, TAUTIED& r) {
    const size_t g = sizes.size();
    // States in mixed radix: digit k counts the placed ranks of group k.
    std::vector<size_t> radix(g);
    size_t states = 1;
    for (size_t k = 0; k < g; ++k) {
        radix[k] = states;
        states *= static_cast<size_t>(sizes[k]) + 1;
    }
    std::vector<SCOUNTS> count(states, SCOUNTS{});
    count[0][SMAX] = 1;
    std::vector<int> used(g);
    // Placing a rank raises the state, so every state is complete before
    // the loop reaches it.
    for (size_t state = 0; state + 1 < states; ++state) {
        size_t rest = state;
        for (size_t k = g; k-- > 0;) {
            used[k] = static_cast<int>(rest / radix[k]);
            rest %= radix[k];
        }
        int below = 0, above = 0;
        for (size_t k = 0; k < g; ++k) above += used[k];
        for (size_t k = 0; k < g; ++k) {
            above -= used[k];
            if (used[k] < sizes[k]) {
                const int step = below - above;
                SCOUNTS& to = count[state + radix[k]];
                const SCOUNTS& from = count[state];
                // A partial S stays within -SMAX to SMAX, so c + step does too.
                for (size_t c = 0; c < SCELLS; ++c) {
                    if (from[c] == 0) continue;
                    const auto into = static_cast<std::ptrdiff_t>(c) + step;
                    to[static_cast<size_t>(into)] += from[c];
                }
            }
            below += used[k];
        }
    }
    const SCOUNTS& last = count[states - 1];
    const int size = std::abs(s);
    int64_t all = 0, upper = 0, far = 0;
    for (size_t c = 0; c < SCELLS; ++c) {
        const int sc = static_cast<int>(c) - SMAX;
        all += last[c];
        if (sc >= size) upper += last[c];
        if (sc >= size || -sc >= size) far += last[c];
    }
    r.onetailed = static_cast<double>(upper) / static_cast<double>(all);
    r.twotailed = static_cast<double>(far) / static_cast<double>(all);
}

}  // namespace

// The tied p of the n cases in yranks[1] to yranks[n] with score s.
TAUTIED TAUTIES(std::span<const int16_t> yranks, int16_t n, int16_t s) {
    TAUTIED r{false, false, 0.0, NOPROB, NOPROB};
    if (n < 2 || static_cast<size_t>(n) >= yranks.size()) return r;
    std::map<int16_t, int> groups;
    for (int i = 1; i <= n; ++i) ++groups[yranks[static_cast<size_t>(i)]];
    std::vector<int> sizes;
    double tiedterm = 0;
    for (const auto& [rank, t] : groups) {
        sizes.push_back(t);
        if (t > 1) r.ties = true;
        tiedterm += t * (t - 1.0) * (2.0 * t + 5.0);
    }
    if (!r.ties || sizes.size() < 2) return r;
    if (n <= TAUEXACTMAX) {
        r.exact = true;
        EXACTTIES(sizes, s, r);
        return r;
    }
    const double variance = (n * (n - 1.0) * (2.0 * n + 5.0) - tiedterm) / 18.0;
    if (!(variance > 0)) return r;
    r.z = s / std::sqrt(variance);
    const boost::math::normal normal;
    r.onetailed = boost::math::cdf(boost::math::complement(normal, std::fabs(r.z)));
    r.twotailed = std::fmin(1.0, 2 * r.onetailed);
    return r;
}
