// The pairs' entry and what the regression procedures share.
#include "slope/pairs.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "workfile/results.h"

// Gathers X, Y pairs and gives the regression procedures one way to refuse a fit, format numbers
// and write results. Entries B, C and E call CHOOSEPAIRS, which hands over a copy of KEPTPAIRS or
// passes the work to ENTERPAIRS; the status of the fit then goes through LINEOK before results are
// shown. NUM and PBOUND round values for the screen and the report, while PAIRROWS and
// COEFFICIENTROWS hand on the unrounded doubles. KEPTPAIRS outlives a pass and is only read in
// these functions.
PAIRS KEPTPAIRS;

namespace {

// The 0 of " X = 0" is its sixth character; printed from column 26 it stands at 31, where the
// field opens. Label and FIELDCOL have to move together.
constexpr int XROW = 11, YROW = 12, FIELDCOL = 31;

// The entry screen's state, for its redrawing after a help page.
SCREENFN ENTRYTITLE = nullptr;
size_t ENTRYCOUNT = 0;
bool XTYPED = false;
double TYPEDX = 0;

// The entry screen: the title, the entry box with both fields at 0 (or the
// X typed when Y is asked for), the pairs so far, the status line.
void PAIRSCREEN() {
    // This function is passed on as a plain pointer without arguments, so all it shows comes from
    // file scope. The title is null outside ENTERPAIRS.
    if (ENTRYTITLE != nullptr) ENTRYTITLE();
    CLEARLINES();
    SETLINE(1, "    ENTER THE PAIRS X, Y     ");
    BOX(2, WHITEONBLUE, 8, 25, 6);
    char text[48];
    PRINTAT(WHITEONBLUE, XROW, 26, " X = 0");
    if (XTYPED) PRINTAT(WHITEONBLUE, XROW, FIELDCOL, NUM(TYPEDX, 22));
    PRINTAT(WHITEONBLUE, YROW, 26, " Y = 0");
    DOSFORMAT(text, sizeof text, " Pairs so far: %d", static_cast<int>(ENTRYCOUNT));
    PRINTAT(WHITEONBLUE, 14, 26, text);
    ENTRYSTATUS();
}

}  // namespace

// Each round asks X, then Y, and stores them only when both are in, so the two vectors keep equal
// lengths. F10 in Y drops the X just typed: after three pairs and a lone X, three pairs come back.
// Whatever pairs held before is cleared first, even if the user leaves at once.
bool ENTERPAIRS(SCREENFN title, SCREENFN help, PAIRS& pairs) {
    pairs = {};
    ENTRYTITLE = title;
    for (;;) {
        ENTRYCOUNT = pairs.x.size();
        XTYPED = false;
        double x = 0, y = 0;
        title();
        PAIRSCREEN();
        if (ASKFIELD(XROW, FIELDCOL, x, GETSIGNED, PAIRSCREEN, help) != 0) break;
        // Set before Y is asked, so a help page opened from Y returns to the X typed and not to 0.
        XTYPED = true;
        TYPEDX = x;
        if (ASKFIELD(YROW, FIELDCOL, y, GETSIGNED, PAIRSCREEN, help) != 0) break;
        // The signed field gives finite values only; the check keeps the
        // sums sound whatever reaches them.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            // Neither value is stored, and the round starts again at X.
            CONOUT('\a');
            continue;
        }
        pairs.x.push_back(x);
        pairs.y.push_back(y);
        // Tested after the push, so the last pair allowed is kept and entry ends without F10.
        if (pairs.x.size() >= LSMAXPAIRS) {
            CASELIMIT();
            break;
        }
    }
    ENTRYTITLE = nullptr;
    XTYPED = false;
    return !pairs.x.empty();
}

// With nothing kept the question is skipped and typing starts at once. A key other than Y, N or
// F10 draws the question again.
bool CHOOSEPAIRS(SCREENFN title, SCREENFN help, PAIRS& pairs) {
    if (KEPTPAIRS.x.empty()) return ENTERPAIRS(title, help, pairs);
    for (;;) {
        title();
        char first[48];
        DOSFORMAT(first, sizeof first, " Use the %d pairs of the last line", static_cast<int>(KEPTPAIRS.x.size()));
        CLEARLINES();
        SETLINE(1, "");
        SETLINE(2, first);
        SETLINE(3, " of entry A?  Y takes them, N lets");
        SETLINE(4, " you type new pairs.");
        SETLINE(5, "");
        BOX(2, WHITEONBLUE, 10, 80, 5);
        const int key = STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSYESNO);
        if (key == LEAVECODE) return false;
        if (key == 'y' || key == 'Y') {
            pairs = KEPTPAIRS;
            return true;
        }
        if (key == 'n' || key == 'N') return ENTERPAIRS(title, help, pairs);
    }
}

// False tells the caller to drop this fit; PREDICTPASS and SUMMARYPASS then begin a new pass and
// do not leave the procedure.
bool LINEOK(const LSFIT& fit, bool summary) {
    switch (fit.status) {
        case LSFIT::COMPUTED:
            return true;
        case LSFIT::TOOFEW:
            if (summary)
                ERRORBOX({"", " N must be at least 3 for a  ", " line with standard errors.  ",
                          " This is a fatal error.", ""});
            else
                ERRORBOX({"", " You need at least 3 pairs of ", " values for a line.  This is a",
                          " fatal error.", ""});
            return false;
        case LSFIT::XEQUAL:
            if (summary)
                ERRORBOX({"", " The standard deviation of X  ", " must be above 0.  This is a  ",
                          " fatal error.", ""});
            else
                ERRORBOX({"", " Every value of X is the same: ", " the line has no slope.  This",
                          " is a fatal error.", ""});
            return false;
        case LSFIT::YEQUAL:
            if (summary)
                ERRORBOX({"", " The standard deviation of Y  ", " must be above 0.  This is a  ",
                          " fatal error.", ""});
            else
                ERRORBOX({"", " Every value of Y is the same: ", " r has no value.  This is a",
                          " fatal error.", ""});
            return false;
        case LSFIT::BADR:
            ERRORBOX({"", " r must lie from -1 to 1.     ", " This is a fatal error.", ""});
            return false;
        case LSFIT::PERFECT: {
            char line[48];
            // Only the sign of r is used: a cast to int would cut an r of -0.9999999999999999 to
            // 0.
            DOSFORMAT(line, sizeof line, " on the line: r = %d, and the ", fit.r < 0 ? -1 : 1);
            ERRORBOX({"", " A perfect fit.  Every point lies", line, " standard errors are 0, so t,",
                      " p and F have no value.", ""});
            return false;
        }
        case LSFIT::BADINPUT:
            break;
    }
    // BADINPUT breaks out of the switch to reach this box. PREDICTPASS sets that status itself
    // when an interval overflows.
    ERRORBOX({"", " These values are too large to ", " compute a line.  This is a ",
              " fatal error.", ""});
    return false;
}

// Drops decimals one by one until the text fits: 12345678.9 at width 12 needs 14 characters with
// five decimals and 13 with four, so it becomes 12345678.900.
std::string NUM(double v, int width) {
    char text[64];
    const double size = std::abs(v);
    if (v == 0 || size >= 0.001) {
        for (int decimals = 5; decimals >= 0; --decimals) {
            const int length = DOSFORMAT(text, sizeof text, "%.*f", decimals, v);
            if (length <= width) return text;
            // Below 1 the digits that count are all decimals, so the exponent form is taken before
            // any are dropped.
            if (decimals == 5 && size < 1) break;
        }
    }
    DOSFORMAT(text, sizeof text, "%.4E", v);
    return text;
}

std::string PBOUND(double p) {
    // Half a unit of the fifth decimal: a smaller p, such as 0.000004, would print as 0.00000.
    // Both forms are 10 characters long, which keeps the column straight.
    if (p < 0.000005) return " < 0.00001";
    char text[32];
    DOSFORMAT(text, sizeof text, "<= %.5f", p);
    return text;
}

// The caller draws its title screen first. SETLINE counts from 1, hence i + 1, and lines must stay
// unchanged until BOX has drawn them.
void RESULTBOX(WORKFILE& wf, const char* title, const std::vector<std::string>& lines, int row) {
    CLEARLINES();
    for (size_t i = 0; i < lines.size(); ++i) SETLINE(static_cast<int>(i) + 1, lines[i].c_str());
    BOX(2, WHITEONBLUE, row, 80, static_cast<int>(lines.size()));
    CLEARLINES();  // the table held pointers into lines
    WFPRINT(wf, "\n\n");
    WFPRINT(wf, title);
    for (const std::string& line : lines) {
        WFPRINT(wf, "\n");
        WFPRINT(wf, line);
    }
    WFEND(wf);
}

std::vector<std::string> COEFFICIENTLINES(const LSFIT& fit) {
    char text[128];
    std::vector<std::string> lines;
    DOSFORMAT(text, sizeof text, " %-11s %15s %15s %12s  %s", "", "Estimate", "Std. error", "t",
              "p two-tailed ");
    lines.emplace_back(text);
    // The 12 given to NUM is the width of the t column. The strings NUM returns live until the end
    // of the statement, so their c_str() pointers hold during the call.
    DOSFORMAT(text, sizeof text, " %-11s %15s %15s %12s  %s", "Intercept a", NUM(fit.intercept).c_str(),
              NUM(fit.seintercept).c_str(), NUM(fit.tintercept, 12).c_str(), PBOUND(fit.pintercept).c_str());
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " %-11s %15s %15s %12s  %s", "Slope b", NUM(fit.slope).c_str(),
              NUM(fit.seslope).c_str(), NUM(fit.tslope, 12).c_str(), PBOUND(fit.pslope).c_str());
    lines.emplace_back(text);
    return lines;
}

void PAIRROWS(WORKFILE& wf, const PAIRS& pairs) {
    for (size_t i = 0; i < pairs.x.size(); ++i) {
        // Names count from 1, as the user counts pairs: index 0 gives x_1 and y_1.
        const std::string at = std::to_string(i + 1);
        RESULTINPUT(wf, "x_" + at, pairs.x[i]);
        RESULTINPUT(wf, "y_" + at, pairs.y[i]);
    }
}

void COEFFICIENTROWS(WORKFILE& wf, const LSFIT& fit) {
    RESULTROW(wf, "n", fit.n);
    RESULTROW(wf, "intercept", fit.intercept);
    RESULTROW(wf, "slope", fit.slope);
    RESULTROW(wf, "se_intercept", fit.seintercept);
    RESULTROW(wf, "se_slope", fit.seslope);
    RESULTROW(wf, "t_intercept", fit.tintercept);
    RESULTROW(wf, "t_slope", fit.tslope);
    RESULTROW(wf, "p_intercept_two_tailed", fit.pintercept);
    RESULTROW(wf, "p_slope_two_tailed", fit.pslope);
    RESULTROW(wf, "df", fit.df);
}
