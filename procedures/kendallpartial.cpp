// Menu entry E: Kendall's partial rank correlation of X and Y with Z held
// constant, for N cases of three rankings: X without ties, Y and Z with
// ties allowed. p is exact for up to 9 cases (every order of the Y ranks)
// and from the normal approximation of z above that.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr int MAXCASES = PARTIALTAUMAX;  // cases one analysis takes, and the largest rank
constexpr const char* PARTIALNAME = "KENDALL'S PARTIAL TAU";

// The Y and Z ranks of each X (cell 0 unused); 0 while no case has that X.
struct RANKS {
    std::array<int16_t, MAXCASES + 1> y{}, z{};
};

// The title screen: a cleared screen, the title box and the top lines.
void PARTIALTITLE() { TITLESCREEN("    KENDALL'S PARTIAL TAU    "); }

// The four help pages, each over the screen before it.
void PARTIALHELP() {
    HELPPAGE(5, 8, 7, 40,
             {"You may enter 4 to 150 cases of", "three rankings X, Y and Z to compute",
              "Kendall's partial tau of X and Y", "with Z held constant (tau XY.Z),",
              "besides the taus of each two."});
    HELPPAGE(8, 12, 6, 42,
             {"The values of X must range from 1 to N", "without ties.  The values of Y and Z",
              "are ranks from 1 to N that may contain", "duplicates, i.e., ties."});
    HELPPAGE(11, 16, 7, 42,
             {"Up to 9 cases p is exact: the share of", "all N! orders of the Y ranks, X and Z",
              "held.  From 10 cases on p comes from", "the normal approximation of z.",
              "Results give p one- and two-tailed."});
    HELPPAGE(14, 20, 4, 42, {"Press the space bar and then enter the", "ranked values of X, Y and Z."});
}

// The box for a rank of 0.
void ZERORANKBOX() {
    ERRORBOX({"", " Rank values cannot equal 0. ", " This is a fatal error.", ""});
}

// The box for an X typed a second time.
void REPEATEDXBOX() {
    ERRORBOX(
        {"", " You have already entered this ", " value of X.  This is a fatal", " error.", ""});
}

// The box for X ranks that do not run through 1 to N (also an X above 150).
void INCOMPLETEBOX() {
    ERRORBOX({" Your rank data are incomplete. ", " You must have rank values of X",
              " that range from 1 to N.  This", " is a fatal error."});
}

// The box for a Y or Z rank above N (also above 150, where no N can reach it).
void RANKRANGEBOX() {
    ERRORBOX({"", " The ranks of Y and Z must lie ", " from 1 to N.  This is a fatal",
              " error.", ""});
}

// The box for a ranking that is all one tie, where its taus have no value.
void ALLTIEDBOX(const char* which) {
    char line[40];
    DOSFORMAT(line, sizeof line, " ranks of %s are tied.  This is", which);
    ERRORBOX({"", " Tau is undefined when all the ", line, " a fatal error.", ""});
}

// The box for a Z that orders the cases exactly as X or Y does, or exactly
// against it: the partial tau divides by 0 then.
void PERFECTBOX() {
    ERRORBOX({"", " Tau XY.Z is undefined when Z ", " ranks the cases exactly as X",
              " or Y does, or in reverse.", " This is a fatal error.", ""});
}

// The entry box with the three fields showing 0, how many cases are in so
// far on its last line, and the status line for typing.
void ENTRYBOX(int cases) {
    CLEARLINES();
    SETLINE(1, "   ENTER THE RANKED VALUES   ");
    BOX(2, WHITEONBLUE, 8, 25, 7);
    char text[32];
    for (const auto& [row, name] : {std::pair{11, 'X'}, std::pair{12, 'Y'}, std::pair{13, 'Z'}}) {
        DOSFORMAT(text, sizeof text, " %c = %-d", name, 0);
        PRINTAT(WHITEONBLUE, row, 26, text);
    }
    DOSFORMAT(text, sizeof text, " Cases so far: %d", cases);
    PRINTAT(WHITEONBLUE, 15, 26, text);
    ENTRYSTATUS();
}

enum ENTRYEND { ENTERED, RESTART };

// Case entry until F10 or the 150th case. Help redraws the entry box and
// the case is typed again, the cases before it kept; RESTART after an error
// box, the analysis discarded.
ENTRYEND ENTERCASES(RANKS& ranks, int& n, int& lastkey) {
    for (;;) {
        std::array<double, 3> v{};
        ENTRYBOX(n);
        lastkey = 0;
        for (size_t f = 0; f < v.size() && lastkey == 0; ++f) {
            LOCATE(11 + static_cast<int>(f), 31);
            lastkey = GETWHOLE(v[f]);
        }
        if (lastkey == LEAVECODE) return ENTERED;
        if (lastkey == HELPCODE) {
            PARTIALHELP();
            PARTIALTITLE();
            continue;
        }
        const double x = v[0], y = v[1], z = v[2];
        if (x == 0 || y == 0 || z == 0) {
            ZERORANKBOX();
            return RESTART;
        }
        // Refused before anything is stored: no rank above 150 can lie in 1
        // to N, and an X typed twice is told as such, whatever its Y and Z.
        if (x > MAXCASES) {
            INCOMPLETEBOX();
            return RESTART;
        }
        const auto cell = static_cast<size_t>(x);
        if (ranks.y[cell] != 0) {
            REPEATEDXBOX();
            return RESTART;
        }
        if (y > MAXCASES || z > MAXCASES) {
            RANKRANGEBOX();
            return RESTART;
        }
        ++n;
        ranks.y[cell] = static_cast<int16_t>(y);
        ranks.z[cell] = static_cast<int16_t>(z);
        if (n >= MAXCASES) {
            CASELIMIT();
            return ENTERED;
        }
    }
}

// A p as the result screen shows it: five decimals, or "< 0.00001" where
// those would show 0.
std::string PLINE(const char* label, double p) {
    char text[48];
    if (p < 0.000005)
        DOSFORMAT(text, sizeof text, "%s  < 0.00001", label);
    else
        DOSFORMAT(text, sizeof text, "%s <= %.5f", label, p);
    return text;
}

// The line that names the method of the p.
std::string METHODLINE(const PARTIALKENDALL& k, int n) {
    if (!k.exact) return " Normal approximation of z";
    char text[40];
    DOSFORMAT(text, sizeof text, " Exact: all %d! orders of Y", n);
    return text;
}

// The results screen: the box, the block's title and its eight lines, and
// below it, on the screen only, the box with the two-tailed p; the key that
// ends it.
int PARTIALRESULTS(WORKFILE& wf, int n, const PARTIALKENDALL& k) {
    PARTIALTITLE();
    CLEARLINES();
    SETLINE(1, "                              ");
    BOX(2, WHITEONBLUE, 8, 24, 8);
    WFPRINT(wf, "\n\n");
    WFPRINT(wf, PARTIALNAME);
    char text[64];
    DOSFORMAT(text, sizeof text, " N         = %d", n);
    RESULTLINE(wf, 9, 25, text);
    DOSFORMAT(text, sizeof text, " Tau XY    = %.4f", k.txy);
    RESULTLINE(wf, 10, 25, text);
    DOSFORMAT(text, sizeof text, " Tau XZ    = %.4f", k.txz);
    RESULTLINE(wf, 11, 25, text);
    DOSFORMAT(text, sizeof text, " Tau YZ    = %.4f", k.tyz);
    RESULTLINE(wf, 12, 25, text);
    DOSFORMAT(text, sizeof text, " Tau XY.Z  = %.4f", k.partial);
    RESULTLINE(wf, 13, 25, text);
    DOSFORMAT(text, sizeof text, " z         = %.4f", k.z);
    RESULTLINE(wf, 14, 25, text);
    RESULTLINE(wf, 15, 25, PLINE(" p       ", k.onetailed).c_str());
    RESULTLINE(wf, 16, 25, METHODLINE(k, n).c_str());
    WFEND(wf);
    NOTEBOX(18, 24, 30, {ONETAILEDNOTE, PLINE(" Two-tailed p", k.twotailed)});
    return STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// The result for the results file: the cases (x_i, y_i, z_i) in the order
// of X, then what the screen shows, the p named by its method.
void PARTIALROWS(WORKFILE& wf, const RANKS& ranks, int n, const PARTIALKENDALL& k) {
    RESULTSTART(wf, PARTIALNAME);
    for (int i = 1; i <= n; ++i) {
        const std::string at = std::to_string(i);
        RESULTINPUT(wf, "x_" + at, i);
        RESULTINPUT(wf, "y_" + at, ranks.y[static_cast<size_t>(i)]);
        RESULTINPUT(wf, "z_" + at, ranks.z[static_cast<size_t>(i)]);
    }
    RESULTROW(wf, "n", n);
    RESULTROW(wf, "tau_xy", k.txy);
    RESULTROW(wf, "tau_xz", k.txz);
    RESULTROW(wf, "tau_yz", k.tyz);
    RESULTROW(wf, "tau_xy_z", k.partial);
    RESULTROW(wf, "z", k.z);
    const std::string method = k.exact ? "exact" : "normal";
    RESULTROW(wf, "p_" + method + "_one_tailed", k.onetailed);
    RESULTROW(wf, "p_" + method + "_two_tailed", k.twotailed);
}

enum PASSEND { NEWANALYSIS, STARTOVER, QUIT };

// One analysis: entry, checks, the computation and the results screen.
PASSEND ANALYSIS(WORKFILE& wf) {
    RANKS ranks;
    int n = 0;
    int lastkey = 0;
    if (ENTERCASES(ranks, n, lastkey) == RESTART) return STARTOVER;
    if (lastkey == LEAVECODE && n == 0) return QUIT;
    if (n < 4) {
        CLS(BLACKONBLACK);
        PRINTAT(YELLOW, 10, 12, "Your sample size is too small.");
        PRESSSPACE();
        return STARTOVER;
    }
    std::vector<int> y, z;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<size_t>(i);
        if (ranks.y[at] == 0) {
            INCOMPLETEBOX();
            return STARTOVER;
        }
        y.push_back(ranks.y[at]);
        z.push_back(ranks.z[at]);
    }
    const PARTIALKENDALL k = PARTIALTAU(y, z);
    switch (k.status) {
        case PARTIALKENDALL::COMPUTED: break;
        case PARTIALKENDALL::BADRANKS: RANKRANGEBOX(); return STARTOVER;
        case PARTIALKENDALL::YTIED: ALLTIEDBOX("Y"); return STARTOVER;
        case PARTIALKENDALL::ZTIED: ALLTIEDBOX("Z"); return STARTOVER;
        case PARTIALKENDALL::PERFECT: PERFECTBOX(); return STARTOVER;
    }
    PARTIALROWS(wf, ranks, n, k);
    if (PARTIALRESULTS(wf, n, k) == LEAVECODE) return QUIT;
    PARTIALTITLE();
    return NEWANALYSIS;
}

}  // namespace

// Runs analyses until F10 in the first field of one or on its results.
void KENDALLPARTIAL(WORKFILE& wf) {
    for (;;) {
        PARTIALTITLE();
        PASSEND end = NEWANALYSIS;
        while ((end = ANALYSIS(wf)) == NEWANALYSIS) {
        }
        if (end == QUIT) return;
    }
}
