// The ordalis program's table: the non-parametric module's menu entries and
// their procedures, its introduction pages, credits and --help text. The
// module frame (module/) runs it.
#include "ordalis/ordalis.h"

#include <array>

#include "module/module.h"
#include "procedures/procedures.h"
#include "workfile/workfile.h"

// The procedures of the menu entries by menu result; nullptr calls nothing.

PROCEDURETABLE DISPATCHTABLE = {nullptr,  CHIASSOC, CHISQ2X2,      CHISQNXM,    KENDALLTAU, KENDALLPARTIAL,
                                SOMERSD,  GUTTMANLAMBDA, MULTISERIAL, KENDALLW,   MANNWHITNEY};

namespace {

// An entry's position here is one less than its menu result, since slot 0 of DISPATCHTABLE is
// nullptr: H stands at index 7, gives result 8 and runs MULTISERIAL. Moving an entry means moving
// its procedure as well.
constexpr std::array<const char*, 10> ENTRIES = {
    "  A  Chi-square association   ", "  B  Chi-square 2x2",      "  C  Chi-square NxM",
    "  D  Kendall's Tau",             "  E  Rank partial r",      "  F  Somer's D statistic",
    "  G  Guttman's Lambda",          "  H  Jaspen's M",          "  I  Kendall's W",
    "  J  Mann-Whitney U-Test"};

constexpr std::array<const char*, 5> CREDITS = {
    "         THE ORBA SYSTEM  " ORBA_VERSION "          ", "",
    " Non-parametric procedures written for ", " the ORBA statistics package by its    ",
    " development group.  All rights kept.  "};

constexpr std::array<const char*, 5> PAGE1 = {
    "This program enables you to compute", "a variety of non-parametric measures",
    "of association and to conduct several", "non-parametric hypothesis tests.  All",
    "input is from the keyboard."};
constexpr std::array<const char*, 3> PAGE2 = {"When you see the menu, select the desired",
                                              "function by pressing the letter beside the",
                                              "option you wish to use."};
constexpr std::array<const char*, 3> PAGE3 = {"All ouput is presented on the screen.  You",
                                              "may use the 'PrtSc' procedure to obtain a",
                                              "printed copy if desired."};

// The numbers follow the texts. In each row the third is the page's line count plus 2 and the
// fourth its longest line plus 4: PAGE1 has 5 lines of at most 37 characters, hence 7 and 41. The
// fifth is the first plus 1, the sixth the second plus 2.
constexpr std::array<INTROPAGE, 3> INTROPAGES = {{
    {5, 8, 7, 41, 6, 10, PAGE1},
    {8, 12, 5, 46, 9, 14, PAGE2},
    {11, 16, 5, 46, 12, 18, PAGE3},
}};

// MODULEHELPTAIL is joined on by the compiler, so it has to be a macro for a string literal.
constexpr const char* HELP =
    "Usage: ordalis [DISPLAYMODE [IDENTIFIER [RUNMODE]]]\n"
    "The ORBA non-parametric statistics module.\n\n"
    MODULEHELPTAIL;

// The module with other procedures in place of its own.
MODULETABLE withprocedures(const PROCEDURETABLE& procedures) {
    // The header's declaration lets this stand above the definition; title, menu, pages and help
    // text stay the module's own.
    MODULETABLE module = ORDALISMODULE;
    module.procedures = procedures;
    return module;
}

}  // namespace

// The values go by position, in the order of MODULETABLE's fields. The extern declaration in
// ordalis.h lets main.cpp link to this constant, which would otherwise be local to this file.
constexpr MODULETABLE ORDALISMODULE = {
    "ordalis", ORDALISTITLE, " Non-Parametric Options ", ENTRIES, DISPATCHTABLE,
    INTROPAGES, CREDITS,      HELP,
};

int ORDALISMAIN(int argc, char** argv, const PROCEDURETABLE& procedures) {
    // The exchanged table is a temporary that lasts until MODULEMAIN returns.
    return MODULEMAIN(withprocedures(procedures), argc, argv);
}

int16_t PROCMENU() { return MODULEMENU(ORDALISMODULE); }
void INTROSCREEN() { MODULEINTRO(ORDALISMODULE); }
void CREDITSBOX() { MODULECREDITS(ORDALISMODULE); }

void DISPATCH(const PROCEDURETABLE& procedures, int r, WORKFILE& wf) {
    MODULEDISPATCH(withprocedures(procedures), r, wf);
}
