// The slope program: the elementary regression module, as the table the
// module frame (module/module.h) runs, and its procedures.
#pragma once

#include "module/module.h"
#include "workfile/workfile.h"

// The module's program title in the status band.
constexpr const char* SLOPETITLE = "The ORBA System  " ORBA_VERSION;

// The module: the " Elementary Regression " menu of five entries, its
// introduction pages, credits box and --help text.
extern const MODULETABLE SLOPEMODULE;

void LSLINEPROC(WORKFILE& wf);      // A: least-squares line from pairs
void LSPREDICTPROC(WORKFILE& wf);   // B: prediction at a chosen x
void LSSCATTERPROC(WORKFILE& wf);   // C: the scatter with the line
void LSSUMMARYPROC(WORKFILE& wf);   // D: the line from summary values
void LSRESIDUALPROC(WORKFILE& wf);  // E: the residuals
