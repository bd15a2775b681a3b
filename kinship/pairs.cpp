// The pair entry, the p lines and the result box of the association module.
#include "kinship/pairs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "procedures/tablegrid.h"
#include "screen/screen.h"
#include "stats/pearson.h"

namespace {

const PAIRSFORM* FORM = nullptr;
int PAIRSSOFAR = 0;

// The entry box with both fields showing 0 and the pairs so far below them.
void PAIRBOX() {
    FORM->titlescreen();
    CLEARLINES();
    SETLINE(1, FORM->heading);
    BOX(2, WHITEONBLUE, 8, 80, 6);
    char text[40];
    DOSFORMAT(text, sizeof text, "%s 0", FORM->xlabel);
    PRINTAT(WHITEONBLUE, 11, 26, text);
    DOSFORMAT(text, sizeof text, "%s 0", FORM->ylabel);
    PRINTAT(WHITEONBLUE, 12, 26, text);
    DOSFORMAT(text, sizeof text, " Pairs so far: %d of %d", PAIRSSOFAR, PEARSONMAXN);
    PRINTAT(WHITEONBLUE, 14, 26, text);
    ENTRYSTATUS();
}

// The column of a field: one blank after its label.
int FIELDCOL(const char* label) { return 26 + static_cast<int>(std::char_traits<char>::length(label)) + 1; }

}  // namespace

PAIRSEND READPAIRS(const PAIRSFORM& form, PAIRS& pairs) {
    FORM = &form;
    for (;;) {
        PAIRSSOFAR = static_cast<int>(pairs.x.size());
        PAIRBOX();
        double x = 0, y = 0;
        LOCATE(11, FIELDCOL(form.xlabel));
        int key = GETSIGNED(x);
        if (key == 0) {
            LOCATE(12, FIELDCOL(form.ylabel));
            key = GETSIGNED(y);
        }
        if (key == LEAVECODE) return ENTERED;
        if (key == HELPCODE) {
            form.help();
            return RESTART;
        }
        // The signed field gives finite values only; the check keeps the
        // sums sound whatever reaches it.
        if (!std::isfinite(x) || !std::isfinite(y)) {
            CONOUT('\a');
            continue;
        }
        pairs.x.push_back(x);
        pairs.y.push_back(y);
        if (static_cast<int>(pairs.x.size()) >= PEARSONMAXN) {
            CASELIMIT();
            return ENTERED;
        }
    }
}

void TOOFEWPAIRS() {
    CLS(BLACKONBLACK);
    PRINTAT(YELLOW, 10, 12, "Your sample size is too small: at least 3 pairs.");
    PRESSSPACE();
}

std::string PTEXT(double p) { return "p " + GRIDP(p); }

int RESULTBOX(WORKFILE& wf, const char* name, const std::vector<std::string>& lines) {
    size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size() + 1);
    std::vector<std::string> padded = lines;
    for (std::string& line : padded) line.resize(width, ' ');
    CLEARLINES();
    for (size_t i = 0; i < padded.size(); ++i) SETLINE(static_cast<int>(i) + 1, padded[i].c_str());
    BOX(2, WHITEONBLUE, 8, 80, static_cast<int>(padded.size()));
    CLEARLINES();  // the table held pointers into padded
    WFPRINT(wf, "\n\n");
    WFPRINT(wf, name);
    for (const std::string& line : lines) {
        WFPRINT(wf, "\n");
        WFPRINT(wf, line);
    }
    WFEND(wf);
    return STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR);
}
