// Probabilities, critical values and the computations of the statistics
// module: inputs in, results out, no screen and no file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Upper tail of the standard normal distribution beyond |z|: P(Z > |z|).
double NORMPROB(double z);
// Upper tail of the chi-square distribution with df degrees of freedom at x;
// -1.0 when df is 0 or less.
double CHIPROB(double df, double x);

// Two-sided critical values of Student's t for df degrees of freedom (df >= 1).
double TCRIT90(int16_t df);
double TCRIT95(int16_t df);
double TCRIT99(int16_t df);
// Confidence interval for a correlation-type coefficient r through Fisher's z,
// with standard error 1 / sqrt(m - 1).
void FISHERCI(double r, double m, double critical, double& lower, double& upper);

// The degrees of freedom, p and measures of association of a table.
struct ASSOCIATION {
    double df;         // (C - 1)(R - 1)
    double p;          // upper tail of the chi-square
    double phi;        // sqrt(chi / n)
    double pearson;    // Pearson's contingency coefficient C
    double cramer;     // Cramer's V
    double tschuprow;  // Tschuprow's T
};
ASSOCIATION CHIASSOCIATION(double rows, double cols, double n, double chi);

// The chi-square of a four-fold table and Phi.
struct TWOBYTWO {
    double n;    // the table total
    int16_t df;  // n - 2 for the interval, 1 to 32767
    double chi;  // with Yates' correction when asked for
    double p;    // at 1 degree of freedom
    double phi;  // sqrt(chi / n)
};
TWOBYTWO TWOBYTWOCHI(double a, double b, double c, double d, bool yates);

// The interval for Phi at a confidence level of 90, 95 or 99 percent.
struct CONFIDENCE {
    double critical;      // Student's t for the table's degrees of freedom
    double lower, upper;  // the limits
};
CONFIDENCE PHICONFIDENCE(double phi, double n, int16_t df, int level);

// The chi-square of an R by C table of counts and its measures.
struct CONTINGENCY {
    bool emptyline;        // a row or column total is 0: nothing computed
    double n;              // the grand total
    double chi;            // the chi-square of independence
    ASSOCIATION measures;  // df, p and the measures
};
CONTINGENCY CHICONTINGENCY(int rows, int cols, std::span<const int64_t> cells);

// Kendall's tau of N cases.
struct KENDALL {
    enum STATUS { COMPUTED, INCOMPLETE, ALLTIED } status;
    int16_t s;  // agreeing minus disagreeing pairs
    double t;   // pairs tied in Y
    double tau, z, p;
};
KENDALL KENDALLSTAT(std::span<const int16_t> yranks, int16_t n);

// The Mann-Whitney U test of at most MWSAMPLE pooled values.
constexpr std::size_t MWSAMPLE = 200;
struct MWTEST {
    double n1, n2;     // group sizes
    double r1, r2;     // rank sums
    double u, uprime;  // U the smaller
    double ties;       // the tie correction
    bool large;        // both groups have 10 values or more
    bool tested;       // large, and not every value tied: z and p hold
    double z, p;
};
MWTEST MANNWHITNEYU(std::span<const double> values, std::span<const int16_t> marks);
