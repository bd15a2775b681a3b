// Probabilities, critical values and the computations of the statistics
// module: inputs in, results out, no screen and no file.
//
// Bad input. A probability function given arguments that have no
// probability returns NOPROB (-1.0), never NaN: CHIPROB for df of 0 or less
// or an argument that is NaN, NORMPROB for a deviate that is NaN. NOPROB is
// outside [0, 1], so PROBOK tells it from a probability. Every caller checks
// the result before it computes with it or shows it: the computations below
// pass NOPROB on in their p (ASSOCIATION, TWOBYTWO) or turn it into their
// status (MWTEST), and a procedure shows a p only when PROBOK holds or its
// input rules out NOPROB, as each computation notes. Nothing shows nan or -1
// as a probability.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The result of a probability function for arguments without a probability.
constexpr double NOPROB = -1.0;
// A probability: in [0, 1], not NOPROB and not NaN.
constexpr bool PROBOK(double p) { return p >= 0 && p <= 1; }

// Upper tail of the standard normal distribution beyond |z|: P(Z > |z|),
// between 0 and 0.5; NOPROB when z is NaN.
double NORMPROB(double z);
// Upper tail of the chi-square distribution with df degrees of freedom at x;
// NOPROB when df is 0 or less or either argument is NaN.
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
    double p;          // upper tail of the chi-square; NOPROB for df below 1 or chi NaN
    double phi;        // sqrt(chi / n)
    double pearson;    // Pearson's contingency coefficient C
    double cramer;     // Cramer's V
    double tschuprow;  // Tschuprow's T
};
ASSOCIATION ASSOCMEASURES(double rows, double cols, double n, double chi);

// The chi-square of a four-fold table and Phi.
struct TWOBYTWO {
    double n;    // the table total
    int16_t df;  // n - 2 for the interval, 1 to 32767
    double chi;  // with Yates' correction when asked for
    double p;    // at 1 degree of freedom; NOPROB for an empty margin (cells of 0)
    double phi;  // sqrt(chi / n)
};
TWOBYTWO TWOBYTWOSTATS(double a, double b, double c, double d, bool yates);

// The interval for Phi at a confidence level of 90, 95 or 99 percent.
struct CONFIDENCE {
    double critical;      // Student's t for the table's degrees of freedom
    double lower, upper;  // the limits
};
CONFIDENCE PHICONFIDENCE(double phi, double n, int16_t df, int level);

// The chi-square of an R by C table of counts and its measures. For a table
// of at least 2 by 2 without an empty line, measures.p is a probability.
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
    double tau, z, p;  // COMPUTED: p is a probability
};
KENDALL TAUSTATISTICS(std::span<const int16_t> yranks, int16_t n);

// The Mann-Whitney U test of at most MWSAMPLE pooled values.
constexpr std::size_t MWSAMPLE = 200;
struct MWTEST {
    double n1, n2;     // group sizes
    double r1, r2;     // rank sums
    double u, uprime;  // U the smaller
    double ties;       // the tie correction
    bool large;        // both groups have 10 values or more
    bool tested;       // large, and not every value tied: z and p (a probability) hold
    double z, p;
};
MWTEST MWSTATISTICS(std::span<const double> values, std::span<const int16_t> marks);

// ---- Exact and two-tailed probabilities, small expected counts ------------

// The two-tailed p of a symmetric test from its one-tailed p: min(1, 2p);
// NOPROB passed on.
constexpr double TWOTAIL(double p) { return !PROBOK(p) ? NOPROB : p > 0.5 ? 1.0 : 2 * p; }

// The two-tailed p of Kendall's S for n cases, given the one-tailed p of
// TAUSTATISTICS: for 4 to 10 cases the exact P(|S| >= |s|) of untied
// cases (at the |s| the one-tailed table is read at), above that TWOTAIL.
double TAUTWOTAIL(int16_t n, int16_t s, double onetailed);

// Kendall's S with ties in Y: for at most TAUEXACTMAX cases the exact p
// conditional on the ties (every ordering of the Y ranks equally likely),
// above that the normal deviate with the variance corrected for the ties.
constexpr int TAUEXACTMAX = 10;
struct TAUTIED {
    bool ties;         // some Y ranks tied (and not all): the rest holds
    bool exact;        // the exact distribution; false: the normal one
    double z;          // the normal deviate, signed as S (normal only)
    double onetailed;  // P(S >= |s|); NOPROB when not computed
    double twotailed;  // P(|S| >= |s|); NOPROB when not computed
};
TAUTIED TAUTIES(std::span<const int16_t> yranks, int16_t n, int16_t s);

// The exact Mann-Whitney probabilities for groups of which one has fewer
// than MWEXACTBELOW values, from the permutation distribution of the rank
// sum of the smaller group, mid-ranks for ties.
constexpr int MWEXACTBELOW = 10;
struct MWEXACTP {
    bool computed;     // both groups non-empty and one under MWEXACTBELOW
    bool ties;         // some values tied: the distribution of mid-rank sums
    double onetailed;  // P(a rank sum at least as far out on the observed side)
    double twotailed;  // P(a rank sum at least as far from its mean)
};
MWEXACTP MWEXACT(std::span<const double> values, std::span<const int16_t> marks);

// The Hodges-Lehmann shift of group I against group II (the median of the
// differences x - y), its 95 percent interval as R's wilcox.test(conf.int
// = TRUE) gives it (exact for a group under MWEXACTBELOW values without
// ties, the normal approximation otherwise), and the rank-biserial r.
struct MWSHIFTCI {
    bool computed;       // both groups non-empty and every value finite
    bool interval;       // lower, upper and level hold (not every value tied)
    bool exact;          // the exact interval; false: the normal one
    double shift;        // the median of the differences
    double lower, upper; // the interval's limits
    double level;        // 0.95, or the level reached where 95 percent is not
    double r;            // 1 - 2U / (N1 N2), U the smaller
};
MWSHIFTCI MWSHIFT(std::span<const double> values, std::span<const int16_t> marks);

// Fisher's exact test of a four-fold table a b / c d (counts of 0 or more).
struct FISHERTEST {
    bool exact;        // computed; false: the counts are beyond exact reach
    int direction;     // +1 for ad > bc, -1 for ad < bc, 0 for ad = bc
    double twotailed;  // the sum of the tables no more probable than this one
    double onetailed;  // the tail in the direction of the association
};
FISHERTEST FISHEREXACT(int64_t a, int64_t b, int64_t c, int64_t d);

// The Fisher-Freeman-Halton exact test of an R x C table of counts (row by
// row, 0 or more, their total at most FFHLARGEST): the sum of the
// probabilities of every table with the same margins no more probable than
// this one, with B's relative tolerance of 1e-7; a 2 x 2 table (empty rows
// and columns left out) gets FISHEREXACT's two-tailed p itself. Past
// FFHSTEPS steps or FFHPASTS path values held at once the table is beyond
// exact reach: exact false, p NOPROB.
constexpr int64_t FFHLARGEST = int64_t{1} << 53;
constexpr int64_t FFHSTEPS = int64_t{1} << 22;
constexpr int64_t FFHPASTS = int64_t{1} << 21;
struct FFHTEST {
    bool exact;  // computed; false: beyond exact reach, or bad input
    double p;    // a probability when exact
};
FFHTEST FFHEXACT(int rows, int cols, std::span<const int64_t> cells);

// The conditional maximum-likelihood odds ratio of a four-fold table
// a b / c d (each count 1 or more), with its exact interval at level 90, 95
// or 99 percent: the odds ratio psi at which the noncentral hypergeometric
// mean of a, given the margins, is a, and the psi at which P(A >= a) and
// P(A <= a) are each (100 - level) / 200. Computed while a can take at most
// ORSUPPORT values; past that, computed is false.
constexpr int64_t ORSUPPORT = int64_t{1} << 16;
struct ODDSRATIO {
    bool computed;
    double estimate;      // the conditional MLE
    double lower, upper;  // the exact limits
};
ODDSRATIO CONDITIONALOR(int64_t a, int64_t b, int64_t c, int64_t d, int level);

// How many of a table's expected counts are small. warn holds when any is
// below 1 or more than a fifth of them are below 5 (Cochran's rule).
struct SMALLEXPECTED {
    int cells;   // R C
    int below5;  // expected counts below 5
    int below1;  // expected counts below 1
    bool warn;
};
SMALLEXPECTED EXPECTEDCOUNTS(int rows, int cols, std::span<const int64_t> cells);

// ---- Kendall's partial rank correlation, Jaspen's M --------------------------

// Kendall's partial tau of X and Y with Z held constant, for 4 to
// PARTIALTAUMAX cases given in the order of X (y[i], z[i]: the Y and Z ranks
// of the case with X rank i + 1, each 1 to N, ties allowed). Up to
// PARTIALEXACTMAX cases p is the exact permutation p of the Y ranks, above
// that the normal approximation of z.
constexpr int PARTIALTAUMAX = 150;
constexpr int PARTIALEXACTMAX = 9;
struct PARTIALKENDALL {
    // BADRANKS: too few or too many cases, or a rank outside 1 to N; YTIED,
    // ZTIED: every rank of Y or of Z tied; PERFECT: tau XZ or tau YZ is +-1.
    // Only COMPUTED holds numbers; every other status has p NOPROB.
    enum STATUS { COMPUTED, BADRANKS, YTIED, ZTIED, PERFECT } status;
    double txy, txz, tyz;  // tau-b of each two rankings (YTIED, ZTIED: 0)
    double partial;        // tau XY.Z
    double z;              // the large-sample deviate
    bool exact;            // p from the permutation distribution, not from z
    double onetailed;      // on the side of the partial tau observed
    double twotailed;
};
PARTIALKENDALL PARTIALTAU(std::span<const int> y, std::span<const int> z);

// Jaspen's coefficient of multiserial correlation M of a measurement with
// JASPENMINK to JASPENMAXK ordered categories, at most JASPENMAXN values in
// all: values[i] falls in category[i], 0 the lowest to k - 1 the highest.
constexpr int JASPENMINK = 2;
constexpr int JASPENMAXK = 10;
constexpr std::size_t JASPENMAXN = 200;
struct JASPEN {
    // BADINPUT: k outside 2 to 10, a category outside 0 to k - 1, a value not
    // finite, more than 200 or fewer than 3 values; EMPTYCATEGORY: a category
    // holds no value; ALLEQUAL: every value is the same. Only COMPUTED holds
    // the numbers below.
    enum STATUS { COMPUTED, BADINPUT, EMPTYCATEGORY, ALLEQUAL } status;
    int k;
    double n;                              // values in all
    std::array<double, JASPENMAXK> count;  // values in each category
    std::array<double, JASPENMAXK> mean;   // their mean
    double grandmean;                      // the mean of all values
    double sd;                             // their population standard deviation
    double m;                              // Jaspen's M
};
JASPEN JASPENM(std::span<const double> values, std::span<const int> category, int k);

// ---- The probability functions: six distributions both ways (distributions.cpp)

// A distribution and its parameters: a and b are the mean and standard
// deviation of the normal, the degrees of freedom of t and chi-square (a),
// df1 and df2 of F, n and the probability of a success of the binomial, the
// mean of the Poisson (a). Degrees of freedom need not be whole (a Welch df).
enum DISTKIND { NORMALDIST, TDIST, CHISQDIST, FDIST, BINOMIALDIST, POISSONDIST };
struct DISTRIBUTION {
    DISTKIND kind;
    double a, b;
};

// The largest n of a binomial (2^53: every whole number up to it is held
// exactly) and the largest mean of a Poisson taken.
constexpr double DISTLARGESTCOUNT = 9007199254740992.0;
constexpr double DISTLARGESTMEAN = 1e15;

// What is wrong with a distribution's parameters, if anything.
enum DISTCHECK {
    PARAMETERSOK,
    BADVALUE,        // not a finite number
    BADSCALE,        // a standard deviation at or below 0
    BADDF,           // degrees of freedom at or below 0
    BADCOUNT,        // n negative or not whole
    BADPROBABILITY,  // a binomial p outside [0, 1]
    BADMEAN,         // a Poisson mean at or below 0
    TOOLARGE,        // n above DISTLARGESTCOUNT, a mean above DISTLARGESTMEAN
};
DISTCHECK DISTPARAMETERS(const DISTRIBUTION& d);
bool DISTDISCRETE(const DISTRIBUTION& d);   // binomial and Poisson
bool DISTSYMMETRIC(const DISTRIBUTION& d);  // normal and t: a two-tailed p and value

// From a value x: the density at x (the point probability P(X = k) of a
// discrete one), the lower tail P(X <= x), the upper tail (P(X > x) of a
// continuous distribution, P(X >= k) of a discrete one) and for the normal
// and t the two-tailed P(|X - mean| >= |x - mean|). ok is false, and nothing
// computed, for parameters DISTPARAMETERS refuses, an x outside the
// distribution's values (below 0 for chi-square and F; for binomial and
// Poisson a k not whole or negative, or above n) or not finite.
struct TAILPROBS {
    bool ok;
    double density, lower, upper, twotailed;
};
TAILPROBS DISTPROBS(const DISTRIBUTION& d, double x);

// From a probability p strictly between 0 and 1: the value with that lower
// tail, that upper tail, or (two tails) the pair with p / 2 in each tail
// (lower and upper; for the normal and t symmetric about the mean). For a
// discrete distribution only LOWERTAIL: the smallest k with P(X <= k) >= p,
// in lower and upper alike. ok is false, and nothing computed, for bad
// parameters, a p outside (0, 1), or a tail the distribution has not.
enum TAIL { LOWERTAIL, UPPERTAIL, TWOTAILS };
struct CRITICAL {
    bool ok;
    double lower, upper;
};
CRITICAL DISTQUANTILE(const DISTRIBUTION& d, double p, TAIL tail);

// The density at x (a point probability at a whole k), 0 where there is
// none or it is not finite (chi-square with df below 2 at 0): the heights
// of the picture.
double DISTDENSITY(const DISTRIBUTION& d, double x);
