// Student's t and Fisher's F as the regression procedures use them: the
// two-tailed p of a t, the two-sided critical t of a confidence level and
// the upper tail of an F, all from Boost.Math, for any positive (also
// fractional) degrees of freedom.
#pragma once

// P(|T| >= |t|) for Student's t with df degrees of freedom; NOPROB for df at
// or below 0 or an argument that is NaN. An infinite t gives 0.
double TTWOTAILED(double t, double df);
// The t that leaves (100 - level) / 2 percent above it, for a level between
// 0 and 100 (exclusive): qt(1 - (1 - level / 100) / 2, df). NaN-free: 0 for
// df at or below 0 or a level outside (0, 100).
double TCRITICAL(double level, double df);
// P(F >= f) for Fisher's F with df1 and df2 degrees of freedom; NOPROB for
// df at or below 0, f below 0 or NaN. An infinite f gives 0.
double FUPPER(double f, double df1, double df2);
