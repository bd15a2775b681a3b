// The five procedures of the statistics module. Each runs its passes until
// the user leaves it and appends one report block per result to the work file.
// Each reads its values through the entry fields, computes its results with
// the pure functions of stats/ and draws and writes each result line once.
#pragma once

#include <initializer_list>

#include "image/image.h"
#include "workfile/workfile.h"

void CHIASSOC(WORKFILE& wf);     // A: chi-square measures of association
void CHISQ2X2(WORKFILE& wf);     // B: two-by-two chi-square
void CHISQNXM(WORKFILE& wf);     // C: N-by-M contingency table
void KENDALLTAU(WORKFILE& wf);   // D: Kendall's tau
void MANNWHITNEY(WORKFILE& wf);  // J: Mann-Whitney U test

// ---- Shared screens -------------------------------------------------------

// The title-screen lines that the procedure menu and every procedure show:
// the top line text at row 1 in the given attribute and, in run mode 2,
// "SSAN: " and the identifier on row 2 (screen/state.h).
void SHOWTOPLINES(int attribute);

// The black-on-cyan status band that waits for any key with "Press Space
// Bar"; returns the key.
int PRESSSPACE();
// The black-on-cyan status band for typing a value: help and exit legend,
// "Enter a Value", no wait.
void ENTRYSTATUS();

// The confidence-level chooser box at (row, col); returns 90, 95 or 99.
int CHOOSECI(int row, int col);

// A red box with these lines centred on a cleared screen, then one key.
void ERRORBOX(std::initializer_list<const char*> lines);

// The maximum-cases box of the rank procedures, then one key.
void CASELIMIT();

// One help page, drawn over the current screen: a light cyan frame, its
// yellow lines from the row below its top (an empty line leaves its row as
// it is), then the status band in the given attribute with "Press Space
// Bar", one key. Every procedure draws its help pages with it.
void HELPPAGE(int row, int col, int height, int width, std::initializer_list<const char*> lines,
              int band = BLACKONCYAN);

// ---- Result lines ---------------------------------------------------------

// Shows a result line at (row, col) in white on blue and adds it, after a
// line break, to the work file's block: the screen and the file hold the same text.
void RESULTLINE(WORKFILE& wf, int row, int col, const char* text);

// The value to format with that many decimals: +0 for anything that would be
// shown as a negative zero, the value itself otherwise.
double SHOWNVALUE(double value, int places);

// The value to format without decimals: rounded to the nearest whole number,
// a half away from zero (10.5 shows as 11, as the PC run-time library wrote
// it), where printf alone would round a half to even.
double WHOLEVALUE(double value);
