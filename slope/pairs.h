// What the regression procedures share: the pairs typed (and those of the
// last line of entry A, kept for B, C and E), the boxes of input without a
// line, the numbers as the screens show them, and the result box with its
// report block.
#pragma once

#include <string>
#include <vector>

#include "stats/regression.h"
#include "workfile/workfile.h"

struct PAIRS {
    std::vector<double> x, y;
};

// The pairs of the last line entry A computed in this run of the module.
extern PAIRS KEPTPAIRS;

using SCREENFN = void (*)();

// Reads pairs X, Y until F10 or the 200th pair, on the procedure's title
// screen (title) with its help pages (help); typed or pasted as two
// columns. False when F10 came before the first pair: the user leaves.
bool ENTERPAIRS(SCREENFN title, SCREENFN help, PAIRS& pairs);
// The pairs of a pass of B, C or E: those of entry A's last line when there
// are some and the user takes them (Y), or new ones typed (N). False on F10.
bool CHOOSEPAIRS(SCREENFN title, SCREENFN help, PAIRS& pairs);

// The message box of a fit without a line (fewer than 3 pairs, every x or
// every y the same, every point on the line, r outside -1 to 1, values too
// large); true when the fit is COMPUTED and nothing was shown. summary: the
// fit came from summary values (the boxes name standard deviations).
bool LINEOK(const LSFIT& fit, bool summary = false);

// A number in at most width characters: five decimals while they fit
// (zero, or a size from 0.001 to below 10^9 at the widest), fewer for large
// values, otherwise as 1.2345E+10.
std::string NUM(double v, int width = 16);
// A p as every regression screen shows it: "<= 0.01234", or "< 0.00001"
// below that (results.csv holds the full value).
std::string PBOUND(double p);

// The result box of these lines on the procedure's title screen, centred
// from row 8, and the same lines as the report block titled title.
void RESULTBOX(WORKFILE& wf, const char* title, const std::vector<std::string>& lines, int row = 8);
// The table lines of the intercept and the slope: estimate, standard error,
// t and two-tailed p.
std::vector<std::string> COEFFICIENTLINES(const LSFIT& fit);
// The pairs as results.csv inputs x_i and y_i.
void PAIRROWS(WORKFILE& wf, const PAIRS& pairs);
// The coefficients' rows of results.csv.
void COEFFICIENTROWS(WORKFILE& wf, const LSFIT& fit);
