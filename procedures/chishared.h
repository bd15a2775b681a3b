// What the three chi-square procedures share: their title screen, the
// measures of association and the probability of a chi-square, and the
// writing of one result line to the screen and the work file.
#pragma once

#include "procedures/procedures.h"
#include "procedures/report.h"

// Draws a procedure's title screen: the title box at the top, the top line
// text and, in run mode 2, the identifier line.
void CHITITLE(const char* title);

// The measures of association of a contingency table and the chi-square's
// probability, from its size, its total and its chi-square.
struct CHIMEASURES {
    double p;          // upper tail of the chi-square
    double phi;        // sqrt(chi / n)
    double pearson;    // Pearson's contingency coefficient C
    double cramer;     // Cramer's V
    double tschuprow;  // Tschuprow's T
};
CHIMEASURES CHIMEASURE(double rows, double cols, double n, double chi, double df);

// Shows and writes the ten result lines of a chi-square table: its size, total,
// chi-square, df, p and the measures (Phi only for one degree of freedom).
// rowat gives the screen row of each line in that order; all stand at col.
void CHIRESULTS(WORKFILE& wf, const int (&rowat)[10], int col, double rows, double cols,
                double n, double chi, double df, const CHIMEASURES& m);
