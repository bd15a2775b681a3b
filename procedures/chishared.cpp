// Shared pieces of the chi-square procedures.
#include "procedures/chishared.h"

#include "image/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"

// Draws the title box, the top line text and the identifier line.
void CHITITLE(const char* title) {
    CLEARLINES();
    SETLINE(2, title);
    CLS(BLACKONBLACK);
    BOX(2, WHITEONBLUE, 3, 80, 3);
    SHOWTOPLINES(LIGHTCYAN);
}

// Shows and writes the result lines of a chi-square table.
void CHIRESULTS(WORKFILE& wf, const int (&rowat)[10], int col, double rows, double cols,
                double n, double chi, const ASSOCIATION& m) {
    char text[81];
    const auto line = [&](int i, const char* format, double value) {
        DOSFORMAT(text, sizeof text, format, value);
        RESULTLINE(wf, rowat[i], col, text);
    };
    line(0, " Number of rows    = %-8.0f", rows);
    line(1, " Number of columns = %-8.0f", cols);
    line(2, " Sample size       = %-8.0f", n);
    line(3, " Chi-square        = %-8.5f", chi);
    line(4, " df                = %-8.0f", m.df);
    line(5, " p                <= %-8.5f", m.p);
    if (m.df == 1) line(6, " Phi               = %-8.5f", m.phi);
    line(7, " Pearson's C       = %-8.5f", m.pearson);
    line(8, " Cramer's V        = %-8.5f", m.cramer);
    line(9, " Tschuprow's T     = %-8.5f", m.tschuprow);
}

// The measures' rows of the results file.
void CHIMEASUREROWS(WORKFILE& wf, const ASSOCIATION& m) {
    RESULTROW(wf, "df", m.df);
    RESULTROW(wf, "p", m.p);
    if (m.df == 1) RESULTROW(wf, "phi", m.phi);
    RESULTROW(wf, "pearson_c", m.pearson);
    RESULTROW(wf, "cramer_v", m.cramer);
    RESULTROW(wf, "tschuprow_t", m.tschuprow);
}
