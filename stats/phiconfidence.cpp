// PHICONFIDENCE - confidence interval for Phi of a four-fold table.
//
// DESCRIPTION
//   The critical value of Student's t at the chosen level (90, 95 or 99
//   percent; TCRIT90, TCRIT95, TCRIT99) for the table's n - 2 degrees of
//   freedom, and the interval of FISHERCI with r = Phi and m = n - 2, so
//   that the standard error is 1 / sqrt(n - 3). A level other than 90 or
//   95 is taken as 99.
//
// REFERENCE
//   Fisher, R. A. (1921), Metron 1, 3-32 (the z transformation); the
//   critical values as in tcrit.cpp.
#include "stats/stats.h"

// The interval for phi of a table of n cases at the given level.
CONFIDENCE PHICONFIDENCE(double phi, double n, int16_t df, int level) {
    CONFIDENCE ci{};
    ci.critical = level == 90 ? TCRIT90(df) : level == 95 ? TCRIT95(df) : TCRIT99(df);
    FISHERCI(phi, n - 2, ci.critical, ci.lower, ci.upper);
    return ci;
}
