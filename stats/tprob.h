// Student's t distribution for the tests of the newer procedures, from
// Boost.Math: the upper, lower and two-tailed probabilities of a t with df
// degrees of freedom (df need not be whole). NOPROB for df at or below 0 or
// an argument that is NaN (stats/stats.h).
#pragma once

// P(T > t).
double TUPPER(double t, double df);
// P(T < t).
double TLOWER(double t, double df);
// P(|T| >= |t|), the two-tailed p.
double TTWOTAIL(double t, double df);
