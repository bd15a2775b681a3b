// What the chi-square procedures of entries A and C share: their title
// screen and the result lines of a table's size, chi-square and measures.
#pragma once

#include "workfile/workfile.h"
#include "stats/stats.h"

// Draws a procedure's title screen: the title box at the top, the top line
// text and, in run mode 2, the identifier line.
void CHITITLE(const char* title);

// Shows and writes the result lines of a chi-square table: its size, total,
// chi-square, df, p and the measures (Phi only for one degree of freedom).
// rowat gives the screen row of each line in that order; all stand at col.
void CHIRESULTS(WORKFILE& wf, const int (&rowat)[10], int col, double rows, double cols,
                double n, double chi, const ASSOCIATION& m);

// Hands the measures of a chi-square result to the results file: df, p,
// Phi (only for one degree of freedom, as on the screen), Pearson's C,
// Cramer's V and Tschuprow's T.
void CHIMEASUREROWS(WORKFILE& wf, const ASSOCIATION& m);
