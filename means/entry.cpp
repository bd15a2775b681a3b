// What the means procedures share (means/entry.h).
#include "means/entry.h"

#include <cmath>
#include <cstdio>

#include "dostext/dosformat.h"
#include "procedures/procedures.h"

std::string FIGURE(double v) {
    char text[40];
    const double a = std::fabs(v);
    if (v == 0 || (a >= 0.001 && a < 1e11))
        DOSFORMAT(text, sizeof text, "%.5f", v);
    else
        DOSFORMAT(text, sizeof text, "%.6E", v);
    return text;
}

std::string PVALUE(double p) {
    if (p < 0.00001) return "< 0.00001";
    char text[24];
    DOSFORMAT(text, sizeof text, "= %.5f", p);
    return text;
}

int CHOOSEONE(void (*title)(), std::initializer_list<const char*> lines, int choices) {
    title();
    CLEARLINES();
    int n = 0;
    for (const char* line : lines) SETLINE(++n, line);
    BOX(2, WHITEONRED, 10, 80, n);
    for (;;) {
        const int key = STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSLETTER);
        if (key == LEAVECODE) return -1;
        for (int i = 0; i < choices; ++i)
            if (key == 'a' + i || key == 'A' + i) return i;
    }
}

namespace {

// The column or pairs being read, for the redraw the entry field calls
// after help.
const COLUMNFORM* FORM = nullptr;
bool PAIRS = false;
size_t COUNT = 0;
constexpr int FIELDROW = 12;
int FIELDCOL = 0;  // where the value starts
int FIELDEND = 0;  // the column after the shown starting value

// The entry screen of the column: title, box with its field (showing 0)
// and the count below it, the status line for typing.
void COLUMNSCREEN() {
    FORM->title();
    CLEARLINES();
    SETLINE(1, FORM->heading);
    BOX(2, WHITEONBLUE, 9, FORM->col, PAIRS ? 5 : 4);
    // The box's left edge: centred boxes are as wide as their heading.
    const int width = static_cast<int>(std::string(FORM->heading).size());
    const int left = FORM->col == 80 ? (80 - width) / 2 : FORM->col;
    char text[48];
    int length = DOSFORMAT(text, sizeof text, "%s%-lf", FORM->label, 0.0);
    PRINTAT(WHITEONBLUE, FIELDROW, left + 1, text);
    FIELDCOL = left + 1 + static_cast<int>(std::string(FORM->label).size());
    FIELDEND = left + 1 + length;
    int countrow = FIELDROW + 1;
    if (PAIRS) {
        DOSFORMAT(text, sizeof text, " Y = %-lf", 0.0);
        PRINTAT(WHITEONBLUE, FIELDROW + 1, left + 1, text);
        countrow = FIELDROW + 2;
    }
    DOSFORMAT(text, sizeof text, " %zu %s so far", COUNT,
              PAIRS ? (COUNT == 1 ? "pair" : "pairs") : (COUNT == 1 ? "value" : "values"));
    PRINTAT(WHITEONBLUE, countrow, left + 1, text);
    ENTRYSTATUS();
}

// Once the first character is typed, the shown 0.000000 behind it goes.
void BLANKSTART() {
    if (CURSORROW != FIELDROW && CURSORROW != FIELDROW + 1) return;
    for (int col = CURSORCOL; col < FIELDEND; ++col) PRINTAT(WHITEONBLUE, CURSORROW, col, " ");
}

// One value through the field at row; false on F10. A value that is not a
// finite number is refused with the bell and asked for again.
bool ONEVALUE(int row, double& value) {
    for (;;) {
        value = 0;
        COLUMNSCREEN();
        ENTRYSTARTED = BLANKSTART;
        const int r = ASKFIELD(row, FIELDCOL, value, GETSIGNED, COLUMNSCREEN, FORM->help);
        ENTRYSTARTED = nullptr;
        if (r != 0) return false;
        if (std::isfinite(value)) return true;
        CONOUT('\a');
    }
}

}  // namespace

void READCOLUMN(const COLUMNFORM& form, std::vector<double>& values, size_t limit) {
    FORM = &form;
    PAIRS = false;
    COUNT = values.size();
    CLS(BLACKONBLACK);
    double value = 0;
    while (values.size() < limit && ONEVALUE(FIELDROW, value)) {
        values.push_back(value);
        COUNT = values.size();
        if (values.size() >= limit) CASELIMIT();
    }
    FORM = nullptr;
}

void READPAIRS(const COLUMNFORM& form, std::vector<double>& x, std::vector<double>& y,
               size_t limit) {
    FORM = &form;
    PAIRS = true;
    COUNT = x.size();
    CLS(BLACKONBLACK);
    double vx = 0, vy = 0;
    while (x.size() < limit && ONEVALUE(FIELDROW, vx)) {
        // The X stays on the screen while Y is typed.
        const int r = [&] {
            for (;;) {
                vy = 0;
                COLUMNSCREEN();
                char text[48];
                DOSFORMAT(text, sizeof text, "%s%.6f", FORM->label, vx);
                PRINTAT(WHITEONBLUE, FIELDROW, FIELDCOL - static_cast<int>(std::string(FORM->label).size()), text);
                ENTRYSTARTED = BLANKSTART;
                const int got = ASKFIELD(FIELDROW + 1, FIELDCOL, vy, GETSIGNED, COLUMNSCREEN, FORM->help);
                ENTRYSTARTED = nullptr;
                if (got != 0 || std::isfinite(vy)) return got;
                CONOUT('\a');
            }
        }();
        if (r != 0) break;
        x.push_back(vx);
        y.push_back(vy);
        COUNT = x.size();
        if (x.size() >= limit) CASELIMIT();
    }
    PAIRS = false;
    FORM = nullptr;
}

namespace {

const FIELDFORM* FIELDS = nullptr;

// The box of labelled fields, the status line for typing.
void FIELDSCREEN() {
    FIELDS->title();
    CLEARLINES();
    int n = 0;
    for (const char* label : FIELDS->labels) SETLINE(++n, label);
    BOX(2, WHITEONBLUE, 9, 16, n);
    ENTRYSTATUS();
}

}  // namespace

bool READFIELDS(const FIELDFORM& form, std::vector<double>& values,
                std::vector<std::string>& typed) {
    FIELDS = &form;
    CLS(BLACKONBLACK);
    FIELDSCREEN();
    values.assign(form.labels.size(), 0);
    typed.assign(form.labels.size(), "");
    for (size_t i = 0; i < form.labels.size(); ++i) {
        // The field starts after the label's text (the first label is
        // padded to the box's width).
        std::string label = form.labels[i];
        label.erase(label.find_last_not_of(' ') + 1);
        LOCATE(10 + static_cast<int>(i), 17 + static_cast<int>(label.size()) + 1);
        const int r = form.entries[i](values[i]);
        if (r == LEAVECODE) {
            FIELDS = nullptr;
            return false;
        }
        if (r == HELPCODE) {
            if (form.help != nullptr) form.help();
            CLS(BLACKONBLACK);
            FIELDSCREEN();
            i = static_cast<size_t>(-1);  // the fields again from the first
            continue;
        }
        typed[i] = std::string(FIELDTEXT());
    }
    FIELDS = nullptr;
    return true;
}

void REFUSE(std::initializer_list<const char*> lines) {
    PASTEDROP();
    ERRORBOX(lines);
}

void RESULTBOX(void (*title)(), int n) {
    title();
    const std::string blank(74, ' ');
    CLEARLINES();
    SETLINE(1, blank.c_str());
    BOX(2, WHITEONBLUE, 8, 3, n);
    CLEARLINES();
}

void RESULTAT(WORKFILE& wf, int row, const std::string& text) {
    if (text.empty()) return;
    RESULTLINE(wf, row, 4, text.c_str());
}

