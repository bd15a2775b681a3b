// What the chi-square procedures share: the result lines of a table's size,
// chi-square and measures (entries A and C), and the warning of small
// expected counts (B and C). Their title screen, and D's and J's, is
// TITLESCREEN or TITLEBOX (procedures/procedures.h).
#pragma once

#include <cstddef>
#include <string>

#include "workfile/workfile.h"
#include "stats/stats.h"

// Shows and writes the result lines of a chi-square table: its size, total,
// chi-square, df, p and the measures (Phi only for one degree of freedom).
// rowat gives the screen row of each line in that order; all stand at col.
void CHIRESULTS(WORKFILE& wf, const int (&rowat)[10], int col, double rows, double cols,
                double n, double chi, const ASSOCIATION& m);

// The warning that a table's expected counts are too small for the
// chi-square approximation ("3 of 12 expected counts below 5", with ", 1
// below 1" when any is below 1), at most width characters and a leading
// blank; empty when EXPECTEDCOUNTS gives no warning.
std::string SMALLCOUNTLINE(const SMALLEXPECTED& e, size_t width);

// Hands the measures of a chi-square result to the results file: df, p,
// Phi (only for one degree of freedom, as on the screen), Pearson's C,
// Cramer's V and Tschuprow's T.
void CHIMEASUREROWS(WORKFILE& wf, const ASSOCIATION& m);
