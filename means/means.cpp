// The means program's table: the parametric module's menu entries and their
// procedures, its introduction pages, credits and --help text. The module
// frame (module/) runs it.
#include "means/means.h"

#include <array>

// Holds the constant texts and the procedure table of the means program, gathered at the end into
// the one MODULETABLE that main passes to MODULEPROGRAM. The menu result is the index into the
// procedures, so slot 0 is null, slots 1 to 5 match entries A to E, and the remaining slots are
// null. A change to the menu has to keep ENTRIES and this table in the same order.
PROCEDURETABLE MEANSPROCEDURES = {nullptr,       ONESAMPLETEST, TWOSAMPLETEST, PAIREDTEST,
                                  ONEWAYTEST,    PROPORTIONTEST, nullptr,      nullptr,
                                  nullptr,       nullptr,       nullptr};

namespace {

constexpr std::array<const char*, 5> ENTRIES = {
    "  A  One-sample t test          ", "  B  Two independent samples",
    "  C  Paired t test",               "  D  One-way analysis of variance",
    "  E  Proportions"};

constexpr std::array<const char*, 5> CREDITS = {
    "         THE ORBA SYSTEM  " ORBA_VERSION "          ", "",
    " Parametric procedures written for    ", " the ORBA statistics package by its    ",
    " development group.  All rights kept.  "};

constexpr std::array<const char*, 5> PAGE1 = {
    "This program tests hypotheses about", "means, variances and proportions: the",
    "t tests of one sample, two samples and", "pairs, the analysis of variance and the",
    "z tests of proportions."};
constexpr std::array<const char*, 3> PAGE2 = {"When you see the menu, select the desired",
                                              "function by pressing the letter beside the",
                                              "option you wish to use."};
constexpr std::array<const char*, 3> PAGE3 = {"Values are typed one at a time, or pasted",
                                              "as a column; F10 ends a column.  Every",
                                              "result is kept in the work file."};

// The outer pair of braces is needed because std::array wraps a plain array of structures.
constexpr std::array<INTROPAGE, 3> INTROPAGES = {{
    {5, 8, 7, 43, 6, 10, PAGE1},
    {8, 12, 5, 46, 9, 14, PAGE2},
    {11, 16, 5, 46, 12, 18, PAGE3},
}};

// MODULEHELPTAIL is joined on by literal concatenation, so it must be a string literal macro.
constexpr const char* HELP =
    "Usage: means [DISPLAYMODE [IDENTIFIER [RUNMODE]]]\n"
    "The ORBA parametric hypothesis tests module: t tests, the analysis of\n"
    "variance and tests of proportions.\n\n"
    MODULEHELPTAIL;

}  // namespace

// The extern declaration in means.h gives this constant external linkage; without it constexpr
// would keep the table private to this file and main could not link to it.
constexpr MODULETABLE MEANSMODULE = {
    "means", MEANSTITLE, " Parametric Hypothesis Tests ", ENTRIES, MEANSPROCEDURES,
    INTROPAGES, CREDITS, HELP,
};
