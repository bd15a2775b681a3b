// The means program: the parametric hypothesis tests module (master-menu
// entry E), as the table the module frame (module/module.h) runs, and its
// five procedures.
#pragma once

#include "module/module.h"
#include "workfile/workfile.h"

// The module's program title in the status band.
constexpr const char* MEANSTITLE = "The ORBA System  " ORBA_VERSION;

void ONESAMPLETEST(WORKFILE& wf);   // A: one-sample t
void TWOSAMPLETEST(WORKFILE& wf);   // B: two independent samples, pooled and Welch's t, F test
void PAIREDTEST(WORKFILE& wf);      // C: paired t
void ONEWAYTEST(WORKFILE& wf);      // D: one-way analysis of variance, Welch's F
void PROPORTIONTEST(WORKFILE& wf);  // E: z tests of one or two proportions

// The procedures by menu result 1 to 5.
extern PROCEDURETABLE MEANSPROCEDURES;

// The module: its title, the " Parametric Hypothesis Tests " menu of five
// entries, the introduction pages, the credits box and the --help text.
extern const MODULETABLE MEANSMODULE;
