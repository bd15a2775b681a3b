// The association module's procedures through the headless console: each
// entry's result screen and report block against R's figures (tests/
// reference/kinship_values.R) to every digit shown, results.csv to 1e-12
// relative, and every refusal with nothing written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "kinship/kinship.h"
#include "tests/procedures/rank_fixture.h"
#include "tests/reference/kinship_values.inc"
#include "tests/support/scripted/workcheck.h"
#include "workfile/resultcsv.h"
#include "workfile/results.h"

namespace {

using rank::FORMAT;
using rank::PART;
using rank::PICTURE;

// A p as the result boxes show it, worked out from R's value.
std::string P(double p, const char* tail) {
    // The limit is tested on the value itself, before rounding: 0.000004 gives " p < 0.00001
    // two-tailed", while 0.00004 gives " p = 0.00004  two-tailed". The leading blank and the two
    // blanks before the tail belong to the line, since the blocks are compared character by
    // character.
    return (p < 0.00001 ? std::string(" p < 0.00001") : FORMAT(" p = %.5f", p)) + "  " + tail;
}

// The value of a quantity in results.csv's last analysis; NaN when missing.
double CSVVALUE(const std::string& text, const std::string& quantity) {
    // NaN is the start value because it compares false with everything: a quantity that has no row
    // then fails NEAR12 and EXPECT_EQ instead of passing by chance.
    double value = std::nan("");
    // `at` rests on the CR LF that ends the line before, so the search begins behind the heading
    // line and at + 2 is the start of the next row. The loop ends when nothing follows the last CR
    // LF.
    for (size_t at = text.find("\r\n"); at != std::string::npos && at + 2 < text.size();) {
        // A last row without CR LF gives npos here; the length then runs past the end, substr cuts
        // it to the rest of the text, and the loop stops after that row.
        const size_t end = text.find("\r\n", at + 2);
        const std::vector<std::string> f = CSVSPLIT(std::string_view(text).substr(at + 2, end - at - 2));
        // Rows with another number of fields are passed over. A later row of the same quantity
        // overwrites an earlier one, so the value returned is the last in the text.
        if (f.size() == size_t{RCOLUMNS} && f[RQUANTITY] == quantity)
            value = std::strtod(f[RVALUE].c_str(), nullptr);
        at = end;
    }
    return value;
}

::testing::AssertionResult NEAR12(double got, double want) {
    // The bound is relative: for 0.94567 it is about 9.5e-13. For a wanted 0 just the 1e-300 is
    // left, so in practice the result must be 0 too. A NaN fails, as the comparison is then false.
    if (std::fabs(got - want) <= 1e-12 * std::fabs(want) + 1e-300) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " is not " << want;
}

// Adds an open results.csv to the rank fixture, whose work file, directory and readers the tests
// use. A test queues all its keys first, then calls the procedure, which runs through them without
// a pause; screens and files are looked at afterwards.
class KinshipTest : public rank::RankTest {
protected:
    // The base sets up first and results.csv is opened after it; TearDown goes the other way
    // round. If the opening fails, the assertion ends SetUp and gtest does not run the test's
    // body.
    void SetUp() override {
        rank::RankTest::SetUp();
        ASSERT_TRUE(RESULTSOPEN(wf.results, (dir / "results.csv").c_str()));
    }
    // EXPECT and not ASSERT: a failed close is reported, but the base's TearDown below it must
    // still run.
    void TearDown() override {
        EXPECT_TRUE(RESULTSCLOSE(wf.results));
        rank::RankTest::TearDown();
    }
    // Queues pairs, each field ended by Enter, then F10.
    static void PAIRSKEYS(const std::vector<double>& x, const std::vector<double>& y) {
        // Seventeen significant digits bring a double back unchanged when it is read again, so
        // typing costs no accuracy against the 1e-12 comparison. The loop counts by x alone; y
        // must be at least as long.
        for (size_t i = 0; i < x.size(); ++i)
            headless::type(FORMAT("%.17g\r%.17g\r", x[i], y[i]));
        headless::key(PCKEY_F10);
    }
    // The block appended since `before`, as expected lines under a title.
    static std::string BLOCK(const char* title, const std::vector<std::string>& lines) {
        // The block starts with a line end and a blank line and has no line end after its last
        // line: title "T" with the line " a" gives "\n\nT\n a". A line too many, too few or out of
        // order therefore makes the comparison fail.
        std::string block = std::string("\n\n") + title;
        for (const std::string& line : lines) block += "\n" + line;
        return block;
    }
    std::string CSVTEXT() const { return testfiles::READTEXT((dir / "results.csv").string()); }
    // CSVVALUE finds its rows by CR LF, so the tests that look figures up hand it this text.
    std::string RAWCSV() const { return frame::READ(dir / "results.csv"); }
};

// ---- A: Pearson's r -------------------------------------------------------------

TEST_F(KinshipTest, PearsonWorkedExampleScreen) {
    // The picture below has its figures written out, so it holds just for this first case with its
    // ten pairs. Putting another case at the front of the table breaks the test.
    const PearsonCase& c = PEARSON_CASES[0];
    PAIRSKEYS(c.x, c.y);
    // 'b' answers the level question with 95%, which the interval line of the picture shows; the
    // F10 after it leaves the result screen.
    headless::key('b');
    headless::key(PCKEY_F10);
    PEARSONPROC(wf);
    EXPECT_FALSE(headless::exhausted());
    // The figures hang together: t is r * sqrt(8 / (1 - r * r)), about 8.227. For the interval
    // atanh(r) is about 1.789 and the half width 1.96 / sqrt(10 - 3) about 0.741, so the limits
    // are tanh(1.048) = 0.781 and tanh(2.530) = 0.987.
    EXPECT_PICTURE(SCREEN, R"(
Riverside Institute  Department of Psychology

                        ╔═════════════════════════════╗
                        ║                             ║
                        ║         PEARSON'S r         ║
                        ║                             ║
                        ╚═════════════════════════════╝
                      ╔═════════════════════════════════╗
                      ║ N  = 10                         ║
                      ║ r  = 0.94567                    ║
                      ║ t  = 8.2266   df = 8            ║
                      ║ p = 0.00004  two-tailed         ║
                      ║ p = 0.00002  one-tailed, r > 0  ║
                      ║ p = 0.99998  one-tailed, r < 0  ║
                      ║ 95% interval of r (Fisher's z): ║
                      ║ 0.78115 <= r <= 0.98739         ║
                      ╚═════════════════════════════════╝





                                  Exit = F10
 The ORBA System  4.5                                          Press Space Bar

)");
}

// Every reference case at every level: the block from R's figures, the
// rows of results.csv to 1e-12, the block judged whole.
TEST_F(KinshipTest, PearsonReferenceCases) {
    // The keys, the levels and the limits in c.lower and c.upper share the index l, so their order
    // must stay the same: l = 1 is key 'b', 95% and the second pair of limits.
    const char levelkey[3] = {'a', 'b', 'c'};
    const int levels[3] = {90, 95, 99};
    for (const PearsonCase& c : PEARSON_CASES) {
        for (int l = 0; l < 3; ++l) {
            SCOPED_TRACE(FORMAT("%s at %d%%", c.name, levels[l]));
            RESTART();
            // Taken after RESTART and before the procedure runs, so that substr(before) later
            // holds what this run appended and nothing older.
            const size_t before = FILETEXT().size();
            PAIRSKEYS(c.x, c.y);
            // Fisher's z has the standard error 1 / sqrt(n - 3), so 4 pairs are the fewest that
            // give an interval. With fewer the level is not asked for, and its key must not be
            // queued or it would answer another question.
            const bool interval = c.x.size() >= 4;
            if (interval) headless::key(levelkey[l]);
            headless::key(PCKEY_F10);
            PEARSONPROC(wf);
            std::vector<std::string> lines = {
                FORMAT(" N  = %zu", c.x.size()), FORMAT(" r  = %.5f", c.r),
                FORMAT(" t  = %.4f   df = %.0f", c.t, c.df), P(c.p_two, "two-tailed"),
                P(c.p_greater, "one-tailed, r > 0"), P(c.p_less, "one-tailed, r < 0")};
            if (interval) {
                lines.push_back(FORMAT(" %d%% interval of r (Fisher's z):", levels[l]));
                lines.push_back(FORMAT(" %.5f <= r <= %.5f", c.lower[l], c.upper[l]));
            } else {
                lines.emplace_back(" No interval: it needs 4 pairs.");
            }
            const std::string block = FILETEXT().substr(before);
            EXPECT_EQ(block, BLOCK("PEARSON'S r", lines));
            // The checker takes the file's raw bytes and answers with an empty string when it has
            // nothing to report; any other answer is printed by the failed comparison.
            EXPECT_EQ(workcheck::CHECKWORKFILE(frame::READ(path)), "");
            const std::string csv = RAWCSV();
            // The block proves the rounded figures, these rows the full ones: an error in the
            // eighth digit of r would not show in five decimals but fails here.
            EXPECT_TRUE(NEAR12(CSVVALUE(csv, "r"), c.r));
            EXPECT_TRUE(NEAR12(CSVVALUE(csv, "t"), c.t));
            EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_two_tailed"), c.p_two));
            EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_one_tailed_greater"), c.p_greater));
            EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_one_tailed_less"), c.p_less));
            if (interval) {
                EXPECT_TRUE(NEAR12(CSVVALUE(csv, "ci_lower_fisher_z"), c.lower[l]));
                EXPECT_TRUE(NEAR12(CSVVALUE(csv, "ci_upper_fisher_z"), c.upper[l]));
            }
            // Without an interval the level plays no part in the result, so one run of such a case
            // is enough.
            if (!interval) break;
        }
    }
}

// ---- B: Spearman's rho ------------------------------------------------------------

TEST_F(KinshipTest, SpearmanReferenceCases) {
    for (const SpearmanCase& c : SPEARMAN_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        PAIRSKEYS(c.x, c.y);
        // No level is asked for here: this F10 already belongs to the result screen, the one that
        // ended the pairs having been queued by PAIRSKEYS.
        headless::key(PCKEY_F10);
        SPEARMANPROC(wf);
        // At rho = 1 or -1 the formula for t divides by 1 - rho * rho = 0, so there is no t to
        // print. The comparison is exact, so the reference value has to be exactly 1 or -1.
        const bool perfect = std::fabs(c.rho) == 1;
        std::vector<std::string> lines = {FORMAT(" N    = %zu", c.x.size()), FORMAT(" rho  = %.5f", c.rho)};
        // The exact method comes first: a perfect rho in an exact case still gets the line about
        // the orderings, for 5 pairs "all 5! orderings". The line without t is for perfect cases
        // under the approximation.
        if (c.exact)
            lines.push_back(FORMAT(" Exact: all %zu! orderings of the ranks", c.x.size()));
        else if (perfect)
            lines.push_back(FORMAT(" t approximation: t none, df = %zu", c.x.size() - 2));
        else
            lines.push_back(FORMAT(" t approximation: t = %.4f, df = %zu", c.t, c.x.size() - 2));
        lines.push_back(P(c.p_two, "two-tailed"));
        lines.push_back(P(c.p_greater, "one-tailed, rho > 0"));
        lines.push_back(P(c.p_less, "one-tailed, rho < 0"));
        // The case's name decides whether the mid-rank line is expected, so a new case with tied
        // values needs "ties" in its name, and one without them must not have it.
        if (std::string(c.name).find("ties") != std::string::npos)
            lines.emplace_back(" Ties were given mid-ranks.");
        EXPECT_EQ(FILETEXT().substr(before), BLOCK("SPEARMAN'S RHO", lines));
        EXPECT_EQ(workcheck::CHECKWORKFILE(frame::READ(path)), "");
        const std::string csv = RAWCSV();
        // The method is part of the p rows' names. If the procedure took the other method, the row
        // looked for would be missing and its NaN would fail the checks.
        const std::string method = c.exact ? "_exact" : "_t_approximation";
        // A rho of 0 leaves NEAR12 no room, yet rounding may give something like 1e-16; the second
        // test accepts such an error below 1e-15.
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "rho"), c.rho) || std::fabs(CSVVALUE(csv, "rho") - c.rho) < 1e-15);
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_two_tailed" + method), c.p_two));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_one_tailed_greater" + method), c.p_greater));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_one_tailed_less" + method), c.p_less));
    }
}

// ---- C: the point-biserial r --------------------------------------------------------

TEST_F(KinshipTest, PointBiserialReferenceCases) {
    for (const BiserialCase& c : BISERIAL_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        headless::key('a');  // each value with its group mark
        // The value is typed first and its mark second, in the place where the other entries take
        // X and Y.
        PAIRSKEYS(c.values, c.marks);
        headless::key(PCKEY_F10);
        BISERIALPROC(wf);
        const std::vector<std::string> lines = {
            " Group           N          Mean",
            FORMAT(" G = %-10.4f %4.0f  %12.5f", c.mark0, c.n0, c.mean0),
            FORMAT(" G = %-10.4f %4.0f  %12.5f", c.mark1, c.n1, c.mean1),
            FORMAT(" r  = %.5f", c.r),
            FORMAT(" t  = %.4f   df = %zu", c.t, c.values.size() - 2),
            P(c.p_two, "two-tailed"),
            P(c.p_greater, "one-tailed, r > 0"),
            P(c.p_less, "one-tailed, r < 0")};
        EXPECT_EQ(FILETEXT().substr(before), BLOCK("POINT-BISERIAL r", lines));
        EXPECT_EQ(workcheck::CHECKWORKFILE(frame::READ(path)), "");
        const std::string csv = RAWCSV();
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "r"), c.r));
        // The rows count the groups from 1 and the reference fields from 0, so mean_2 is the mean
        // of the cases with the higher-numbered field, mark1.
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "mean_2"), c.mean1));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_two_tailed"), c.p_two));
    }
}

// Two groups of values: group I's, F10, group II's, F10. The block and the
// figures are those of the cases marked 0 (group I) and 1 (group II), from
// R's cor.test; results.csv keeps the groups' values as group1_k and
// group2_k, in the order typed.
TEST_F(KinshipTest, PointBiserialTwoGroupsReferenceCases) {
    for (const GroupsCase& c : GROUPS_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        headless::key('b');
        // Each group is a list of its own with its own F10; a missing F10 would let group II's
        // values run on into group I.
        for (const double v : c.one) headless::type(FORMAT("%.17g\r", v));
        headless::key(PCKEY_F10);
        for (const double v : c.two) headless::type(FORMAT("%.17g\r", v));
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);  // on the result: out of the procedure
        BISERIALPROC(wf);
        EXPECT_FALSE(headless::exhausted());
        // No marks are typed in this form, so the block must show 0 and 1 given by the procedure:
        // 0 beside group I's count and mean, 1 beside group II's. Exchanging them would turn the
        // sign of r and swap the one-tailed p's.
        const std::vector<std::string> lines = {
            " Group           N          Mean",
            FORMAT(" G = %-10.4f %4.0f  %12.5f", 0.0, c.n1, c.mean1),
            FORMAT(" G = %-10.4f %4.0f  %12.5f", 1.0, c.n2, c.mean2),
            FORMAT(" r  = %.5f", c.r),
            FORMAT(" t  = %.4f   df = %.0f", c.t, c.n1 + c.n2 - 2),
            P(c.p_two, "two-tailed"),
            P(c.p_greater, "one-tailed, r > 0"),
            P(c.p_less, "one-tailed, r < 0")};
        EXPECT_EQ(FILETEXT().substr(before), BLOCK("POINT-BISERIAL r", lines));
        EXPECT_EQ(workcheck::CHECKWORKFILE(frame::READ(path)), "");
        const std::string csv = RAWCSV();
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "r"), c.r));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "t"), c.t));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "mean_1"), c.mean1));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "mean_2"), c.mean2));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_two_tailed"), c.p_two));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_one_tailed_greater"), c.p_greater));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_one_tailed_less"), c.p_less));
        // Equality is exact here, without a tolerance: the value was typed with 17 digits and has
        // to come back from results.csv as the same double.
        for (size_t k = 0; k < c.one.size(); ++k)
            EXPECT_EQ(CSVVALUE(csv, FORMAT("group1_%zu", k + 1)), c.one[k]) << k;
        for (size_t k = 0; k < c.two.size(); ++k)
            EXPECT_EQ(CSVVALUE(csv, FORMAT("group2_%zu", k + 1)), c.two[k]) << k;
        // NaN means that no row has this name: in the two-group form the sample must not be stored
        // under y_k and g_k as well.
        EXPECT_TRUE(std::isnan(CSVVALUE(csv, "y_1")));
        EXPECT_TRUE(std::isnan(CSVVALUE(csv, "g_1")));
    }
}

// The entry of the groups: group II's box comes beside group I's, which
// keeps its count; each box counts its values while they are typed.
TEST_F(KinshipTest, PointBiserialGroupsEntryScreens) {
    headless::key('b');
    headless::type("12\r15\r11\r");
    headless::key(PCKEY_F10);
    headless::type("18\r20\r");
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);  // on the result
    BISERIALPROC(wf);
    ASSERT_GE(FINDWAIT(13, 6, " Group I: 3 values"), 0);
    // The assertion after this has to stop the test on a negative result, since the index goes
    // into WAITS() next.
    const int second = FINDWAIT(13, 46, " Group II: 2 values");
    ASSERT_GE(second, 0);
    // Everything below is read from this one image, which is how the test proves that the boxes
    // stand side by side: group I's at column 6 still shows 3 values while group II's at column 46
    // shows 2.
    const ScreenImage& image = WAITS()[static_cast<size_t>(second)];
    EXPECT_EQ(PART(image, 13, 6, 18), " Group I: 3 values") << PICTURE(image);
    EXPECT_EQ(PART(image, 10, 6, 28), "  ENTER VALUES FOR GROUP I  ") << PICTURE(image);
    EXPECT_EQ(PART(image, 10, 46, 28), " ENTER VALUES FOR GROUP II  ") << PICTURE(image);
    EXPECT_EQ(PART(image, 12, 46, 13), " Y = 0.000000") << PICTURE(image);
}

// Group I stops at 199 values, leaving one place for group II, and the
// groups stop at 200 together; each limit shows the case-limit box once.
TEST_F(KinshipTest, PointBiserialGroupsStopAtTheirLimits) {
    headless::key('b');
    // The 199th value fills group I, so no F10 follows the loop: the limit itself ends the group,
    // and the next key answers the box.
    for (int v = 1; v <= 199; ++v) headless::type(std::to_string(v) + "\r");
    headless::key(' ');  // group I's limit
    headless::type("500\r");
    headless::key(' ');  // the whole sample's limit
    // The value 500 is the 200th and ends the entry in the same way, so the single F10 is for the
    // result screen. One more stop for a key would find the queue empty.
    headless::key(PCKEY_F10);
    BISERIALPROC(wf);
    EXPECT_FALSE(headless::exhausted());
    const std::string csv = RAWCSV();
    EXPECT_EQ(CSVVALUE(csv, "n_1"), 199);
    EXPECT_EQ(CSVVALUE(csv, "n_2"), 1);
    EXPECT_EQ(CSVVALUE(csv, "mean_1"), 100);  // 1 to 199
    EXPECT_EQ(CSVVALUE(csv, "mean_2"), 500);
    // The last value before each limit must be kept, not dropped when the box comes up: 199 is
    // group I's last and 500 group II's first.
    EXPECT_EQ(CSVVALUE(csv, "group1_199"), 199);
    EXPECT_EQ(CSVVALUE(csv, "group2_1"), 500);
    // Each image is one stop for a key, so a box shown twice, or a third limit, would raise the
    // count above 2.
    int limits = 0;
    for (const ScreenImage& image : WAITS())
        if (PICTURE(image).find("You have reached the maximum number") != std::string::npos) ++limits;
    EXPECT_EQ(limits, 2);
}

// The refusals of the groups' entry: each shows its message, the pass
// starts again at the choice and nothing reaches either file; F10 before
// group I's first value goes back to the choice, F10 there leaves.
TEST_F(KinshipTest, PointBiserialGroupsRefusals) {
    const struct {
        const char* name;
        std::string one, two;  // typed, each value ended by Enter
        const char* message;   // nullptr: no message, back to the choice
    } cases[] = {
        {"group II empty", "1\r2\r3\r", "", "Group II has no values: r"},
        {"two values in all", "1\r", "2\r", "at least 3 values."},
        {"values without spread", "4\r4\r", "4\r", "r is undefined when all the"},
        {"no value at all", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        headless::key('b');
        headless::type(c.one);
        headless::key(PCKEY_F10);
        // Without a message group II is never reached, so keys for it would be left over and
        // answer the choice instead.
        if (c.message != nullptr) {
            headless::type(c.two);
            headless::key(PCKEY_F10);
            headless::key(' ');  // the message's key
        }
        headless::key(PCKEY_F10);  // at the choice again: out
        BISERIALPROC(wf);
        EXPECT_FALSE(headless::exhausted());
        if (c.message != nullptr) {
            bool shown = false;
            for (const ScreenImage& image : WAITS())
                if (PICTURE(image).find(c.message) != std::string::npos) shown = true;
            EXPECT_TRUE(shown) << PICTURE(SCREEN);
        }
        // The choice has to come up twice: once at the start and once after the refusal or the
        // early F10. A count of 1 would mean that the procedure ended without starting over.
        int choices = 0;
        for (const ScreenImage& image : WAITS())
            if (PICTURE(image).find("How do you give the cases?") != std::string::npos) ++choices;
        EXPECT_EQ(choices, 2) << PICTURE(SCREEN);
        EXPECT_EQ(FILETEXT(), "");
        EXPECT_EQ(CSVTEXT().find("\r\n") == std::string::npos ? std::string() : CSVTEXT().substr(CSVTEXT().find("\r\n") + 2), "");
    }
}

// ---- D: gamma ---------------------------------------------------------------------

TEST_F(KinshipTest, GammaReferenceCases) {
    for (const GammaCase& c : GAMMA_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        headless::type(FORMAT("%d\r%d\r", c.rows, c.cols));
        for (size_t i = 0; i < c.cells.size(); ++i) {
            // A notice comes before the first count of each row and takes a key: with 3 columns
            // that is before i = 0, 3, 6 and so on. Without these blanks the counts would be taken
            // by the notices.
            if (i % static_cast<size_t>(c.cols) == 0) headless::key(' ');  // the row's notice
            headless::type(std::to_string(c.cells[i]) + "\r");
        }
        // One more key is taken between the last count and the F10 that leaves the result.
        headless::key(' ');
        headless::key(PCKEY_F10);
        GAMMAPROC(wf);
        // z is gamma divided by its ASE, so an ASE of 0 gives no z and no p, and the line says so.
        // The counts of pairs are doubles in the reference and are printed without decimals.
        const std::vector<std::string> lines = {
            FORMAT(" Number of rows    = %d", c.rows), FORMAT(" Number of columns = %d", c.cols),
            FORMAT(" Sample size       = %.0f", c.n), FORMAT(" Concordant pairs  = %.0f", c.concordant),
            FORMAT(" Discordant pairs  = %.0f", c.discordant),
            FORMAT(" Gamma = %8.5f  ASE = %7.5f", c.gamma, c.ase),
            c.ase > 0 ? FORMAT(" z = %.3f  p %s  two-tailed", c.z,
                               c.p < 0.00001 ? "< 0.00001" : FORMAT("= %.5f", c.p).c_str())
                      : " z: none, ASE 0",
            " z = gamma / ASE, normal approximation."};
        EXPECT_EQ(FILETEXT().substr(before), BLOCK("GOODMAN AND KRUSKAL'S GAMMA", lines));
        EXPECT_EQ(workcheck::CHECKWORKFILE(frame::READ(path)), "");
        const std::string csv = RAWCSV();
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "gamma"), c.gamma));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "ase"), c.ase));
        // With an ASE of 0 there is no p to compare, so the row is looked up just for the other
        // cases.
        if (c.ase > 0) {
            EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_normal_two_tailed"), c.p));
        }
    }
}

// ---- E: two r compared --------------------------------------------------------------

TEST_F(KinshipTest, TwoCorrelationsReferenceCases) {
    for (const TwoRCase& c : TWOR_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        // The four fields come as r1, n1, r2, n2. They are a fixed number, so no F10 ends them and
        // the next key is already the answer to the level question.
        headless::type(FORMAT("%.17g\r%.0f\r%.17g\r%.0f\r", c.r1, c.n1, c.r2, c.n2));
        headless::key(c.level == 90 ? 'a' : c.level == 95 ? 'b' : 'c');
        headless::key(PCKEY_F10);
        TWORPROC(wf);
        const std::vector<std::string> lines = {
            FORMAT(" r1 = %.5f   n1 = %.0f", c.r1, c.n1), FORMAT(" r2 = %.5f   n2 = %.0f", c.r2, c.n2),
            FORMAT(" z  = %.4f  (Fisher's z)", c.z), P(c.p, "two-tailed"),
            FORMAT(" %d%% intervals (Fisher's z):", c.level),
            FORMAT(" %.5f <= r1 <= %.5f", c.lower1, c.upper1),
            FORMAT(" %.5f <= r2 <= %.5f", c.lower2, c.upper2)};
        EXPECT_EQ(FILETEXT().substr(before), BLOCK("TWO CORRELATIONS COMPARED", lines));
        EXPECT_EQ(workcheck::CHECKWORKFILE(frame::READ(path)), "");
        // From the intervals just r2's upper limit is compared in full; the other three limits are
        // checked by the block to five decimals.
        const std::string csv = RAWCSV();
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "z_fisher"), c.z));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "p_normal_two_tailed"), c.p));
        EXPECT_TRUE(NEAR12(CSVVALUE(csv, "ci_upper_r2"), c.upper2));
    }
}

// ---- Refusals -----------------------------------------------------------------------

// Each bad input shows its message, the pass starts over (the entry screen
// comes again) and nothing reaches either file.
TEST_F(KinshipTest, BadInputIsRefusedAndNothingIsWritten) {
    // The keys run up to the point where the refusal is due. In the D cases the blanks among them
    // answer the rows' notices, and their counts leave one row or one column filled, so no pair
    // can be ordered both ways. An n of 3 is refused because Fisher's z divides by n - 3.
    const struct {
        const char* name;
        void (*procedure)(WORKFILE&);
        std::string keys;  // typed, each value ended by Enter (C: its choice first)
        const char* message;
    } cases[] = {
        {"A two pairs", PEARSONPROC, "1\r2\r3\r4\r", "Your sample size is too small"},
        {"A X without spread", PEARSONPROC, "5\r1\r5\r2\r5\r3\r", "r is undefined when all the"},
        {"A Y without spread", PEARSONPROC, "1\r7\r2\r7\r3\r7\r", "values of Y are equal.  This"},
        {"B one pair", SPEARMANPROC, "1\r2\r", "Your sample size is too small"},
        {"B Y without spread", SPEARMANPROC, "1\r4\r2\r4\r3\r4\r", "rho is undefined when all the"},
        {"C three marks", BISERIALPROC, "a1\r0\r2\r1\r3\r2\r", "The group mark G takes more"},
        {"C one mark", BISERIALPROC, "a1\r1\r2\r1\r3\r1\r", "Every case has the same group"},
        {"C values without spread", BISERIALPROC, "a4\r0\r4\r1\r4\r0\r", "r is undefined when all the"},
        {"D one row of counts", GAMMAPROC, "2\r2\r 3\r4\r 0\r0\r", "No pair is concordant or discordant!"},
        {"D one column of counts", GAMMAPROC, "3\r2\r 3\r0\r 4\r0\r 1\r0\r", "No pair is concordant or discordant!"},
        {"E r above 1", TWORPROC, "1.5\r10\r0.2\r10\r", "Each r must lie between -1"},
        {"E r at -1", TWORPROC, "-1\r10\r0.2\r10\r", "Each r must lie between -1"},
        {"E n of 3", TWORPROC, "0.5\r3\r0.2\r10\r", "Each n must be 4 or more."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        headless::type(c.keys);
        // The pair lists of A, B and C have no fixed length and need F10 to end them. D and E know
        // their number of fields and go on by themselves; an F10 queued for them would hit the
        // message instead.
        const bool pairs = c.procedure != TWORPROC && c.procedure != GAMMAPROC;
        if (pairs) headless::key(PCKEY_F10);
        headless::key(' ');            // the message's key
        headless::key(PCKEY_F10);      // out of the next pass
        c.procedure(wf);
        // Any of the recorded stops may show the message, because by the end of the run the screen
        // has moved on to the next pass.
        bool shown = false;
        for (const ScreenImage& image : WAITS())
            if (PICTURE(image).find(c.message) != std::string::npos) shown = true;
        EXPECT_TRUE(shown) << PICTURE(SCREEN);
        EXPECT_EQ(FILETEXT(), "");
        EXPECT_EQ(CSVTEXT().find("\r\n") == std::string::npos ? std::string() : CSVTEXT().substr(CSVTEXT().find("\r\n") + 2), "");
    }
}

}  // namespace
