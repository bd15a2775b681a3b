// Menu entry B: the fitted value of the line at a chosen x0, its
// confidence interval and the prediction interval of a new y there, at a
// level the user chooses; from the pairs of entry A's last line or new ones.
#include <cmath>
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

// Predicts y at one x0 per pass, and repeats passes until the user leaves. PREDICTPASS takes pairs
// from CHOOSEPAIRS, fits them with LSLINE, asks x0 and the level, and gives all of it to
// LSPREDICT. The results go out twice, as unrounded rows by PREDICTROWS and as rounded text by
// PREDICTRESULTS. SHOWNFIT carries the fit to XZEROSCREEN, which can take no arguments.
constexpr const char* PREDICTNAME = "PREDICTION AT A CHOSEN X";

void PREDICTTITLE() { TITLESCREEN("  PREDICTION AT A CHOSEN X   "); }

void PREDICTHELP() {
    HELPPAGE(5, 8, 7, 44,
             {"This procedure fits the least-squares", "line and gives its value at an x0 you",
              "choose, with the interval of the line", "there and the wider interval of a new",
              "y at x0."});
    HELPPAGE(8, 12, 7, 44,
             {"It may use the pairs of the last line", "of entry A, or 3 to 200 pairs you type",
              "or paste as two columns, X and Y; press", "F10 in X when all are in."});
    HELPPAGE(11, 16, 5, 43,
             {"Then enter x0 and choose the level of", "the intervals: 90, 95 or 99 percent."});
}

// The screen of x0: the title, the line fitted, the field on row 12.
LSFIT SHOWNFIT{};
void XZEROSCREEN() {
    PREDICTTITLE();
    char text[96];
    DOSFORMAT(text, sizeof text, " Line: y = %s + %s x", NUM(SHOWNFIT.intercept).c_str(),
              NUM(SHOWNFIT.slope).c_str());
    std::string line = text;
    // Pads or cuts the text to 44 characters, so the box keeps its width whatever the numbers are
    // and the 0 of " x0 = 0" stays under the field at column 25.
    line.resize(44, ' ');
    CLEARLINES();
    SETLINE(1, line.c_str());
    SETLINE(2, "");
    SETLINE(3, " x0 = 0");
    BOX(2, WHITEONBLUE, 9, 80, 3);
    // The table still points into line, which ends with this function.
    CLEARLINES();
    ENTRYSTATUS();
}

// The inputs, pairs, x0 and level, come before the results, and RESULTSTART comes before both.
void PREDICTROWS(WORKFILE& wf, const PAIRS& pairs, const LSFIT& f, int level, const LSPREDICTION& p) {
    RESULTSTART(wf, PREDICTNAME);
    PAIRROWS(wf, pairs);
    RESULTINPUT(wf, "x0", p.x0);
    RESULTINPUT(wf, "level", level);
    RESULTROW(wf, "n", f.n);
    RESULTROW(wf, "intercept", f.intercept);
    RESULTROW(wf, "slope", f.slope);
    RESULTROW(wf, "fitted", p.fit);
    RESULTROW(wf, "se_fitted", p.sefit);
    RESULTROW(wf, "confidence_lower", p.confidence.lower);
    RESULTROW(wf, "confidence_upper", p.confidence.upper);
    RESULTROW(wf, "prediction_lower", p.prediction.lower);
    RESULTROW(wf, "prediction_upper", p.prediction.upper);
}

// Returns the key that closed the result screen, so PREDICTPASS can tell leaving from going on.
// The text buffer is reused because emplace_back copies it into a string each time.
int PREDICTRESULTS(WORKFILE& wf, const LSFIT& f, int level, const LSPREDICTION& p) {
    char text[128];
    std::vector<std::string> lines;
    DOSFORMAT(text, sizeof text, " N = %d pairs, y = %s + %s x", static_cast<int>(f.n),
              NUM(f.intercept).c_str(), NUM(f.slope).c_str());
    lines.emplace_back(text);
    lines.emplace_back("");
    DOSFORMAT(text, sizeof text, " x0           = %s", NUM(p.x0).c_str());
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " Fitted value = %s", NUM(p.fit).c_str());
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " Std. error   = %s", NUM(p.sefit).c_str());
    lines.emplace_back(text);
    lines.emplace_back("");
    // level is a whole percentage, and %% prints the sign itself: 95 gives "95% confidence
    // interval".
    DOSFORMAT(text, sizeof text, " %d%% confidence interval of the line: %s to %s", level,
              NUM(p.confidence.lower).c_str(), NUM(p.confidence.upper).c_str());
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " %d%% prediction interval of a new y:  %s to %s", level,
              NUM(p.prediction.lower).c_str(), NUM(p.prediction.upper).c_str());
    lines.emplace_back(text);
    PREDICTTITLE();
    RESULTBOX(wf, PREDICTNAME, lines);
    return STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// True asks for another pass, false leaves the procedure. Pairs typed here stay in the local
// variable, so KEPTPAIRS keeps entry A's last line.
bool PREDICTPASS(WORKFILE& wf) {
    PAIRS pairs;
    if (!CHOOSEPAIRS(PREDICTTITLE, PREDICTHELP, pairs)) return false;
    const LSFIT f = LSLINE(pairs.x, pairs.y);
    if (!LINEOK(f)) return true;
    // Has to be set before XZEROSCREEN runs, both for the call below and for the redrawing after a
    // help page.
    SHOWNFIT = f;
    double x0 = 0;
    XZEROSCREEN();
    if (ASKFIELD(12, 25, x0, GETSIGNED, XZEROSCREEN, PREDICTHELP) != 0) return false;
    PREDICTTITLE();
    const int level = CHOOSECI(9, 80);
    const LSPREDICTION p = LSPREDICT(f, x0, level);
    // An x0 so far out that the interval overflows has no interval to show.
    if (!std::isfinite(p.prediction.lower) || !std::isfinite(p.prediction.upper)) {
        // The status is changed in a copy, only to make LINEOK show its box for values too large.
        // Nothing has been written to the results at this point.
        LSFIT far = f;
        far.status = LSFIT::BADINPUT;
        LINEOK(far);
        return true;
    }
    // Written before the result screen waits for a key, so F10 there does not lose the rows.
    PREDICTROWS(wf, pairs, f, level, p);
    return PREDICTRESULTS(wf, f, level, p) != LEAVECODE;
}

}  // namespace

void LSPREDICTPROC(WORKFILE& wf) {
    while (PREDICTPASS(wf)) {
    }
}
