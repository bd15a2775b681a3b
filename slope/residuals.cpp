// Menu entry E: each pair's fitted value, residual and standardised
// residual e / (s sqrt(1 - h)), the largest in size marked, in pages of
// RESIDUALPAGE pairs; from the pairs of entry A's last line or new ones.
#include <cmath>
#include <cstddef>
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

constexpr const char* RESIDUALNAME = "RESIDUALS";
constexpr size_t RESIDUALPAGE = 10;  // pairs a page shows

void RESIDUALTITLE() { TITLESCREEN("          RESIDUALS          "); }

void RESIDUALHELP() {
    HELPPAGE(5, 8, 8, 44,
             {"This procedure fits the least-squares", "line and shows for each pair its fitted",
              "value, its residual y - fitted and the", "residual standardised by s sqrt(1 - h),",
              "h the pair's leverage."});
    HELPPAGE(8, 12, 7, 44,
             {"It may use the pairs of the last line", "of entry A, or 3 to 200 pairs you type",
              "or paste as two columns, X and Y; press", "F10 in X when all are in."});
    HELPPAGE(11, 16, 6, 43,
             {"The largest standardised residual in", "size is marked with *.  Ten pairs show",
              "on a page; the space bar turns it."});
}

// One pair's line: its number, x, y, fitted value, residual and
// standardised residual (a dash where its leverage is 1), * on the largest.
std::string PAIRLINE(const PAIRS& pairs, const LSRESIDUALS& r, size_t i) {
    char text[128];
    const double s = r.standardised[i];
    DOSFORMAT(text, sizeof text, " %3d %12s %12s %12s %12s %9s%s", static_cast<int>(i + 1),
              NUM(pairs.x[i], 12).c_str(), NUM(pairs.y[i], 12).c_str(), NUM(r.fitted[i], 12).c_str(),
              NUM(r.residual[i], 12).c_str(), std::isnan(s) ? "-" : NUM(s, 9).c_str(),
              i == r.largest ? " *" : "  ");
    return text;
}

constexpr const char* HEADER =
    " Pair            X            Y       Fitted     Residual  Standard.  ";

void RESIDUALROWS(WORKFILE& wf, const PAIRS& pairs, const LSFIT& f, const LSRESIDUALS& r) {
    RESULTSTART(wf, RESIDUALNAME);
    PAIRROWS(wf, pairs);
    RESULTROW(wf, "n", f.n);
    RESULTROW(wf, "intercept", f.intercept);
    RESULTROW(wf, "slope", f.slope);
    RESULTROW(wf, "residual_standard_error", f.sigma);
    for (size_t i = 0; i < pairs.x.size(); ++i) {
        const std::string at = std::to_string(i + 1);
        RESULTROW(wf, "fitted_" + at, r.fitted[i]);
        RESULTROW(wf, "residual_" + at, r.residual[i]);
        if (!std::isnan(r.standardised[i])) RESULTROW(wf, "standardised_" + at, r.standardised[i]);
    }
    RESULTROW(wf, "largest_standardised_pair", static_cast<double>(r.largest + 1));
}

// The report block: the line, the header and every pair, written once.
void RESIDUALBLOCK(WORKFILE& wf, const PAIRS& pairs, const LSFIT& f, const LSRESIDUALS& r) {
    // The title, the line and the header each on its own: together they
    // would not fit one line's buffer.
    char text[128];
    WFPRINT(wf, "\n\n");
    WFPRINT(wf, RESIDUALNAME);
    DOSFORMAT(text, sizeof text, "\n N = %d pairs, y = %s + %s x, s = %s\n", static_cast<int>(f.n),
              NUM(f.intercept).c_str(), NUM(f.slope).c_str(), NUM(f.sigma).c_str());
    WFPRINT(wf, text);
    WFPRINT(wf, HEADER);
    for (size_t i = 0; i < pairs.x.size(); ++i) {
        WFPRINT(wf, "\n");
        WFPRINT(wf, PAIRLINE(pairs, r, i));
    }
    WFPRINT(wf, "\n * the largest standardised residual in size");
    WFEND(wf);
}

// The pages, one key each; the key that ended the last page shown (F10
// ends at once).
int RESIDUALPAGES(const PAIRS& pairs, const LSFIT& f, const LSRESIDUALS& r) {
    const size_t n = pairs.x.size();
    const size_t pages = (n + RESIDUALPAGE - 1) / RESIDUALPAGE;
    int key = 0;
    for (size_t page = 0; page < pages; ++page) {
        char text[128];
        std::vector<std::string> lines;
        DOSFORMAT(text, sizeof text, " N = %d pairs, y = %s + %s x", static_cast<int>(f.n),
                  NUM(f.intercept).c_str(), NUM(f.slope).c_str());
        lines.emplace_back(text);
        lines.emplace_back(HEADER);
        for (size_t i = page * RESIDUALPAGE; i < n && i < (page + 1) * RESIDUALPAGE; ++i)
            lines.push_back(PAIRLINE(pairs, r, i));
        DOSFORMAT(text, sizeof text, " Page %d of %d   * the largest standardised residual",
                  static_cast<int>(page + 1), static_cast<int>(pages));
        lines.emplace_back(text);
        RESIDUALTITLE();
        CLEARLINES();
        for (size_t i = 0; i < lines.size(); ++i) SETLINE(static_cast<int>(i) + 1, lines[i].c_str());
        BOX(2, WHITEONBLUE, 8, 80, static_cast<int>(lines.size()));
        CLEARLINES();
        key = STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR);
        if (key == LEAVECODE) break;
    }
    return key;
}

bool RESIDUALPASS(WORKFILE& wf) {
    PAIRS pairs;
    if (!CHOOSEPAIRS(RESIDUALTITLE, RESIDUALHELP, pairs)) return false;
    const LSFIT f = LSLINE(pairs.x, pairs.y);
    if (!LINEOK(f)) return true;
    const LSRESIDUALS r = LSRESIDUALSOF(f, pairs.x, pairs.y);
    RESIDUALROWS(wf, pairs, f, r);
    RESIDUALBLOCK(wf, pairs, f, r);
    return RESIDUALPAGES(pairs, f, r) != LEAVECODE;
}

}  // namespace

void LSRESIDUALPROC(WORKFILE& wf) {
    while (RESIDUALPASS(wf)) {
    }
}
