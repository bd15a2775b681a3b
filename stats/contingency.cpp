// CHICONTINGENCY - chi-square of independence of an R by C table of counts.
//
// DESCRIPTION
//   With row totals r_i, column totals c_j and grand total n, each cell's
//   expected count is E = r_i c_j / n and
//     chi = sum over all cells of (O - E)^2 / E,
//   summed row by row. A row or column whose total is 0 has expected counts
//   of 0, for which the terms are undefined: such a table is reported as
//   EMPTYLINE and nothing is computed. Counts are whole numbers of 0 or more
//   whose total stays below 2^53, so every total is exact as a double. The
//   degrees of freedom and the measures follow from ASSOCMEASURES.
//
// REFERENCE
//   Pearson, K. (1900), On the criterion that a given system of deviations
//   from the probable ..., Philosophical Magazine 50, 157-175; Fisher, R. A.
//   (1922), On the interpretation of chi-square from contingency tables,
//   Journal of the Royal Statistical Society 85, 87-94 (the degrees of
//   freedom (R - 1)(C - 1)).
#include <cstddef>
#include <vector>

#include "stats/stats.h"

// The statistic of the table whose cells stand row by row in cells.
CONTINGENCY CHICONTINGENCY(int rows, int cols, std::span<const int64_t> cells) {
    CONTINGENCY t{};
    const auto nr = static_cast<size_t>(rows), nc = static_cast<size_t>(cols);
    std::vector<int64_t> rowtotal(nr, 0), coltotal(nc, 0);
    int64_t n = 0;
    for (size_t i = 0; i < nr; ++i)
        for (size_t j = 0; j < nc; ++j) {
            const int64_t o = cells[i * nc + j];
            rowtotal[i] += o;
            coltotal[j] += o;
            n += o;
        }
    t.n = static_cast<double>(n);
    for (const int64_t total : rowtotal)
        if (total == 0) t.emptyline = true;
    for (const int64_t total : coltotal)
        if (total == 0) t.emptyline = true;
    if (t.emptyline) return t;
    for (size_t i = 0; i < nr; ++i)
        for (size_t j = 0; j < nc; ++j) {
            const double o = static_cast<double>(cells[i * nc + j]);
            const double e =
                (static_cast<double>(rowtotal[i]) * static_cast<double>(coltotal[j])) / t.n;
            t.chi += (o - e) * (o - e) / e;
        }
    t.measures = ASSOCMEASURES(rows, cols, t.n, t.chi);
    return t;
}
