// Probabilities and critical values of the statistics module.
#pragma once

#include <cstdint>

// Upper tail of the standard normal distribution beyond |z|: P(Z > |z|).
double NORMPROB(double z);
// Upper tail of the chi-square distribution with df degrees of freedom at x;
// -1.0 when df is 0 or less.
double CHIPROB(double df, double x);

// The confidence-level chooser box at (row, col); returns 90, 95 or 99.
int CHOOSECI(int row, int col);
// Two-sided critical values of Student's t for df degrees of freedom (df >= 1).
double TCRIT90(int16_t df);
double TCRIT95(int16_t df);
double TCRIT99(int16_t df);
// Confidence interval for a correlation-type coefficient r through Fisher's z,
// with standard error 1 / sqrt(m - 1).
void FISHERCI(double r, double m, double critical, double& lower, double& upper);
