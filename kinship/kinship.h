// The kinship program's table: the association module's menu entries and
// their procedures, its introduction pages, credits and --help text. The
// module frame (module/) runs it.
#pragma once

#include "module/module.h"
#include "workfile/workfile.h"

extern const MODULETABLE KINSHIPMODULE;

void PEARSONPROC(WORKFILE& wf);    // A: Pearson's r
void SPEARMANPROC(WORKFILE& wf);   // B: Spearman's rho
void BISERIALPROC(WORKFILE& wf);   // C: the point-biserial r
void GAMMAPROC(WORKFILE& wf);      // D: Goodman and Kruskal's gamma
void TWORPROC(WORKFILE& wf);       // E: two correlations compared
