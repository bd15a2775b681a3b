// Goodman and Kruskal's lambda, the proportional reduction in the error of
// predicting one classification from the other (Guttman 1941; Goodman and
// Kruskal 1954, 1963).
//
// With r_i the largest count of row i, c_j the largest of column j, R_m the
// largest row total and C_m the largest column total,
//   lambda(C|R) = (sum r_i - C_m) / (n - C_m)
//   lambda(R|C) = (sum c_j - R_m) / (n - R_m)
//   symmetric   = (sum r_i + sum c_j - C_m - R_m) / (2n - C_m - R_m).
// The asymptotic standard errors are Goodman and Kruskal's 1963 variances,
// the delta method for multinomial sampling: each lambda is N / D with N
// and D linear in the counts once the places of the maxima are fixed, so
// with dN and dD the coefficients of cell (k, l) in N and D,
//   ASE = sqrt(sum n_kl (D dN_kl - N dD_kl)^2) / D^2.
// For lambda(C|R) this is their closed form
//   sqrt((n - sum r_i)(sum r_i + C_m - 2 sum' r_i) / (n - C_m)^3),
// sum' over the rows whose largest count lies in the column of C_m.
// Where two counts or totals tie for the largest, the first (the lowest row
// or column) is taken, as R's which.max does; lambda itself does not depend
// on the choice, its standard error may.
#include <cmath>
#include <cstddef>
#include <vector>

#include "stats/ordinal.h"

namespace {

// The first place of the largest of n values.
template <typename VALUE>
size_t FIRSTMAX(size_t n, VALUE value) {
    size_t best = 0;
    for (size_t k = 1; k < n; ++k)
        if (value(k) > value(best)) best = k;
    return best;
}

}  // namespace

// The three lambdas and their standard errors, or why the table has none.
LAMBDA LAMBDAMEASURES(int rows, int cols, std::span<const int64_t> cells) {
    LAMBDA l{};
    l.status = LAMBDA::TOOSMALL;
    if (rows < 2 || cols < 2 || cells.size() < static_cast<size_t>(rows) * static_cast<size_t>(cols))
        return l;
    const auto R = static_cast<size_t>(rows);
    const auto C = static_cast<size_t>(cols);
    const auto at = [&](size_t i, size_t j) { return cells[i * C + j]; };
    std::vector<int64_t> rowsum(R, 0), colsum(C, 0);
    int64_t n = 0;
    for (size_t i = 0; i < R; ++i)
        for (size_t j = 0; j < C; ++j) {
            if (at(i, j) < 0) {
                l.status = LAMBDA::EMPTYLINE;
                return l;
            }
            rowsum[i] += at(i, j);
            colsum[j] += at(i, j);
            n += at(i, j);
        }
    for (const int64_t t : rowsum)
        if (t == 0) l.status = LAMBDA::EMPTYLINE;
    for (const int64_t t : colsum)
        if (t == 0) l.status = LAMBDA::EMPTYLINE;
    if (l.status == LAMBDA::EMPTYLINE) return l;

    // Where the maxima lie: rowmax[i] the column of r_i, colmax[j] the row of c_j.
    std::vector<size_t> rowmax(R), colmax(C);
    for (size_t i = 0; i < R; ++i) rowmax[i] = FIRSTMAX(C, [&](size_t j) { return at(i, j); });
    for (size_t j = 0; j < C; ++j) colmax[j] = FIRSTMAX(R, [&](size_t i) { return at(i, j); });
    const size_t cm = FIRSTMAX(C, [&](size_t j) { return colsum[j]; });
    const size_t rm = FIRSTMAX(R, [&](size_t i) { return rowsum[i]; });
    int64_t sumr = 0, sumc = 0;
    for (size_t i = 0; i < R; ++i) sumr += at(i, rowmax[i]);
    for (size_t j = 0; j < C; ++j) sumc += at(colmax[j], j);

    // One lambda N / D and its error from the coefficients of each cell.
    struct RATIO {
        double value, ase;
    };
    const auto ratio = [&](int64_t num, int64_t den, auto dnum, auto dden) {
        long double squares = 0;
        for (size_t i = 0; i < R; ++i)
            for (size_t j = 0; j < C; ++j) {
                if (at(i, j) == 0) continue;
                // Exact in 64 bits: den < 2^54 and each coefficient at most 2.
                const auto h = static_cast<long double>(den * dnum(i, j) - num * dden(i, j));
                squares += static_cast<long double>(at(i, j)) * h * h;
            }
        const auto d = static_cast<long double>(den);
        return RATIO{static_cast<double>(static_cast<long double>(num) / d),
                     static_cast<double>(std::sqrt(squares) / (d * d))};
    };
    const auto is = [](bool b) { return static_cast<int64_t>(b ? 1 : 0); };
    const int64_t dencr = n - colsum[cm], denrc = n - rowsum[rm];
    if (dencr == 0 || denrc == 0) {
        l.status = LAMBDA::UNDEFINED;
        return l;
    }
    const RATIO cr = ratio(
        sumr - colsum[cm], dencr, [&](size_t i, size_t j) { return is(j == rowmax[i]) - is(j == cm); },
        [&](size_t, size_t j) { return 1 - is(j == cm); });
    const RATIO rc = ratio(
        sumc - rowsum[rm], denrc, [&](size_t i, size_t j) { return is(i == colmax[j]) - is(i == rm); },
        [&](size_t i, size_t) { return 1 - is(i == rm); });
    const RATIO sym = ratio(
        sumr + sumc - colsum[cm] - rowsum[rm], dencr + denrc,
        [&](size_t i, size_t j) {
            return is(j == rowmax[i]) + is(i == colmax[j]) - is(j == cm) - is(i == rm);
        },
        [&](size_t i, size_t j) { return 2 - is(j == cm) - is(i == rm); });
    l.status = LAMBDA::COMPUTED;
    l.n = static_cast<double>(n);
    l.cr = cr.value;
    l.cr_ase = cr.ase;
    l.rc = rc.value;
    l.rc_ase = rc.ase;
    l.symmetric = sym.value;
    l.symmetric_ase = sym.ase;
    return l;
}
