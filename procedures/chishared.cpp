// Shared pieces of the chi-square procedures.
#include "procedures/chishared.h"

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"

// Shows and writes the result lines of a chi-square table.
void CHIRESULTS(WORKFILE& wf, const int (&rowat)[10], int col, double rows, double cols,
                double n, double chi, const ASSOCIATION& m) {
    char text[81];
    // Every line is formatted into the one buffer and handed on before the next overwrites it; i
    // picks the screen row from rowat.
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
    // Without Phi its row stays unused and the later lines keep theirs: for CHIASSOC row 15 is
    // left blank and Pearson's C still stands at 16.
    if (m.df == 1) line(6, " Phi               = %-8.5f", m.phi);
    line(7, " Pearson's C       = %-8.5f", m.pearson);
    line(8, " Cramer's V        = %-8.5f", m.cramer);
    line(9, " Tschuprow's T     = %-8.5f", m.tschuprow);
}

// The small-count warning, shortened to fit: "counts" goes first.
std::string SMALLCOUNTLINE(const SMALLEXPECTED& e, size_t width) {
    if (!e.warn) return "";
    char text[96];
    // With 3 of 12 below 5 and 1 below 1 the full wording takes 43 characters, the one without
    // "counts" 36. A width of 44 keeps the first, 40 takes the second. The second is returned as
    // it is, with no further shortening.
    for (const char* noun : {" counts", ""}) {
        int length = DOSFORMAT(text, sizeof text, " %d of %d expected%s below 5", e.below5, e.cells, noun);
        // Writes on from the end of the first part, over its closing null, with only the remaining
        // space allowed.
        if (e.below1 > 0)
            length += DOSFORMAT(text + length, sizeof text - static_cast<size_t>(length),
                                ", %d below 1", e.below1);
        if (static_cast<size_t>(length) <= width) break;
    }
    return text;
}

// The measures' rows of the results file.
void CHIMEASUREROWS(WORKFILE& wf, const ASSOCIATION& m) {
    RESULTROW(wf, "df", m.df);
    RESULTROW(wf, "p", m.p);
    // For other df the row is left out, not written as 0.
    if (m.df == 1) RESULTROW(wf, "phi", m.phi);
    RESULTROW(wf, "pearson_c", m.pearson);
    RESULTROW(wf, "cramer_v", m.cramer);
    RESULTROW(wf, "tschuprow_t", m.tschuprow);
}
