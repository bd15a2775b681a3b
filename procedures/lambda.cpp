// Menu entry G: Guttman's lambda, Goodman and Kruskal's measure of how much
// knowing one classification reduces the errors of guessing the other, from
// an R x C table of counts typed row by row in C's grid: lambda(C|R),
// lambda(R|C) and the symmetric lambda with their asymptotic standard errors.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "procedures/tablegrid.h"
#include "screen/screen.h"
#include "stats/ordinal.h"

namespace {

std::array<int64_t, TABLELINES * TABLELINES> CELLS{};

void LAMBDATITLE() { TITLESCREEN("           GUTTMAN'S LAMBDA               "); }

// The three help pages over the size screen, one key each.
void LAMBDAHELP() {
    HELPPAGE(5, 8, 8, 46,
             {"Guttman's lambda (Goodman and Kruskal)", "is the share of the errors in guessing",
              "the column of a case that its row saves:", "lambda(C|R); lambda(R|C) guesses the",
              "row, the symmetric lambda both."});
    HELPPAGE(8, 12, 7, 46,
             {"Each lambda, from 0 to 1, comes with its", "asymptotic standard error (ASE). The",
              "categories need no order; where maxima", "tie, the first row or column counts."});
    HELPPAGE(11, 16, 6, 46,
             {"Press the space bar and then enter the", "number of rows and columns (2 to 49",
              "each), then the counts row by row."});
}

const GRIDFORM LAMBDAGRID = COUNTSFORM(LAMBDATITLE, LAMBDAHELP);

// The rows of the results file: the size and the cells, then every number shown.
void LAMBDAROWS(WORKFILE& wf, int R, int C, const LAMBDA& l) {
    RESULTSTART(wf, "GUTTMAN'S LAMBDA");
    GRIDINPUTS(wf, R, C, CELLS);
    RESULTROW(wf, "n", l.n);
    RESULTROW(wf, "lambda_c_given_r", l.cr);
    RESULTROW(wf, "ase_c_given_r", l.cr_ase);
    RESULTROW(wf, "lambda_r_given_c", l.rc);
    RESULTROW(wf, "ase_r_given_c", l.rc_ase);
    RESULTROW(wf, "lambda_symmetric", l.symmetric);
    RESULTROW(wf, "ase_symmetric", l.symmetric_ase);
}

// The result box under the title, its lines the block's; one key.
void LAMBDARESULTS(WORKFILE& wf, int R, int C, const LAMBDA& l) {
    LAMBDATITLE();
    GRIDRESULTBOX(8, 17, 46, 11);
    WFPRINT(wf, "\n\nGUTTMAN'S LAMBDA");
    char text[64];
    GRIDSIZELINES(wf, 10, 18, R, C, l.n);
    DOSFORMAT(text, sizeof text, " Lambda(C|R) = %.5f  ASE = %.5f", l.cr, l.cr_ase);
    RESULTLINE(wf, 14, 18, text);
    DOSFORMAT(text, sizeof text, " Lambda(R|C) = %.5f  ASE = %.5f", l.rc, l.rc_ase);
    RESULTLINE(wf, 15, 18, text);
    DOSFORMAT(text, sizeof text, " Symmetric   = %.5f  ASE = %.5f", l.symmetric, l.symmetric_ase);
    RESULTLINE(wf, 16, 18, text);
    RESULTLINE(wf, 18, 18, " C|R: the column guessed from the row.");
    WFEND(wf);
    PRESSSPACE();
}

// One pass: size, cells, checks and results. False on F10 in a size field.
bool LAMBDAPASS(WORKFILE& wf) {
    int R = 0, C = 0;
    const GRIDEND end = GRIDTABLE(LAMBDAGRID, CELLS, R, C);
    if (end != GRIDENTERED) return end != GRIDLEAVE;
    const LAMBDA l =
        LAMBDAMEASURES(R, C, std::span<const int64_t>(CELLS.data(), static_cast<size_t>(R * C)));
    if (l.status == LAMBDA::UNDEFINED) {
        GRIDREFUSE(LAMBDAGRID, " Lambda is undefined for this table! ");
        return true;
    }
    if (l.status != LAMBDA::COMPUTED) {
        GRIDREFUSE(LAMBDAGRID, " A row or column total is 0! ");
        return true;
    }
    LAMBDAROWS(wf, R, C, l);
    LAMBDARESULTS(wf, R, C, l);
    return true;
}

}  // namespace

// Runs passes until F10 in the rows or columns field.
void GUTTMANLAMBDA(WORKFILE& wf) {
    while (LAMBDAPASS(wf)) {
    }
}
