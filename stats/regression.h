// The least-squares line of y on x: from pairs (LSLINE), or from the
// summary values n, the means and standard deviations of x and y and r
// (LSSUMMARY); the slope's interval, the prediction at a chosen x with its
// confidence and prediction intervals, and each pair's fitted value,
// residual and standardised residual.
//
// Precision: the pairs are taken relative to the first pair (which makes
// differences of close values exact) and then centred on their means, two
// passes, so that data near 1e9 or with a spread of 1e-6 keep their digits;
// the residual sum of squares is summed from the residuals themselves.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

// The least and most pairs a line is computed from.
constexpr std::size_t LSMINPAIRS = 3;
constexpr std::size_t LSMAXPAIRS = 200;

struct LSFIT {
    // TOOFEW: fewer than LSMINPAIRS pairs (or n below 3 for summary values);
    // XEQUAL: every x the same (sd of x at or below 0): no slope; YEQUAL:
    // every y the same (sd of y at or below 0), or a value not finite; BADR:
    // r outside -1 to 1; PERFECT: every point on the line (|r| = 1): the
    // standard errors are 0 and t, p and F have no value. Only COMPUTED
    // holds every number below; PERFECT holds n to r squared.
    enum STATUS { COMPUTED, TOOFEW, XEQUAL, YEQUAL, BADR, BADINPUT, PERFECT } status;
    double n;
    double meanx, meany;
    // LSLINE's origin (the first pair) and the means relative to it, which
    // LSPREDICT and LSRESIDUALSOF centre on; 0 from summary values.
    double originx, originy, meanu, meanv;
    double sxx, syy, sxy;  // centred sums of squares and products
    double slope, intercept;
    double r, rsq, adjrsq;
    double df;                  // n - 2
    double sse;                 // the residual sum of squares
    double sigma;               // the residual standard error sqrt(sse / df)
    double seslope, seintercept;
    double tslope, tintercept;
    double pslope, pintercept;  // two-tailed
    double f, pf;               // F on 1 and df degrees of freedom, its upper tail
};

LSFIT LSLINE(std::span<const double> x, std::span<const double> y);
LSFIT LSSUMMARY(double n, double meanx, double sdx, double meany, double sdy, double r);

// An interval at a confidence level (90, 95 or 99) with its critical t.
struct LSINTERVAL {
    double critical;
    double lower, upper;
};
// The slope's interval of a COMPUTED fit: slope +- t se.
LSINTERVAL LSSLOPEINTERVAL(const LSFIT& fit, int level);

// The fitted value at x0 with its standard error, and the confidence
// interval of the line there and the prediction interval of a new y.
struct LSPREDICTION {
    double x0, fit, sefit;
    LSINTERVAL confidence, prediction;
};
// Of a COMPUTED fit, centred as the fit was.
LSPREDICTION LSPREDICT(const LSFIT& fit, double x0, int level);

// Each pair's fitted value, residual and standardised residual e / (s
// sqrt(1 - h)), h its leverage 1/n + (x - mean)^2 / Sxx; largest the pair
// (0-based) with the largest standardised residual in size.
struct LSRESIDUALS {
    std::vector<double> fitted, residual, standardised;
    std::size_t largest = 0;
};
LSRESIDUALS LSRESIDUALSOF(const LSFIT& fit, std::span<const double> x, std::span<const double> y);
