// Menu entry A: chi-square measures of association from four summary values
// of a table analysed elsewhere (rows, columns, sample size, chi-square).

#include <string>
#include <string_view>

#include "procedures/chishared.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr const char* ASSOCTITLE = "     CHI-SQUARE MEASURES OF ASSOCIATION     ";

// The title screen of every pass.
void ASSOCTITLESCREEN() { TITLESCREEN(ASSOCTITLE); }

// The help frame over the input screen, one key on a red status band.
void ASSOCHELP() {
    HELPPAGE(5, 8, 6, 53,
             {"Enter rows = Number of rows in contingency table.",
              "Enter columns = Number of columns in contingency",
              "table.  Enter n = Sample size.  Enter the value", "of Chi-square."},
             WHITEONRED);
}

// A message on a cleared screen, one key.
void ASSOCERROR(const char* message) {
    CLS(BLACKONBLACK);
    PRINTAT(YELLOW, 10, 12, message);
    STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// The input screen: four labels in a box, the status line for typing.
void ASSOCINPUT() {
    CLEARLINES();
    SETLINE(1, " Number of rows    =                      ");
    SETLINE(2, " Number of columns =");
    SETLINE(3, " Sample size       =");
    SETLINE(4, " Chi-square        =");
    BOX(2, WHITEONBLUE, 8, 18, 4);
    ENTRYSTATUS();
}

// The red box below the input box for a value that cannot be taken as
// typed, one key; then the box goes, the field is emptied and the status
// line is ready for typing again.
void VALUEREFUSED(int row, const char* first, const char* second) {
    CLEARLINES();
    SETLINE(1, first);
    SETLINE(2, second);
    BOX(2, WHITEONRED, 15, 80, 2);
    STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
    for (int r = 15; r <= 18; ++r) PRINTAT(BLACKONBLACK, r, 1, std::string(80, ' '));
    PRINTAT(WHITEONBLUE, row, 40, std::string(21, ' '));
    ENTRYSTATUS();
}

// The first lines of the boxes for rows, columns and the sample size, all
// as wide as the widest, so that every such box has the one size.
constexpr const char* NOTWHOLE[2] = {" The number of rows must be a whole    ",
                                     " The number of columns must be a whole "};
constexpr const char* TOOBIG[3] = {" The number of rows is too big.        ",
                                   " The number of columns is too big.     ",
                                   " The sample size is too big.           "};

// The four summary values of one pass.
struct SUMMARY {
    double rows, cols, n, chi;
};

enum ENTRYEND { ENTERED, NEXTPASS, LEAVE };

// Reads the four values through their fields. NEXTPASS after help or a value
// that starts the pass over, LEAVE on F10.
ENTRYEND ASSOCENTRY(SUMMARY& v) {
    double values[4] = {0, 0, 0, 0};  // rows, columns, sample size, chi-square
    int i = 0;
    while (i < 4) {
        LOCATE(9 + i, 40);
        const int r = GETREAL(values[i]);
        if (r == LEAVECODE) return LEAVE;
        if (r == HELPCODE) {
            ASSOCHELP();
            return NEXTPASS;
        }
        // Decided on the text as typed: the double may have rounded a
        // value with many digits to a whole number, or to 1, or to another
        // count. Rows, columns or a sample size below 1 start the input
        // again; the rest of a paste belonged to the values given up, so it
        // goes too. Rows or columns that are not whole, and counts a double
        // cannot hold exactly, are typed again.
        const std::string_view typed = FIELDTEXT();
        if (i < 3 ? TYPEDCOMPARE(typed, "1") < 0 : values[i] <= 0) {
            PASTEDROP();
            return NEXTPASS;
        }
        if (i < 2 && !TYPEDWHOLE(typed)) {
            VALUEREFUSED(9 + i, NOTWHOLE[i], " number.");
            values[i] = 0;
            continue;
        }
        if (i < 3 && TYPEDCOMPARE(typed, LARGESTCOUNT) > 0) {
            VALUEREFUSED(9 + i, TOOBIG[i], " It can be at most 9007199254740992.");
            values[i] = 0;
            continue;
        }
        ++i;
    }
    v = {values[0], values[1], values[2], values[3]};
    return ENTERED;
}

// The result for the results file: the four values typed, then the measures.
void ASSOCROWS(WORKFILE& wf, const SUMMARY& v, const ASSOCIATION& m) {
    RESULTSTART(wf, "CHI-SQUARE MEASURES OF ASSOCIATION");
    RESULTINPUT(wf, "rows", v.rows);
    RESULTINPUT(wf, "columns", v.cols);
    RESULTINPUT(wf, "n", v.n);
    RESULTINPUT(wf, "chi_square", v.chi);
    CHIMEASUREROWS(wf, m);
}

// The result screen: the box, the block's title and its lines, one key.
void ASSOCRESULTS(WORKFILE& wf, const SUMMARY& v, const ASSOCIATION& m) {
    ASSOCTITLESCREEN();
    CLEARLINES();
    SETLINE(1, "                                            ");
    BOX(2, WHITEONBLUE, 8, 18, 10);
    WFPRINT(wf, "\n\nCHI-SQUARE MEASURES OF ASSOCIATION");
    constexpr int ROWAT[10] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    CHIRESULTS(wf, ROWAT, 19, v.rows, v.cols, v.n, v.chi, m);
    WFEND(wf);
    PRESSSPACE();
}

// One pass: input, checks, results. False when F10 was pressed in a field.
bool ASSOCPASS(WORKFILE& wf) {
    ASSOCTITLESCREEN();
    ASSOCINPUT();
    SUMMARY v{};
    const ENTRYEND end = ASSOCENTRY(v);
    if (end != ENTERED) return end != LEAVE;
    const ASSOCIATION m = ASSOCMEASURES(v.rows, v.cols, v.n, v.chi);
    if (m.df < 1) {
        ASSOCERROR("Your degrees of freedom are less than 1");
        return true;
    }
    if (!PROBOK(m.p)) {
        ASSOCERROR("You entered an improper Chi-Square value");
        return true;
    }
    ASSOCROWS(wf, v, m);
    ASSOCRESULTS(wf, v, m);
    return true;
}

}  // namespace

// Runs passes until F10 in an entry field.
void CHIASSOC(WORKFILE& wf) {
    while (ASSOCPASS(wf)) {
    }
}
