// The procedures of the statistics module. Each runs its passes until
// the user leaves it and appends one report block per result to the work file.
// Each reads its values through the entry fields, computes its results with
// the pure functions of stats/ and draws and writes each result line once.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "image/image.h"
#include "workfile/workfile.h"

void CHIASSOC(WORKFILE& wf);     // A: chi-square measures of association
void CHISQ2X2(WORKFILE& wf);     // B: two-by-two chi-square
void CHISQNXM(WORKFILE& wf);     // C: N-by-M contingency table
void KENDALLTAU(WORKFILE& wf);   // D: Kendall's tau
void KENDALLPARTIAL(WORKFILE& wf);  // E: Kendall's partial rank correlation
void MULTISERIAL(WORKFILE& wf);  // H: Jaspen's M, multiserial correlation
void MANNWHITNEY(WORKFILE& wf);  // J: Mann-Whitney U test
void SOMERSD(WORKFILE& wf);        // F: Somers' d of an ordered table
void GUTTMANLAMBDA(WORKFILE& wf);  // G: Guttman's (Goodman and Kruskal's) lambda
void KENDALLW(WORKFILE& wf);       // I: Kendall's coefficient of concordance W

// ---- Shared screens -------------------------------------------------------

// The title-screen lines that the procedure menu and every procedure show:
// the top line text at row 1 in the given attribute and, in run mode 2,
// "SSAN: " and the identifier on row 2 (procedures/state.h).
void SHOWTOPLINES(int attribute);

// A procedure's title: the title box at the top in white on blue, the top
// line text in light cyan and, in run mode 2, the identifier line, drawn over
// the screen as it is. TITLESCREEN clears the screen first.
void TITLEBOX(const char* title);
void TITLESCREEN(const char* title);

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

// A small box of its own below a result box, for what the result adds on
// the screen only: its lines, each padded to width, in white on blue with a
// double frame at (row, col); col 80 centres it.
void NOTEBOX(int row, int col, size_t width, std::vector<std::string> lines);
// Blanks the rows of a box of n lines drawn at (row, col) width wide inside.
void CLEARBOX(int row, int col, int n, int width);
// The note that the p of a result box is one-tailed, and the line of the
// two-tailed p ("Two-tailed p <= 0.0833"), for the rank procedures' NOTEBOX.
constexpr const char* ONETAILEDNOTE = " The p above is one-tailed.";
std::string TWOTAILLINE(double twotailed);
// The level of an interval on its line: "95% interval".
std::string LEVELTEXT(int level);

// ---- Typed values -----------------------------------------------------------

// The largest count taken, 2^53: every whole number up to it is held exactly
// by a double, 2^53 + 1 is not (it would be read as 2^53).
constexpr std::string_view LARGESTCOUNT = "9007199254740992";

// Compares a value as typed in an entry field (digits, at most one point, a
// leading minus) with a whole number written in digits, exactly, whatever
// the number of digits: -1, 0 or 1 as the typed value is below, equal to or
// above it.
int TYPEDCOMPARE(std::string_view typed, std::string_view whole);
// True when a value as typed is a whole number: no digit but 0 after a point.
bool TYPEDWHOLE(std::string_view typed);

// ---- Result lines ---------------------------------------------------------

// Shows a result line at (row, col) in white on blue and adds it, after a
// line break, to the work file's block: the screen and the file hold the same text.
void RESULTLINE(WORKFILE& wf, int row, int col, const char* text);
