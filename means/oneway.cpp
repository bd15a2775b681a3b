// Menu entry D: the one-way analysis of variance of 2 to 10 groups of
// values, each typed or pasted as a column and ended by F10 (F10 in the
// first field of a group ends the groups): the table of the sums of
// squares between and within the groups and in total, their df and mean
// squares, F and its p, eta squared, and Welch's F for unequal variances.
#include <string>
#include <vector>

#include "dostext/dosformat.h"
#include "means/entry.h"
#include "means/means.h"
#include "procedures/procedures.h"
#include "stats/parametric.h"
#include "workfile/results.h"

namespace {

// Each pass reads groups until an empty one or the limit, turns away what cannot be tested, and
// gives the rest to ONEWAY. The one ANOVA result is then written twice, as named rows by ANOVAROWS
// and as the screen by ANOVARESULTS; refusals return before either. ANOVAPASS tells the loop in
// ONEWAYTEST only whether to go on, so a refusal returns true just as a finished test does.
// HEADING is shared state, rewritten before each group is read.
void ANOVATITLE() { TITLESCREEN("   ONE-WAY ANALYSIS OF VARIANCE   "); }

void ANOVAHELP() {
    HELPPAGE(5, 8, 8, 48,
             {"This procedure tests whether 2 to 10 groups", "share one mean: the analysis of variance",
              "table, F with its upper-tail p, eta squared", "(SS between / SS total), and Welch's F,",
              "which does not take the variances as equal."});
    HELPPAGE(8, 12, 7, 48,
             {"Enter each group's values (2 to 200 a group),", "F10 after its last; F10 in a group's first",
              "field ends the groups.  Welch's F needs a", "variance above 0 in every group."});
}

// ANOVAPASS must format this before each READCOLUMN, since GROUPFORM is built on it. With a
// two-digit group number the heading takes 33 characters and its end mark, which fits in 40.
char HEADING[40];
COLUMNFORM GROUPFORM = {ANOVATITLE, ANOVAHELP, HEADING, " X = ", 80};

void ANOVAROWS(WORKFILE& wf, const std::vector<std::vector<double>>& groups, const ANOVA& a) {
    RESULTSTART(wf, "ONE-WAY ANOVA");
    // Names count from 1 where the indexes count from 0, so the third value of the second group is
    // group2_3.
    for (size_t g = 0; g < groups.size(); ++g)
        for (size_t i = 0; i < groups[g].size(); ++i)
            RESULTINPUT(wf, "group" + std::to_string(g + 1) + "_" + std::to_string(i + 1), groups[g][i]);
    RESULTROW(wf, "groups", a.groups);
    RESULTROW(wf, "n", a.n);
    RESULTROW(wf, "ss_between", a.ssb);
    RESULTROW(wf, "ss_within", a.ssw);
    RESULTROW(wf, "ss_total", a.sst);
    RESULTROW(wf, "df_between", a.dfb);
    RESULTROW(wf, "df_within", a.dfw);
    RESULTROW(wf, "df_total", a.dft);
    RESULTROW(wf, "ms_between", a.msb);
    RESULTROW(wf, "ms_within", a.msw);
    RESULTROW(wf, "f", a.f);
    RESULTROW(wf, "p_upper_tail", a.p);
    RESULTROW(wf, "eta_squared", a.eta2);
    // Without Welch's F its four rows are absent, not written as zeros, so a reader of the rows
    // must not expect them.
    if (!a.welch) return;
    RESULTROW(wf, "welch_f", a.wf);
    RESULTROW(wf, "welch_df1", a.wdf1);
    RESULTROW(wf, "welch_df2", a.wdf2);
    RESULTROW(wf, "welch_p_upper_tail", a.wp);
}

// The mean square comes as finished text, because the Total row has none and passes an empty
// string.
std::string TABLELINE(const char* source, double ss, double df, const std::string& ms) {
    char text[160];
    DOSFORMAT(text, sizeof text, " %-9s %-19s %-8.0f %s", source, FIGURE(ss).c_str(), df, ms.c_str());
    std::string line = text;
    // The padding after the df would leave blanks at the end of the Total row: a df of 12 is
    // followed by six of padding and one separator.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

void ANOVARESULTS(WORKFILE& wf, const ANOVA& a) {
    RESULTBOX(ANOVATITLE, 13);
    WFPRINT(wf, "\n\nONE-WAY ANOVA");
    char text[160];
    DOSFORMAT(text, sizeof text, " Groups = %d   N = %.0f", a.groups, a.n);
    RESULTAT(wf, 9, text);
    RESULTAT(wf, 11, " Source    SS                  df       MS");
    RESULTAT(wf, 12, TABLELINE("Between", a.ssb, a.dfb, FIGURE(a.msb)));
    RESULTAT(wf, 13, TABLELINE("Within", a.ssw, a.dfw, FIGURE(a.msw)));
    RESULTAT(wf, 14, TABLELINE("Total", a.sst, a.dft, ""));
    DOSFORMAT(text, sizeof text, " F = %s   df = %.0f and %.0f   p %s   upper tail", FIGURE(a.f).c_str(), a.dfb,
              a.dfw, PVALUE(a.p).c_str());
    RESULTAT(wf, 16, text);
    RESULTAT(wf, 17, " Eta squared = " + FIGURE(a.eta2));
    if (a.welch) {
        DOSFORMAT(text, sizeof text, " Welch's F = %s   df = %.0f and %s", FIGURE(a.wf).c_str(), a.wdf1,
                  FIGURE(a.wdf2).c_str());
        RESULTAT(wf, 19, text);
        RESULTAT(wf, 20, "   p " + PVALUE(a.wp) + "   upper tail (unequal variances)");
    } else {
        RESULTAT(wf, 19, " Welch's F: none, a group's variance is 0.");
    }
    WFEND(wf);
    PRESSSPACE();
}

bool ANOVAPASS(WORKFILE& wf) {
    std::vector<std::vector<double>> groups;
    // After GROUPSMAX groups the test starts by itself, with no empty group needed to end the
    // entry.
    while (groups.size() < static_cast<size_t>(GROUPSMAX)) {
        DOSFORMAT(HEADING, sizeof HEADING, "    ENTER VALUES FOR GROUP %-2zu    ", groups.size() + 1);
        std::vector<double> values;
        READCOLUMN(GROUPFORM, values, SAMPLEMAX);
        // An empty column is the end mark and is not stored. If it is the first one, groups stays
        // empty and the pass returns false, which ends the procedure.
        if (values.empty()) break;
        groups.push_back(std::move(values));
    }
    if (groups.empty()) return false;
    if (groups.size() < 2) {
        REFUSE({"", " At least two groups are needed. ", ""});
        return true;
    }
    // Sizes are checked only once all the groups are in, so sizes of 5, 1 and 4 refuse the whole
    // pass, not just the second group.
    for (const auto& g : groups) {
        if (g.size() < 2) {
            REFUSE({"", " Each group needs at least two values. ", ""});
            return true;
        }
    }
    const ANOVA a = ONEWAY(groups);
    // This status has to be tested before the general check below, which would otherwise catch it
    // and give the less exact message.
    if (a.status == ZEROVARIANCE) {
        REFUSE({"", " Within every group all the values are ", " equal: there is no variance to test with. ", ""});
        return true;
    }
    if (a.status != TESTED) {
        REFUSE({"", " These groups cannot be tested. ", ""});
        return true;
    }
    ANOVAROWS(wf, groups, a);
    ANOVARESULTS(wf, a);
    return true;
}

}  // namespace

// Runs passes until F10 in the first field of group 1.
void ONEWAYTEST(WORKFILE& wf) {
    while (ANOVAPASS(wf)) {
    }
}
