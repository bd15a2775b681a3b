// Menu entry C: the scatter of the pairs with their least-squares line,
// drawn in the screen: a frame of axes with the ranges of X and Y at their
// ends, each point a character (a digit counts the points that share a
// cell) and the line in light cyan dots; rows 1 to 21, the status band
// below. Alt+S keeps the picture in screens.kvd.
#include "slope/scatter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "slope/pairs.h"
#include "slope/slope.h"
#include "stats/regression.h"

namespace {

void SCATTERTITLE() { TITLESCREEN("   SCATTER WITH THE LINE     "); }

void SCATTERHELP() {
    HELPPAGE(5, 8, 8, 44,
             {"This procedure draws the pairs and their", "least-squares line on the screen: X",
              "across, Y up, each axis with its range.", "A * is one pair, a digit the pairs that",
              "share a cell (+ for ten or more)."});
    HELPPAGE(8, 12, 7, 44,
             {"It may use the pairs of the last line", "of entry A, or 3 to 200 pairs you type",
              "or paste as two columns, X and Y; press", "F10 in X when all are in."});
    HELPPAGE(11, 16, 5, 43, {"Alt+S keeps the picture in screens.kvd.", "Press the space bar to go on."});
}

// The cell of a value in a range of cells 0 to cells - 1.
int CELLOF(double v, double low, double high, int cells) {
    const double at = (v - low) / (high - low) * (cells - 1);
    return std::clamp(static_cast<int>(std::lround(at)), 0, cells - 1);
}

}  // namespace

SCATTERPLOT SCATTERCELLS(const LSFIT& f, const std::vector<double>& x, const std::vector<double>& y) {
    SCATTERPLOT p;
    p.xlow = *std::min_element(x.begin(), x.end());
    p.xhigh = *std::max_element(x.begin(), x.end());
    const double ya = f.intercept + f.slope * p.xlow, yb = f.intercept + f.slope * p.xhigh;
    p.ylow = std::min({*std::min_element(y.begin(), y.end()), ya, yb});
    p.yhigh = std::max({*std::max_element(y.begin(), y.end()), ya, yb});
    p.count.assign(PLOTCELLS, 0);
    p.line.assign(PLOTCELLS, false);
    for (size_t i = 0; i < x.size(); ++i) {
        const int c = CELLOF(x[i], p.xlow, p.xhigh, PLOTCOLS);
        const int r = PLOTROWS - 1 - CELLOF(y[i], p.ylow, p.yhigh, PLOTROWS);
        ++p.count[CELLINDEX(r, c)];
    }
    // The line in each column, at the x of the column's middle.
    for (int c = 0; c < PLOTCOLS; ++c) {
        const double xc = p.xlow + (p.xhigh - p.xlow) * c / (PLOTCOLS - 1);
        const double yc = f.meany + f.slope * (xc - f.meanx);
        const int r = PLOTROWS - 1 - CELLOF(yc, p.ylow, p.yhigh, PLOTROWS);
        p.line[CELLINDEX(r, c)] = true;
    }
    return p;
}

void SCATTERDRAW(const LSFIT& f, const SCATTERPLOT& p) {
    CLS(BLACKONBLACK);
    char text[128];
    DOSFORMAT(text, sizeof text, " Y on X: y = %s + %s x,  N = %d", NUM(f.intercept, 12).c_str(),
              NUM(f.slope, 12).c_str(), static_cast<int>(f.n));
    PRINTAT(WHITEONBLUE, 1, 1, text);
    // The Y axis with its range, the X axis below the plot with its range.
    PRINTAT(LIGHTGREEN, PLOTTOP, 1, std::string(10 - std::min<size_t>(10, NUM(p.yhigh, 10).size()), ' ') + NUM(p.yhigh, 10));
    PRINTAT(LIGHTGREEN, PLOTTOP + PLOTROWS - 1, 1,
            std::string(10 - std::min<size_t>(10, NUM(p.ylow, 10).size()), ' ') + NUM(p.ylow, 10));
    for (int r = 0; r < PLOTROWS; ++r) FILLAT(LIGHTGREEN, PLOTTOP + r, PLOTLEFT - 1, 1, 0xB3);
    FILLAT(LIGHTGREEN, PLOTTOP + PLOTROWS, PLOTLEFT - 1, 1, 0xC0);
    FILLAT(LIGHTGREEN, PLOTTOP + PLOTROWS, PLOTLEFT, PLOTCOLS, 0xC4);
    const std::string xlow = NUM(p.xlow, 12), xhigh = NUM(p.xhigh, 12);
    PRINTAT(LIGHTGREEN, PLOTTOP + PLOTROWS + 1, PLOTLEFT, xlow);
    PRINTAT(LIGHTGREEN, PLOTTOP + PLOTROWS + 1, PLOTLEFT + PLOTCOLS - static_cast<int>(xhigh.size()), xhigh);
    for (int r = 0; r < PLOTROWS; ++r)
        for (int c = 0; c < PLOTCOLS; ++c) {
            const size_t at = CELLINDEX(r, c);
            const int n = p.count[at];
            if (n > 0) {
                const char mark = n == 1 ? '*' : n < 10 ? static_cast<char>('0' + n) : '+';
                FILLAT(YELLOW, PLOTTOP + r, PLOTLEFT + c, 1, mark);
            } else if (p.line[at]) {
                FILLAT(LIGHTCYAN, PLOTTOP + r, PLOTLEFT + c, 1, 0xFA);
            }
        }
    PRINTAT(LIGHTGREEN, PLOTTOP + PLOTROWS + 2, 1,
            " * one pair   2-9 pairs in a cell   + ten or more   \xFA the line");
}

namespace {

bool SCATTERPASS() {
    PAIRS pairs;
    if (!CHOOSEPAIRS(SCATTERTITLE, SCATTERHELP, pairs)) return false;
    const LSFIT f = LSLINE(pairs.x, pairs.y);
    // Every point on the line draws as well as any other scatter.
    if (f.status != LSFIT::PERFECT && !LINEOK(f)) return true;
    SCATTERDRAW(f, SCATTERCELLS(f, pairs.x, pairs.y));
    return STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR) != LEAVECODE;
}

}  // namespace

void LSSCATTERPROC(WORKFILE& wf) {
    (void)wf;  // a picture: nothing goes to the work file
    while (SCATTERPASS()) {
    }
}
