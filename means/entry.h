// What the means procedures share: the figures as their screens show them,
// the chooser boxes, the column of values typed or pasted one field at a
// time with its count, the box of summary fields, the refusals and the
// result box.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "workfile/workfile.h"

// A figure: fixed with five decimals ("1000000000.12350", "-2.25409"), or
// for one below 0.001 or from 1e11 on in six-digit E form ("1.234568E-07")
// so that no figure shows as 0.00000 or runs out of its line.
std::string FIGURE(double v);
// A p after "p": "= 0.01234", or "< 0.00001" for one below 0.00001
// (results.csv holds its full value).
std::string PVALUE(double p);

// A red box asking for one of the letters A, B, ... beside its choices, on
// the procedure's title screen: the number of the choice from 0, or -1 on
// F10 (which leaves the procedure). The level chooser is CHOOSECI's.
int CHOOSEONE(void (*title)(), std::initializer_list<const char*> lines, int choices);

// One column of values through the entry field, on the procedure's title
// screen: a box headed by heading at column col, the field labelled label
// and the count of values typed so far below it. Each value is added to
// values; F10 ends the column, and so does reaching limit (after the
// maximum-cases box). F1 shows help.
struct COLUMNFORM {
    void (*title)();
    void (*help)();
    const char* heading;  // the box's first line, which sets its width
    const char* label;    // " X = "
    int col;              // the box's column (80 centres it)
};
void READCOLUMN(const COLUMNFORM& form, std::vector<double>& values, size_t limit);

// Pairs through two fields, X then Y, with the count of pairs: F10 in
// either ends the pairs (a pair without its Y is left out).
void READPAIRS(const COLUMNFORM& form, std::vector<double>& x, std::vector<double>& y,
               size_t limit);

// A box of labelled fields on the title screen, the values read one after
// the other: each label a line of the box, its field after the label. The
// kind of each field is entries[i]. False on F10 (the pass is over); F1
// shows help and starts the fields again.
struct FIELDFORM {
    void (*title)();
    void (*help)();
    std::vector<const char*> labels;  // the first sets the box's width
    std::vector<EntryFunction> entries;
};
bool READFIELDS(const FIELDFORM& form, std::vector<double>& values,
                std::vector<std::string>& typed);

// The red box of bad input on a cleared screen, one key; whatever of a
// paste is left goes with it.
void REFUSE(std::initializer_list<const char*> lines);

// The result screen: the procedure's title screen and a blue box of n lines
// from row 9, 74 wide at column 3; its lines go to the screen and to the
// work file's block with RESULTAT (an empty text only leaves its row empty).
void RESULTBOX(void (*title)(), int n);
void RESULTAT(WORKFILE& wf, int row, const std::string& text);
