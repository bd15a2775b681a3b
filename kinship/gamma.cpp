// Menu entry D: Goodman and Kruskal's gamma of an R x C table of two
// ordered variables, typed row by row in C's grid: the concordant and
// discordant pairs, gamma, its asymptotic standard error, z and p.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "dostext/dosformat.h"
#include "kinship/kinship.h"
#include "procedures/procedures.h"
#include "procedures/tablegrid.h"
#include "screen/screen.h"
#include "stats/correlation.h"

namespace {

// GRIDTABLE is handed this buffer on each pass, and the first R * C cells are the table, with no
// gaps between rows: a 2 x 3 table takes CELLS[0] to CELLS[5]. GAMMAROWS reads it again for the
// inputs, so it must stay unchanged until then.
std::array<int64_t, TABLELINES * TABLELINES> CELLS{};

void GAMMATITLE() { TITLESCREEN("   GOODMAN AND KRUSKAL'S GAMMA   "); }

void GAMMAHELP() {
    HELPPAGE(5, 8, 8, 46,
             {"Gamma measures the association of two", "ordered variables from a table of",
              "counts: (C - D) / (C + D) of the pairs", "concordant (C) and discordant (D),",
              "pairs tied on either left out."});
    HELPPAGE(8, 12, 8, 46,
             {"Gamma has its asymptotic standard error", "(ASE, Goodman and Kruskal 1963).",
              "z = gamma / ASE tests gamma = 0; its p", "is two-tailed, from the normal",
              "distribution.  With an ASE of 0, no z."});
    HELPPAGE(11, 16, 7, 46,
             {"Press the space bar and then enter the", "number of rows and columns (2 to 49",
              "each), then the counts row by row, in", "the order of the categories."});
}

const GRIDFORM GAMMAGRID = COUNTSFORM(GAMMATITLE, GAMMAHELP);

void GAMMAROWS(WORKFILE& wf, int R, int C, const GKGAMMA& g) {
    RESULTSTART(wf, "GOODMAN AND KRUSKAL'S GAMMA");
    GRIDINPUTS(wf, R, C, CELLS);
    RESULTROW(wf, "n", g.n);
    RESULTROW(wf, "concordant_pairs", g.concordant);
    RESULTROW(wf, "discordant_pairs", g.discordant);
    RESULTROW(wf, "gamma", g.gamma);
    RESULTROW(wf, "ase", g.ase);
    // Without a test the block stops at the ase row: z and p_normal_two_tailed are left out, not
    // written as zero.
    if (!g.tested) return;
    RESULTROW(wf, "z", g.z);
    RESULTROW(wf, "p_normal_two_tailed", g.p);
}

void GAMMARESULTS(WORKFILE& wf, int R, int C, const GKGAMMA& g) {
    GAMMATITLE();
    GRIDRESULTBOX(8, 12, 56, 11);
    WFPRINT(wf, "\n\nGOODMAN AND KRUSKAL'S GAMMA");
    GRIDSIZELINES(wf, 10, 13, R, C, g.n);
    char text[128];
    DOSFORMAT(text, sizeof text, " Concordant pairs  = %.0f", g.concordant);
    RESULTLINE(wf, 14, 13, text);
    DOSFORMAT(text, sizeof text, " Discordant pairs  = %.0f", g.discordant);
    RESULTLINE(wf, 15, 13, text);
    // For the rows 10 5 and 3 12, C = 10 * 12 = 120 and D = 5 * 3 = 15, so gamma = 105 / 135,
    // shown as 0.77778. The width of 8 leaves room for a minus sign.
    DOSFORMAT(text, sizeof text, " Gamma = %8.5f  ASE = %7.5f", g.gamma, g.ase);
    RESULTLINE(wf, 16, 13, text);
    if (g.tested)
        DOSFORMAT(text, sizeof text, " z = %.3f  p %s  two-tailed", g.z, GRIDP(g.p).c_str());
    else
        DOSFORMAT(text, sizeof text, " z: none, ASE 0");
    RESULTLINE(wf, 17, 13, text);
    RESULTLINE(wf, 18, 13, " z = gamma / ASE, normal approximation.");
    WFEND(wf);
    PRESSSPACE();
}

// False only when the entry ended with GRIDLEAVE, which stops the loop in GAMMAPROC. Any other end
// of the entry, a refused table and a finished one give true, and the next pass starts with R and
// C at 0.
bool GAMMAPASS(WORKFILE& wf) {
    int R = 0, C = 0;
    const GRIDEND end = GRIDTABLE(GAMMAGRID, CELLS, R, C);
    if (end != GRIDENTERED) return end != GRIDLEAVE;
    const GKGAMMA g =
        GAMMAMEASURE(R, C, std::span<const int64_t>(CELLS.data(), static_cast<size_t>(R * C)));
    // With all counts in one row, say, every pair is tied, C + D is 0 and gamma has no value.
    // Returning before GAMMAROWS keeps such a table out of the work file.
    if (g.status != GKGAMMA::COMPUTED) {
        GRIDREFUSE(GAMMAGRID, " No pair is concordant or discordant! ");
        return true;
    }
    GAMMAROWS(wf, R, C, g);
    GAMMARESULTS(wf, R, C, g);
    return true;
}

}  // namespace

// Runs passes until F10 in the rows or columns field.
void GAMMAPROC(WORKFILE& wf) {
    while (GAMMAPASS(wf)) {
    }
}
