// The reference cases of the least-squares line (regression_values.R made
// the values in regression_values.inc), for the tests of stats/ and of the
// slope module's screens.
#pragma once

#include <vector>

namespace regression {

struct LineCase {
    const char* name;
    std::vector<double> x, y;
    double intercept, slope, seintercept, seslope, tintercept, tslope, pintercept, pslope;
    double r, rsq, adjrsq, sigma, f;
    int df;
    double pf;
    double slopeci[3][2];
    double x0, fit, sefit;
    double confidence[3][2], prediction[3][2];
    std::vector<double> fitted, residual, standardised;
};

struct SummaryCase {
    const char* name;
    int n;
    double meanx, sdx, meany, sdy, r;
    double intercept, slope, seintercept, seslope, tintercept, tslope, pintercept, pslope, rsq;
    int df;
};

#include "tests/stats/reference/regression_values.inc"

}  // namespace regression
