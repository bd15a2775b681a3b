// Menu entry I: Kendall's coefficient of concordance W of m judges ranking
// N objects, the ranks typed judge by judge in C's grid (a real field, so
// that tied objects take their mid-rank, 2.5): W with the tie correction,
// the chi-square m(N - 1)W with N - 1 degrees of freedom and its p, the
// exact p while the rankings are few enough to count, the average rho.
#include <array>
#include <cstddef>
#include <string>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "procedures/tablegrid.h"
#include "screen/screen.h"
#include "stats/ordinal.h"

namespace {

std::array<double, static_cast<size_t>(WJUDGESMAX) * WOBJECTSMAX> RANKS{};

void WTITLE() { TITLESCREEN("              KENDALL'S W                 "); }

// The three help pages over the size screen, one key each.
void WHELP() {
    HELPPAGE(5, 8, 8, 46,
             {"Kendall's W measures how far m judges", "agree in ranking the same N objects:",
              "from 0 (no agreement) to 1 (complete).", "Ties take their mid-rank (2.5 for two",
              "objects sharing ranks 2 and 3)."});
    HELPPAGE(8, 12, 8, 46,
             {"W is corrected for ties. Chi-square =", "m(N-1)W with N-1 df gives p (upper",
              "tail); without ties and for few judges", "and objects the exact p too. Also the",
              "average Spearman rho, (mW-1)/(m-1)."});
    HELPPAGE(11, 16, 7, 46,
             {"Press the space bar and then enter the", "number of judges (2 to 20) and of",
              "objects (3 to 49), then each judge's", "ranks 1 to N, object by object."});
}

const GRIDFORM WGRID = {WTITLE,
                        WHELP,
                        " Judges  =                          ",
                        " Objects =",
                        " enter the ranks given by:  ",
                        " Enter the ranks given by     ",
                        "Judge %-2d",
                        "Obj %-2d =",
                        GETREAL};

// The rows of the results file: the sizes and the ranks, then every number shown.
void WROWS(WORKFILE& wf, int m, int N, const CONCORDANCE& c) {
    RESULTSTART(wf, "KENDALL'S W");
    RESULTINPUT(wf, "judges", m);
    RESULTINPUT(wf, "objects", N);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= N; ++j)
            RESULTINPUT(wf, "rank_" + std::to_string(i) + "_" + std::to_string(j),
                        RANKS[static_cast<size_t>((i - 1) * N + j - 1)]);
    RESULTROW(wf, "w", c.w);
    RESULTROW(wf, "chi_square", c.chi);
    RESULTROW(wf, "df", c.df);
    RESULTROW(wf, "p_chi_square", c.p);
    if (c.exact) RESULTROW(wf, "p_exact", c.p_exact);
    RESULTROW(wf, "average_spearman_rho", c.rho);
}

// The result box under the title, its lines the block's; one key.
void WRESULTS(WORKFILE& wf, int m, int N, const CONCORDANCE& c) {
    WTITLE();
    GRIDRESULTBOX(8, 17, 46, 12);
    WFPRINT(wf, "\n\nKENDALL'S W");
    char text[80];
    DOSFORMAT(text, sizeof text, " Judges (m)        = %d", m);
    RESULTLINE(wf, 10, 18, text);
    DOSFORMAT(text, sizeof text, " Objects (N)       = %d", N);
    RESULTLINE(wf, 11, 18, text);
    DOSFORMAT(text, sizeof text, " W                 = %.5f", c.w);
    RESULTLINE(wf, 12, 18, text);
    DOSFORMAT(text, sizeof text, " Chi-square        = %.5f", c.chi);
    RESULTLINE(wf, 14, 18, text);
    DOSFORMAT(text, sizeof text, " df                = %.0f", c.df);
    RESULTLINE(wf, 15, 18, text);
    DOSFORMAT(text, sizeof text, " p                 %s  chi-square", GRIDP(c.p).c_str());
    RESULTLINE(wf, 16, 18, text);
    int row = 17;
    if (c.exact) {
        DOSFORMAT(text, sizeof text, " p                 %s  exact", GRIDP(c.p_exact).c_str());
        RESULTLINE(wf, row++, 18, text);
    }
    DOSFORMAT(text, sizeof text, " Average rho       = %.5f", c.rho);
    RESULTLINE(wf, row + 1, 18, text);
    RESULTLINE(wf, row + 2, 18, c.ties ? " Tied ranks: W corrected for ties." : " No tied ranks.");
    WFEND(wf);
    PRESSSPACE();
}

// One pass: sizes, ranks, checks and results. False on F10 in a size field.
bool WPASS(WORKFILE& wf) {
    double judges = 0, objects = 0;
    const GRIDEND end = GRIDSIZE(WGRID, judges, objects);
    if (end != GRIDENTERED) return end != GRIDLEAVE;
    if (judges < WJUDGESMIN || judges > WJUDGESMAX || objects < WOBJECTSMIN ||
        objects > WOBJECTSMAX) {
        GRIDREFUSE(WGRID, " Use 2 to 20 judges and 3 to 49 objects! ");
        return true;
    }
    const int m = static_cast<int>(judges);
    const int N = static_cast<int>(objects);
    const GRIDEND cells = GRIDCELLS(WGRID, m, N, [&](int i, int j, double v) {
        RANKS[static_cast<size_t>((i - 1) * N + j - 1)] = v;
        return true;
    });
    if (cells != GRIDENTERED) return true;
    const CONCORDANCE c =
        WSTATISTICS(m, N, std::span<const double>(RANKS.data(), static_cast<size_t>(m * N)));
    char text[64];
    switch (c.status) {
        case CONCORDANCE::COMPUTED: break;
        case CONCORDANCE::OUTSIDE:
            DOSFORMAT(text, sizeof text, " A rank of judge %d lies outside 1 to %d! ", c.badjudge, N);
            GRIDREFUSE(WGRID, text);
            return true;
        case CONCORDANCE::NOTRANKING:
            DOSFORMAT(text, sizeof text, " The ranks of judge %d are no ranking! ", c.badjudge);
            GRIDREFUSE(WGRID, text);
            return true;
        default:
            GRIDREFUSE(WGRID, " W is undefined: every judge tied all! ");
            return true;
    }
    WROWS(wf, m, N, c);
    WRESULTS(wf, m, N, c);
    return true;
}

}  // namespace

// Runs passes until F10 in the judges or objects field.
void KENDALLW(WORKFILE& wf) {
    while (WPASS(wf)) {
    }
}
