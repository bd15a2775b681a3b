// The six entries of the probability functions. Each pass: the parameters
// of the distribution, then the direction (from a value to its
// probabilities, or from a probability to its value), the value or the
// probability (with its tail), and the result box with the picture of the
// distribution below it, the block in the work file and the rows in the
// results file. F10 in a parameter field goes back to the menu; F10 at the
// direction, the tail or the value starts the pass over.
#include "odds/odds.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "odds/picture.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "stats/stats.h"
#include "workfile/results.h"

namespace {

// What an entry is: its distribution, its screens' texts and its fields.
struct ODDSENTRY {
    DISTKIND kind;
    const char* title;        // the title box's line
    const char* block;        // the report block's title, the results' procedure
    const char* name;         // in the result's first line
    int parameters;           // 1 or 2
    const char* labels[2];    // the parameters' labels, as wide as the value's
    const char* columns[2];   // their names in the results file
    bool signedfirst;         // the first parameter may be negative (the normal's mean)
    const char* valuelabel;   // the value's label in the input box
    const char* valuename;    // its name in the results file
    const char* helplines[5];  // the help page
};

constexpr int INPUTROW = 9;    // the input box's top frame
constexpr int INPUTCOL = 14;
constexpr int FIELDCOL = 38;   // where every value is typed
constexpr int CHOOSERROW = 15;

const ODDSENTRY NORMALENTRY = {
    NORMALDIST, "           NORMAL DISTRIBUTION            ", "NORMAL DISTRIBUTION", "Normal",
    2, {" Mean                  =", " Standard deviation    ="}, {"mean", "sd"}, true,
    " x                     =", "x",
    {"The normal distribution of the given mean", "and standard deviation (above 0).  From x:",
     "P(X <= x), P(X > x) and the two-tailed", "p of |x - mean|.  From a probability: the",
     "x with that lower, upper or two-tailed p."}};
const ODDSENTRY TENTRY = {
    TDIST, "         STUDENT'S T DISTRIBUTION         ", "STUDENT'S T DISTRIBUTION", "Student's t",
    1, {" Degrees of freedom    =", ""}, {"df", ""}, false, " t                     =", "t",
    {"Student's t with df degrees of freedom,", "above 0 and not necessarily whole (a",
     "Welch df).  From t: P(T <= t), P(T > t),", "and the two-tailed P(|T| >= |t|).  From a",
     "probability: the critical t."}};
const ODDSENTRY CHIENTRY = {
    CHISQDIST, "         CHI-SQUARE DISTRIBUTION          ", "CHI-SQUARE DISTRIBUTION",
    "Chi-square", 1, {" Degrees of freedom    =", ""}, {"df", ""}, false,
    " Chi-square            =", "chi_square",
    {"Chi-square with df degrees of freedom,", "above 0, not necessarily whole.  From a",
     "value (0 or more): P(X <= x), P(X > x).", "From a probability: the critical value,",
     "lower, upper or p / 2 in each tail."}};
const ODDSENTRY FENTRY = {
    FDIST, "             F DISTRIBUTION               ", "F DISTRIBUTION", "F", 2,
    {" Numerator df          =", " Denominator df        ="}, {"df1", "df2"}, false,
    " F                     =", "f",
    {"F with df1 and df2 degrees of freedom,", "each above 0, not necessarily whole.",
     "From F (0 or more): P(X <= F), P(X > F).", "From a probability: the critical F,",
     "lower, upper or p / 2 in each tail."}};
const ODDSENTRY BINOMIALENTRY = {
    BINOMIALDIST, "          BINOMIAL DISTRIBUTION           ", "BINOMIAL DISTRIBUTION",
    "Binomial", 2, {" Number of trials n    =", " Probability p         ="}, {"n", "p"}, false,
    " k                     =", "k",
    {"The number of successes in n trials with", "probability p each (n whole, 0 to 2^53,",
     "p from 0 to 1).  From k (0 to n): P(X = k),", "P(X <= k), P(X >= k).  From q: the",
     "smallest k with P(X <= k) >= q."}};
const ODDSENTRY POISSONENTRY = {
    POISSONDIST, "          POISSON DISTRIBUTION            ", "POISSON DISTRIBUTION", "Poisson",
    1, {" Mean                  =", ""}, {"mean", ""}, false, " k                     =", "k",
    {"The Poisson distribution of the given mean", "(above 0, at most 1E+15).  From k (whole,",
     "0 or more): P(X = k), P(X <= k) and", "P(X >= k).  From q: the smallest k with",
     "P(X <= k) >= q."}};

const ODDSENTRY* CURRENT = &NORMALENTRY;  // the entry of the pass, for the redraw and help

void ODDSTITLE() { TITLESCREEN(CURRENT->title); }

void ODDSHELP() {
    const auto& l = CURRENT->helplines;
    HELPPAGE(5, 8, 8, 48, {l[0], l[1], l[2], l[3], l[4]});
    HELPPAGE(8, 12, 7, 48,
             {"Every p names its tail.  A p below 0.00001", "is shown as 1.23457E-07; results.csv",
              "holds every value in full.  F10 in the", "first field returns to the menu."});
}

// The input box with the parameters' labels and an empty value line.
void ODDSINPUT() {
    ODDSTITLE();
    CLEARLINES();
    SETLINE(1, CURRENT->labels[0]);
    SETLINE(2, CURRENT->parameters > 1 ? CURRENT->labels[1] : "");
    SETLINE(3, "");
    SETLINE(4, "                                                  ");
    BOX(2, WHITEONBLUE, INPUTROW, INPUTCOL, 4);
    ENTRYSTATUS();
}

// A message in a red box on a cleared screen, one key; the pass starts over.
void ODDSREFUSE(const char* first, const char* second = "") {
    PASTEDROP();
    ERRORBOX({"", first, second, ""});
}

// The message for parameters DISTPARAMETERS refuses.
void PARAMETERSREFUSED(DISTCHECK check, DISTKIND kind) {
    switch (check) {
        case BADSCALE: ODDSREFUSE(" The standard deviation must be above 0. "); break;
        case BADDF: ODDSREFUSE(" The degrees of freedom must be above 0. "); break;
        case BADCOUNT: ODDSREFUSE(" The number of trials n must be a whole  ", " number, 0 or more."); break;
        case BADPROBABILITY: ODDSREFUSE(" The probability p must lie from 0 to 1. "); break;
        case BADMEAN: ODDSREFUSE(" The mean must be above 0.               "); break;
        case TOOLARGE:
            if (kind == BINOMIALDIST)
                ODDSREFUSE(" The number of trials is too large:      ", " it can be at most 9007199254740992.");
            else
                ODDSREFUSE(" The mean is too large: it can be at     ", " most 1E+15.");
            break;
        default: ODDSREFUSE(" That value is too large for a number.   "); break;
    }
}

enum STEP { DONE, AGAIN, LEAVE };

// Reads one field at (row, FIELDCOL); AGAIN after help (the pass starts
// over), LEAVE on F10.
STEP FIELD(int row, EntryFunction entry, double& value) {
    LOCATE(row, FIELDCOL);
    const int r = entry(value);
    if (r == LEAVECODE) return LEAVE;
    if (r == HELPCODE) {
        ODDSHELP();
        return AGAIN;
    }
    return DONE;
}

// A chooser box below the input box: its lines, then a letter among the
// first `letters`; 0 on F10.
int CHOOSE(std::initializer_list<const char*> lines, int letters) {
    CLEARLINES();
    int n = 0;
    for (const char* line : lines) SETLINE(++n, line);
    BOX(2, WHITEONRED, CHOOSERROW, 80, n);
    // The chooser's legend is the shorter one: the entry fields' legend
    // before it is blanked, so that no piece of it stays beside.
    PRINTAT(BLACKONBLACK, 23, 1, std::string(80, ' '));
    for (;;) {
        const int key = STATUSLINE(BLACKONCYAN, EXITLEGEND, KEYWAIT, PRESSLETTER);
        if (key == LEAVECODE) return 0;
        const int letter = (key >= 'a' && key <= 'z') ? key - 'a' + 1
                           : (key >= 'A' && key <= 'Z') ? key - 'A' + 1
                                                         : 0;
        if (letter >= 1 && letter <= letters) return letter;
    }
}

// Blanks the chooser's rows again and puts the status band back for typing.
void CHOOSERGONE() {
    for (int r = CHOOSERROW; r <= 23; ++r) PRINTAT(BLACKONBLACK, r, 1, std::string(80, ' '));
    ENTRYSTATUS();
}

// The parameters' line of the result box: " Normal: mean = 0, sd = 1".
std::string PARAMETERLINE(const DISTRIBUTION& d) {
    std::string line = std::string(" ") + CURRENT->name + " distribution: ";
    line += std::string(CURRENT->columns[0]) + " = " + ODDSNUMBER(d.a);
    if (CURRENT->parameters > 1) line += ", " + std::string(CURRENT->columns[1]) + " = " + ODDSNUMBER(d.b);
    return line;
}

// The result screen's frame: the title, the box of five lines.
void RESULTFRAME(WORKFILE& wf, const DISTRIBUTION& d) {
    ODDSTITLE();
    CLEARLINES();
    SETLINE(1, "                                                                ");
    BOX(2, WHITEONBLUE, 8, 8, 5);
    WFPRINT(wf, "\n\n");
    WFPRINT(wf, CURRENT->block);
    RESULTLINE(wf, 9, 9, PARAMETERLINE(d).c_str());
}

void RESULTINPUTS(WORKFILE& wf, const DISTRIBUTION& d) {
    RESULTSTART(wf, CURRENT->block);
    RESULTINPUT(wf, CURRENT->columns[0], d.a);
    if (CURRENT->parameters > 1) RESULTINPUT(wf, CURRENT->columns[1], d.b);
}

// From a value: its probabilities, with the smaller tail shaded.
void VALUERESULT(WORKFILE& wf, const DISTRIBUTION& d, double x, const TAILPROBS& t) {
    const bool discrete = DISTDISCRETE(d);
    RESULTINPUTS(wf, d);
    RESULTINPUT(wf, CURRENT->valuename, x);
    if (discrete) {
        RESULTROW(wf, "p_exactly_k", t.density);
        RESULTROW(wf, "p_at_most_k", t.lower);
        RESULTROW(wf, "p_at_least_k", t.upper);
    } else {
        RESULTROW(wf, "density", t.density);
        RESULTROW(wf, "p_lower_tail", t.lower);
        RESULTROW(wf, "p_upper_tail", t.upper);
        if (DISTSYMMETRIC(d)) RESULTROW(wf, "p_two_tailed", t.twotailed);
    }
    RESULTFRAME(wf, d);
    const std::string v = ODDSNUMBER(x);
    std::string legend;
    SHADEPART part = SHADEUPPER;
    if (discrete) {
        RESULTLINE(wf, 10, 9, (" k = " + v + "     P(X = k)  = " + ODDSPROB(t.density) + "  exactly k").c_str());
        RESULTLINE(wf, 11, 9, ("                P(X <= k) = " + ODDSPROB(t.lower) + "  lower tail").c_str());
        RESULTLINE(wf, 12, 9, ("                P(X >= k) = " + ODDSPROB(t.upper) + "  upper tail").c_str());
        part = t.lower < t.upper ? SHADELOWER : SHADEUPPER;
        legend = part == SHADELOWER ? "shaded: P(X <= k), the lower tail" : "shaded: P(X >= k), the upper tail";
    } else {
        RESULTLINE(wf, 10, 9, (" x = " + v + "     density = " + ODDSNUMBER(t.density)).c_str());
        RESULTLINE(wf, 11, 9, (" P(X <= x) = " + ODDSPROB(t.lower) + "  lower tail").c_str());
        RESULTLINE(wf, 12, 9, (" P(X > x)  = " + ODDSPROB(t.upper) + "  upper tail").c_str());
        if (DISTSYMMETRIC(d)) {
            const char* what = d.kind == NORMALDIST ? " P(|X - mean| >= |x - mean|) = " : " P(|X| >= |x|) = ";
            RESULTLINE(wf, 13, 9, (what + ODDSPROB(t.twotailed) + "  two-tailed").c_str());
        }
        part = t.lower < t.upper ? SHADELOWER : SHADEUPPER;
        legend = part == SHADELOWER ? "shaded: P(X <= x), the lower tail" : "shaded: P(X > x), the upper tail";
    }
    DENSITYPICTURE(d, part, x, x, legend);
    WFEND(wf);
    PRESSSPACE();
}

// From a probability: the value (or the pair) with that tail.
void PROBRESULT(WORKFILE& wf, const DISTRIBUTION& d, double p, TAIL tail, const CRITICAL& c) {
    RESULTINPUTS(wf, d);
    RESULTFRAME(wf, d);
    const std::string ps = ODDSPROB(p);
    if (DISTDISCRETE(d)) {
        RESULTINPUT(wf, "q", p);
        RESULTROW(wf, "k", c.lower);
        const TAILPROBS at = DISTPROBS(d, c.lower);
        const double below = c.lower >= 1 ? DISTPROBS(d, c.lower - 1).lower : 0;
        RESULTROW(wf, "p_at_most_k", at.lower);
        RESULTROW(wf, "p_at_most_k_minus_1", below);
        RESULTLINE(wf, 10, 9, (" q = " + ps).c_str());
        RESULTLINE(wf, 11, 9, (" Smallest k with P(X <= k) >= q:  k = " + ODDSNUMBER(c.lower)).c_str());
        RESULTLINE(wf, 12, 9, (" P(X <= k) = " + ODDSPROB(at.lower) + "   P(X <= k - 1) = " + ODDSPROB(below)).c_str());
        DENSITYPICTURE(d, SHADELOWER, c.lower, c.lower, "shaded: P(X <= k), the lower tail");
    } else if (tail == TWOTAILS) {
        RESULTINPUT(wf, "p_two_tailed", p);
        RESULTROW(wf, "critical_lower", c.lower);
        RESULTROW(wf, "critical_upper", c.upper);
        RESULTLINE(wf, 10, 9, (" p = " + ps + "  two-tailed: p / 2 in each tail").c_str());
        RESULTLINE(wf, 11, 9, (" Critical values: " + ODDSNUMBER(c.lower) + " and " + ODDSNUMBER(c.upper)).c_str());
        RESULTLINE(wf, 12, 9, (" P(X <= " + ODDSNUMBER(c.lower) + ") = P(X > " + ODDSNUMBER(c.upper) + ") = p / 2").c_str());
        DENSITYPICTURE(d, SHADEBOTH, c.lower, c.upper, "shaded: both tails, p / 2 each");
    } else {
        const bool lower = tail == LOWERTAIL;
        RESULTINPUT(wf, lower ? "p_lower_tail" : "p_upper_tail", p);
        RESULTROW(wf, "critical_value", c.lower);
        RESULTLINE(wf, 10, 9, (" p = " + ps + (lower ? "  lower tail: P(X <= x) = p" : "  upper tail: P(X > x) = p")).c_str());
        RESULTLINE(wf, 11, 9, (" Critical value: x = " + ODDSNUMBER(c.lower)).c_str());
        DENSITYPICTURE(d, lower ? SHADELOWER : SHADEUPPER, c.lower, c.lower,
                       lower ? "shaded: P(X <= x) = p, the lower tail" : "shaded: P(X > x) = p, the upper tail");
    }
    WFEND(wf);
    PRESSSPACE();
}

// The value field of the first direction and its checks.
STEP FROMVALUE(WORKFILE& wf, const DISTRIBUTION& d) {
    PRINTAT(WHITEONBLUE, INPUTROW + 4, INPUTCOL + 1, CURRENT->valuelabel);
    double x = 0;
    const STEP s = FIELD(INPUTROW + 4, GETSIGNED, x);
    if (s != DONE) return AGAIN;
    const bool discrete = DISTDISCRETE(d);
    if (discrete && (x < 0 || !TYPEDWHOLE(FIELDTEXT()))) {
        ODDSREFUSE(" k must be a whole number, 0 or more.    ");
        return AGAIN;
    }
    if (d.kind == BINOMIALDIST && x > d.a) {
        ODDSREFUSE(" k cannot be above the number of trials. ");
        return AGAIN;
    }
    if ((d.kind == CHISQDIST || d.kind == FDIST) && x < 0) {
        ODDSREFUSE(d.kind == FDIST ? " F cannot be below 0.                    "
                                   : " Chi-square cannot be below 0.           ");
        return AGAIN;
    }
    const TAILPROBS t = DISTPROBS(d, x);
    if (!t.ok) {
        ODDSREFUSE(" That value is too large for a number.   ");
        return AGAIN;
    }
    VALUERESULT(wf, d, x, t);
    return DONE;
}

// The tail and the probability field of the second direction.
STEP FROMPROBABILITY(WORKFILE& wf, const DISTRIBUTION& d) {
    TAIL tail = LOWERTAIL;
    if (!DISTDISCRETE(d)) {
        const int c = CHOOSE({" Which tail has the probability?   ", "",
                              " A  Lower tail:  P(X <= x) = p", " B  Upper tail:  P(X > x) = p",
                              DISTSYMMETRIC(d) ? " C  Two-tailed: P(|X| >= x) = p"
                                               : " C  Two tails:  p / 2 in each"},
                             3);
        if (c == 0) return AGAIN;
        tail = c == 1 ? LOWERTAIL : c == 2 ? UPPERTAIL : TWOTAILS;
        CHOOSERGONE();
    }
    PRINTAT(WHITEONBLUE, INPUTROW + 4, INPUTCOL + 1,
            DISTDISCRETE(d) ? " Probability q         =" : " Probability p         =");
    double p = 0;
    if (FIELD(INPUTROW + 4, GETSIGNED, p) != DONE) return AGAIN;
    if (!(p > 0 && p < 1)) {
        ODDSREFUSE(" The probability must lie between 0 and  ", " 1, both left out.");
        return AGAIN;
    }
    const CRITICAL c = DISTQUANTILE(d, p, tail);
    if (!c.ok) {
        ODDSREFUSE(" That value is too large for a number.   ");
        return AGAIN;
    }
    PROBRESULT(wf, d, p, tail, c);
    return DONE;
}

// One pass. False on F10 in a parameter field.
bool ODDSPASS(WORKFILE& wf, const ODDSENTRY& entry) {
    CURRENT = &entry;
    ODDSINPUT();
    DISTRIBUTION d{entry.kind, 0, 0};
    double* values[2] = {&d.a, &d.b};
    const bool discretecount = entry.kind == BINOMIALDIST;
    for (int i = 0; i < entry.parameters; ++i) {
        const EntryFunction field = (i == 0 && entry.signedfirst) || (discretecount && i == 0) ? GETSIGNED : GETREAL;
        const STEP s = FIELD(INPUTROW + 1 + i, field, *values[i]);
        if (s == LEAVE) return false;
        if (s != DONE) return true;
        if (discretecount && i == 0) {
            const std::string_view typed = FIELDTEXT();
            if (*values[i] < 0 || !TYPEDWHOLE(typed)) {
                PARAMETERSREFUSED(BADCOUNT, entry.kind);
                return true;
            }
            if (TYPEDCOMPARE(typed, LARGESTCOUNT) > 0) {
                PARAMETERSREFUSED(TOOLARGE, entry.kind);
                return true;
            }
        }
    }
    const DISTCHECK check = DISTPARAMETERS(d);
    if (check != PARAMETERSOK) {
        PARAMETERSREFUSED(check, entry.kind);
        return true;
    }
    const int direction = CHOOSE({" What do you wish to find?         ", "",
                                  " A  The probabilities of a value", " B  The value of a probability"},
                                 2);
    if (direction == 0) return true;
    CHOOSERGONE();
    if (direction == 1) FROMVALUE(wf, d);
    else FROMPROBABILITY(wf, d);
    return true;
}

void RUN(WORKFILE& wf, const ODDSENTRY& entry) {
    while (ODDSPASS(wf, entry)) {
    }
}

}  // namespace

void ODDSNORMAL(WORKFILE& wf) { RUN(wf, NORMALENTRY); }
void ODDST(WORKFILE& wf) { RUN(wf, TENTRY); }
void ODDSCHISQ(WORKFILE& wf) { RUN(wf, CHIENTRY); }
void ODDSF(WORKFILE& wf) { RUN(wf, FENTRY); }
void ODDSBINOMIAL(WORKFILE& wf) { RUN(wf, BINOMIALENTRY); }
void ODDSPOISSON(WORKFILE& wf) { RUN(wf, POISSONENTRY); }
