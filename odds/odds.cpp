// The odds program's table: the probability functions' menu entries and
// their procedures, its introduction pages, credits and --help text. The
// module frame (module/) runs it.
#include "odds/odds.h"

#include <array>

namespace {

// The procedures of the menu entries by menu result; nullptr calls nothing.
constexpr PROCEDURETABLE ODDSPROCEDURES = {nullptr,  ODDSNORMAL,   ODDST,       ODDSCHISQ,
                                           ODDSF,    ODDSBINOMIAL, ODDSPOISSON, nullptr,
                                           nullptr,  nullptr,      nullptr};

// The order must match ODDSPROCEDURES, where entry A is index 1. The first entry's trailing blanks
// make it the longest at 30 characters, which sets the light bar's width. An array size above the
// number of strings would leave null pointers for strlen to read.
constexpr std::array<const char*, 6> ENTRIES = {
    "  A  Normal distribution      ", "  B  Student's t", "  C  Chi-square", "  D  F distribution",
    "  E  Binomial",                  "  F  Poisson"};

constexpr std::array<const char*, 5> CREDITS = {
    "         THE ORBA SYSTEM  " ORBA_VERSION "          ", "",
    " Probability functions written for   ", " the ORBA statistics package by its    ",
    " development group.  All rights kept.  "};

// The longest line has 40 characters, and the frame of 44 leaves two columns on either side;
// longer text needs a wider INTROPAGES entry.
constexpr std::array<const char*, 5> PAGE1 = {
    "This program gives the probabilities of", "six distributions: the normal, Student's",
    "t, chi-square, F, binomial and Poisson.", "From a value to its tails, or from a",
    "probability to its value."};
constexpr std::array<const char*, 3> PAGE2 = {"When you see the menu, select the desired",
                                              "distribution by pressing the letter beside",
                                              "it.  Each result shows its picture."};
constexpr std::array<const char*, 3> PAGE3 = {"All output is presented on the screen and",
                                              "kept in the work file and in results.csv",
                                              "beside it."};

// Each page starts three rows lower and four columns further right, so the earlier ones stay
// partly visible. Height is the number of lines plus two.
constexpr std::array<INTROPAGE, 3> INTROPAGES = {{
    {5, 8, 7, 44, 6, 10, PAGE1},
    {8, 12, 5, 46, 9, 14, PAGE2},
    {11, 16, 5, 46, 12, 18, PAGE3},
}};

constexpr const char* HELP =
    "Usage: odds [DISPLAYMODE [IDENTIFIER [RUNMODE]]]\n"
    "The ORBA probability functions: normal, Student's t, chi-square, F,\n"
    "binomial and Poisson, from a value to its probabilities and back.\n\n"
    MODULEHELPTAIL;

}  // namespace

// Initialised by position: ENTRIES and CREDITS have the same span type, so swapping them would
// still compile. The spans only point at the arrays above, which have static storage.
constexpr MODULETABLE ODDSMODULE = {
    "odds",     "The ORBA System  " ORBA_VERSION, " Probability Functions ", ENTRIES,
    ODDSPROCEDURES, INTROPAGES, CREDITS, HELP,
};
