// Kendall's partial tau (entry E) and Jaspen's M (entry H) through the
// headless console: screens, results against R (tests/stats/reference/
// rankm_values.R), report blocks and results.csv rows, every error box,
// help and the limits.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/procedures/rank_fixture.h"
#include "tests/stats/reference/rankm_values.inc"
#include "tests/support/scripted/workcheck.h"
#include "workfile/resultcsv.h"

namespace {

using rank::CHARAT;
using rank::FORMAT;
using rank::HASBOX;
using rank::PART;
using rank::PICTURE;

// A p as the screens show it, worked out from R's value.
std::string PSHOWN(const char* label, double p) {
    return p < 0.000005 ? std::string(label) + "  < 0.00001" : FORMAT("%s <= %.5f", label, p);
}

// True when the help page's light cyan frame at (top, left), height by
// width, stands whole in the image: no line of the page ran over its side.
::testing::AssertionResult HELPFRAME(const ScreenImage& image, int top, int left, int height,
                                     int width) {
    const int bottom = top + height - 1, right = left + width - 1;
    ::testing::AssertionResult corners = HASBOX(image, top, left, bottom, right, 0x0B);
    if (!corners) return corners;
    for (int r = top + 1; r < bottom; ++r)
        if (CHARAT(image, r, left) != 0xBA || CHARAT(image, r, right) != 0xBA)
            return ::testing::AssertionFailure() << "side broken on row " << r << "\n" << PICTURE(image);
    return ::testing::AssertionSuccess();
}

// The rows of results.csv after its header: kind, quantity and value of each.
struct CSVROW {
    std::string kind, quantity;
    double value;
};
std::vector<CSVROW> CSVROWS(const std::string& text) {
    std::vector<CSVROW> rows;
    size_t at = text.find("\r\n");
    if (at == std::string::npos) return rows;
    for (at += 2; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        const std::vector<std::string> f = CSVSPLIT(std::string_view(text).substr(at, end - at));
        if (f.size() == size_t{RCOLUMNS})
            rows.push_back({f[RKIND], f[RQUANTITY], std::strtod(f[RVALUE].c_str(), nullptr)});
        at = end + 2;
    }
    return rows;
}

// ---- E: Kendall's partial tau ------------------------------------------------

class PartialTest : public rank::RankTest {
protected:
    // Queues the typing of cases (x, y, z), each field ended by Enter.
    static void CASES(const std::vector<int>& x, const std::vector<int>& y,
                      const std::vector<int>& z) {
        for (size_t i = 0; i < x.size(); ++i)
            headless::type(std::to_string(x[i]) + "\r" + std::to_string(y[i]) + "\r" +
                           std::to_string(z[i]) + "\r");
    }
    // The cases of a reference case, X = 1 to N.
    static void CASES(const PartialCase& c) {
        std::vector<int> x;
        for (size_t i = 1; i <= c.y.size(); ++i) x.push_back(static_cast<int>(i));
        CASES(x, c.y, c.z);
    }

    // The eight result lines as they should read for a reference case.
    static std::vector<std::string> LINES(const PartialCase& c) {
        const int n = static_cast<int>(c.y.size());
        return {FORMAT(" N         = %d", n),
                FORMAT(" Tau XY    = %.4f", c.txy),
                FORMAT(" Tau XZ    = %.4f", c.txz),
                FORMAT(" Tau YZ    = %.4f", c.tyz),
                FORMAT(" Tau XY.Z  = %.4f", c.partial),
                FORMAT(" z         = %.4f", c.z_),
                PSHOWN(" p       ", c.onetailed),
                n <= 9 ? FORMAT(" Exact: all %d! orders of Y", n) : " Normal approximation of z"};
    }

    // The eight result lines of the screen, rows 9 to 16 from column 25.
    static std::vector<std::string> SHOWN(const ScreenImage& image,
                                          const std::vector<std::string>& want) {
        std::vector<std::string> got;
        for (size_t i = 0; i < want.size(); ++i)
            got.push_back(PART(image, 9 + static_cast<int>(i), 25,
                               static_cast<int>(want[i].size())));
        return got;
    }

    // Runs one analysis of a reference case to its results screen and F10.
    void RUN(const PartialCase& c) {
        CASES(c);
        // The 150th case ends entry itself, after the case-limit box.
        headless::key(c.y.size() < 150 ? PCKEY_F10 : ' ');
        headless::key(PCKEY_F10);
        KENDALLPARTIAL(wf);
    }

    // Four cases with a partial tau: typed after an error box to show that
    // the analysis goes on.
    static void GOODFOUR() {
        CASES({1, 2, 3, 4}, {2, 1, 4, 3}, {1, 3, 2, 4});
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);
    }
};

const PartialCase& CASENAMED(const char* name) {
    for (const PartialCase& c : PARTIAL_CASES)
        if (std::string(c.name) == name) return c;
    ADD_FAILURE() << "no case " << name;
    return PARTIAL_CASES[0];
}

// The worked example: eight cases typed in mixed order, with ties in Y and
// Z, the exact p; the screen and the block byte for byte.
TEST_F(PartialTest, WorkedExampleScreenAndBlock) {
    // "eight with ties": Y 2 1 4 4 3 7 7 6, Z 1 3 2 5 5 4 8 6 by X 1 to 8.
    CASES({5, 1, 8, 3, 2, 6, 4, 7}, {3, 2, 6, 4, 1, 7, 4, 7}, {5, 1, 6, 2, 3, 4, 5, 8});
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    KENDALLPARTIAL(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_PICTURE(SCREEN, R"(
Riverside Institute  Department of Psychology

                        ╔═════════════════════════════╗
                        ║                             ║
                        ║    KENDALL'S PARTIAL TAU    ║
                        ║                             ║
                        ╚═════════════════════════════╝
                       ╔══════════════════════════════╗
                       ║ N         = 8                ║
                       ║ Tau XY    = 0.5930           ║
                       ║ Tau XZ    = 0.6910           ║
                       ║ Tau YZ    = 0.4907           ║
                       ║ Tau XY.Z  = 0.4032           ║
                       ║ z         = 1.3967           ║
                       ║ p        <= 0.04563          ║
                       ║ Exact: all 8! orders of Y    ║
                       ╚══════════════════════════════╝
                       ╔══════════════════════════════╗
                       ║ The p above is one-tailed.   ║
                       ║ Two-tailed p <= 0.09266      ║
                       ╚══════════════════════════════╝

                                  Exit = F10
 The ORBA System  4.5                                          Press Space Bar

)");
    EXPECT_EQ(LINES(CASENAMED("eight with ties")), SHOWN(SCREEN, LINES(CASENAMED("eight with ties"))));
    EXPECT_EQ(FILETEXT(),
              "\n\nKENDALL'S PARTIAL TAU\n N         = 8\n Tau XY    = 0.5930\n"
              " Tau XZ    = 0.6910\n Tau YZ    = 0.4907\n Tau XY.Z  = 0.4032\n"
              " z         = 1.3967\n p        <= 0.04563\n Exact: all 8! orders of Y");
}


// Every reference case: the eight lines on the screen and in the block, the
// two-tailed p below them; 150 cases end entry with the case-limit box.
TEST_F(PartialTest, ReferenceCases) {
    for (const PartialCase& c : PARTIAL_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        RUN(c);
        EXPECT_FALSE(headless::exhausted());
        const std::vector<std::string> want = LINES(c);
        EXPECT_EQ(SHOWN(SCREEN, want), want) << PICTURE(SCREEN);
        const std::string two = PSHOWN(" Two-tailed p", c.twotailed);
        EXPECT_EQ(PART(SCREEN, 20, 25, static_cast<int>(two.size())), two);
        std::string block = "\n\nKENDALL'S PARTIAL TAU";
        for (const std::string& line : want) block += "\n" + line;
        EXPECT_EQ(FILETEXT().substr(before), block);
    }
}

// The entry screen: title, the entry box with the three fields at 0, the
// help and exit legend; F10 there leaves and writes nothing.
TEST_F(PartialTest, EntryScreen) {
    headless::key(PCKEY_F10);
    KENDALLPARTIAL(wf);
    ASSERT_EQ(WAITS().size(), 1u);
    EXPECT_PICTURE(WAITS()[0], R"(
Riverside Institute  Department of Psychology

                        ╔═════════════════════════════╗
                        ║                             ║
                        ║    KENDALL'S PARTIAL TAU    ║
                        ║                             ║
                        ╚═════════════════════════════╝
                        ╔═════════════════════════════╗
                        ║   ENTER THE RANKED VALUES   ║
                        ║                             ║
                        ║ X = 0                       ║
                        ║ Y = 0                       ║
                        ║ Z = 0                       ║
                        ║                             ║
                        ║ Cases so far: 0             ║
                        ╚═════════════════════════════╝






                           Help = F1     Exit = F10
 The ORBA System  4.5                                            Enter a Value

)");
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(FILETEXT(), "");
}

// Every error box and message: its text, then a fresh start with every case
// discarded (four good cases afterwards give N = 4), nothing written for it.
TEST_F(PartialTest, ErrorBoxes) {
    const struct {
        const char* name;
        std::string typed;
        bool endentry;  // F10 after the typing, to end entry
        int row;
        std::string line;  // a line of the box, from column 24
    } cases[] = {
        {"zero X", "0\r1\r1\r", false, 11, " Rank values cannot equal 0. "},
        {"zero Z", "1\r1\r0\r", false, 11, " Rank values cannot equal 0. "},
        {"repeated X", "2\r1\r1\r2\r3\r3\r", false, 11, " You have already entered this "},
        {"X above 150", "151\r1\r1\r", false, 10, " Your rank data are incomplete. "},
        {"X missing", "1\r1\r1\r2\r2\r2\r3\r3\r3\r5\r4\r4\r", true, 10,
         " Your rank data are incomplete. "},
        {"Y above 150", "1\r151\r1\r", false, 11, " The ranks of Y and Z must lie "},
        {"Z above N", "1\r1\r1\r2\r2\r2\r3\r3\r3\r4\r4\r5\r", true, 11,
         " The ranks of Y and Z must lie "},
        {"Y all tied", "1\r2\r1\r2\r2\r3\r3\r2\r2\r4\r2\r4\r", true, 12,
         " ranks of Y are tied.  This is"},
        {"Z all tied", "1\r1\r3\r2\r3\r3\r3\r2\r3\r4\r4\r3\r", true, 12,
         " ranks of Z are tied.  This is"},
        {"Z as X", "1\r2\r1\r2\r1\r2\r3\r4\r3\r4\r3\r4\r", true, 10,
         " Tau XY.Z is undefined when Z "},
        {"Z against Y", "1\r2\r3\r2\r1\r4\r3\r4\r1\r4\r3\r2\r", true, 10,
         " Tau XY.Z is undefined when Z "},
        {"three cases", "1\r1\r1\r2\r2\r3\r3\r3\r2\r", true, 10, "Your sample size is too small."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        headless::type(c.typed);
        if (c.endentry) headless::key(PCKEY_F10);
        headless::key(' ');
        GOODFOUR();
        KENDALLPARTIAL(wf);
        EXPECT_FALSE(headless::exhausted());
        bool found = false;
        for (const ScreenImage& image : WAITS())
            found = found || frame::IMAGEROW(image, c.row).find(c.line) != std::string::npos;
        EXPECT_TRUE(found) << c.line;
        // Only the four good cases reach the file.
        const std::string block = FILETEXT().substr(before);
        EXPECT_EQ(block.find("\n\nKENDALL'S PARTIAL TAU\n N         = 4\n"), 0u) << block;
        EXPECT_EQ(block.find("KENDALL", 10), std::string::npos);
    }
}

// Help from any field shows four pages and comes back to the entry box
// with the cases typed before kept: the two typed before it and two after
// make the four good cases.
TEST_F(PartialTest, HelpKeepsCases) {
    for (const int key : {int{PCKEY_F1}, int{'?'}}) {
        SCOPED_TRACE(key);
        RESTART();
        const size_t before = FILETEXT().size();
        headless::type("1\r2\r1\r2\r1\r3\r3\r");
        headless::key(key);
        headless::type("    ");
        headless::type("3\r4\r2\r4\r3\r4\r");
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);
        KENDALLPARTIAL(wf);
        EXPECT_FALSE(headless::exhausted());
        const int page1 = FINDWAIT(6, 10, "You may enter 4 to 150 cases of");
        ASSERT_GE(page1, 0);
        const int pages[4][4] = {{5, 8, 7, 40}, {8, 12, 6, 42}, {11, 16, 7, 42}, {14, 20, 4, 42}};
        for (int i = 0; i < 4; ++i) {
            const auto& g = pages[i];
            EXPECT_TRUE(HELPFRAME(WAITS()[static_cast<size_t>(page1 + i)], g[0], g[1], g[2], g[3]))
                << "page " << i + 1;
        }
        const ScreenImage& three = WAITS()[static_cast<size_t>(page1 + 2)];
        EXPECT_EQ(PART(three, 12, 18, 38), "Up to 9 cases p is exact: the share of") << PICTURE(three);
        const ScreenImage& back = WAITS()[static_cast<size_t>(page1 + 4)];
        EXPECT_EQ(PART(back, 15, 26, 16), " Cases so far: 2") << PICTURE(back);
        EXPECT_EQ(FILETEXT().find("\n N         = 4\n", before), before + 23);
    }
}

// The key on the results screen: F10 (or *) leaves, any other key starts
// a new analysis on a fresh entry box.
TEST_F(PartialTest, ResultsScreenKeys) {
    for (const int key : {int{PCKEY_F10}, int{'*'}, int{' '}, int{'q'}}) {
        SCOPED_TRACE(key);
        RESTART();
        const size_t before = FILETEXT().size();
        CASES({1, 2, 3, 4}, {2, 1, 4, 3}, {1, 3, 2, 4});
        headless::key(PCKEY_F10);
        headless::key(key);
        const bool leaves = key == PCKEY_F10 || key == '*';
        if (!leaves) GOODFOUR();
        KENDALLPARTIAL(wf);
        EXPECT_FALSE(headless::exhausted());
        const std::string blocks = FILETEXT().substr(before);
        const size_t second = blocks.find("KENDALL'S PARTIAL TAU", 10);
        EXPECT_EQ(second == std::string::npos, leaves) << blocks;
        if (leaves) continue;
        const int results = FINDWAIT(16, 25, " Exact: all 4! orders of Y");
        ASSERT_GE(results, 0);
        const ScreenImage& next = WAITS()[static_cast<size_t>(results + 1)];
        EXPECT_EQ(PART(next, 9, 26, 29), "   ENTER THE RANKED VALUES   ") << PICTURE(next);
        EXPECT_EQ(PART(next, 17, 24, 32), std::string(32, ' '));  // no result box below
        EXPECT_EQ(PART(next, 20, 24, 32), std::string(32, ' '));
    }
}

// results.csv: the cases typed, the taus and the p named by its method, at
// full precision, for an exact and a normal-approximation case.
TEST_F(PartialTest, ResultRows) {
    for (const char* name : {"four untied", "ten normal approximation"}) {
        SCOPED_TRACE(name);
        const PartialCase& c = CASENAMED(name);
        RESTART();
        const std::string csv = (dir / (std::string(name) + ".csv")).string();
        ASSERT_TRUE(RESULTSOPEN(wf.results, csv.c_str()));
        RUN(c);
        ASSERT_TRUE(RESULTSCLOSE(wf.results));
        std::vector<std::pair<std::string, double>> want;
        for (size_t i = 0; i < c.y.size(); ++i) {
            const std::string at = std::to_string(i + 1);
            want.emplace_back("input x_" + at, static_cast<double>(i + 1));
            want.emplace_back("input y_" + at, c.y[i]);
            want.emplace_back("input z_" + at, c.z[i]);
        }
        const std::string method = c.y.size() <= 9 ? "exact" : "normal";
        for (const auto& [q, v] : std::vector<std::pair<std::string, double>>{
                 {"n", static_cast<double>(c.y.size())}, {"tau_xy", c.txy}, {"tau_xz", c.txz},
                 {"tau_yz", c.tyz}, {"tau_xy_z", c.partial}, {"z", c.z_},
                 {"p_" + method + "_one_tailed", c.onetailed},
                 {"p_" + method + "_two_tailed", c.twotailed}})
            want.emplace_back("result " + q, v);
        const std::vector<CSVROW> rows = CSVROWS(frame::READ(csv));
        ASSERT_EQ(rows.size(), want.size());
        // Inputs exactly, results to 1e-12 relative (a tau of 0 exactly).
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].kind + " " + rows[i].quantity, want[i].first);
            EXPECT_NEAR(rows[i].value, want[i].second, 1e-12 * std::fabs(want[i].second))
                << want[i].first;
        }
    }
}

// ---- H: Jaspen's M -------------------------------------------------------------

class MultiserialTest : public rank::RankTest {
protected:
    // Queues the number of categories and the values of each, each category
    // ended by F10.
    // At 200 values the case-limit box ends the entry instead, and a Space
    // passes it.
    static void CATEGORIES(int k, const std::vector<double>& values, const std::vector<int>& category) {
        headless::type(std::to_string(k) + "\r");
        for (int c = 0; c < k; ++c) {
            for (size_t i = 0; i < values.size(); ++i)
                if (category[i] == c) headless::type(FORMAT("%.17g", values[i]) + "\r");
            headless::key(values.size() == 200 && c == k - 1 ? ' ' : PCKEY_F10);
        }
    }
    static void CATEGORIES(const JaspenCase& c) { CATEGORIES(c.k, c.values, c.category); }

    // The result lines as they should read for a reference case.
    static std::vector<std::string> LINES(const JaspenCase& c) {
        std::vector<std::string> lines = {" Category      N          Mean"};
        for (int j = 0; j < c.k; ++j)
            lines.push_back(FORMAT("%9d  %5d  %12.5f", j + 1, c.counts[static_cast<size_t>(j)],
                                   c.means[static_cast<size_t>(j)]));
        lines.push_back(FORMAT("      All  %5d  %12.5f", static_cast<int>(c.values.size()), c.grandmean));
        lines.push_back(FORMAT(" M = %.5f   Population SD = %.5f", c.m, c.sd));
        return lines;
    }

    // Two good categories typed after an error box, the F10 on their
    // results leaving: 1 2 / 3 4: (3.5 - 1.5) / sqrt(1.25) x 0.25 / phi(0) = 1.12100.
    static void GOODTWO() {
        CATEGORIES(2, {1, 2, 3, 4}, {0, 0, 1, 1});
        headless::key(PCKEY_F10);
    }
};

// The worked example: two categories, the biserial r; screen and block.
TEST_F(MultiserialTest, WorkedExampleScreenAndBlock) {
    CATEGORIES(JASPEN_CASES[0]);
    headless::key(PCKEY_F10);
    MULTISERIAL(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_PICTURE(SCREEN, R"(
Riverside Institute  Department of Psychology

                        ╔═════════════════════════════╗
                        ║                             ║
                        ║         JASPEN'S M          ║
                        ║                             ║
                        ╚═════════════════════════════╝
                   ╔════════════════════════════════════════╗
                   ║ Category      N          Mean          ║
                   ║        1      4      13.00000          ║
                   ║        2      5      19.20000          ║
                   ║      All      9      16.44444          ║
                   ║ M = 1.10727   Population SD = 3.49956  ║
                   ╚════════════════════════════════════════╝








                                  Exit = F10
 The ORBA System  4.5                                          Press Space Bar

)");
    EXPECT_EQ(FILETEXT(),
              "\n\nJASPEN'S M\n Category      N          Mean\n        1      4      13.00000"
              "\n        2      5      19.20000\n      All      9      16.44444"
              "\n M = 1.10727   Population SD = 3.49956");
}

// Every reference case, ten categories and 200 values among them (which
// end entry with the case-limit box): the lines on the screen and in the
// block.
TEST_F(MultiserialTest, ReferenceCases) {
    for (const JaspenCase& c : JASPEN_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        CATEGORIES(c);
        headless::key(PCKEY_F10);
        MULTISERIAL(wf);
        EXPECT_FALSE(headless::exhausted());
        EXPECT_EQ(headless::pending(), 0);
        const std::vector<std::string> want = LINES(c);
        std::string block = "\n\nJASPEN'S M";
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(PART(SCREEN, 9 + static_cast<int>(i), 21, static_cast<int>(want[i].size())),
                      want[i])
                << PICTURE(SCREEN);
            block += "\n" + want[i];
        }
        EXPECT_EQ(FILETEXT().substr(before), block);
        // The box's bottom lies on row 22 at the most, above the legend.
        EXPECT_EQ(CHARAT(SCREEN, 9 + static_cast<int>(want.size()), 20), 0xC8) << PICTURE(SCREEN);
    }
}

// Every error box and message, then a fresh pass (two good categories give
// one block), nothing written for it.
TEST_F(MultiserialTest, ErrorBoxes) {
    const struct {
        const char* name;
        std::string typed;  // '!' stands for F10
        std::string line;   // a line of the box or message
    } cases[] = {
        {"one category", "1\r", " ordered categories.  This is"},
        {"no category", "0\r", " You must have from 2 to 10 "},
        {"eleven categories", "11\r", " You must have from 2 to 10 "},
        {"an empty category", "3\r1\r2\r!!5\r!", " category 2 has none.  This"},
        {"an empty last category", "3\r1\r2\r!4\r!!", " category 3 has none.  This"},
        {"all values equal", "2\r4.5\r4.5\r!4.5\r!", " M is undefined when all the "},
        {"two values", "2\r1\r!2\r!", "Your sample size is too small."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        for (const char ch : c.typed) {
            if (ch == '!')
                headless::key(PCKEY_F10);
            else
                headless::type(std::string(1, ch));
        }
        headless::key(' ');
        GOODTWO();
        MULTISERIAL(wf);
        EXPECT_FALSE(headless::exhausted());
        bool found = false;
        for (const ScreenImage& image : WAITS())
            for (int r = 8; r <= 16; ++r)
                found = found || frame::IMAGEROW(image, r).find(c.line) != std::string::npos;
        EXPECT_TRUE(found) << c.line;
        const std::string blocks = FILETEXT().substr(before);
        EXPECT_EQ(blocks.find("\n\nJASPEN'S M\n"), 0u) << blocks;
        EXPECT_EQ(blocks.find("JASPEN'S M", 10), std::string::npos) << blocks;
        EXPECT_NE(blocks.find(" M = 1.12100 "), std::string::npos) << blocks;
    }
}

// Help from the number field and from a value field: four pages, then the
// same screen again with the values typed before kept.
TEST_F(MultiserialTest, HelpKeepsValues) {
    headless::key(PCKEY_F1);
    headless::type("    ");
    headless::type("2\r1\r");
    headless::key('?');
    headless::type("    ");
    headless::type("2\r");
    headless::key(PCKEY_F10);
    headless::type("3\r4\r");
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    MULTISERIAL(wf);
    EXPECT_FALSE(headless::exhausted());
    // Page 4, the last, once for each F1.
    EXPECT_EQ(COUNTWAITS(15, 22, "Press the space bar and then enter"), 2);
    const int page1 = FINDWAIT(6, 10, "This procedure computes Jaspen's M, the");
    ASSERT_GE(page1, 0);
    const int pages[4][4] = {{5, 8, 7, 43}, {8, 12, 7, 44}, {11, 16, 6, 43}, {14, 20, 4, 38}};
    for (int i = 0; i < 4; ++i) {
        const auto& g = pages[i];
        EXPECT_TRUE(HELPFRAME(WAITS()[static_cast<size_t>(page1 + i)], g[0], g[1], g[2], g[3]))
            << "page " << i + 1;
    }
    const ScreenImage& three = WAITS()[static_cast<size_t>(page1 + 2)];
    EXPECT_EQ(PART(three, 12, 18, 30), "M uses the population standard") << PICTURE(three);
    EXPECT_EQ(PART(three, 13, 18, 39), "deviation of all the values (divided by");
    const int back = FINDWAIT(13, 26, " Category 1: 1 value ");
    ASSERT_GE(back, 0);
    EXPECT_EQ(PART(WAITS()[static_cast<size_t>(back)], 12, 26, 13), " Y = 0.000000");
    EXPECT_NE(FILETEXT().find(" M = 1.12100 "), std::string::npos) << FILETEXT();
}

// Values as large as a field takes (19 digits) widen the box to nearly the
// screen's edge: every line stays inside its frame, nothing is cut, and the
// block passes the work file's judge.
TEST_F(MultiserialTest, LargestValuesStayInsideTheBox) {
    headless::type("2\r9999999999999999999\r-999999999999999999\r");
    headless::key(PCKEY_F10);
    headless::type("9999999999999999999\r9999999999999999999\r");
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    MULTISERIAL(wf);
    EXPECT_FALSE(headless::exhausted());
    const std::string file = frame::READ(path);
    EXPECT_EQ(workcheck::CHECKWORKFILE(file), "") << file;
    // The frame's corners, and on every row of the box its two sides.
    int left = 1;
    while (left < 80 && CHARAT(SCREEN, 8, left) != 0xC9) ++left;
    int right = left + 1;
    while (right < 80 && CHARAT(SCREEN, 8, right) != 0xBB) ++right;
    ASSERT_TRUE(HASBOX(SCREEN, 8, left, 14, right, 0x1F)) << PICTURE(SCREEN);
    for (int r = 9; r <= 13; ++r) {
        EXPECT_EQ(CHARAT(SCREEN, r, left), 0xBA) << PICTURE(SCREEN);
        EXPECT_EQ(CHARAT(SCREEN, r, right), 0xBA) << PICTURE(SCREEN);
    }
    EXPECT_EQ(PART(SCREEN, 13, left + 1, right - left - 1),
              // R: (m2 - m1) / s * 0.25 / dnorm(0) and s = sqrt(mean((v - mean(v))^2))
              " M = 0.72360   Population SD = 4763139720814412800.00000")
        << PICTURE(SCREEN);
}

// The key on the results screen: F10 (or *) leaves, any other key starts
// a new pass at the number of categories.
TEST_F(MultiserialTest, ResultsScreenKeys) {
    for (const int key : {int{PCKEY_F10}, int{'*'}, int{' '}, int{'q'}}) {
        SCOPED_TRACE(key);
        RESTART();
        const size_t before = FILETEXT().size();
        CATEGORIES(2, {1, 2, 3, 4}, {0, 0, 1, 1});
        headless::key(key);
        const bool leaves = key == PCKEY_F10 || key == '*';
        if (!leaves) headless::key(PCKEY_F10);  // at the number of categories
        MULTISERIAL(wf);
        EXPECT_FALSE(headless::exhausted());
        EXPECT_EQ(headless::pending(), 0);
        EXPECT_EQ(FILETEXT().find("JASPEN'S M", before + 4 + 10), std::string::npos);
        if (leaves) continue;
        const int results = FINDWAIT(13, 21, " M = 1.12100");
        ASSERT_GE(results, 0);
        const ScreenImage& next = WAITS()[static_cast<size_t>(results + 1)];
        EXPECT_EQ(PART(next, 10, 22, 23), " Number of categories =") << PICTURE(next);
        EXPECT_EQ(PART(next, 13, 21, 20), std::string(20, ' '));  // the result box gone
    }
}

// results.csv: the number of categories, the values typed by category, the
// counts and means, the standard deviation and M at full precision.
TEST_F(MultiserialTest, ResultRows) {
    const JaspenCase& c = JASPEN_CASES[1];  // three categories
    const std::string csv = (dir / "results.csv").string();
    ASSERT_TRUE(RESULTSOPEN(wf.results, csv.c_str()));
    CATEGORIES(c);
    headless::key(PCKEY_F10);
    MULTISERIAL(wf);
    ASSERT_TRUE(RESULTSCLOSE(wf.results));
    std::vector<std::pair<std::string, double>> want = {{"input categories", 3}};
    std::vector<int> seen(3, 0);
    for (size_t i = 0; i < c.values.size(); ++i) {
        const int k = c.category[i];
        want.emplace_back("input category" + std::to_string(k + 1) + "_" +
                              std::to_string(++seen[static_cast<size_t>(k)]),
                          c.values[i]);
    }
    for (int k = 0; k < 3; ++k) {
        want.emplace_back("result n_" + std::to_string(k + 1), c.counts[static_cast<size_t>(k)]);
        want.emplace_back("result mean_" + std::to_string(k + 1), c.means[static_cast<size_t>(k)]);
    }
    want.emplace_back("result n", static_cast<double>(c.values.size()));
    want.emplace_back("result mean", c.grandmean);
    want.emplace_back("result sd_population", c.sd);
    want.emplace_back("result m", c.m);
    const std::vector<CSVROW> rows = CSVROWS(frame::READ(csv));
    ASSERT_EQ(rows.size(), want.size());
    // Inputs exactly, results to 1e-12 relative.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind + " " + rows[i].quantity, want[i].first);
        EXPECT_NEAR(rows[i].value, want[i].second, 1e-12 * std::fabs(want[i].second))
            << want[i].first;
    }
}

}  // namespace
