// TAUSTATISTICS - Kendall's tau for two rankings of the same cases, without
// ties in X and with ties allowed in Y, its normal deviate and p.
//
// DESCRIPTION
//   The Y rank of the case with X rank i stands in yranks[i], i = 1 to N
//   (yranks[0] is not used). Over all pairs i < j, S counts +1 where
//   Y_i < Y_j and -1 where Y_i > Y_j; T counts the pairs with Y_i = Y_j.
//   With M = N(N - 1)/2 pairs,
//     tau = S / sqrt((M - T) M)          (tau-b with no ties in X),
//     z   = tau / sqrt((4N + 10) / (9N(N - 1)))   (the untied variance).
//   p is one-tailed, for |S|: above 10 cases the normal upper tail of z;
//   for 4 to 10 cases the exact tail table (kendalltable.h). Tied Y ranks
//   can give an S of the other parity than untied data, where the untied
//   tail equals the one at |S| + 1; ten cases can reach |S| = 45, past the
//   table's last row, where the tail is the exact one, counted from the
//   distribution of S: the orderings of 10 with at least that S over 10!.
//   A Y rank of 0 for some i up to N means the X ranks do not run through 1
//   to N (INCOMPLETE); all Y ranks equal leaves tau without a value
//   (ALLTIED). Nothing else is computed then.
//
// REFERENCE
//   Kendall, M. G. (1970), Rank Correlation Methods, 4th ed., chapters 3
//   and 4 (S, tau-b, the variance of S) and Appendix Table 1 (the exact
//   tail of S for 4 to 10 cases).
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "stats/kendalltable.h"
#include "stats/stats.h"

namespace {

// p for |S| of n untied cases from the exact table.
double EXACTTAIL(int n, int s) {
    const int m = n * (n - 1) / 2;
    if ((m - s) % 2 != 0) ++s;
    if (s > m) return 0.0;
    if (s >= TAILROWS) return static_cast<double>(TAIL10COUNT(s)) / static_cast<double>(ORDERINGS10);
    return KENDALLTAIL[static_cast<size_t>(s)][static_cast<size_t>(n - TAILFIRSTN)];
}

}  // namespace

// Tau of the n cases in yranks[1] to yranks[n].
KENDALL TAUSTATISTICS(std::span<const int16_t> yranks, int16_t n) {
    KENDALL k{};
    for (int i = 1; i <= n; ++i) {
        const int16_t a = yranks[static_cast<size_t>(i)];
        if (a == 0) {
            k.status = KENDALL::INCOMPLETE;
            return k;
        }
        for (int j = i + 1; j <= n; ++j) {
            const int16_t b = yranks[static_cast<size_t>(j)];
            if (a < b) ++k.s;
            if (a > b) --k.s;
            if (a == b) k.t += 1;
        }
    }
    const double m = ((n - 1.0) * n) / 2;
    const double d = std::sqrt((m - k.t) * m);
    if (!(d > 0)) {
        k.status = KENDALL::ALLTIED;
        return k;
    }
    // d > 0 leaves tau and z numbers, so NORMPROB gives a probability.
    k.tau = k.s / d;
    k.z = k.tau / std::sqrt((4.0 * n + 10.0) / ((n - 1.0) * (9.0 * n)));
    k.p = n > TAILLASTN ? NORMPROB(k.z) : EXACTTAIL(n, std::abs(k.s));
    return k;
}
