// What the chi-square procedures of entries A and C share: the result lines
// of a table's size, chi-square and measures. Their title screen, and B's,
// D's and J's, is TITLESCREEN or TITLEBOX (procedures/procedures.h).
#pragma once

#include "workfile/workfile.h"
#include "stats/stats.h"

// Shows and writes the result lines of a chi-square table: its size, total,
// chi-square, df, p and the measures (Phi only for one degree of freedom).
// rowat gives the screen row of each line in that order; all stand at col.
void CHIRESULTS(WORKFILE& wf, const int (&rowat)[10], int col, double rows, double cols,
                double n, double chi, const ASSOCIATION& m);
