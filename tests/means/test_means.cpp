// The means module's five procedures through the headless console: each
// result screen and its block and rows against R's values (the cases of
// tests/stats/reference/parametric_values.R, typed or pasted as a user
// does), the bad input that is refused with nothing written, and the
// figures as the screens show them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "means/entry.h"
#include "means/means.h"
#include "procedures/state.h"
#include "screen/state.h"
#include "tests/stats/reference/parametric_values.inc"
#include "tests/support/frame_fixture.h"
#include "workfile/resultcsv.h"
#include "workfile/results.h"
#include "workfile/workfile.h"

namespace {

// The level chooser's letter.
char LEVELKEY(int level) { return level == 90 ? 'a' : level == 95 ? 'b' : 'c'; }

// Runs the procedures on a work file and a results.csv that are opened and read back by bare name,
// so the current directory must not change during a test. The tests queue a whole run's keys, call
// the procedure, then compare the recorded screens, the work file's text and the rows with the
// reference figures.
class MeansTest : public ::testing::Test {
protected:
    // Declared before wf so that it is built first and destroyed last: the directory is still
    // there when the work file object goes.
    frame::TempDir dir{"orba-means-"};
    WORKFILE wf;

    void SetUp() override {
        frame::RECORD(1);
        // These are globals, not members, and have to be set before the files are opened and a
        // procedure runs. TearDown puts RUNMODE back to 0 so that the mode does not reach tests
        // that run later in the same program.
        LIBRARYCOPY = MODULECOPY;
        RUNMODE = 1;
        ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
        ASSERT_TRUE(RESULTSOPEN(wf.results, "results.csv"));
    }
    void TearDown() override {
        WFCLOSE(wf);
        RESULTSCLOSE(wf.results);
        RUNMODE = 0;
    }

    // The values are text and are typed exactly as the reference has them, so no conversion can
    // change a digit. F10 closes the list, which makes one call one complete group.
    static void VALUES(const std::vector<const char*>& values) {
        for (const char* v : values) headless::type(std::string(v) + "\r");
        headless::key(PCKEY_F10);
    }

    // The text of every row of the last wait image that shows text
    // somewhere, cut after its last character that is no blank or frame.
    static std::vector<std::string> SCREENWITH(const std::string& text) {
        const auto& waits = frame::WAITS();
        // Goes from the newest image to the oldest, so a text that was shown more than once is
        // taken from its last showing. The decrement is in the condition, which lets the unsigned
        // index reach 0 without wrapping round.
        for (size_t i = waits.size(); i-- > 0;) {
            std::vector<std::string> rows;
            bool found = false;
            // All 25 rows are gathered even after the text is found, because callers check other
            // lines of the same screen. Screen row r ends up at index r - 1.
            for (int r = 1; r <= 25; ++r) {
                std::string row = frame::IMAGEROW(waits[i], r);
                found = found || row.find(text) != std::string::npos;
                rows.push_back(row);
            }
            if (found) return rows;
        }
        // The failure is recorded but does not stop the test; SHOWS finds nothing in the empty
        // list and so fails as well.
        ADD_FAILURE() << "no screen shows " << text;
        return {};
    }

    // Whether a screen shows a line (from the box's text column 4).
    static bool SHOWS(const std::vector<std::string>& rows, const std::string& line) {
        // Column 4 is index 3. The character after the line must be a blank or the end of the row,
        // so that " Pairs n = 1" is not found in a row reading " Pairs n = 12".
        for (const std::string& r : rows)
            if (r.size() >= 3 + line.size() && r.compare(3, line.size(), line) == 0 &&
                (r.size() == 3 + line.size() || r[3 + line.size()] == ' '))
                return true;
        return false;
    }

    // The result rows of results.csv's last analysis, by quantity.
    static std::map<std::string, std::string> CSVROWS(const char* kind = "result") {
        const std::string text = frame::READ("results.csv");
        std::map<std::string, std::string> rows;
        std::string last;
        // The first line is the heading and is skipped; a file without any CR LF has no rows and
        // gives an empty map.
        size_t at = text.find("\r\n");
        if (at == std::string::npos) return rows;
        for (at += 2; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            // A last line that is not closed by CR LF is not counted as a row.
            if (end == std::string::npos) break;
            const auto f = CSVSPLIT(std::string_view(text).substr(at, end - at));
            // Moved on before the checks below: the `continue` for a row with the wrong number of
            // fields would otherwise meet the same row for ever.
            at = end + 2;
            if (f.size() != size_t{RCOLUMNS}) continue;
            // A change of the analysis field empties the map, so what is left at the end belongs
            // to the last analysis. This comes before the kind is looked at: if the last analysis
            // has no rows of that kind, the result is empty and not an earlier analysis's figures.
            if (f[RANALYSIS] != last) rows.clear();
            last = f[RANALYSIS];
            if (f[RKIND] == kind) rows[f[RQUANTITY]] = f[RVALUE];
        }
        return rows;
    }

    // Each named row within 1e-12 of R's value (relative; 1e-15 about 0).
    static void ROWSARE(const std::map<std::string, double>& want) {
        const auto got = CSVROWS();
        // Just the names in `want` are looked up; further rows in the file do not count as errors.
        for (const auto& [name, value] : want) {
            SCOPED_TRACE(name);
            const auto it = got.find(name);
            // The iterator is used below, so a missing row has to stop here. The assertion leaves
            // this function, and the names after it are not checked in that run.
            ASSERT_NE(it, got.end()) << "no row";
            const double v = std::strtod(it->second.c_str(), nullptr);
            // The tolerance grows with the value, 2.25 allowing 2.25e-12. For a wanted 0 it would
            // shrink to nothing, hence the fixed 1e-15.
            EXPECT_NEAR(v, value, value == 0 ? 1e-15 : 1e-12 * std::fabs(value)) << it->second;
        }
    }

    std::string FILETEXT() const { return testfiles::READTEXT("printer.wrk"); }
};

// Lines of figures as the screen shows them, from R's numbers.
std::string T(const std::string& label, double v) { return label + FIGURE(v); }

}  // namespace

// The figures: five decimals, E form where five decimals would show 0 or
// the figure would run long, a p below 0.00001 named as such.
TEST(MeansFigures, FiguresAndPValuesAsShown) {
    EXPECT_EQ(FIGURE(2.254091), "2.25409");
    // Five decimals would leave -0.00012, just two digits of the number; the E form keeps seven.
    EXPECT_EQ(FIGURE(-0.000123456789), "-1.234568E-04");
    // An exact 0 stays in the plain form, although a tiny number would go to the E form.
    EXPECT_EQ(FIGURE(0), "0.00000");
    // Ten digits before the point are still written out, while 2.5e13 below is not; the change to
    // the E form lies between the two.
    EXPECT_EQ(FIGURE(1000000000.1235), "1000000000.12350");
    EXPECT_EQ(FIGURE(2.5e13), "2.500000E+13");
    // Both numbers round to 0.00001. What tells them apart is the value before rounding: the first
    // lies just above the limit, the second just below it.
    EXPECT_EQ(PVALUE(0.0000100001), "= 0.00001");
    EXPECT_EQ(PVALUE(0.0000099999), "< 0.00001");
    EXPECT_EQ(PVALUE(1), "= 1.00000");
}

// Takes each reference case through the form it was made for, checks the result lines on the
// screen, then that the box and the work file agree, and last the unrounded rows.
TEST_F(MeansTest, OneSampleResultsAgreeWithR) {
    for (const OneSampleCase& c : ONESAMPLE_CASES) {
        SCOPED_TRACE(c.name);
        frame::RECORD(1);
        // A case without single values is a summary case: choice 'b' then takes n, mean, sd and mu
        // as four fields. With values, choice 'a' takes the list first and mu after it.
        if (c.values.empty()) {
            headless::key('b');
            for (const char* v : {c.n, c.mean, c.sd, c.mu}) headless::type(std::string(v) + "\r");
        } else {
            headless::key('a');
            VALUES(c.values);
            headless::type(std::string(c.mu) + "\r");
        }
        headless::key(LEVELKEY(c.level));
        // Two stops follow the level: one that any key answers, and one that F10 leaves.
        headless::key(' ');
        headless::key(PCKEY_F10);
        ONESAMPLETEST(wf);
        EXPECT_FALSE(headless::exhausted());
        // This line stands on the result screen, which picks it out from the entry screens
        // recorded in the same run.
        const auto rows = SCREENWITH(" Cohen's d = ");
        // For looking at the result by eye: with ORBA_SHOW set to anything the screen is printed.
        // The checks are the same either way.
        if (std::getenv("ORBA_SHOW") != nullptr)
            for (const std::string& r : rows) std::printf("%s\n", r.c_str());
        // The degrees of freedom are n - 1 and shown as a whole number, so they go through int and
        // not through FIGURE, which would add five decimals.
        EXPECT_TRUE(SHOWS(rows, " t = " + FIGURE(c.t) + "   df = " + std::to_string(int(c.df)) +
                                    "   (Student's t)"));
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.p_two) + "   two-tailed"));
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.p_above) + "   one-tailed, mean > mu"));
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.p_below) + "   one-tailed, mean < mu"));
        EXPECT_TRUE(SHOWS(rows, " " + std::to_string(c.level) + "% interval of the mean: " +
                                    FIGURE(c.lower) + " to " + FIGURE(c.upper)));
        EXPECT_TRUE(SHOWS(rows, T(" Cohen's d = ", c.d)));
        // Every line of the box is a line of the block, as shown.
        const std::string block = FILETEXT() + "\n";
        for (int r = 9; r <= 20; ++r) {  // the box's inside
            // Cuts the frame off both sides: index 3 is column 4, and 74 characters reach to
            // column 77. In a blank row find_last_not_of gives npos, npos + 1 is 0, and the erase
            // empties the string, so the row is skipped.
            std::string inner = rows[static_cast<size_t>(r - 1)].substr(3, 74);
            inner.erase(inner.find_last_not_of(' ') + 1);
            if (inner.empty()) continue;
            // The line ends on both sides make this a match of a whole line; the one added to the
            // block above lets its last line match as well.
            EXPECT_NE(block.find("\n" + inner + "\n"), std::string::npos) << inner;
        }
        ROWSARE({{"mean", c.xbar}, {"sd", c.s}, {"t", c.t}, {"df", c.df}, {"p_two_tailed", c.p_two},
                 {"p_one_tailed_mean_below_mu", c.p_below}, {"p_one_tailed_mean_above_mu", c.p_above},
                 {"ci_lower", c.lower}, {"ci_upper", c.upper}, {"cohens_d", c.d}});
    }
}

TEST_F(MeansTest, TwoSampleResultsAgreeWithR) {
    for (const TwoSampleCase& c : TWOSAMPLE_CASES) {
        SCOPED_TRACE(c.name);
        frame::RECORD(1);
        if (c.summary.empty()) {
            headless::key('a');
            VALUES(c.one);
            VALUES(c.two);
        } else {
            headless::key('b');
            for (const char* v : c.summary) headless::type(std::string(v) + "\r");
        }
        headless::key(LEVELKEY(c.level));
        headless::key(' ');
        headless::key(PCKEY_F10);
        TWOSAMPLETEST(wf);
        EXPECT_FALSE(headless::exhausted());
        // The line begins the same whether the F test was made or not, so one search serves both
        // kinds of case.
        const auto rows = SCREENWITH(" F test of the variances");
        const std::string level = "   " + std::to_string(c.level) + "% interval of I - II: ";
        EXPECT_TRUE(SHOWS(rows, " Difference of the means (I - II) = " + FIGURE(c.difference)));
        // The pooled df, n1 + n2 - 2, is a whole number. Welch's df is as a rule a fraction and is
        // therefore expected in FIGURE's form further down.
        EXPECT_TRUE(SHOWS(rows, " Pooled t = " + FIGURE(c.pooled_t) + "   df = " +
                                    std::to_string(int(c.pooled_df)) + "   p " + PVALUE(c.pooled_p) +
                                    "   two-tailed"));
        EXPECT_TRUE(SHOWS(rows, level + FIGURE(c.pooled_lower) + " to " + FIGURE(c.pooled_upper)));
        EXPECT_TRUE(SHOWS(rows, " Welch t = " + FIGURE(c.welch_t) + "   df = " + FIGURE(c.welch_df) +
                                    "   p " + PVALUE(c.welch_p) + "   two-tailed"));
        EXPECT_TRUE(SHOWS(rows, level + FIGURE(c.welch_lower) + " to " + FIGURE(c.welch_upper)));
        std::map<std::string, double> want = {
            {"difference", c.difference},   {"pooled_t", c.pooled_t},
            {"pooled_df", c.pooled_df},     {"pooled_p_two_tailed", c.pooled_p},
            {"pooled_ci_lower", c.pooled_lower}, {"pooled_ci_upper", c.pooled_upper},
            {"welch_t", c.welch_t},         {"welch_df", c.welch_df},
            {"welch_p_two_tailed", c.welch_p}, {"welch_ci_lower", c.welch_lower},
            {"welch_ci_upper", c.welch_upper}};
        // The F ratio needs a variance above 0 in both groups. Its four rows are added to `want`
        // just where the reference has them.
        if (c.ftest) {
            EXPECT_TRUE(SHOWS(rows, " F test of the variances: F = " + FIGURE(c.f) + "   df = " +
                                        std::to_string(int(c.df1)) + " and " + std::to_string(int(c.df2))));
            EXPECT_TRUE(SHOWS(rows, "   p " + PVALUE(c.f_p) + "   two-tailed"));
            EXPECT_TRUE(SHOWS(rows, "   " + std::to_string(c.level) + "% interval of the variance ratio I / II: " +
                                        FIGURE(c.ratio_lower) + " to " + FIGURE(c.ratio_upper)));
            want.insert({{"f", c.f}, {"f_p_two_tailed", c.f_p}, {"ratio_ci_lower", c.ratio_lower},
                         {"ratio_ci_upper", c.ratio_upper}});
        } else {
            EXPECT_TRUE(SHOWS(rows, " F test of the variances: none, a group's variance is 0."));
            // CSVROWS keeps the last analysis alone, so an F row of an earlier case in the same
            // file cannot be mistaken for one of this case.
            EXPECT_EQ(CSVROWS().count("f"), 0u);
        }
        ROWSARE(want);
    }
}

// The pairs pasted as two columns, as from a spreadsheet.
TEST_F(MeansTest, PairedResultsAgreeWithR) {
    for (const PairedCase& c : PAIRED_CASES) {
        SCOPED_TRACE(c.name);
        frame::RECORD(1);
        // The pasted text starts with a line of names, then has one pair a line with a tab
        // between, such as "X\tY\n1\t2\n". The names must not be taken for data, which the number
        // of pairs checked below confirms.
        std::string columns = "X\tY\n";
        for (size_t i = 0; i < c.x.size(); ++i) columns += std::string(c.x[i]) + "\t" + c.y[i] + "\n";
        headless::paste(columns);
        headless::key(PCKEY_F10);
        headless::key(LEVELKEY(c.level));
        headless::key(' ');
        headless::key(PCKEY_F10);
        PAIREDTEST(wf);
        EXPECT_FALSE(headless::exhausted());
        const auto rows = SCREENWITH(" Cohen's d = ");
        EXPECT_TRUE(SHOWS(rows, " Pairs n = " + std::to_string(c.x.size())));
        // The difference is X - Y. If the paste exchanged the columns, the mean and t would change
        // sign and the two one-tailed p's would change places.
        EXPECT_TRUE(SHOWS(rows, " Mean difference (X - Y) = " + FIGURE(c.mean) + "   sd = " + FIGURE(c.sd)));
        EXPECT_TRUE(SHOWS(rows, " t = " + FIGURE(c.t) + "   df = " + std::to_string(int(c.df)) +
                                    "   (Student's t)"));
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.p_two) + "   two-tailed"));
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.p_above) + "   one-tailed, X > Y"));
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.p_below) + "   one-tailed, X < Y"));
        EXPECT_TRUE(SHOWS(rows, " " + std::to_string(c.level) + "% interval of the mean difference: " +
                                    FIGURE(c.lower) + " to " + FIGURE(c.upper)));
        ROWSARE({{"mean_difference", c.mean}, {"sd_difference", c.sd}, {"t", c.t}, {"df", c.df},
                 {"p_two_tailed", c.p_two}, {"p_one_tailed_x_below_y", c.p_below},
                 {"p_one_tailed_x_above_y", c.p_above}, {"ci_lower", c.lower}, {"ci_upper", c.upper},
                 {"cohens_d", c.d}});
    }
}

TEST_F(MeansTest, AnalysisOfVarianceResultsAgreeWithR) {
    for (const AnovaCase& c : ANOVA_CASES) {
        SCOPED_TRACE(c.name);
        frame::RECORD(1);
        // The number of groups is not asked for: each call fills one group and the entry goes on
        // to the next. There is no level either, so no letter is queued after the groups.
        for (const auto& g : c.groups) VALUES(g);
        headless::key(PCKEY_F10);  // the next group's first field ends the groups
        headless::key(' ');
        headless::key(PCKEY_F10);
        ONEWAYTEST(wf);
        EXPECT_FALSE(headless::exhausted());
        const auto rows = SCREENWITH(" Eta squared = ");
        EXPECT_TRUE(SHOWS(rows, " F = " + FIGURE(c.f) + "   df = " + std::to_string(int(c.dfb)) + " and " +
                                    std::to_string(int(c.dfw)) + "   p " + PVALUE(c.p) + "   upper tail"));
        EXPECT_TRUE(SHOWS(rows, T(" Eta squared = ", c.eta2)));
        std::map<std::string, double> want = {
            {"ss_between", c.ssb}, {"ss_within", c.ssw}, {"ss_total", c.sst}, {"ms_between", c.msb},
            {"ms_within", c.msw},  {"f", c.f},           {"p_upper_tail", c.p}, {"eta_squared", c.eta2}};
        // Welch's F weights each group by its size over its variance, which a variance of 0 makes
        // impossible. The ordinary F is checked in those cases all the same, as it needs just the
        // variation within all groups together.
        if (c.welch) {
            // The first df is the number of groups less 1 and shown whole; the second is in
            // general a fraction and goes through FIGURE.
            EXPECT_TRUE(SHOWS(rows, " Welch's F = " + FIGURE(c.wf) + "   df = " + std::to_string(int(c.wdf1)) +
                                        " and " + FIGURE(c.wdf2)));
            EXPECT_TRUE(SHOWS(rows, "   p " + PVALUE(c.wp) + "   upper tail (unequal variances)"));
            want.insert({{"welch_f", c.wf}, {"welch_df2", c.wdf2}, {"welch_p_upper_tail", c.wp}});
        } else {
            EXPECT_TRUE(SHOWS(rows, " Welch's F: none, a group's variance is 0."));
        }
        ROWSARE(want);
    }
}

TEST_F(MeansTest, ProportionResultsAgreeWithR) {
    for (const OnePropCase& c : ONEPROP_CASES) {
        SCOPED_TRACE(c.name);
        frame::RECORD(1);
        // Choice 'a' is one sample with the fields successes, trials and the hypothesised
        // proportion; the loop further down takes choice 'b', successes and trials of two samples.
        headless::key('a');
        for (const char* v : {c.x, c.n, c.p0}) headless::type(std::string(v) + "\r");
        headless::key(LEVELKEY(c.level));
        headless::key(' ');
        headless::key(PCKEY_F10);
        PROPORTIONTEST(wf);
        EXPECT_FALSE(headless::exhausted());
        const auto rows = SCREENWITH(" (Wilson):");
        EXPECT_TRUE(SHOWS(rows, " z = " + FIGURE(c.z) + "   (no continuity correction)"));
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.p) + "   two-tailed, normal approximation"));
        // Both p's are for the same data: the first comes from z, the second from the binomial
        // distribution itself. They differ most in small samples, so mixing them up would show.
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.exact) + "   two-tailed, exact binomial"));
        EXPECT_TRUE(SHOWS(rows, "   " + FIGURE(c.lower) + " to " + FIGURE(c.upper)));
        ROWSARE({{"proportion", c.phat}, {"z", c.z}, {"p_two_tailed_normal", c.p},
                 {"p_two_tailed_exact_binomial", c.exact}, {"wilson_lower", c.lower},
                 {"wilson_upper", c.upper}});
    }
    for (const TwoPropCase& c : TWOPROP_CASES) {
        SCOPED_TRACE(c.name);
        frame::RECORD(1);
        headless::key('b');
        for (const char* v : {c.x1, c.n1, c.x2, c.n2}) headless::type(std::string(v) + "\r");
        headless::key(LEVELKEY(c.level));
        headless::key(' ');
        headless::key(PCKEY_F10);
        PROPORTIONTEST(wf);
        EXPECT_FALSE(headless::exhausted());
        // Picks the two-sample result by a line that the one-sample result is not expected to
        // have. This form gives no exact p, so the normal one is all there is to compare.
        const auto rows = SCREENWITH(" of the difference p1 - p2:");
        EXPECT_TRUE(SHOWS(rows, " z = " + FIGURE(c.z) + "   (pooled, no continuity correction)"));
        EXPECT_TRUE(SHOWS(rows, " p " + PVALUE(c.p) + "   two-tailed, normal approximation"));
        EXPECT_TRUE(SHOWS(rows, "   " + FIGURE(c.lower) + " to " + FIGURE(c.upper)));
        ROWSARE({{"proportion1", c.p1}, {"proportion2", c.p2}, {"z_pooled", c.z},
                 {"p_two_tailed_normal", c.p}, {"difference_ci_lower", c.lower},
                 {"difference_ci_upper", c.upper}});
    }
}

// Bad input: a red box that says what is wrong, the pass starts over, and
// neither the work file nor results.csv gets anything.
TEST_F(MeansTest, BadInputIsRefusedAndNothingIsWritten) {
    struct CASE {
        const char* name;
        void (*procedure)(WORKFILE&);
        std::string keys;  // typed; '!' stands for F10
        const char* message;
    };
    // The keys stop where the refusal is due: lists end in '!', while forms with a fixed number of
    // fields end with their last Enter. In "equal differences" the pairs 1, 2 and 3, 4 both give
    // -1, so the differences have no spread.
    const CASE cases[] = {
        {"one value", ONESAMPLETEST, "a5\r!", " At least two values are needed."},
        {"all values equal", ONESAMPLETEST, "a4\r4\r4\r!", " All the values are equal: there is"},
        {"an sd of 0", ONESAMPLETEST, "b10\r3\r0\r1\r", " The standard deviation must be above 0."},
        {"n of 1", ONESAMPLETEST, "b1\r3\r2\r1\r", " n must be from 2 to 1000000000."},
        {"group II empty", TWOSAMPLETEST, "a1\r2\r!!", " Group II has no values."},
        {"a group of one value", TWOSAMPLETEST, "a1\r2\r!5\r!", " Each group needs at least two values."},
        {"no variance in either group", TWOSAMPLETEST, "a3\r3\r!5\r5\r5\r!",
         " In both groups all the values are equal:"},
        {"a summary sd of 0", TWOSAMPLETEST, "b5\r1\r2\r5\r1\r0\r", " A standard deviation must be above 0."},
        {"one pair", PAIREDTEST, "1\r2\r!", " At least two pairs are needed."},
        {"equal differences", PAIREDTEST, "1\r2\r3\r4\r!", " All the differences are equal: there"},
        {"one group", ONEWAYTEST, "1\r2\r!!", " At least two groups are needed."},
        {"a group of one value", ONEWAYTEST, "1\r2\r!3\r!!", " Each group needs at least two values."},
        {"no variance within", ONEWAYTEST, "1\r1\r!2\r2\r!!", " Within every group all the values are"},
        {"successes above trials", PROPORTIONTEST, "a11\r10\r.5\r", " The successes cannot be more than the trials."},
        {"no trials", PROPORTIONTEST, "a0\r0\r.5\r", " The trials must be from 1 to 9007199254740992."},
        {"p0 of 0", PROPORTIONTEST, "a3\r10\r0\r", " The hypothesised proportion must lie"},
        {"p0 of 1", PROPORTIONTEST, "a3\r10\r1\r", " The hypothesised proportion must lie"},
        {"two samples, successes above trials", PROPORTIONTEST, "b3\r10\r12\r11\r",
         " The successes cannot be more than the trials."},
        {"two samples without failures", PROPORTIONTEST, "b10\r10\r4\r4\r",
         " With no successes, or no failures, at all"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        frame::RECORD(1);
        // Sent one character at a time so that '!' can be turned into F10 on the way; the Enters
        // go through as ordinary characters.
        for (const char ch : c.keys) {
            if (ch == '!')
                headless::key(PCKEY_F10);
            else
                headless::type(std::string(1, ch));
        }
        headless::key(' ');                                       // the red box
        headless::key(PCKEY_F10);                                 // then the procedure is left
        c.procedure(wf);
        EXPECT_FALSE(headless::exhausted()) << "the pass started over and F10 left it";
        // SCREENWITH searches all the stops of the run, since the red box is gone from the screen
        // by the time the procedure returns, and itself reports a message that never came.
        const auto rows = SCREENWITH(c.message);
        EXPECT_FALSE(rows.empty());
        // SetUp runs once for the whole table, so the cases share their files: whatever one
        // refused input wrote would fail this check for the cases after it too.
        EXPECT_EQ(FILETEXT(), "");
        EXPECT_TRUE(CSVROWS().empty());
    }
}
