// Menu entry B: the two-by-two chi-square with Yates' correction if wanted,
// Phi and Phi squared, and a confidence interval for Phi.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dostext/dosformat.h"
#include "procedures/chishared.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr const char* TWOTITLE = "              CHI-SQUARE 2x2              ";

// The title screen of every pass and of the result screens.
void TWOTITLESCREEN() { TITLESCREEN(TWOTITLE); }

// The help frame over the grid, one key.
void TWOHELP() {
    HELPPAGE(5, 8, 9, 43,
             {"This procedure computes the Chi-square", "statistic for a test of independence",
              "in a four-fold table.  It also provides", "the Phi coefficient.", "",
              "Enter cell frequencies after pressing", "the space bar."});
}

// The empty grid with its labels and the status line for typing.
void TWOGRID() {
    CLEARLINES();
    for (int i : {1, 2, 3, 5, 6, 7}) SETLINE(i, "          |");
    SETLINE(4, "----------|----------");
    BOX(1, WHITEONBLUE, 9, 28, 7);
    ENTRYSTATUS();
    PRINTAT(YELLOW, 8, 28, "    B1        B2");
    PRINTAT(YELLOW, 11, 24, "A1");
    PRINTAT(YELLOW, 15, 24, "A2");
}

// The red question box; true when the answer is y or Y.
bool ASKYATES() {
    SETLINE(1, " Do you want the");
    SETLINE(2, " Yates correction? ");
    BOX(2, WHITEONRED, 19, 80, 2);
    const int key = STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSYESNO);
    return key == 'y' || key == 'Y';
}

enum ENTRYEND { ENTERED, NEXTPASS, ZEROCOUNT, LEAVE };

constexpr int CELLROW[4] = {11, 11, 15, 15};
constexpr int CELLCOL[4] = {32, 43, 32, 43};

// The red box for a count a double cannot hold exactly, over the grid where
// the Yates question stands, one key; then the grid is drawn again with the
// cells typed before it, as they were typed, for the refused cell to be
// typed again.
void COUNTREFUSED(const std::array<std::string, 4>& typed, int cells) {
    CLEARLINES();
    SETLINE(1, " This count is too big.");
    SETLINE(2, " It can be at most 9007199254740992. ");
    BOX(2, WHITEONRED, 19, 80, 2);
    PRESSSPACE();
    TWOTITLESCREEN();
    TWOGRID();
    for (int i = 0; i < cells; ++i) {
        LOCATE(CELLROW[i], CELLCOL[i]);
        CONOUTS(typed[static_cast<size_t>(i)]);
    }
}

// Reads the four cells a = A1B1, b = A1B2, c = A2B1, d = A2B2 through their
// fields. NEXTPASS after help, ZEROCOUNT after a cell of 0, LEAVE on F10.
ENTRYEND TWOENTRY(double (&cell)[4]) {
    std::array<std::string, 4> typed;
    int i = 0;
    while (i < 4) {
        LOCATE(CELLROW[i], CELLCOL[i]);
        const int r = GETWHOLE(cell[i]);
        if (r == LEAVECODE) return LEAVE;
        if (r == HELPCODE) {
            TWOHELP();
            return NEXTPASS;
        }
        // A refused count starts the table again; the rest of a paste
        // belonged to the table given up, so it goes too.
        if (cell[i] < 1) {
            PASTEDROP();
            return ZEROCOUNT;
        }
        // Decided on the digits as typed: past 2^53 the double may already
        // hold another count than the one typed.
        if (TYPEDCOMPARE(FIELDTEXT(), LARGESTCOUNT) > 0) {
            cell[i] = 0;
            COUNTREFUSED(typed, i);
            continue;
        }
        typed[static_cast<size_t>(i)] = FIELDTEXT();
        ++i;
    }
    return ENTERED;
}

// The table drawing that opens the block in the work file.
void TWOTABLE(WORKFILE& wf, const double (&cell)[4]) {
    WFPRINT(wf, "\n\n2x2 CHI-SQUARE");
    WFPRINT(wf, "\n        B1         B2");
    WFPRINT(wf, "\n    _____________________");
    WFPRINT(wf, "\n   |          |          |");
    char text[81];
    DOSFORMAT(text, sizeof text, "\nA1 |  %-8.0f|  %-8.0f|", cell[0], cell[1]);
    WFPRINT(wf, text);
    WFPRINT(wf, "\n   |          |          |");
    WFPRINT(wf, "\n   |----------|----------|");
    WFPRINT(wf, "\n   |          |          |");
    DOSFORMAT(text, sizeof text, "\nA2 |  %-8.0f|  %-8.0f|", cell[2], cell[3]);
    WFPRINT(wf, text);
    WFPRINT(wf, "\n   |__________|__________|");
}

// The box below the statistic: Fisher's exact p, two-tailed and one-tailed
// (or that the counts are beyond its reach), and the warning when expected
// counts are small. On the screen only: the block keeps its lines.
void TWOEXACTBOX(const FISHERTEST& f, const SMALLEXPECTED& e) {
    constexpr size_t WIDTH = 44;  // the longest line the warning can be
    std::vector<std::string> lines;
    char text[81];
    if (f.exact) {
        DOSFORMAT(text, sizeof text, " Fisher's exact two-tailed p <= %.5f", f.twotailed);
        lines.emplace_back(text);
        DOSFORMAT(text, sizeof text, " Fisher's exact one-tailed p <= %.5f", f.onetailed);
        lines.emplace_back(text);
    } else {
        lines.emplace_back(" Fisher's exact p: beyond exact reach");
    }
    if (e.warn) lines.push_back(SMALLCOUNTLINE(e, WIDTH));
    // One blank after the longest line, as before the first; centred.
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size() + 1);
    NOTEBOX(18, 80, longest, std::move(lines));
}

// The statistic screen: chi-square and p, then Fisher's exact test below;
// one key.
void TWOSTATISTIC(WORKFILE& wf, const TWOBYTWO& t, bool yates, const FISHERTEST& f,
                  const SMALLEXPECTED& e) {
    TWOTITLESCREEN();
    CLEARLINES();
    SETLINE(2, "    df = 1                  ");
    BOX(2, WHITEONBLUE, 8, 25, 7);
    WFPRINT(wf, "\n\n df    = 1");
    char text[81];
    DOSFORMAT(text, sizeof text, " Chi^2 = %-12.5f", t.chi);
    RESULTLINE(wf, 12, 26, text);
    DOSFORMAT(text, sizeof text, "    p <= %-12.5f", t.p);
    RESULTLINE(wf, 14, 26, text);
    if (yates) WFPRINT(wf, "\nWith Yates Correction");
    TWOEXACTBOX(f, e);
    PRESSSPACE();
}

// Why a count of 0 started the table again, and where such a table goes:
// two lines on the empty rows below the grid, where the Yates question
// comes; they go before it.
constexpr int ZEROROW = 19;
constexpr const char* ZERONOTE[2] = {
    "A count of 0 is refused: the 2x2 procedure needs every count at least 1.",
    "Zero counts are taken by C, the NxM contingency table."};
void ZEROCOUNTNOTE(bool show) {
    for (int k = 0; k < 2; ++k) {
        const std::string line = ZERONOTE[k];
        const int col = 1 + static_cast<int>((80 - line.size()) / 2);
        if (show)
            PRINTAT(YELLOW, ZEROROW + k, col, line);
        else
            PRINTAT(BLACKONBLACK, ZEROROW + k, col, std::string(line.size(), ' '));
    }
}

// The box below the interval: the conditional maximum-likelihood odds ratio
// with its exact interval at the level of Phi's, and which diagonal is the
// larger, since Phi has no sign; two lines on the rows below the interval's
// box. On the screen only.
void TWOODDSBOX(const ODDSRATIO& o, int level, int direction) {
    const char* diagonal = direction > 0   ? "A1B1 A2B2 larger (ad > bc)"
                           : direction < 0 ? "A1B2 A2B1 larger (ad < bc)"
                                           : "diagonals equal (ad = bc)";
    std::vector<std::string> lines;
    char text[81];
    if (o.computed) {
        DOSFORMAT(text, sizeof text, " Odds ratio %.5g (conditional MLE); %s", o.estimate, diagonal);
        lines.emplace_back(text);
        DOSFORMAT(text, sizeof text, " %d%% exact interval of the odds ratio: %.5g to %.5g", level,
                  o.lower, o.upper);
        lines.emplace_back(text);
    } else {
        DOSFORMAT(text, sizeof text, " Odds ratio: beyond exact reach; %s", diagonal);
        lines.emplace_back(text);
    }
    size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size() + 1);
    NOTEBOX(19, 80, longest, std::move(lines));
}

// The results file's rows of the odds ratio, after the interval's: the
// estimate and its limits where they are within reach, and the larger
// diagonal (1 for A1B1 A2B2, -1 for A1B2 A2B1, 0 for neither).
void TWOODDSROWS(WORKFILE& wf, const ODDSRATIO& o, int direction) {
    if (o.computed) {
        RESULTROW(wf, "odds_ratio_conditional_mle", o.estimate);
        RESULTROW(wf, "odds_ratio_exact_ci_lower", o.lower);
        RESULTROW(wf, "odds_ratio_exact_ci_upper", o.upper);
    }
    RESULTROW(wf, "larger_diagonal", direction);
}

// The interval screen at the chosen level: Phi, Phi squared and the limits,
// and below them the odds ratio's box; one key.
void TWOINTERVAL(WORKFILE& wf, const TWOBYTWO& t, int level, const CONFIDENCE& ci,
                 const ODDSRATIO& o, int direction) {
    CLEARLINES();
    SETLINE(1, "                                             ");
    const char* levelline = "          99% Confidence interval            ";
    const char* levelnote = "\n99% Confidence interval";
    if (level == 90) {
        levelline = "          90% Confidence interval            ";
        levelnote = "\n90% Confidence interval";
    } else if (level == 95) {
        levelline = "          95% Confidence interval            ";
        levelnote = "\n95% Confidence interval";
    }
    SETLINE(5, levelline);
    BOX(2, WHITEONBLUE, 9, 80, 8);
    char text[81];
    DOSFORMAT(text, sizeof text, "    Phi   = %-8.5f", t.phi);
    RESULTLINE(wf, 11, 28, text);
    DOSFORMAT(text, sizeof text, "    Phi^2 = %-8.5f", t.phi * t.phi);
    RESULTLINE(wf, 12, 28, text);
    WFPRINT(wf, levelnote);
    DOSFORMAT(text, sizeof text, "%11.5f <= Phi <= %-11.5f", ci.lower, ci.upper);
    RESULTLINE(wf, 16, 23, text);
    WFEND(wf);
    TWOODDSBOX(o, level, direction);
    PRESSSPACE();
}

// The results file's rows of the statistic screen: the four cells and the
// Yates choice (1 with the correction, 0 without), then what it shows:
// the statistic, Fisher's exact p where it is within exact reach, and how
// many of the four expected counts are below 5 and below 1.
void TWOROWS(WORKFILE& wf, const double (&cell)[4], bool yates, const TWOBYTWO& t,
             const FISHERTEST& f, const SMALLEXPECTED& e) {
    RESULTSTART(wf, "2x2 CHI-SQUARE");
    RESULTINPUT(wf, "A1B1", cell[0]);
    RESULTINPUT(wf, "A1B2", cell[1]);
    RESULTINPUT(wf, "A2B1", cell[2]);
    RESULTINPUT(wf, "A2B2", cell[3]);
    RESULTINPUT(wf, "yates", yates ? 1 : 0);
    RESULTROW(wf, "df", 1);
    RESULTROW(wf, "chi_square", t.chi);
    RESULTROW(wf, "p", t.p);
    if (f.exact) {
        RESULTROW(wf, "fisher_p_two_tailed", f.twotailed);
        RESULTROW(wf, "fisher_p_one_tailed", f.onetailed);
    }
    RESULTROW(wf, "expected_below_5", e.below5);
    RESULTROW(wf, "expected_below_1", e.below1);
}

// The results file's rows of the interval screen: the level chosen (in
// percent), then what it shows.
void TWOINTERVALROWS(WORKFILE& wf, int level, const TWOBYTWO& t, const CONFIDENCE& ci) {
    RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "phi", t.phi);
    RESULTROW(wf, "phi_squared", t.phi * t.phi);
    RESULTROW(wf, "ci_lower", ci.lower);
    RESULTROW(wf, "ci_upper", ci.upper);
}

// One pass: the four cells, the question, the statistic and the interval.
// False when F10 was pressed in a cell. zeronote: the last pass ended on a
// count of 0, and this one says why; set again when this one does.
bool TWOPASS(WORKFILE& wf, bool& zeronote) {
    double cell[4] = {0, 0, 0, 0};
    TWOTITLESCREEN();
    TWOGRID();
    if (zeronote) ZEROCOUNTNOTE(true);
    const ENTRYEND end = TWOENTRY(cell);
    const bool shown = zeronote;
    zeronote = end == ZEROCOUNT;
    if (end != ENTERED) return end != LEAVE;
    if (shown) ZEROCOUNTNOTE(false);
    const bool yates = ASKYATES();
    ONEMOMENT("");
    const TWOBYTWO t = TWOBYTWOSTATS(cell[0], cell[1], cell[2], cell[3], yates);
    // Cells are whole numbers from 1 to 2^53, held exactly.
    const std::array<int64_t, 4> counts = {
        static_cast<int64_t>(cell[0]), static_cast<int64_t>(cell[1]),
        static_cast<int64_t>(cell[2]), static_cast<int64_t>(cell[3])};
    const FISHERTEST f = FISHEREXACT(counts[0], counts[1], counts[2], counts[3]);
    const SMALLEXPECTED e = EXPECTEDCOUNTS(2, 2, counts);
    TWOTABLE(wf, cell);
    TWOROWS(wf, cell, yates, t, f, e);
    TWOSTATISTIC(wf, t, yates, f, e);
    TWOTITLESCREEN();
    const int level = CHOOSECI(9, 80);
    const CONFIDENCE ci = PHICONFIDENCE(t.phi, t.n, t.df, level);
    const ODDSRATIO o = CONDITIONALOR(counts[0], counts[1], counts[2], counts[3], level);
    TWOINTERVALROWS(wf, level, t, ci);
    TWOODDSROWS(wf, o, f.direction);
    TWOINTERVAL(wf, t, level, ci, o, f.direction);
    return true;
}

}  // namespace

// Runs passes until F10 in a cell field.
void CHISQ2X2(WORKFILE& wf) {
    bool zeronote = false;
    while (TWOPASS(wf, zeronote)) {
    }
}
