// The five procedures of the statistics module. Each runs its passes until
// the user leaves it and appends one report block per result to the work file.
#pragma once

#include <initializer_list>

#include "module/workfile.h"

void CHIASSOC(WORKFILE& wf);     // A: chi-square measures of association
void CHISQ2X2(WORKFILE& wf);     // B: two-by-two chi-square
void CHISQNXM(WORKFILE& wf);     // C: N-by-M contingency table
void KENDALLTAU(WORKFILE& wf);   // D: Kendall's tau
void MANNWHITNEY(WORKFILE& wf);  // J: Mann-Whitney U test

// Shared by Kendall's tau and the Mann-Whitney test: the maximum-cases box.
void CASELIMIT();

// Kendall's tau: the title screen (cleared first) and the three help pages.
void KENDALLTITLE();
void KENDALLHELP();

// Mann-Whitney: the title box (the screen is not cleared), the entry screens
// of group I and group II (also the redraw after help), the four help pages.
void MWTITLE();
void GROUPONE();
void GROUPTWO();
void MWHELP();

// One help page of the rank procedures, drawn over the current screen: a
// light cyan frame, its yellow lines from the row below its top, one key.
void HELPPAGE(int row, int col, int height, int width, std::initializer_list<const char*> lines);
