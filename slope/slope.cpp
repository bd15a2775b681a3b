// The slope program's table: the elementary regression module's menu
// entries and their procedures, its introduction pages, credits and --help
// text. The module frame (module/) runs it.
#include "slope/slope.h"

#include <array>

namespace {

// Ties the menu letters to the procedures and collects the module's texts into the one constant
// table that main passes to MODULEPROGRAM. Slot 0 is empty and A to E take slots 1 to 5, so the
// text at ENTRIES[i] belongs to PROCEDURES[i + 1]: C is ENTRIES[2] and slot 3. The remaining slots
// are null.
constexpr std::array<PROCEDURE, 11> PROCEDURES = {
    nullptr, LSLINEPROC, LSPREDICTPROC, LSSCATTERPROC, LSSUMMARYPROC, LSRESIDUALPROC,
    nullptr, nullptr,    nullptr,       nullptr,       nullptr};

// The letters are part of the text, so a changed order here needs the same change in PROCEDURES.
constexpr std::array<const char*, 5> ENTRIES = {
    "  A  Least-squares line        ", "  B  Prediction at a chosen x",
    "  C  Scatter with the line",      "  D  Line from summary values",
    "  E  Residuals"};

constexpr std::array<const char*, 5> CREDITS = {
    "         THE ORBA SYSTEM  " ORBA_VERSION "          ", "",
    " Regression procedures written for the ", " ORBA statistics package by its        ",
    " development group.  All rights kept.  "};

constexpr std::array<const char*, 5> PAGE1 = {
    "This program fits the least-squares", "line of Y on X to pairs of values, or",
    "to their means, standard deviations", "and r, and tests its slope.  All input",
    "is from the keyboard."};
constexpr std::array<const char*, 3> PAGE2 = {"When you see the menu, select the desired",
                                              "function by pressing the letter beside the",
                                              "option you wish to use."};
constexpr std::array<const char*, 3> PAGE3 = {"Entries B, C and E may use the pairs of",
                                              "the last line of entry A, or pairs you",
                                              "type anew."};

constexpr std::array<INTROPAGE, 3> INTROPAGES = {{
    {5, 8, 7, 41, 6, 10, PAGE1},
    {8, 12, 5, 46, 9, 14, PAGE2},
    {11, 16, 5, 46, 12, 18, PAGE3},
}};

constexpr const char* HELP =
    "Usage: slope [DISPLAYMODE [IDENTIFIER [RUNMODE]]]\n"
    "The ORBA elementary regression module, started by velmoran at master-menu\n"
    "entry D.\n\n"
    MODULEHELPTAIL;

}  // namespace

// A constexpr object is const and would be local to its source file; the extern declaration in
// slope.h lets main.cpp link to it. The values are matched to the fields by position.
constexpr MODULETABLE SLOPEMODULE = {
    "slope", SLOPETITLE, " Elementary Regression ", ENTRIES, PROCEDURES, INTROPAGES, CREDITS, HELP,
};
