// The N-by-M grid that entry C introduced, for every table typed row by row.
#include "procedures/tablegrid.h"

#include <cstddef>
#include <string>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"

namespace {

// The largest grand total taken: every whole number below 2^53 is exact as
// a double, for the computations and for the sample size lines.
constexpr int64_t TOTALLIMIT = 9007199254740991;  // 2^53 - 1

// The two screens that introduce the cells of row i.
void ROWPROMPT(const GRIDFORM& form, int i) {
    char text[16];
    DOSFORMAT(text, sizeof text, form.rowlabel, i);
    form.titlescreen();
    CLEARLINES();
    SETLINE(2, " Press the space bar and then ");
    SETLINE(3, form.introduce);
    BOX(2, WHITEONRED, 8, 80, 6);
    PRINTAT(WHITEONRED, 13, 37, text);
    // A paste that still holds values goes on into the row's cells: this
    // notice only introduces them.
    if (PASTEWAITING())
        STATUSLINE(BLACKONCYAN, NOLEGEND, NOWAIT, PRESSSPACEBAR);
    else
        PRESSSPACE();
    form.titlescreen();
    CLEARLINES();
    SETLINE(2, form.entering);
    BOX(2, WHITEONBLUE, 8, 80, 5);
    PRINTAT(WHITEONBLUE, 12, 37, text);
    STATUSLINE(BLACKONCYAN, NOLEGEND, NOWAIT, PRESSSPACEBAR);
}

}  // namespace

// The size through its two fields.
GRIDEND GRIDSIZE(const GRIDFORM& form, double& rows, double& cols) {
    form.titlescreen();
    CLEARLINES();
    SETLINE(2, form.rowsline);
    SETLINE(3, form.colsline);
    BOX(2, WHITEONBLUE, 8, 21, 4);
    ENTRYSTATUS();
    LOCATE(10, 33);
    int r = GETWHOLE(rows);
    if (r == 0) {
        LOCATE(11, 33);
        r = GETWHOLE(cols);
    }
    if (r == LEAVECODE) return GRIDLEAVE;
    if (r == HELPCODE) {
        form.help();
        return GRIDNEXTPASS;
    }
    return GRIDENTERED;
}

// The cells row by row, each in its field below the row's name. While a
// cell's field waits, the fields know the cell and the table's size, so
// that a paste whose lines are not the table's rows is refused whole
// rather than filled in shifted.
GRIDEND GRIDCELLS(const GRIDFORM& form, int rows, int cols,
                  const std::function<bool(int, int, double)>& take) {
    for (int i = 1; i <= rows; ++i) {
        ROWPROMPT(form, i);
        for (int j = 1; j <= cols; ++j) {
            char label[24];
            DOSFORMAT(label, sizeof label, form.cellabel, j);
            PRINTAT(YELLOW, 16, 32, label);
            PRINTAT(YELLOW, 16, 41, "               ");
            LOCATE(16, 41);
            double v = 0;
            PASTEGRID = {i, j, rows, cols};
            const int r = form.field(v);
            PASTEGRID = {};
            if (r != 0) return GRIDNEXTPASS;
            if (!take(i, j, v)) return GRIDNEXTPASS;
        }
    }
    return GRIDENTERED;
}

// Counts with their running total kept below the limit.
GRIDEND GRIDCOUNTS(const GRIDFORM& form, int rows, int cols, std::span<int64_t> cells) {
    int64_t total = 0;
    return GRIDCELLS(form, rows, cols, [&](int i, int j, double v) {
        // A typed value at 2^53 or more may already have been rounded.
        const bool fits = v <= static_cast<double>(TOTALLIMIT) &&
                          static_cast<int64_t>(v) <= TOTALLIMIT - total;
        if (!fits) {
            GRIDREFUSE(form, " Your counts are too big! ");
            return false;
        }
        const auto count = static_cast<int64_t>(v);
        cells[static_cast<size_t>((i - 1) * cols + j - 1)] = count;
        total += count;
        return true;
    });
}

// The refusal box over the title screen.
void GRIDREFUSE(const GRIDFORM& form, const char* message) {
    form.titlescreen();
    CLEARLINES();
    SETLINE(2, message);
    BOX(2, WHITEONRED, 25, 80, 3);
    PRESSSPACE();
}

// The p after its sign: five decimals, or the bound below them.
std::string GRIDP(double p) {
    if (p < 0.00001) return "< 0.00001";
    char text[24];
    DOSFORMAT(text, sizeof text, "= %.5f", p);
    return text;
}

// A blue box whose first line sets its width.
void GRIDRESULTBOX(int row, int col, int width, int n) {
    const std::string blank(static_cast<size_t>(width), ' ');
    CLEARLINES();
    SETLINE(1, blank.c_str());
    BOX(2, WHITEONBLUE, row, col, n);
    CLEARLINES();
}

// A size of 2 to TABLELINES each way, then the counts.
GRIDEND GRIDTABLE(const GRIDFORM& form, std::span<int64_t> cells, int& rows, int& cols) {
    double r = 0, c = 0;
    const GRIDEND end = GRIDSIZE(form, r, c);
    if (end != GRIDENTERED) return end;
    if (r < 2 || c < 2 || r > TABLELINES || c > TABLELINES) {
        GRIDREFUSE(form, " A table has 2 to 49 rows and columns! ");
        return GRIDNEXTPASS;
    }
    rows = static_cast<int>(r);
    cols = static_cast<int>(c);
    return GRIDCOUNTS(form, rows, cols, cells);
}

// The size and every cell, as typed.
void GRIDINPUTS(WORKFILE& wf, int rows, int cols, std::span<const int64_t> cells) {
    RESULTINPUT(wf, "rows", rows);
    RESULTINPUT(wf, "columns", cols);
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j)
            RESULTINPUT(wf, "cell_" + std::to_string(i) + "_" + std::to_string(j),
                        static_cast<double>(cells[static_cast<size_t>((i - 1) * cols + j - 1)]));
}

// Rows, columns and the sample size, one line each.
void GRIDSIZELINES(WORKFILE& wf, int row, int col, int rows, int cols, double n) {
    char text[64];
    DOSFORMAT(text, sizeof text, " Number of rows    = %d", rows);
    RESULTLINE(wf, row, col, text);
    DOSFORMAT(text, sizeof text, " Number of columns = %d", cols);
    RESULTLINE(wf, row + 1, col, text);
    DOSFORMAT(text, sizeof text, " Sample size       = %.0f", n);
    RESULTLINE(wf, row + 2, col, text);
}
