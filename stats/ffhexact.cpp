// FFHEXACT - the Fisher-Freeman-Halton exact test of an R x C table.
//
// DESCRIPTION
//   With every row total r_i and column total c_j fixed, a table x has the
//   probability
//     P(x) = prod r_i! prod c_j! / (n! prod x_ij!).
//   The p is the sum of P over every table with these margins that is no
//   more probable than the one observed, P <= P(observed) (1 + 1e-7): the
//   relative tolerance that keeps tables tied with the observed one in the
//   sum whatever the rounding (the rule of B's Fisher test, which a 2 x 2
//   table is given to, so that both show one p).
//
//   The tables are counted as paths through a network (Mehta and Patel
//   1983): the columns are filled one at a time, and a node is what is left
//   of the row totals after the first k columns, sorted, since the tables
//   that complete it do not depend on the order of the rows. A path's
//   "past" is L = -sum ln x_ij! over the columns it filled. Paths reaching
//   one node with the same past are merged, their numbers added. At a node
//   two bounds on the future (the L the remaining columns can still add)
//   decide most paths at once:
//     - past + most <= bound: every completion counts, and they add up to
//       (number of paths) e^past N! / (prod r_i! prod c_j!) over the
//       remaining totals, times the constant of P;
//     - past + least > bound: none counts;
//   and only the paths between go on to the next column. "most" is the
//   smaller of the sums, over the remaining columns and over the rows, of
//   the flattest split of each total under the other totals as caps (the
//   most probable split of one line on its own), "least" the larger of the
//   sums of the most concentrated splits; both are exact at the last column.
//   Everything is in long double, each ln k! from lgammal, so a p keeps
//   about 15 digits. The shorter side of the table is the one a node holds.
//
//   Exact reach: at most FFHSTEPS steps (a split of a column tried, a past
//   weighed or handed on) and FFHPASTS pasts held at once, about a second
//   and 200 MB at most; past either, the table is beyond exact reach and no
//   p is given. Within it: sparse tables of any shape (a 10 x 9 of 40 in
//   0.6 s), a 2 x 10 of 100 (0.13 s), a 3 x 3 of 200 (0.16 s), a 4 x 4 of 40,
//   a 5 x 5 of 30; beyond it: a 2 x 5 of 500, a 5 x 5 of 100, a 4 x 6 of 80.
//
// REFERENCE
//   Freeman, G. H. and Halton, J. H. (1951), Note on an exact treatment of
//   contingency, goodness of fit and other problems of significance,
//   Biometrika 38, 141-149; Mehta, C. R. and Patel, N. R. (1983), A network
//   algorithm for performing Fisher's exact test in r x c contingency
//   tables, Journal of the American Statistical Association 78, 427-434.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "stats/stats.h"

namespace {

using REAL = long double;
using KEY = std::vector<int64_t>;

constexpr REAL TOLERANCE = 1e-7L;   // relative, as B's Fisher test
constexpr REAL MERGE = 1099511627776.0L;  // pasts equal to 2^-40 are one

// ln k!, from a table for the small counts.
struct LOGFACT {
    std::vector<REAL> table;
    explicit LOGFACT(int64_t n) {
        const int64_t top = std::min<int64_t>(n, int64_t{1} << 20);
        table.resize(static_cast<size_t>(top) + 1);
        table[0] = 0;
        for (int64_t k = 1; k <= top; ++k)
            table[static_cast<size_t>(k)] =
                table[static_cast<size_t>(k - 1)] + std::log(static_cast<REAL>(k));
    }
    REAL operator()(int64_t k) const {
        if (k < static_cast<int64_t>(table.size())) return table[static_cast<size_t>(k)];
        return std::lgamma(static_cast<REAL>(k) + 1);
    }
};

// The largest -sum ln x_i! of a split of total into parts x_i <= caps[i]
// (caps sorted ascending, their sum at least total): as even as the caps let
// it be.
REAL FLATTEST(int64_t total, const KEY& caps, const LOGFACT& lf) {
    REAL sum = 0;
    int64_t left = total;
    const auto k = static_cast<int64_t>(caps.size());
    for (int64_t i = 0; i < k; ++i) {
        const int64_t rest = k - i;
        const int64_t cap = caps[static_cast<size_t>(i)];
        if (cap * rest <= left) {  // this cap, and every one below it, filled
            sum -= lf(cap);
            left -= cap;
            continue;
        }
        // The rest share what is left as evenly as whole numbers can.
        const int64_t each = left / rest, over = left % rest;
        sum -= static_cast<REAL>(over) * lf(each + 1) + static_cast<REAL>(rest - over) * lf(each);
        return sum;
    }
    return sum;
}

// The smallest -sum ln x_i! of such a split: the largest caps filled first.
REAL STEEPEST(int64_t total, const KEY& caps, const LOGFACT& lf) {
    REAL sum = 0;
    int64_t left = total;
    for (size_t i = caps.size(); i-- > 0 && left > 0;) {
        const int64_t x = std::min(left, caps[i]);
        sum -= lf(x);
        left -= x;
    }
    return sum;
}

struct KEYHASH {
    size_t operator()(const KEY& k) const {
        uint64_t h = 1469598103934665603ULL;
        for (int64_t v : k) h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ULL;
        return static_cast<size_t>(h);
    }
};

struct PAST {
    REAL value;   // -sum ln x! of the columns filled
    REAL paths;   // how many paths share it
};
// A node's pasts, by their value on a grid of 2^-40.
using PASTS = std::unordered_map<int64_t, PAST>;
using STAGE = std::unordered_map<KEY, PASTS, KEYHASH>;

class NETWORK {
public:
    NETWORK(KEY rows, KEY cols, const LOGFACT& lf, REAL bound, REAL constant)
        : rows_(std::move(rows)), cols_(std::move(cols)), lf_(lf), bound_(bound),
          constant_(constant) {}

    // The p, or false past the reach.
    bool run(REAL& p) {
        STAGE stage;
        KEY start = rows_;
        std::sort(start.begin(), start.end());
        stage[start][0] = PAST{0, 1};
        for (size_t j = 0; j < cols_.size(); ++j) {
            STAGE next;
            held_ = 0;
            for (const auto& [key, pasts] : stage)
                if (!node(j, key, pasts, next)) return false;
            stage.swap(next);
        }
        p = sum_;
        return true;
    }

private:
    // The largest and the smallest future of the node that has r left
    // before column j: the L of its most and of its least probable
    // completion, over its children, each node worked out once.
    struct FUTURE {
        REAL most, least;
    };
    bool future(size_t j, const KEY& r, FUTURE& out) {
        if (j + 1 == cols_.size()) {  // the last column is r itself
            REAL l = 0;
            for (int64_t v : r) l -= lf_(v);
            out = {l, l};
            return true;
        }
        if (memo_.size() < cols_.size()) memo_.resize(cols_.size());
        const auto known = memo_[j].find(r);
        if (known != memo_[j].end()) {
            out = known->second;
            return true;
        }
        FUTURE f{-HUGE_VALL, HUGE_VALL};
        const bool ok = splits(j, r, [&](const KEY& left, REAL weight) {
            FUTURE below{};
            if (!future(j + 1, left, below)) return false;
            f.most = std::max(f.most, weight + below.most);
            f.least = std::min(f.least, weight + below.least);
            return true;
        });
        if (!ok) return false;
        if (++kept_ > FFHPASTS) return false;
        memo_[j].emplace(r, f);
        out = f;
        return true;
    }

    // Hands every split x of column j under the caps r, once each, to
    // take(the totals left, sorted; -sum ln x!).
    bool splits(size_t j, const KEY& r, const std::function<bool(const KEY&, REAL)>& take) {
        KEY x(r.size(), 0);
        KEY tail(r.size() + 1, 0);  // tail[i]: the sum of r from i on
        for (size_t i = r.size(); i-- > 0;) tail[i] = tail[i + 1] + r[i];
        KEY left(r.size());
        std::function<bool(size_t, int64_t, REAL)> split = [&](size_t i, int64_t rest,
                                                               REAL weight) {
            if (i + 1 == r.size()) {
                if (++steps_ > FFHSTEPS) return false;
                x[i] = rest;
                for (size_t k = 0; k < r.size(); ++k) left[k] = r[k] - x[k];
                std::sort(left.begin(), left.end());
                return take(left, weight - lf_(rest));
            }
            const int64_t from = std::max<int64_t>(0, rest - tail[i + 1]);
            const int64_t to = std::min(rest, r[i]);
            for (int64_t v = from; v <= to; ++v) {
                x[i] = v;
                if (!split(i + 1, rest - v, weight - lf_(v))) return false;
            }
            return true;
        };
        return split(0, cols_[j], 0);
    }

    // Decides the pasts of one node at column j, handing the undecided on.
    bool node(size_t j, const KEY& r, const PASTS& pasts, STAGE& next) {
        int64_t remaining = 0;
        REAL total = 0;  // ln of the sum of prod 1/x! over the completions
        for (int64_t v : r) {
            remaining += v;
            total -= lf_(v);
        }
        for (size_t k = j; k < cols_.size(); ++k) total -= lf_(cols_[k]);
        total += lf_(remaining);
        // First the bounds of each line on its own, cheap; the exact ones
        // (a pass over the node's completions) only when they leave a past
        // undecided.
        KEY rest(cols_.begin() + static_cast<std::ptrdiff_t>(j), cols_.end());
        std::sort(rest.begin(), rest.end());
        REAL bycols = 0, bycolsleast = 0, byrows = 0, byrowsleast = 0;
        for (int64_t c : rest) {
            bycols += FLATTEST(c, r, lf_);
            bycolsleast += STEEPEST(c, r, lf_);
        }
        for (int64_t v : r) {
            byrows += FLATTEST(v, rest, lf_);
            byrowsleast += STEEPEST(v, rest, lf_);
        }
        FUTURE f{std::min(bycols, byrows), std::max(bycolsleast, byrowsleast)};
        bool sharp = j + 1 == cols_.size();  // the last column: exact already
        std::vector<PAST> open;
        for (const auto& [grid, past] : pasts) {
            if (++steps_ > FFHSTEPS) return false;
            if (past.value + f.most > bound_ && past.value + f.least <= bound_ && !sharp) {
                if (!future(j, r, f)) return false;
                sharp = true;
            }
            if (past.value + f.most <= bound_)
                sum_ += past.paths * std::exp(constant_ + past.value + total);
            else if (past.value + f.least <= bound_)
                open.push_back(past);
        }
        if (open.empty()) return true;
        return splits(j, r, [&](const KEY& left, REAL weight) {
            return child(left, weight, open, next);
        });
    }

    // The node that the split x leads to gets the open pasts, weight added.
    bool child(const KEY& left, REAL weight, const std::vector<PAST>& open, STAGE& next) {
        steps_ += static_cast<int64_t>(open.size());
        if (steps_ > FFHSTEPS) return false;
        PASTS& pasts = next[left];
        for (const PAST& past : open) {
            const REAL value = past.value + weight;
            const auto grid = static_cast<int64_t>(std::llround(value * MERGE));
            const auto [at, fresh] = pasts.try_emplace(grid, PAST{value, 0});
            at->second.paths += past.paths;
            if (fresh && ++held_ > FFHPASTS) return false;
        }
        return true;
    }

    KEY rows_, cols_;
    const LOGFACT& lf_;
    REAL bound_, constant_;
    REAL sum_ = 0;
    int64_t steps_ = 0, held_ = 0, kept_ = 0;
    std::vector<std::unordered_map<KEY, FUTURE, KEYHASH>> memo_;
};

}  // namespace

FFHTEST FFHEXACT(int rows, int cols, std::span<const int64_t> cells) {
    FFHTEST f{false, NOPROB};
    if (rows < 1 || cols < 1 || cells.size() != static_cast<size_t>(rows) * static_cast<size_t>(cols))
        return f;
    KEY r(static_cast<size_t>(rows), 0), c(static_cast<size_t>(cols), 0);
    int64_t n = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            const int64_t v = cells[static_cast<size_t>(i) * static_cast<size_t>(cols) + static_cast<size_t>(j)];
            if (v < 0 || v > FFHLARGEST - n) return f;
            r[static_cast<size_t>(i)] += v;
            c[static_cast<size_t>(j)] += v;
            n += v;
        }
    // Empty lines take no part in any table of these margins.
    std::vector<int> liverows, livecols;
    for (int i = 0; i < rows; ++i)
        if (r[static_cast<size_t>(i)] > 0) liverows.push_back(i);
    for (int j = 0; j < cols; ++j)
        if (c[static_cast<size_t>(j)] > 0) livecols.push_back(j);
    if (liverows.size() < 2 || livecols.size() < 2) {  // one table only
        f.exact = true;
        f.p = 1;
        return f;
    }
    auto cell = [&](size_t i, size_t j) {
        return cells[static_cast<size_t>(liverows[i]) * static_cast<size_t>(cols) + static_cast<size_t>(livecols[j])];
    };
    if (liverows.size() == 2 && livecols.size() == 2) {  // B's test, to the bit
        const FISHERTEST t = FISHEREXACT(cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1));
        f.exact = t.exact;
        f.p = t.exact ? t.twotailed : NOPROB;
        return f;
    }
    // The shorter side goes into the nodes, the columns of the longer side
    // are filled one at a time, the largest first.
    const bool flip = liverows.size() > livecols.size();
    const size_t nr = flip ? livecols.size() : liverows.size();
    const size_t nc = flip ? liverows.size() : livecols.size();
    KEY kr(nr, 0), kc(nc, 0);
    const LOGFACT lf(n);
    REAL observed = 0;
    for (size_t i = 0; i < liverows.size(); ++i)
        for (size_t j = 0; j < livecols.size(); ++j) {
            const int64_t v = cell(i, j);
            kr[flip ? j : i] += v;
            kc[flip ? i : j] += v;
            observed -= lf(v);
        }
    std::sort(kc.begin(), kc.end(), std::greater<>());
    REAL constant = -lf(n);
    for (int64_t v : kr) constant += lf(v);
    for (int64_t v : kc) constant += lf(v);
    NETWORK net(kr, kc, lf, observed + std::log1p(TOLERANCE), constant);
    REAL p = 0;
    if (!net.run(p)) return f;
    f.exact = true;
    f.p = p > 1 ? 1.0 : p < 0 ? 0.0 : static_cast<double>(p);
    return f;
}
