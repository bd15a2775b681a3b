// TAUTWOTAIL - the two-tailed p of Kendall's S.
//
// DESCRIPTION
//   For 4 to 10 cases the one-tailed p comes from the exact table of the
//   untied distribution of S, read at |s| (raised by one where ties give S
//   the other parity than N(N - 1)/2). The two-tailed p is the exact
//   P(|S| >= |s|) of that distribution at the same |s|: the number of the
//   N! orderings with at least |s| / 2 fewer discordant pairs than the mean,
//   on either side, over N!. The orderings of N with k discordant pairs
//   are counted by the coefficients of the product of
//   (1 + q + ... + q^(i - 1)), i = 1 to N. S is symmetric about 0, so this
//   is twice the upper tail for |s| > 0 and 1 for |s| = 0; it is computed
//   from the counts, not from the table's rounded digits. Above 10 cases p
//   is the normal tail of z, and the two-tailed p is min(1, 2p) (TWOTAIL).
//
// REFERENCE
//   Kendall, M. G. (1970), Rank Correlation Methods, 4th ed., chapter 4
//   (the distribution of S and its generating function) and Appendix
//   Table 1.
#include <cstddef>
#include <cstdint>

#include "stats/kendalltable.h"
#include "stats/stats.h"

// Two-tailed p of S for n cases; onetailed is TAUSTATISTICS' p.
double TAUTWOTAIL(int16_t n, int16_t s, double onetailed) {
    if (n < TAILFIRSTN || n > TAILLASTN) return TWOTAIL(onetailed);
    const int pairs = n * (n - 1) / 2;
    int size = s < 0 ? -s : s;
    if ((pairs - size) % 2 != 0) ++size;
    if (size > pairs) return 0.0;
    if (size == 0) return 1.0;
    // S = pairs - 2k: |S| >= size on both sides.
    int64_t far = 0, all = 0;
    for (int k = 0; k <= pairs; ++k) {
        const int64_t c = DISCORDANT[static_cast<size_t>(n)][static_cast<size_t>(k)];
        const int sk = pairs - 2 * k;
        all += c;
        if (sk >= size || -sk >= size) far += c;
    }
    return static_cast<double>(far) / static_cast<double>(all);
}
