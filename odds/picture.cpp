// The picture of a distribution with its tail shaded (picture.h).
#include "odds/picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "dostext/dosformat.h"
#include "screen/screen.h"

namespace {

// The heights and the tail of each column of the picture.
struct COLUMN {
    double x;     // the value the column stands for: its middle, or its k
    double h;     // the density (point probability) there
    bool bar;     // a discrete picture leaves gaps between its bars
};

// b is read only for SHADEBOTH. The discrete upper part includes a itself, since the bar at k
// belongs to P(X >= k).
bool INPART(bool discrete, SHADEPART part, double a, double b, double x) {
    switch (part) {
        case SHADELOWER: return x <= a;
        case SHADEUPPER: return discrete ? x >= a : x > a;
        case SHADEBOTH: return x <= a || x >= b;
    }
    return false;
}

}  // namespace

std::string ODDSNUMBER(double v) {
    char text[64];
    const double size = std::fabs(v);
    // Whole values are tested first, so 0 gives "0" and not an exponent. 12 gives "12", 0.5 gives
    // "0.50000", and 0.00005 falls through to "5.00000E-05".
    if (std::floor(v) == v && size < 1e15)
        DOSFORMAT(text, sizeof text, "%.0f", v);
    else if (size >= 1e-4 && size < 1e9)
        DOSFORMAT(text, sizeof text, "%.5f", v);
    else
        DOSFORMAT(text, sizeof text, "%.5E", v);
    return text;
}

std::string ODDSPROB(double p) {
    char text[64];
    if (p == 0) return "0";
    // Below 0.00001 five decimals could round to nothing: 0.000004 would read 0.00000.
    DOSFORMAT(text, sizeof text, p < 0.00001 ? "%.5E" : "%.5f", p);
    return text;
}

void PICTURERANGE(const DISTRIBUTION& d, double a, double b, double& lo, double& hi) {
    const bool discrete = DISTDISCRETE(d);
    switch (d.kind) {
        case NORMALDIST:
            lo = d.a - 4 * d.b;
            hi = d.a + 4 * d.b;
            break;
        case TDIST: {
            const CRITICAL q = DISTQUANTILE(d, 0.005, UPPERTAIL);
            // The limits matter at both extremes: with df = 1 the point is about 63.7 and is cut
            // to 12, with a large df it is near 2.58 and is raised to 4.
            hi = std::clamp(q.ok ? q.upper : 12.0, 4.0, 12.0);
            lo = -hi;
            break;
        }
        case CHISQDIST:
        case FDIST: {
            const CRITICAL q = DISTQUANTILE(d, d.kind == FDIST ? 0.01 : 0.005, UPPERTAIL);
            lo = 0;
            hi = q.ok && q.upper > 0 ? q.upper : 1.0;
            break;
        }
        case BINOMIALDIST:
        case POISSONDIST: {
            const CRITICAL l = DISTQUANTILE(d, 0.0005, LOWERTAIL);
            // A discrete quantile comes back as a k in its lower member, so the high end is also
            // asked for as a lower tail.
            const CRITICAL u = DISTQUANTILE(d, 0.9995, LOWERTAIL);
            lo = l.ok ? l.lower : 0;
            hi = u.ok ? u.lower : lo + 1;
            if (d.kind == BINOMIALDIST) hi = std::min(hi, d.a);
            break;
        }
    }
    // The marked values are taken in while that at most doubles the span.
    const double span = hi - lo;
    // The limit uses the span from before the loop. For mean 0, sd 1 the range is -4 to 4: a value
    // of 5 needs 9 of the allowed 16, so hi becomes 5.4; a value of 20 needs 24 and leaves the
    // range alone.
    for (double v : {a, b}) {
        if (!std::isfinite(v)) continue;
        if (v < lo && hi - v <= 2 * span) lo = discrete ? v : v - 0.05 * span;
        if (v > hi && v - lo <= 2 * span) hi = discrete ? v : v + 0.05 * span;
    }
    if (d.kind == CHISQDIST || d.kind == FDIST || discrete) lo = std::max(lo, 0.0);
    // A range of a single point, such as lo = hi = 0 for n = 0, becomes 0 to 1.
    if (!(hi > lo)) hi = lo + 1;
}

void DENSITYPICTURE(const DISTRIBUTION& d, SHADEPART part, double a, double b,
                    const std::string& legend) {
    const bool discrete = DISTDISCRETE(d);
    double lo = 0, hi = 1;
    PICTURERANGE(d, a, b, lo, hi);

    // The columns: a continuous picture samples the density at each
    // column's middle; a discrete one gives each k the same number of
    // columns, one of them a gap when there are three or more, centred, or
    // when the k are more than the columns, each column the k at its middle.
    std::vector<COLUMN> cols(PICTUREWIDTH, COLUMN{0, 0, false});
    const double dx = (hi - lo) / PICTUREWIDTH;
    // Maps a value to its screen column. The discrete layouts below replace it, as it must match
    // the way the columns were filled; the result may lie outside the picture, which mark
    // corrects.
    std::function<int(double)> markcol = [lo, dx](double v) {
        return PICTURECOL + static_cast<int>(std::floor((v - lo) / dx));
    };
    if (!discrete) {
        for (int c = 0; c < PICTUREWIDTH; ++c) {
            // Sampling at the middle also keeps clear of x = 0, where chi-square and F densities
            // can be infinite.
            const double x = lo + (c + 0.5) * dx;
            cols[static_cast<size_t>(c)] = {x, DISTDENSITY(d, x), true};
        }
    } else {
        const double count = hi - lo + 1;
        if (count <= PICTUREWIDTH) {
            // For k from 0 to 10, count is 11, each 5, used 55 and left 4. The margin columns keep
            // bar false and get only the axis.
            const int each = static_cast<int>(PICTUREWIDTH / count);
            const int used = each * static_cast<int>(count);
            const int left = (PICTUREWIDTH - used) / 2;
            for (int c = left; c < left + used; ++c) {
                const int i = (c - left) / each;
                const double k = lo + i;
                const bool gap = each >= 3 && (c - left) % each == each - 1;
                cols[static_cast<size_t>(c)] = {k, DISTDENSITY(d, k), !gap};
            }
            const int bar = each >= 3 ? each - 1 : each;
            // Points at the middle of the bar without its gap: in the layout of 11 values, k = 3
            // gives 9 + 4 + 15 + 1 = 29, within its bar on columns 28 to 31.
            markcol = [lo, each, left, bar](double v) {
                return PICTURECOL + left + static_cast<int>(v - lo) * each + (bar - 1) / 2;
            };
        } else {
            for (int c = 0; c < PICTUREWIDTH; ++c) {
                const double k = lo + std::floor((c + 0.5) * count / PICTUREWIDTH);
                cols[static_cast<size_t>(c)] = {k, DISTDENSITY(d, k), true};
            }
            // Inverse of the sampling above, with 0.5 added for the middle of k. For 0 to 128,
            // column 1 samples k = 3, and k = 3 maps back to column 1.
            markcol = [lo, count](double v) {
                return PICTURECOL +
                       static_cast<int>(std::floor((v - lo + 0.5) * PICTUREWIDTH / count));
            };
        }
    }
    double top = 0;
    for (const COLUMN& c : cols)
        if (c.bar) top = std::max(top, c.h);

    for (int c = 0; c < PICTUREWIDTH; ++c) {
        const COLUMN& col = cols[static_cast<size_t>(c)];
        const int at = PICTURECOL + c;
        const bool tail = col.bar && INPART(discrete, part, a, b, col.x);
        if (col.bar && top > 0) {
            // Heights are relative to the tallest bar, in half rows: 0.6 of the top gives 7 of 12,
            // three full cells and a half block. Under 1/24 of the top nothing is drawn, and a
            // tail shows only on the axis.
            const int level = static_cast<int>(std::lround(col.h / top * PICTURELEVELS));
            const int attr = tail ? TAILATTR : BODYATTR;
            int row = PICTUREBASE;
            for (int i = 0; i < level / 2; ++i) FILLAT(attr, row--, at, 1, tail ? TAILSHADE : BODYBLOCK);
            if (level % 2 == 1) FILLAT(attr, row, at, 1, HALFBLOCK);
        }
        FILLAT(tail ? TAILATTR : LIGHTGREY, PICTUREAXIS, at, 1, tail ? TAILAXIS : AXISLINE);
    }

    // The marks and the labels: the value under its mark, the ends of the
    // axis where they leave room.
    const int first = PICTURECOL, last = PICTURECOL + PICTUREWIDTH - 1;
    // First and last screen columns of each label already written, both inclusive.
    std::vector<std::pair<int, int>> taken;
    auto mark = [&](double v) {
        int col = markcol(v);
        int ch = MARKUP;
        // A value beyond either end is pinned to the edge column and its mark becomes an arrow.
        if (v < lo || col < first) col = first, ch = MARKLEFT;
        if (v > hi || col > last) col = last, ch = MARKRIGHT;
        FILLAT(BRIGHTWHITE, PICTUREAXIS, col, 1, ch);
        const std::string text = ODDSNUMBER(v);
        const int width = static_cast<int>(text.size());
        const int start = std::clamp(col - width / 2, first, last - width + 1);
        // A label that would overlap or touch an earlier one is dropped, keeping a blank column
        // between them; the mark on the axis is already drawn and stays.
        for (const auto& [s, e] : taken)
            if (start <= e + 1 && start + width - 1 >= s - 1) return;
        PRINTAT(BRIGHTWHITE, PICTURELABELS, start, text);
        taken.emplace_back(start, start + width - 1);
    };
    // The marked values go before the ends of the axis, so that they get the room when labels
    // collide.
    mark(a);
    if (part == SHADEBOTH) mark(b);
    auto end = [&](double v, bool right) {
        const std::string text = ODDSNUMBER(v);
        const int width = static_cast<int>(text.size());
        const int start = right ? last - width + 1 : first;
        for (const auto& [s, e] : taken)
            if (start <= e + 1 && start + width - 1 >= s - 1) return;
        PRINTAT(LIGHTGREY, PICTURELABELS, start, text);
    };
    end(lo, false);
    end(hi, true);
    FILLAT(TAILATTR, PICTURELEGEND, first, 1, TAILSHADE);
    PRINTAT(LIGHTGREY, PICTURELEGEND, first + 2, legend);
}
