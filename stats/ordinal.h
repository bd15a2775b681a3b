// The measures of an R x C table beyond the chi-square, and Kendall's
// coefficient of concordance: Somers' d of two ordered variables, Goodman
// and Kruskal's lambda, Kendall's W of m rankings. Inputs in, results out,
// no screen and no file; a bad table or grid gives a status other than
// COMPUTED and NOPROB in every probability (stats/stats.h).
#pragma once

#include <cstdint>
#include <span>

// Somers' d of one direction, its asymptotic standard error, and the test
// of d = 0 that divides d by that error (the Wald z), p two-tailed from the
// normal distribution. ASE 0 (every pair concordant, or every one
// discordant) leaves z without a value: tested false, p NOPROB.
struct SOMERSMEASURE {
    double d, ase;
    bool tested;
    double z, p;
};

// Somers' d of a rows x cols table of counts (row by row), rows the
// variable X and columns Y, both ordered: d(Y|X), d(X|Y) and the symmetric
// d. EMPTYLINE when a row or column total is 0, TOOSMALL below 2 x 2.
struct SOMERS {
    enum STATUS { COMPUTED, TOOSMALL, EMPTYLINE } status;
    double n;
    SOMERSMEASURE yx, xy, symmetric;
};
SOMERS SOMERSMEASURES(int rows, int cols, std::span<const int64_t> cells);

// Goodman and Kruskal's lambda of a rows x cols table of counts:
// lambda(C|R) predicts the column from the row, lambda(R|C) the row from the
// column, and the symmetric lambda both, each with its asymptotic standard
// error. UNDEFINED when a denominator is 0 (all counts in one column or one
// row), which a table without an empty line of at least 2 x 2 never has.
struct LAMBDA {
    enum STATUS { COMPUTED, TOOSMALL, EMPTYLINE, UNDEFINED } status;
    double n;
    double cr, cr_ase;  // lambda(C|R)
    double rc, rc_ase;  // lambda(R|C)
    double symmetric, symmetric_ase;
};
LAMBDA LAMBDAMEASURES(int rows, int cols, std::span<const int64_t> cells);

// Kendall's W limits: judges and objects.
constexpr int WJUDGESMIN = 2, WJUDGESMAX = 20;
constexpr int WOBJECTSMIN = 3, WOBJECTSMAX = 49;
// The exact p is counted when no judge ties and (N!)^(m-1) rankings are
// at most this many.
constexpr double WEXACTLIMIT = 1e7;

// Kendall's W of judges x objects ranks, one judge's ranking a row, ties as
// mid-ranks (2.5 for two objects sharing ranks 2 and 3).
struct CONCORDANCE {
    enum STATUS { COMPUTED, BADSIZE, OUTSIDE, NOTRANKING, UNDEFINED } status;
    int badjudge;        // OUTSIDE, NOTRANKING: the first judge whose row is bad, from 1
    bool ties;           // some judge tied objects: W has the tie correction
    double s;            // the sum of squared deviations of the rank sums from their mean
    double w;            // Kendall's W, corrected for ties
    double chi, df, p;   // m(N - 1)W, N - 1, its chi-square upper tail
    double rho;          // the average Spearman rho, (mW - 1)/(m - 1)
    bool exact;          // p_exact counted
    double p_exact;      // P(S >= s) over every (N!)^(m-1) rankings
};
CONCORDANCE WSTATISTICS(int judges, int objects, std::span<const double> ranks);
