// The scatter of entry C: where the points and the line fall in the plot's
// cells, and its drawing into the screen.
#pragma once

#include <cstddef>
#include <vector>

#include "stats/regression.h"

// The plot's cells: rows 2 to 18, columns 12 to 78; the Y axis at column
// 11, the X axis on row 19 with its range on row 20, the legend on row 21;
// the status band keeps rows 23 and 24.
constexpr int PLOTTOP = 2, PLOTROWS = 17, PLOTLEFT = 12, PLOTCOLS = 67;
// The plot's cells, row by row, and the place of cell (r, c) among them.
constexpr size_t PLOTCELLS = static_cast<size_t>(PLOTROWS) * static_cast<size_t>(PLOTCOLS);
constexpr size_t CELLINDEX(int r, int c) {
    return static_cast<size_t>(r) * static_cast<size_t>(PLOTCOLS) + static_cast<size_t>(c);
}

struct SCATTERPLOT {
    double xlow, xhigh, ylow, yhigh;  // the axes' ranges (Y: the points and the line's ends)
    std::vector<int> count;           // points in each cell, row by row from the top
    std::vector<bool> line;           // the line's cell in each column
};
SCATTERPLOT SCATTERCELLS(const LSFIT& f, const std::vector<double>& x, const std::vector<double>& y);
// Draws the plot on a cleared screen: the line of the fit on row 1, axes,
// ranges, points, line and legend.
void SCATTERDRAW(const LSFIT& f, const SCATTERPLOT& p);
