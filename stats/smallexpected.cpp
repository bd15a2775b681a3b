// EXPECTEDCOUNTS - how many expected counts of a table are small.
//
// DESCRIPTION
//   With row totals r_i, column totals c_j and grand total n, the expected
//   count of cell (i, j) is r_i c_j / n. It is below 5 when r_i c_j < 5n and
//   below 1 when r_i c_j < n, compared in exact 128-bit integer arithmetic
//   (a total below 2^63, so products below 2^126), so a count exactly 5 or
//   1 is never taken for less. A negative count or a total from 2^63 on is
//   no table: nothing is counted. The chi-square approximation is called
//   into doubt (WARN) when any expected count is below 1 or more than a
//   fifth of them are below 5 (Cochran's rule). A table whose total is 0
//   has no expected counts: nothing is counted and WARN stays false.
//
// REFERENCE
//   Cochran, W. G. (1954), Some methods for strengthening the common
//   chi-square tests, Biometrics 10, 417-451 (section 9); Agresti, A.
//   (2002), Categorical Data Analysis, 2nd ed., section 3.2.
#include <cstddef>
#include <vector>

#include "stats/stats.h"

namespace {
__extension__ using WIDE = unsigned __int128;
}  // namespace

// The counts of small expected values of the table whose cells stand row by
// row in cells.
SMALLEXPECTED EXPECTEDCOUNTS(int rows, int cols, std::span<const int64_t> cells) {
    SMALLEXPECTED e{};
    if (rows < 1 || cols < 1) return e;
    const auto nr = static_cast<size_t>(rows), nc = static_cast<size_t>(cols);
    if (cells.size() < nr * nc) return e;
    std::vector<WIDE> rowtotal(nr, 0), coltotal(nc, 0);
    WIDE n = 0;
    for (size_t i = 0; i < nr; ++i)
        for (size_t j = 0; j < nc; ++j) {
            const int64_t o = cells[i * nc + j];
            if (o < 0) return SMALLEXPECTED{};
            rowtotal[i] += static_cast<WIDE>(o);
            coltotal[j] += static_cast<WIDE>(o);
            n += static_cast<WIDE>(o);
        }
    if (n == 0 || n >= (WIDE{1} << 63)) return e;
    e.cells = rows * cols;
    for (size_t i = 0; i < nr; ++i)
        for (size_t j = 0; j < nc; ++j) {
            const WIDE product = rowtotal[i] * coltotal[j];
            if (product < 5 * n) ++e.below5;
            if (product < n) ++e.below1;
        }
    e.warn = e.below1 > 0 || 5 * e.below5 > e.cells;
    return e;
}
