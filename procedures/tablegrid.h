// The N-by-M grid of entry C, shared by every procedure that takes a table
// typed row by row: the size screen with its two fields, the two screens
// that introduce each row, a field per cell, and the red box that refuses a
// table. A GRIDFORM gives a procedure's own words; C's are CONTINGENCYGRID,
// and with them the screens are C's as they always were.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "screen/screen.h"
#include "workfile/workfile.h"

struct GRIDFORM {
    void (*titlescreen)();  // the procedure's title screen, drawn under every grid screen
    void (*help)();         // its help pages, over the size screen
    const char* rowsline;   // the size box's first line, its field at column 33
    const char* colsline;   // its second line
    const char* introduce;  // the row notice's second line (" enter cell frequencies for:")
    const char* entering;   // the line above the cell fields (" Enter cell frequencies for   ")
    const char* rowlabel;   // the row's name at column 37, with %d for its number
    const char* cellabel;   // a cell's label at column 32, with %d for its column
    EntryFunction field;    // GETWHOLE for counts, GETREAL for ranks
};

enum GRIDEND { GRIDENTERED, GRIDNEXTPASS, GRIDLEAVE };

// The form of a table of counts of ordered or unordered categories (entries
// F and G): C's words for the size box and the rows, whole-number cells,
// under the procedure's own title screen and help pages.
constexpr GRIDFORM COUNTSFORM(void (*titlescreen)(), void (*help)()) {
    return {titlescreen,
            help,
            " Rows    =                          ",
            " Columns =",
            " enter cell frequencies for:",
            " Enter cell frequencies for   ",
            "Row %-3d",
            "Col %-2d =",
            GETWHOLE};
}

// The rows and columns that a table of COUNTSFORM may have, each way.
constexpr int TABLELINES = 49;

// The size screen: rows and columns through their two whole-number fields.
// GRIDNEXTPASS after help (the help pages shown), GRIDLEAVE on F10.
GRIDEND GRIDSIZE(const GRIDFORM& form, double& rows, double& cols);

// The cells row by row, each handed to take(i, j, value) with i and j from
// 1; take returns false to end the pass (it has shown why). GRIDNEXTPASS
// when a cell field is left with F1 or F10 or take refused a value.
GRIDEND GRIDCELLS(const GRIDFORM& form, int rows, int cols,
                  const std::function<bool(int, int, double)>& take);

// The counts of a table into cells (row by row, rows * cols of them) through
// GRIDCELLS: whole numbers whose grand total stays below 2^53, so that every
// count and total is exact as a double too; a larger one is refused with
// "Your counts are too big!".
GRIDEND GRIDCOUNTS(const GRIDFORM& form, int rows, int cols, std::span<int64_t> cells);

// A table of counts of 2 to TABLELINES rows and columns: its size (a size
// outside them refused with a red box, the pass over) and its counts through
// GRIDCOUNTS into cells, which hold TABLELINES * TABLELINES.
GRIDEND GRIDTABLE(const GRIDFORM& form, std::span<int64_t> cells, int& rows, int& cols);

// The table's inputs in the results file: rows, columns and cell_i_j.
void GRIDINPUTS(WORKFILE& wf, int rows, int cols, std::span<const int64_t> cells);

// The three lines of the table's size and sample size at the top of a result
// box, from (row, col) down.
void GRIDSIZELINES(WORKFILE& wf, int row, int col, int rows, int cols, double n);

// A red box with one line in the middle of the title screen, one key.
void GRIDREFUSE(const GRIDFORM& form, const char* message);

// A p as the table procedures show it after "p": "= 0.01234", or
// "< 0.00001" for one that five decimals would show as 0.
std::string GRIDP(double p);

// A result box of n lines, width wide inside, at (row, col).
void GRIDRESULTBOX(int row, int col, int width, int n);
