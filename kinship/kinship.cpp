// The kinship program's table: the association module's menu entries and
// their procedures, its introduction pages, credits and --help text.
#include "kinship/kinship.h"

#include <array>

namespace {

// The slot is the place of the entry's letter counted from 1, so D is PROCEDURES[4] while its text
// is ENTRIES[3]. Slot 0 and those after E stay null. A new entry needs its procedure here and its
// text in ENTRIES at matching places.
constexpr std::array<PROCEDURE, 11> PROCEDURES = {nullptr,  PEARSONPROC, SPEARMANPROC, BISERIALPROC,
                                                  GAMMAPROC, TWORPROC,   nullptr,      nullptr,
                                                  nullptr,  nullptr,     nullptr};

constexpr std::array<const char*, 5> ENTRIES = {
    "  A  Pearson's r                 ", "  B  Spearman's rho", "  C  Point-biserial r",
    "  D  Goodman-Kruskal gamma", "  E  Two r compared"};

// ORBA_VERSION is joined to its neighbours as adjacent literals, so it must be a macro for a
// string literal; a longer version makes this line longer.
constexpr std::array<const char*, 5> CREDITS = {
    "         THE ORBA SYSTEM  " ORBA_VERSION "          ", "",
    " Measures of association written for  ", " the ORBA statistics package by its    ",
    " development group.  All rights kept.  "};

constexpr std::array<const char*, 5> PAGE1 = {
    "This program computes measures of", "association between two variables:",
    "Pearson's r, Spearman's rho, the point-", "biserial r and gamma, and compares two",
    "correlations.  Input is from the keyboard."};
constexpr std::array<const char*, 3> PAGE2 = {"When you see the menu, select the desired",
                                              "function by pressing the letter beside the",
                                              "option you wish to use."};
constexpr std::array<const char*, 3> PAGE3 = {"All output is presented on the screen and",
                                              "kept in the work file, each result as one",
                                              "block of its lines."};

// The outer braces are for std::array and the inner ones for the array it holds. The third number
// of each page is its line count plus two: 7 for the five lines of PAGE1, 5 for the three of PAGE2
// and PAGE3.
constexpr std::array<INTROPAGE, 3> INTROPAGES = {{
    {5, 8, 7, 46, 6, 10, PAGE1},
    {8, 12, 5, 46, 9, 14, PAGE2},
    {11, 16, 5, 46, 12, 18, PAGE3},
}};

constexpr const char* HELP =
    "Usage: kinship [DISPLAYMODE [IDENTIFIER [RUNMODE]]]\n"
    "The ORBA measures-of-association module.\n\n"
    MODULEHELPTAIL;

}  // namespace

// A const object at namespace scope is private to its source file by default; the extern
// declaration in kinship.h, included above, is what lets main.cpp link to it. The values are
// matched to the members by position.
const MODULETABLE KINSHIPMODULE = {
    "kinship", "The ORBA System  " ORBA_VERSION, " Measures of Association ", ENTRIES, PROCEDURES,
    INTROPAGES, CREDITS, HELP,
};
