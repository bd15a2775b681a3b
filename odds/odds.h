// The odds program: the probability functions, a module of six
// distributions (normal, Student's t, chi-square, F, binomial, Poisson),
// each from a value to its probabilities and from a probability to its
// value, with a picture of the distribution and its tail shaded. Its table
// is run by the module frame (module/module.h).
#pragma once

#include "module/module.h"
#include "workfile/workfile.h"

// The procedures of the menu entries A to F.
void ODDSNORMAL(WORKFILE& wf);    // A: normal (mean, sd)
void ODDST(WORKFILE& wf);         // B: Student's t (df)
void ODDSCHISQ(WORKFILE& wf);     // C: chi-square (df)
void ODDSF(WORKFILE& wf);         // D: F (df1, df2)
void ODDSBINOMIAL(WORKFILE& wf);  // E: binomial (n, p)
void ODDSPOISSON(WORKFILE& wf);   // F: Poisson (mean)

// The module: its title, the " Probability Functions " menu of six entries,
// its introduction pages, credits and --help text.
extern const MODULETABLE ODDSMODULE;
