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

// Shows a result line at (row, col) in attribute 0x1F and adds it, after a
// line break, to the work file's block: the screen and the file hold the same text.
void RESULTLINE(WORKFILE& wf, int row, int col, const char* text);

// The value to format with that many decimals: +0 for anything that would be
// shown as a negative zero, the value itself otherwise.
double SHOWNVALUE(double value, int places);

// The value to format without decimals: rounded to the nearest whole number,
// a half away from zero (10.5 shows as 11, as the PC run-time library wrote
// it), where printf alone would round a half to even.
double WHOLEVALUE(double value);
