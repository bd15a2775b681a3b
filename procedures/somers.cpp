// Menu entry F: Somers' d of two ordered variables, from an R x C table of
// counts typed row by row in C's grid: d(Y|X), d(X|Y) and the symmetric d,
// each with its asymptotic standard error, the Wald z and its two-tailed p.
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

void SOMERSTITLE() { TITLESCREEN("              SOMERS' D                   "); }

// The three help pages over the size screen, one key each.
void SOMERSHELP() {
    HELPPAGE(5, 8, 8, 46,
             {"Somers' d measures how well one ordered", "variable predicts another from a table",
              "of counts: d(Y|X) with X the rows and Y", "the columns, d(X|Y) the other way and",
              "the symmetric d between the two."});
    HELPPAGE(8, 12, 8, 46,
             {"Each d has its asymptotic standard", "error (ASE). z = d / ASE tests d = 0;",
              "its p is two-tailed, from the normal", "distribution (large samples).",
              "With an ASE of 0 there is no z."});
    HELPPAGE(11, 16, 7, 46,
             {"Press the space bar and then enter the", "number of rows and columns (2 to 49",
              "each), then the counts row by row, in", "the order of the categories."});
}

const GRIDFORM SOMERSGRID = COUNTSFORM(SOMERSTITLE, SOMERSHELP);

// One measure's line: d, its error, z and p, or no z for an error of 0.
std::string MEASURELINE(const char* label, const SOMERSMEASURE& m) {
    char text[128];
    int n = DOSFORMAT(text, sizeof text, "%s = %8.5f  ASE = %7.5f", label, m.d, m.ase);
    if (m.tested)
        DOSFORMAT(text + n, sizeof text - static_cast<size_t>(n), "  z = %9.3f  p %s", m.z,
                  GRIDP(m.p).c_str());
    else
        DOSFORMAT(text + n, sizeof text - static_cast<size_t>(n), "  z: none, ASE 0");
    return text;
}

// The rows of the results file: the size and the cells, then every number shown.
void SOMERSROWS(WORKFILE& wf, int R, int C, const SOMERS& s) {
    RESULTSTART(wf, "SOMERS' D");
    GRIDINPUTS(wf, R, C, CELLS);
    RESULTROW(wf, "n", s.n);
    const std::pair<const char*, const SOMERSMEASURE*> measures[] = {
        {"y_given_x", &s.yx}, {"x_given_y", &s.xy}, {"symmetric", &s.symmetric}};
    for (const auto& [name, m] : measures) {
        const std::string at = name;
        RESULTROW(wf, "d_" + at, m->d);
        RESULTROW(wf, "ase_" + at, m->ase);
        if (!m->tested) continue;
        RESULTROW(wf, "z_" + at, m->z);
        RESULTROW(wf, "p_" + at + "_normal_two_tailed", m->p);
    }
}

// The result box under the title, its lines the block's; one key.
void SOMERSRESULTS(WORKFILE& wf, int R, int C, const SOMERS& s) {
    SOMERSTITLE();
    GRIDRESULTBOX(8, 7, 66, 12);
    WFPRINT(wf, "\n\nSOMERS' D");
    GRIDSIZELINES(wf, 10, 8, R, C, s.n);
    RESULTLINE(wf, 14, 8, MEASURELINE(" d(Y|X)   ", s.yx).c_str());
    RESULTLINE(wf, 15, 8, MEASURELINE(" d(X|Y)   ", s.xy).c_str());
    RESULTLINE(wf, 16, 8, MEASURELINE(" Symmetric", s.symmetric).c_str());
    RESULTLINE(wf, 18, 8, " X: the rows, Y: the columns, both ordered.");
    RESULTLINE(wf, 19, 8, " z = d / ASE; p two-tailed, normal approximation.");
    WFEND(wf);
    PRESSSPACE();
}

// One pass: size, cells, checks and results. False on F10 in a size field.
bool SOMERSPASS(WORKFILE& wf) {
    int R = 0, C = 0;
    const GRIDEND end = GRIDTABLE(SOMERSGRID, CELLS, R, C);
    if (end != GRIDENTERED) return end != GRIDLEAVE;
    const SOMERS s =
        SOMERSMEASURES(R, C, std::span<const int64_t>(CELLS.data(), static_cast<size_t>(R * C)));
    if (s.status != SOMERS::COMPUTED) {
        GRIDREFUSE(SOMERSGRID, " A row or column total is 0! ");
        return true;
    }
    SOMERSROWS(wf, R, C, s);
    SOMERSRESULTS(wf, R, C, s);
    return true;
}

}  // namespace

// Runs passes until F10 in the rows or columns field.
void SOMERSD(WORKFILE& wf) {
    while (SOMERSPASS(wf)) {
    }
}
