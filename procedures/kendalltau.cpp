// Menu entry D: Kendall's tau for two rankings of the same cases, X without
// ties and Y with ties allowed. p comes from the exact tail table for 4 to 10
// cases and from the normal tail above that. With ties in Y the box below
// the result gives the p that allows for them (TAUTIES). Tau is tau-b: X has
// no ties, so S / sqrt((M - T) M) is S over the root of both tie-corrected
// pair counts, the tau of R's cor.test(method = "kendall").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr int MAXCASES = 150;      // cases one analysis takes, and the largest X
constexpr double MAXRANK = 32767;  // the largest rank a table cell holds

// The Y rank of each X (cell 0 unused); 0 while no case has that X.
using YRANKS = std::array<int16_t, MAXCASES + 1>;

// The title screen: a cleared screen, the title box and the top lines.
void KENDALLTITLE() { TITLESCREEN("        KENDALL'S TAU        "); }

// The three help pages, each over the screen before it.
void KENDALLHELP() {
    HELPPAGE(5, 8, 8, 37,
             {"You may enter up to 150 values of", "X and Y to compute Kendall's Tau.",
              "If you have more than 150 values,", "you should use the Pearson r in",
              "the 'Measures of Association'", "option of the main menu."});
    HELPPAGE(8, 12, 6, 42,
             {"This procedure allows for tied ranks.", "The values of X must range from 1 to N",
              "and the values of Y are the ranks that", "may contain duplicates, i.e., ties."});
    HELPPAGE(11, 16, 6, 42,
             {"", "Press the space bar and then enter the", "ranked values of X and Y.",
              "Results give p one- and two-tailed."});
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

// The box for a Y rank too large for the rank table.
void LARGERANKBOX() {
    ERRORBOX(
        {"", " Rank values cannot be greater ", " than 32767.  This is a fatal", " error.", ""});
}

// The box for Y ranks that are all equal, where tau has no value.
void ALLTIEDBOX() {
    ERRORBOX({"", " Tau is undefined when all the ", " ranks of Y are tied.  This is",
              " a fatal error.", ""});
}

// The entry box with both fields showing 0, how many cases are in so far on
// its last line, and the status line for typing.
void ENTRYBOX(int16_t cases) {
    CLEARLINES();
    SETLINE(1, "   ENTER THE RANKED VALUES   ");
    BOX(2, WHITEONBLUE, 8, 25, 6);
    char text[32];
    DOSFORMAT(text, sizeof text, " X = %-d", 0);
    PRINTAT(WHITEONBLUE, 11, 26, text);
    DOSFORMAT(text, sizeof text, " Y = %-d", 0);
    PRINTAT(WHITEONBLUE, 12, 26, text);
    DOSFORMAT(text, sizeof text, " Cases so far: %d", cases);
    PRINTAT(WHITEONBLUE, 14, 26, text);
    ENTRYSTATUS();
}

enum ENTRYEND { ENTERED, RESTART, LEAVE };

// Case entry until F10 or the 150th case. RESTART after help or an error box.
ENTRYEND ENTERCASES(YRANKS& cells, int16_t& n, int& lastkey) {
    for (;;) {
        double x = 0, y = 0;
        ENTRYBOX(n);
        LOCATE(11, 31);
        lastkey = GETWHOLE(x);
        if (lastkey == 0) {
            LOCATE(12, 31);
            lastkey = GETWHOLE(y);
        }
        if (lastkey == LEAVECODE) return ENTERED;
        if (lastkey == HELPCODE) {
            KENDALLHELP();
            return RESTART;
        }
        if (x == 0 || y == 0) {
            ZERORANKBOX();
            return RESTART;
        }
        // Refused before anything is stored: no X above 150 can complete a
        // set of at most 150 ranks, and a Y must fit its 16-bit cell. An X
        // typed twice is told as such, whatever its Y.
        if (x > MAXCASES) {
            INCOMPLETEBOX();
            return RESTART;
        }
        const auto cell = static_cast<size_t>(x);
        if (cells[cell] != 0) {
            REPEATEDXBOX();
            return RESTART;
        }
        if (y > MAXRANK) {
            LARGERANKBOX();
            return RESTART;
        }
        ++n;
        cells[cell] = static_cast<int16_t>(y);
        if (n >= MAXCASES) {
            CASELIMIT();
            return ENTERED;
        }
    }
}

// A p of the tied box: "<= 0.0114", or "< 0.0001" where four decimals
// would show 0.
std::string TIEDPLINE(const char* tail, double p) {
    char text[48];
    if (p < 0.00005)
        DOSFORMAT(text, sizeof text, " %s p < 0.0001", tail);
    else
        DOSFORMAT(text, sizeof text, " %s p <= %.4f", tail, p);
    return text;
}

// The lines of the box below the result. Untied ranks: the note that p is
// one-tailed and the exact or normal two-tailed p. Tied ranks: the note,
// then the p that takes the ties into account, exact for up to 10 cases,
// from the tie-corrected normal deviate above.
std::vector<std::string> NOTELINES(int16_t n, const KENDALL& k, const TAUTIED& tied) {
    if (!tied.ties || !PROBOK(tied.onetailed) || !PROBOK(tied.twotailed))
        return {ONETAILEDNOTE, TWOTAILLINE(TAUTWOTAIL(n, k.s, k.p))};
    std::string method = " Exact p, given the ties:";
    if (!tied.exact) {
        char text[48];
        DOSFORMAT(text, sizeof text, " Normal with ties z = %.4f", tied.z);
        method = text;
    }
    return {ONETAILEDNOTE, method, TIEDPLINE("One-tailed", tied.onetailed),
            TIEDPLINE("Two-tailed", tied.twotailed)};
}

// The results screen: the box, the block's title and its four lines, and
// below it, on the screen only, the box with the two-tailed p (with ties
// the p given the ties); the key that ends it.
int KENDALLRESULTS(WORKFILE& wf, int16_t n, const KENDALL& k, const TAUTIED& tied) {
    KENDALLTITLE();
    CLEARLINES();
    SETLINE(1, "                             ");
    BOX(2, WHITEONBLUE, 8, 25, 6);
    WFPRINT(wf, "\n\nKENDALL'S TAU");
    char text[64];
    DOSFORMAT(text, sizeof text, "   N = %d", n);
    RESULTLINE(wf, 10, 26, text);
    DOSFORMAT(text, sizeof text, " Tau = %-12.4f", k.tau);
    RESULTLINE(wf, 11, 26, text);
    DOSFORMAT(text, sizeof text, "   z = %-12.4f", k.z);
    RESULTLINE(wf, 12, 26, text);
    DOSFORMAT(text, sizeof text, "  p <= %-12.4f", k.p);
    RESULTLINE(wf, 13, 26, text);
    WFEND(wf);
    const std::vector<std::string> note = NOTELINES(n, k, tied);
    const int lines = static_cast<int>(note.size());
    NOTEBOX(17, 25, 29, note);
    const int key = STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR);
    // A next analysis draws its entry box over the result box alone.
    if (key != LEAVECODE) CLEARBOX(17, 25, lines, 29);
    return key;
}

// The result for the results file: the pairs (x_i, y_i) in the order of X,
// then what the screen shows (p one- and two-tailed; with ties the p given
// the ties in place of the untied two-tailed p).
void KENDALLROWS(WORKFILE& wf, const YRANKS& cells, int16_t n, const KENDALL& k,
                 const TAUTIED& tied) {
    RESULTSTART(wf, "KENDALL'S TAU");
    for (int i = 1; i <= n; ++i) {
        const std::string at = std::to_string(i);
        RESULTINPUT(wf, "x_" + at, i);
        RESULTINPUT(wf, "y_" + at, cells[static_cast<size_t>(i)]);
    }
    RESULTROW(wf, "n", n);
    RESULTROW(wf, "tau", k.tau);
    RESULTROW(wf, "z", k.z);
    RESULTROW(wf, "p", k.p);
    if (tied.ties && PROBOK(tied.onetailed) && PROBOK(tied.twotailed)) {
        if (tied.exact) {
            RESULTROW(wf, "exact_p_one_tailed_given_ties", tied.onetailed);
            RESULTROW(wf, "exact_p_two_tailed_given_ties", tied.twotailed);
        } else {
            RESULTROW(wf, "z_tie_corrected", tied.z);
            RESULTROW(wf, "p_one_tailed_tie_corrected", tied.onetailed);
            RESULTROW(wf, "p_two_tailed_tie_corrected", tied.twotailed);
        }
        return;
    }
    const double two = TAUTWOTAIL(n, k.s, k.p);
    if (PROBOK(two)) RESULTROW(wf, "p_two_tailed", two);
}

enum PASSEND { NEWANALYSIS, STARTOVER, QUIT };

// One analysis: entry, checks, the computation and the results screen.
PASSEND ANALYSIS(WORKFILE& wf) {
    YRANKS cells{};
    int16_t n = 0;
    int lastkey = 0;
    if (ENTERCASES(cells, n, lastkey) == RESTART) return STARTOVER;
    if (lastkey == LEAVECODE && n == 0) return QUIT;
    if (n < 4) {
        CLS(BLACKONBLACK);
        PRINTAT(YELLOW, 10, 12, "Your sample size is too small.");
        PRESSSPACE();
        return STARTOVER;
    }
    const KENDALL k = TAUSTATISTICS(cells, n);
    if (k.status == KENDALL::INCOMPLETE) {
        INCOMPLETEBOX();
        return STARTOVER;
    }
    if (k.status == KENDALL::ALLTIED) {
        ALLTIEDBOX();
        return STARTOVER;
    }
    const TAUTIED tied = TAUTIES(cells, n, k.s);
    KENDALLROWS(wf, cells, n, k, tied);
    return KENDALLRESULTS(wf, n, k, tied) == LEAVECODE ? QUIT : NEWANALYSIS;
}

}  // namespace

// Runs analyses until F10 in the first field of one or on its results.
void KENDALLTAU(WORKFILE& wf) {
    for (;;) {
        KENDALLTITLE();
        PASSEND end = NEWANALYSIS;
        while ((end = ANALYSIS(wf)) == NEWANALYSIS) {
        }
        if (end == QUIT) return;
    }
}
