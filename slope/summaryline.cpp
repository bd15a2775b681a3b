// Menu entry D: the least-squares line from summary values: n, the means
// and standard deviations of X and Y, and r; the slope and intercept with
// their standard errors, t and two-tailed p, and r squared.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "slope/pairs.h"
#include "slope/slope.h"
#include "stats/regression.h"
#include "workfile/results.h"

namespace {

// Computes the line from six typed numbers instead of pairs. SUMMARYPASS fills VALUES field by
// field, LSSUMMARY makes the fit, and after LINEOK the fit goes to SUMMARYROWS and SUMMARYRESULTS.
// LABELS, VALUES, the ENTRY readers and the arguments of LSSUMMARY share one order: n, mean and
// deviation of X, mean and deviation of Y, r. A change to one has to be made in the others.
constexpr const char* SUMMARYNAME = "LINE FROM SUMMARY VALUES";

void SUMMARYTITLE() { TITLESCREEN("  LINE FROM SUMMARY VALUES   "); }

void SUMMARYHELP() {
    HELPPAGE(5, 8, 7, 44,
             {"This procedure fits the least-squares", "line of Y on X from the number of pairs,",
              "the means and standard deviations of X", "and Y (divided by N - 1) and r, when",
              "the pairs themselves are not at hand."});
    HELPPAGE(8, 12, 6, 44,
             {"N must be at least 3, each standard", "deviation above 0 and r from -1 to 1.",
              "p is two-tailed, from Student's t with", "N - 2 df."});
}

// The six fields, one a row from row 10, and what was typed into them so
// far, shown again after a help page.
constexpr int FIRSTROW = 10, FIELDCOL = 42;
constexpr const char* LABELS[6] = {" N                  = ", " Mean of X          = ",
                                   " Standard dev. of X = ", " Mean of Y          = ",
                                   " Standard dev. of Y = ", " r                  = "};
double VALUES[6] = {};
// Fields below this index hold values of the current pass; those from it on may still hold the
// last pass's values.
int TYPED = 0;

// The box is drawn first and the labels and values are printed over it, on rows 10 to 15.
void SUMMARYSCREEN() {
    SUMMARYTITLE();
    CLEARLINES();
    SETLINE(1, "                                       ");
    BOX(2, WHITEONBLUE, 8, 19, 8);
    for (int i = 0; i < 6; ++i) {
        // Each label is 22 characters long, so it starts at column 20 and ends just before the
        // field at 42.
        PRINTAT(WHITEONBLUE, FIRSTROW + i, FIELDCOL - 22, LABELS[i]);
        // With TYPED at 2, N and the mean of X show their values and the other four show 0.
        PRINTAT(WHITEONBLUE, FIRSTROW + i, FIELDCOL, i < TYPED ? NUM(VALUES[i], 16) : "0");
    }
    ENTRYSTATUS();
}

// The inputs are read from VALUES, not from the fit, so this must run before the next pass
// overwrites them.
void SUMMARYROWS(WORKFILE& wf, const LSFIT& f) {
    RESULTSTART(wf, SUMMARYNAME);
    RESULTINPUT(wf, "n", VALUES[0]);
    RESULTINPUT(wf, "mean_x", VALUES[1]);
    RESULTINPUT(wf, "sd_x", VALUES[2]);
    RESULTINPUT(wf, "mean_y", VALUES[3]);
    RESULTINPUT(wf, "sd_y", VALUES[4]);
    RESULTINPUT(wf, "r", VALUES[5]);
    COEFFICIENTROWS(wf, f);
    RESULTROW(wf, "r_squared", f.rsq);
    RESULTROW(wf, "residual_standard_error", f.sigma);
}

int SUMMARYRESULTS(WORKFILE& wf, const LSFIT& f) {
    char text[128];
    std::vector<std::string> lines;
    // n and df are doubles in the fit, so %.0f prints them as whole numbers.
    DOSFORMAT(text, sizeof text, " N = %.0f, r = %.5f, y = a + b x", f.n, f.r);
    lines.emplace_back(text);
    lines.emplace_back("");
    for (const std::string& line : COEFFICIENTLINES(f)) lines.push_back(line);
    lines.emplace_back("");
    DOSFORMAT(text, sizeof text, " r squared = %.5f", f.rsq);
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " Residual standard error = %s on %.0f df", NUM(f.sigma).c_str(), f.df);
    lines.emplace_back(text);
    SUMMARYTITLE();
    RESULTBOX(wf, SUMMARYNAME, lines);
    return STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// F10 in any of the six fields leaves the procedure and writes nothing.
bool SUMMARYPASS(WORKFILE& wf) {
    constexpr EntryFunction ENTRY[6] = {GETWHOLE, GETSIGNED, GETREAL, GETSIGNED, GETREAL, GETSIGNED};
    // n is read as a whole number; the means and r may be negative and use the signed reader.
    TYPED = 0;
    for (int i = 0; i < 6; ++i) {
        double v = 0;
        SUMMARYSCREEN();
        if (ASKFIELD(FIRSTROW + i, FIELDCOL, v, ENTRY[i], SUMMARYSCREEN, SUMMARYHELP) != 0) return false;
        VALUES[i] = v;
        TYPED = i + 1;
    }
    const LSFIT f = LSSUMMARY(VALUES[0], VALUES[1], VALUES[2], VALUES[3], VALUES[4], VALUES[5]);
    // true picks the boxes that speak of N and standard deviations. After a refusal the next pass
    // starts with all six fields at 0.
    if (!LINEOK(f, true)) return true;
    SUMMARYROWS(wf, f);
    return SUMMARYRESULTS(wf, f) != LEAVECODE;
}

}  // namespace

void LSSUMMARYPROC(WORKFILE& wf) {
    while (SUMMARYPASS(wf)) {
    }
}
