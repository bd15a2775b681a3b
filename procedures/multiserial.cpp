// Menu entry H: Jaspen's coefficient of multiserial correlation M between a
// measurement and 2 to 10 ordered categories. The user gives the number of
// categories and types the values of each, the lowest category first.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"

namespace {

constexpr const char* MULTINAME = "JASPEN'S M";
constexpr int SAMPLELIMIT = static_cast<int>(JASPENMAXN);  // values all categories take

// The values in the order typed, each with its category (0 the lowest).
struct SAMPLE {
    std::array<double, JASPENMAXN> value{};
    std::array<int, JASPENMAXN> category{};
    int n = 0;
};

// The title screen: a cleared screen, the title box and the top lines.
void MULTITITLE() { TITLESCREEN("         JASPEN'S M          "); }

// The four help pages, each over the screen before it.
void MULTIHELP() {
    HELPPAGE(5, 8, 7, 43,
             {"This procedure computes Jaspen's M, the",
              "multiserial correlation between a", "measurement and 2 to 10 ordered",
              "categories.  With 2 categories M is", "the biserial r."});
    HELPPAGE(8, 12, 7, 44,
             {"Category 1 is the lowest.  Enter the", "values of each category in turn and",
              "end each with F10.  Every category needs", "a value; you may enter 200 values in",
              "all, and at least 3."});
    HELPPAGE(11, 16, 6, 43,
             {"M uses the population standard", "deviation of all the values (divided by",
              "N, not N - 1), as Jaspen's formula", "has it."});
    HELPPAGE(14, 20, 4, 38, {"Press the space bar and then enter", "the number of categories."});
}

// The box for a number of categories outside 2 to 10.
void CATEGORYCOUNTBOX() {
    ERRORBOX({"", " You must have from 2 to 10 ", " ordered categories.  This is", " a fatal error.",
              ""});
}

// The box for a category without values.
void EMPTYBOX(int category) {
    char line[40];
    DOSFORMAT(line, sizeof line, " category %d has none.  This", category);
    ERRORBOX({"", " Every category must hold at ", " least one value, and", line,
              " is a fatal error.", ""});
}

// The box for values that are all the same, where M has no value.
void ALLEQUALBOX() {
    ERRORBOX({"", " M is undefined when all the ", " values are equal.  This is a",
              " fatal error.", ""});
}

// The screen of the number of categories, its field on row 10.
void COUNTSCREEN() {
    MULTITITLE();
    CLEARLINES();
    SETLINE(2, " Number of categories =           ");
    BOX(2, WHITEONBLUE, 8, 21, 3);
    ENTRYSTATUS();
}

// The category being entered (1 the lowest) and the values it and all the
// categories hold so far, shown on its entry screen.
int CATEGORY = 1;
int CATEGORYVALUES = 0;
int ALLVALUES = 0;

// Where the entry field shows its starting value: the row and the column
// after the value's last character.
constexpr int FIELDROW = 12;
constexpr int FIELDCOL = 31;
int FIELDEND = 0;

// The entry screen of one category: the title, the category's box with its
// field showing 0 and its count of values below it, and the status line.
void CATEGORYSCREEN() {
    MULTITITLE();
    CLEARLINES();
    char heading[40];
    DOSFORMAT(heading, sizeof heading, "  ENTER VALUES FOR CATEGORY %-2d  ", CATEGORY);
    SETLINE(1, heading);
    BOX(2, WHITEONBLUE, 9, 25, 5);
    char text[48];
    const int length = DOSFORMAT(text, sizeof text, " Y = %-lf", 0.0);  // fields start at 0
    PRINTAT(WHITEONBLUE, FIELDROW, FIELDCOL - 5, text);
    FIELDEND = FIELDCOL - 5 + length;
    DOSFORMAT(text, sizeof text, " Category %d: %d %s", CATEGORY, CATEGORYVALUES,
              CATEGORYVALUES == 1 ? "value" : "values");
    PRINTAT(WHITEONBLUE, FIELDROW + 1, FIELDCOL - 5, text);
    DOSFORMAT(text, sizeof text, " In all: %d of %d", ALLVALUES, SAMPLELIMIT);
    PRINTAT(WHITEONBLUE, FIELDROW + 2, FIELDCOL - 5, text);
    ENTRYSTATUS();
}

// Once the first character is typed, the shown 0.000000 behind it goes, so
// the field holds only what the user typed.
void BLANKSTARTVALUE() {
    if (CURSORROW != FIELDROW) return;
    for (int col = CURSORCOL; col < FIELDEND; ++col) PRINTAT(WHITEONBLUE, FIELDROW, col, " ");
}

// Reads the values of one category until F10 or the limit of all values.
// False when the limit ended the entry of every category.
bool READCATEGORY(SAMPLE& sample, int category) {
    CATEGORY = category + 1;
    CATEGORYVALUES = 0;
    for (;;) {
        ALLVALUES = sample.n;
        double value = 0;
        CATEGORYSCREEN();
        ENTRYSTARTED = BLANKSTARTVALUE;
        const int r = ASKFIELD(FIELDROW, FIELDCOL, value, GETSIGNED, CATEGORYSCREEN, MULTIHELP);
        ENTRYSTARTED = nullptr;
        if (r != 0) return true;
        // The signed field cannot give a value that is not finite; the check
        // keeps the sums sound whatever reaches it.
        if (!std::isfinite(value)) {
            CONOUT('\a');
            continue;
        }
        const auto at = static_cast<size_t>(sample.n);
        sample.value[at] = value;
        sample.category[at] = category;
        ++sample.n;
        ++CATEGORYVALUES;
        if (sample.n >= SAMPLELIMIT) {
            CASELIMIT();
            return false;
        }
    }
}

// The result for the results file: the number of categories and each
// category's values in the order typed (category<j>_<i>), then what the
// screen shows.
void MULTIROWS(WORKFILE& wf, const SAMPLE& sample, const JASPEN& j) {
    RESULTSTART(wf, MULTINAME);
    RESULTINPUT(wf, "categories", j.k);
    std::array<int, JASPENMAXK> seen{};
    for (size_t i = 0; i < static_cast<size_t>(sample.n); ++i) {
        const int c = sample.category[i];
        const int at = ++seen[static_cast<size_t>(c)];
        RESULTINPUT(wf, "category" + std::to_string(c + 1) + "_" + std::to_string(at),
                    sample.value[i]);
    }
    for (int c = 0; c < j.k; ++c) {
        const std::string at = std::to_string(c + 1);
        RESULTROW(wf, "n_" + at, j.count[static_cast<size_t>(c)]);
        RESULTROW(wf, "mean_" + at, j.mean[static_cast<size_t>(c)]);
    }
    RESULTROW(wf, "n", j.n);
    RESULTROW(wf, "mean", j.grandmean);
    RESULTROW(wf, "sd_population", j.sd);
    RESULTROW(wf, "m", j.m);
}

// The results screen: the box with a line for each category, one for all
// of them and one for M and the standard deviation, each line also in the
// work file's block; one key. The box draws the lines itself, so that one
// made wide by very large values is centred with its lines inside it.
int MULTIRESULTS(WORKFILE& wf, const JASPEN& j) {
    std::vector<std::string> lines = {" Category      N          Mean"};
    char text[96];
    for (int c = 0; c < j.k; ++c) {
        DOSFORMAT(text, sizeof text, "%9d  %5.0f  %12.5f", c + 1, j.count[static_cast<size_t>(c)],
                  j.mean[static_cast<size_t>(c)]);
        lines.emplace_back(text);
    }
    DOSFORMAT(text, sizeof text, "      All  %5.0f  %12.5f", j.n, j.grandmean);
    lines.emplace_back(text);
    DOSFORMAT(text, sizeof text, " M = %.5f   Population SD = %.5f", j.m, j.sd);
    lines.emplace_back(text);

    MULTITITLE();
    CLEARLINES();
    std::string first = lines.front();
    first.resize(std::max<size_t>(first.size(), 40), ' ');  // the box's least width
    SETLINE(1, first.c_str());
    for (size_t i = 1; i < lines.size(); ++i) SETLINE(static_cast<int>(i) + 1, lines[i].c_str());
    BOX(2, WHITEONBLUE, 8, 20, static_cast<int>(lines.size()));
    CLEARLINES();  // the table held pointers into lines
    WFPRINT(wf, "\n\n");
    WFPRINT(wf, MULTINAME);
    for (const std::string& line : lines) {
        WFPRINT(wf, "\n");
        WFPRINT(wf, line);
    }
    WFEND(wf);
    return STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// One pass: the number of categories, their values, checks and results.
// False on F10 in the number field or on the results.
bool MULTIPASS(WORKFILE& wf) {
    double k = 0;
    COUNTSCREEN();
    if (ASKFIELD(10, 46, k, GETWHOLE, COUNTSCREEN, MULTIHELP) != 0) return false;
    if (k < JASPENMINK || k > JASPENMAXK) {
        CATEGORYCOUNTBOX();
        return true;
    }
    SAMPLE sample;
    const int categories = static_cast<int>(k);
    for (int c = 0; c < categories; ++c)
        if (!READCATEGORY(sample, c)) break;

    const auto count = static_cast<size_t>(sample.n);
    const JASPEN j = JASPENM(std::span<const double>(sample.value.data(), count),
                             std::span<const int>(sample.category.data(), count), categories);
    if (sample.n < 3) {
        CLS(BLACKONBLACK);
        PRINTAT(YELLOW, 10, 12, "Your sample size is too small.");
        PRESSSPACE();
        return true;
    }
    if (j.status == JASPEN::EMPTYCATEGORY) {
        std::array<int, JASPENMAXK> seen{};
        for (size_t i = 0; i < count; ++i) ++seen[static_cast<size_t>(sample.category[i])];
        int empty = 1;
        while (seen[static_cast<size_t>(empty - 1)] > 0) ++empty;
        EMPTYBOX(empty);
        return true;
    }
    if (j.status == JASPEN::ALLEQUAL) {
        ALLEQUALBOX();
        return true;
    }
    if (j.status != JASPEN::COMPUTED) return true;
    MULTIROWS(wf, sample, j);
    return MULTIRESULTS(wf, j) != LEAVECODE;
}

}  // namespace

// Runs passes until F10 in the number of categories or on a result.
void MULTISERIAL(WORKFILE& wf) {
    while (MULTIPASS(wf)) {
    }
}
