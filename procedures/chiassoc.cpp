// Menu entry A: chi-square measures of association from four summary values
// of a table analysed elsewhere (rows, columns, sample size, chi-square).

#include "procedures/chishared.h"
#include "procedures/procedures.h"
#include "screen/screen.h"

namespace {

constexpr const char* ASSOCTITLE = "     CHI-SQUARE MEASURES OF ASSOCIATION     ";

// The title screen of every pass.
void ASSOCTITLESCREEN() { CHITITLE(ASSOCTITLE); }

// The help frame over the input screen, one key.
void ASSOCHELP() {
    FRAME(0x0B, 5, 8, 6, 53, ' ');
    PRINTAT(0x0E, 6, 10, "Enter rows = Number of rows in contingency table.");
    PRINTAT(0x0E, 7, 10, "Enter columns = Number of columns in contingency");
    PRINTAT(0x0E, 8, 10, "table.  Enter n = Sample size.  Enter the value");
    PRINTAT(0x0E, 9, 10, "of Chi-square.");
    STATUSLINE(0x4F, 0, 1, 1);
}

// A message on a cleared screen, one key.
void ASSOCERROR(const char* message) {
    CLS(0);
    PRINTAT(0x0E, 10, 12, message);
    STATUSLINE(0x4F, 0, 1, 1);
}

// The input screen: four labels in a box, the status line for typing.
void ASSOCINPUT() {
    CLEARLINES();
    SETLINE(1, " Number of rows    =                      ");
    SETLINE(2, " Number of columns =");
    SETLINE(3, " Sample size       =");
    SETLINE(4, " Chi-square        =");
    BOX(2, 0x1F, 8, 18, 4);
    STATUSLINE(0x30, 1, 0, 8);
}

enum PASSEND { NEXTPASS, LEAVE };

// One pass: input, checks, results. LEAVE when F10 was pressed in a field.
PASSEND ASSOCPASS(WORKFILE& wf) {
    double values[4] = {0, 0, 0, 0};  // rows, columns, sample size, chi-square
    ASSOCTITLESCREEN();
    ASSOCINPUT();
    for (int i = 0; i < 4; ++i) {
        LOCATE(9 + i, 40);
        const int r = GETREAL(values[i]);
        if (r == LEAVECODE) return LEAVE;
        if (r == HELPCODE) {
            ASSOCHELP();
            return NEXTPASS;
        }
        // A refused value starts the input again; the rest of a paste
        // belonged to the values given up, so it goes too.
        if (i < 3 ? values[i] < 1 : values[i] <= 0) {
            PASTEDROP();
            return NEXTPASS;
        }
    }
    const double rows = values[0], cols = values[1], n = values[2], chi = values[3];
    const double df = (cols - 1) * (rows - 1);
    if (df < 1) {
        ASSOCERROR("Your degrees of freedom are less than 1");
        return NEXTPASS;
    }
    const CHIMEASURES m = CHIMEASURE(rows, cols, n, chi, df);
    if (!(m.p >= 0 && m.p <= 1)) {
        ASSOCERROR("You entered an improper Chi-Square value");
        return NEXTPASS;
    }

    ASSOCTITLESCREEN();
    CLEARLINES();
    SETLINE(1, "                                            ");
    BOX(2, 0x1F, 8, 18, 10);
    WFPRINT(wf, "\n\nCHI-SQUARE MEASURES OF ASSOCIATION");
    constexpr int ROWAT[10] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    CHIRESULTS(wf, ROWAT, 19, rows, cols, n, chi, df, m);
    WFEND(wf);
    STATUSLINE(0x30, 0, 1, 1);
    return NEXTPASS;
}

}  // namespace

// Runs passes until F10 in an entry field.
void CHIASSOC(WORKFILE& wf) {
    while (ASSOCPASS(wf) != LEAVE) {
    }
}
