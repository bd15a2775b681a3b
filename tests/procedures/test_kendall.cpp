// Kendall's tau through the headless console: screens, results, report
// blocks, every error box and limit, help and the keys of the results screen.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/procedures/rank_fixture.h"
#include "tests/reference/rank_values.inc"

namespace {

using rank::CHARAT;
using rank::FORMAT;
using rank::HASBOX;
using rank::PART;
using rank::PICTURE;

class KendallTest : public rank::RankTest {
protected:
    // Queues the typing of cases (x, y), each field ended by Enter.
    static void CASES(const std::vector<int>& x, const std::vector<int>& y) {
        for (size_t i = 0; i < x.size(); ++i)
            headless::type(std::to_string(x[i]) + "\r" + std::to_string(y[i]) + "\r");
    }

    // The four result lines of the screen (rows 10 to 13 from column 26),
    // for an analysis of n cases.
    static std::vector<std::string> RESULTS(const ScreenImage& image, int n) {
        const int nwidth = static_cast<int>(FORMAT("   N = %d", n).size());
        return {PART(image, 10, 26, nwidth + 1), PART(image, 11, 26, 19), PART(image, 12, 26, 19),
                PART(image, 13, 26, 19)};
    }

    // The four result lines as they should read (the N line with the blank after it).
    static std::vector<std::string> LINES(int n, double tau, double z, double p) {
        return {FORMAT("   N = %d ", n), FORMAT(" Tau = %-12.4f", tau), FORMAT("   z = %-12.4f", z),
                FORMAT("  p <= %-12.4f", p)};
    }

    // The report block of one analysis, DOS line ends.
    static std::string BLOCK(int n, double tau, double z, double p) {
        return FORMAT(
            "\n\nKENDALL'S TAU\n   N = %d\n Tau = %-12.4f\n   z = %-12.4f"
            "\n  p <= %-12.4f",
            n, tau, z, p);
    }

    // Runs one analysis of a reference case, leaving on the results screen,
    // and checks the four lines on the screen and at the end of the file.
    void CHECKCASE(const KendallCase& c) {
        SCOPED_TRACE(c.name);
        RESTART();
        CASES(c.x, c.y);
        // The 150th case ends entry itself, after the case-limit box.
        headless::key(c.x.size() < 150 ? PCKEY_F10 : ' ');
        headless::key(PCKEY_F10);
        const size_t before = FILETEXT().size();
        KENDALLTAU(wf);
        EXPECT_FALSE(headless::exhausted());
        const int n = static_cast<int>(c.x.size());
        EXPECT_EQ(RESULTS(SCREEN, n), LINES(n, c.tau, c.z, c.p)) << PICTURE(SCREEN);
        EXPECT_EQ(FILETEXT().substr(before), BLOCK(n, c.tau, c.z, c.p));
    }

    // Four complete cases that give tau 1: typed after an error to show
    // that the analysis before it was discarded.
    static void GOODFOUR() {
        CASES({1, 2, 3, 4}, {1, 2, 3, 4});
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);
    }
};

// The worked example: cases in any order, the screen and the block byte for byte.
TEST_F(KendallTest, WorkedExampleScreenAndBlock) {
    CASES({3, 1, 4, 2}, {3, 1, 4, 2});
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    KENDALLTAU(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);

    const std::vector<std::string> want = {"   N = 4 ", " Tau = 1.0000      ",
                                           "   z = 2.0381      ", "  p <= 0.0420      "};
    EXPECT_EQ(RESULTS(SCREEN, 4), want) << PICTURE(SCREEN);
    EXPECT_PICTURE(SCREEN, R"(
Riverside Institute  Department of Psychology

                        ╔═════════════════════════════╗
                        ║                             ║
                        ║        KENDALL'S TAU        ║
                        ║                             ║
                        ╚═════════════════════════════╝
                        ╔═════════════════════════════╗
                        ║                             ║
                        ║   N = 4                     ║
                        ║ Tau = 1.0000                ║
                        ║   z = 2.0381                ║
                        ║  p <= 0.0420                ║
                        ║                             ║
                        ╚═════════════════════════════╝

                        ╔═════════════════════════════╗
                        ║ The p above is one-tailed.  ║
                        ║ Two-tailed p <= 0.0833      ║
                        ╚═════════════════════════════╝


                                  Exit = F10
 The ORBA System  4.5                                          Press Space Bar

)", R"(
ccccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);

    EXPECT_EQ(FILETEXT(),
              "\n\nKENDALL'S TAU\n   N = 4\n Tau = 1.0000      \n   z = 2.0381      "
              "\n  p <= 0.0420      ");
}

// The entry screen: title, the entry box with both fields at 0, the help
// and exit legend and, in run mode 2, the identifier line.
TEST_F(KendallTest, EntryScreen) {
    RUNMODE = 2;
    std::snprintf(IDENTIFIER, sizeof IDENTIFIER, "%s", "123-45-6789");
    headless::key(PCKEY_F10);
    KENDALLTAU(wf);
    ASSERT_EQ(WAITS().size(), 1u);
    const ScreenImage& image = WAITS()[0];
    EXPECT_PICTURE(image, R"(
Riverside Institute  Department of Psychology
SSAN: 123-45-6789
                        ╔═════════════════════════════╗
                        ║                             ║
                        ║        KENDALL'S TAU        ║
                        ║                             ║
                        ╚═════════════════════════════╝
                        ╔═════════════════════════════╗
                        ║   ENTER THE RANKED VALUES   ║
                        ║                             ║
                        ║ X = 0                       ║
                        ║ Y = 0                       ║
                        ║                             ║
                        ║ Cases so far: 0             ║
                        ╚═════════════════════════════╝







                           Help = F1     Exit = F10
 The ORBA System  4.5                                            Enter a Value

)", R"(
ccccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ggggggyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    // F10 in the first field leaves and writes nothing.
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(FILETEXT(), "");
}

// F10 in either field of the first case leaves at once and writes nothing.
TEST_F(KendallTest, LeaveBeforeAnyCase) {
    const struct {
        const char* name;
        std::string typed;
    } cases[] = {{"X field", ""}, {"Y field", "5\r"}, {"Y field, digits typed", "5\r12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        headless::type(c.typed);
        headless::key(PCKEY_F10);
        KENDALLTAU(wf);
        EXPECT_FALSE(headless::exhausted());
        EXPECT_EQ(static_cast<int>(WAITS().size()), static_cast<int>(c.typed.size()) + 1);
        EXPECT_EQ(FILETEXT(), "");
    }
}

// Cases inside the exact table, with and without ties; the ones whose S has
// the other parity than untied data are read one row further on.
TEST_F(KendallTest, ExactTableCases) {
    for (const KendallCase& c : KENDALL_TABLE_CASES) CHECKCASE(c);
}

// Tau, z and p against R: the normal tail above 10 cases, and for 10 cases
// beyond the table's last row a tail that is never shown below its true value.
TEST_F(KendallTest, ReferenceCases) {
    for (const KendallCase& c : KENDALL_CASES) CHECKCASE(c);
}

// The twelve alternating cases use the normal tail.
TEST_F(KendallTest, TwelveCasesNormalTail) {
    CASES({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11});
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    KENDALLTAU(wf);
    const std::vector<std::string> want = {"   N = 12 ", " Tau = 0.8182      ",
                                           "   z = 3.7029      ", "  p <= 0.0001      "};
    EXPECT_EQ(RESULTS(SCREEN, 12), want) << PICTURE(SCREEN);
}

// Ten untied cases past the table's last row: the exact tail, as the format
// shows it, from the number of orderings with at least that S
// (KENDALL_TAIL10). 41, 43 and 45 show 0.0000.
TEST_F(KendallTest, TenCasesPastTheTable) {
    const struct {
        int s;
        const char* shown;
    } CASES_[] = {{37, "0.0002"}, {39, "0.0001"}, {41, "0.0000"}, {43, "0.0000"}, {45, "0.0000"}};
    for (const auto& c : CASES_) {
        SCOPED_TRACE(c.s);
        std::vector<int> x, y;
        for (int i = 1; i <= 10; ++i) {
            x.push_back(i);
            y.push_back(i);
        }
        // Each swap of a neighbouring pair makes one discordant pair.
        for (int k = 0; k < (45 - c.s) / 2; ++k)
            std::swap(y[static_cast<size_t>(2 * k)], y[static_cast<size_t>(2 * k + 1)]);
        RESTART();
        CASES(x, y);
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);
        KENDALLTAU(wf);
        EXPECT_EQ(PART(SCREEN, 13, 26, 19), std::string("  p <= ") + c.shown + "      ")
            << PICTURE(SCREEN);
    }
}

// The same perfect agreement shows the same p on either side of ten cases:
// the table's last cell at nine, the exact tail at ten, the normal tail at
// eleven.
TEST_F(KendallTest, PerfectAgreementAroundTen) {
    for (int n = 9; n <= 11; ++n) {
        SCOPED_TRACE(n);
        std::vector<int> x;
        for (int i = 1; i <= n; ++i) x.push_back(i);
        RESTART();
        CASES(x, x);
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);
        KENDALLTAU(wf);
        EXPECT_EQ(PART(SCREEN, 13, 26, 19), "  p <= 0.0000      ") << PICTURE(SCREEN);
    }
}

// A tau exactly halfway at four decimals, 254 / 8128 = 0.03125, shows as
// 0.0313, the half rounded away from zero (procedures/reference/halfway.txt): 128
// untied cases with 3937 discordant pairs.
TEST_F(KendallTest, HalfwayTauRoundsAway) {
    std::vector<int> x, y;
    int discordant = 3937;
    for (int v = 1; v <= 128; ++v) {
        // v goes before min(discordant, v - 1) of the smaller values.
        const int before = std::min(discordant, v - 1);
        y.insert(y.end() - before, v);
        discordant -= before;
        x.push_back(v);
    }
    CASES(x, y);
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    KENDALLTAU(wf);
    EXPECT_EQ(PART(SCREEN, 11, 26, 19), " Tau = 0.0313      ") << PICTURE(SCREEN);
    EXPECT_NE(FILETEXT().find("\n Tau = 0.0313      \n"), std::string::npos);
}

// What the keys of the results screen do: F10 and * leave, every other key
// (F1 included) starts a new analysis with the title still shown.
TEST_F(KendallTest, ResultsScreenKeys) {
    const struct {
        const char* name;
        int key;
        bool leaves;
    } cases[] = {{"F10", PCKEY_F10, true},
                 {"star", '*', true},
                 {"space", ' ', false},
                 {"F1", PCKEY_F1, false},
                 {"letter", 'q', false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        CASES({1, 2, 3, 4}, {4, 3, 2, 1});
        headless::key(PCKEY_F10);
        headless::key(c.key);
        if (!c.leaves) GOODFOUR();
        KENDALLTAU(wf);
        EXPECT_FALSE(headless::exhausted());
        const std::string first = BLOCK(4, -1, -2.0380986614602725, 0.042);
        if (c.leaves) {
            EXPECT_EQ(FILETEXT().substr(before), first);
            continue;
        }
        EXPECT_EQ(FILETEXT().substr(before), first + BLOCK(4, 1, 2.0380986614602725, 0.042));
        // The wait after the first results: the entry box over the result
        // box, the title and top line kept.
        const int results = FINDWAIT(11, 26, " Tau = -1.0000");
        ASSERT_GE(results, 0);
        const ScreenImage& next = WAITS()[static_cast<size_t>(results + 1)];
        EXPECT_EQ(PART(next, 9, 26, 29), "   ENTER THE RANKED VALUES   ") << PICTURE(next);
        EXPECT_EQ(PART(next, 11, 26, 7), " X = 0 ");
        EXPECT_EQ(PART(next, 5, 26, 29), "        KENDALL'S TAU        ");
        EXPECT_EQ(PART(next, 1, 1, 45), rank::TOPTEXT);
    }
}

// Every error box and message: its look, then a fresh start with every case
// discarded (four good cases afterwards give N = 4 and tau 1), nothing written.
TEST_F(KendallTest, ErrorBoxes) {
    struct BoxCase {
        const char* name;
        std::string typed;
        bool endentry;  // F10 after the typing, to end entry
        int top, left, bottom, right;
        std::vector<std::pair<int, std::string>> lines;  // row, text from column left + 1
    };
    const std::vector<BoxCase> cases = {
        {"zero X",
         "0\r5\r",
         false,
         9,
         25,
         14,
         55,
         {{11, " Rank values cannot equal 0. "}, {12, " This is a fatal error."}}},
        {"zero Y", "2\r0\r", false, 9, 25, 14, 55, {{11, " Rank values cannot equal 0. "}}},
        {"repeated X",
         "3\r1\r3\r2\r",
         false,
         9,
         24,
         15,
         56,
         {{11, " You have already entered this "},
          {12, " value of X.  This is a fatal"},
          {13, " error."}}},
        {"incomplete",
         "1\r1\r2\r2\r3\r3\r5\r5\r",
         true,
         9,
         24,
         14,
         57,
         {{10, " Your rank data are incomplete. "},
          {11, " You must have rank values of X"},
          {12, " that range from 1 to N.  This"},
          {13, " is a fatal error."}}},
        {"X above 150",
         "1\r1\r151\r2\r",
         false,
         9,
         24,
         14,
         57,
         {{10, " Your rank data are incomplete. "}}},
        {"X beyond 16 bits",
         "99999\r1\r",
         false,
         9,
         24,
         14,
         57,
         {{10, " Your rank data are incomplete. "}}},
        {"Y beyond 16 bits",
         "1\r32768\r",
         false,
         9,
         24,
         15,
         56,
         {{11, " Rank values cannot be greater "},
          {12, " than 32767.  This is a fatal"},
          {13, " error."}}},
        {"repeated X with a Y beyond 16 bits",
         "3\r1\r3\r40000\r",
         false,
         9,
         24,
         15,
         56,
         {{11, " You have already entered this "}}},
        {"Y of 19 digits",
         "1\r9999999999999999999\r",
         false,
         9,
         24,
         15,
         56,
         {{11, " Rank values cannot be greater "}}},
        {"every Y tied",
         "1\r5\r2\r5\r3\r5\r4\r5\r",
         true,
         9,
         24,
         15,
         56,
         {{11, " Tau is undefined when all the "},
          {12, " ranks of Y are tied.  This is"},
          {13, " a fatal error."}}},
        {"too small",
         "1\r1\r2\r2\r3\r3\r",
         true,
         0,
         0,
         0,
         0,
         {{10, "Your sample size is too small."}}},
        {"too small, fourth Y not typed",
         "1\r1\r2\r2\r3\r3\r4\r",
         true,
         0,
         0,
         0,
         0,
         {{10, "Your sample size is too small."}}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        headless::type(c.typed);
        if (c.endentry) headless::key(PCKEY_F10);
        headless::key(' ');
        GOODFOUR();
        KENDALLTAU(wf);
        EXPECT_FALSE(headless::exhausted());

        const int col = c.top == 0 ? 12 : c.left + 1;
        const int at = FINDWAIT(c.lines[0].first, col, c.lines[0].second);
        ASSERT_GE(at, 1) << "box not shown";
        const ScreenImage& image = WAITS()[static_cast<size_t>(at)];
        for (const auto& [row, text] : c.lines)
            EXPECT_EQ(PART(image, row, col, static_cast<int>(text.size())), text);
        if (c.top != 0) {
            EXPECT_TRUE(HASBOX(image, c.top, c.left, c.bottom, c.right, 0x4F)) << PICTURE(image);
            EXPECT_EQ(frame::IMAGEATTR(image, c.lines[0].first, col), 0x4F);
            // The box stands alone on a cleared screen.
            EXPECT_EQ(PART(image, 5, 26, 29), std::string(29, ' '));
        } else {
            EXPECT_EQ(frame::IMAGEATTR(image, 10, 12), 0x0E);
        }
        EXPECT_EQ(PART(image, 23, 27, 26), std::string(26, ' '));
        EXPECT_EQ(PART(image, 24, 64, 15), "Press Space Bar");
        // Then the title screen anew, with an empty entry box.
        const ScreenImage& next = WAITS()[static_cast<size_t>(at + 1)];
        EXPECT_EQ(PART(next, 5, 26, 29), "        KENDALL'S TAU        ");
        EXPECT_EQ(PART(next, 11, 26, 7), " X = 0 ");
        EXPECT_EQ(FILETEXT().substr(before), BLOCK(4, 1, 2.0380986614602725, 0.042));
    }
}

// A rank of 0 is refused only once both fields of the case are filled.
TEST_F(KendallTest, ZeroRankAfterBothFields) {
    headless::type("0\r7\r");
    headless::key(' ');
    KENDALLTAU(wf);
    const int at = FINDWAIT(11, 26, " Rank values cannot equal 0. ");
    ASSERT_GE(at, 1);
    const ScreenImage& before = WAITS()[static_cast<size_t>(at - 1)];
    EXPECT_EQ(PART(before, 12, 26, 7), " Y = 7 ") << PICTURE(before);
}

// Help in either field: three pages over the entry screen, then the title
// screen with every case discarded.
TEST_F(KendallTest, HelpDiscardsCases) {
    const struct {
        const char* name;
        std::string typed;
        int key;
    } cases[] = {{"? in X", "1\r1\r2\r2\r", '?'}, {"F1 in Y", "1\r1\r2\r2\r3\r", PCKEY_F1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        headless::type(c.typed);
        headless::key(c.key);
        headless::type("   ");
        GOODFOUR();
        KENDALLTAU(wf);
        EXPECT_FALSE(headless::exhausted());

        const int page1 = FINDWAIT(6, 10, "You may enter up to 150 values of");
        ASSERT_GE(page1, 0);
        const ScreenImage& one = WAITS()[static_cast<size_t>(page1)];
        EXPECT_TRUE(HASBOX(one, 5, 8, 12, 44, 0x0B)) << PICTURE(one);
        EXPECT_EQ(PART(one, 11, 10, 24), "option of the main menu.");
        EXPECT_EQ(frame::IMAGEATTR(one, 6, 10), 0x0E);
        EXPECT_EQ(CHARAT(one, 15, 55), 0xBC);  // the entry box still shows
        EXPECT_EQ(PART(one, 24, 64, 15), "Press Space Bar");

        const ScreenImage& two = WAITS()[static_cast<size_t>(page1 + 1)];
        EXPECT_TRUE(HASBOX(two, 8, 12, 13, 53, 0x0B)) << PICTURE(two);
        EXPECT_EQ(PART(two, 9, 14, 37), "This procedure allows for tied ranks.");
        EXPECT_EQ(PART(two, 12, 14, 35), "may contain duplicates, i.e., ties.");

        const ScreenImage& three = WAITS()[static_cast<size_t>(page1 + 2)];
        EXPECT_TRUE(HASBOX(three, 11, 16, 16, 57, 0x0B)) << PICTURE(three);
        EXPECT_EQ(PART(three, 13, 18, 38), "Press the space bar and then enter the");
        EXPECT_EQ(PART(three, 14, 18, 25), "ranked values of X and Y.");
        EXPECT_EQ(PART(three, 15, 18, 35), "Results give p one- and two-tailed.");

        const ScreenImage& title = WAITS()[static_cast<size_t>(page1 + 3)];
        EXPECT_EQ(PART(title, 11, 26, 7), " X = 0 ");
        EXPECT_EQ(PART(title, 13, 14, 10), std::string(10, ' '));  // cleared
        // Cases 1 and 2 typed again would be refused as repeated if kept.
        EXPECT_EQ(FILETEXT().substr(before), BLOCK(4, 1, 2.0380986614602725, 0.042));
    }
}

// The 150th case shows the case-limit box and then the results at once.
TEST_F(KendallTest, HundredFiftiethCase) {
    const KendallCase* big = nullptr;
    for (const KendallCase& c : KENDALL_CASES)
        if (c.x.size() == 150) big = &c;
    ASSERT_NE(big, nullptr);
    CHECKCASE(*big);
    const int limit = FINDWAIT(11, 22, " You have reached the maximum number ");
    ASSERT_GE(limit, 0);
    const ScreenImage& box = WAITS()[static_cast<size_t>(limit)];
    EXPECT_TRUE(HASBOX(box, 9, 21, 14, 59, 0x4F)) << PICTURE(box);
    EXPECT_EQ(PART(box, 12, 22, 37), " of cases allowed for input.         ");
    EXPECT_EQ(PART(box, 24, 64, 15), "Press Space Bar");
    // Entry asked for exactly 150 cases (an empty X field opens each one).
    EXPECT_EQ(COUNTWAITS(11, 26, " X = 0 "), 150);
    const ScreenImage& results = WAITS()[static_cast<size_t>(limit + 1)];
    EXPECT_EQ(PART(results, 10, 26, 10), "   N = 150");
    EXPECT_EQ(static_cast<size_t>(limit + 2), WAITS().size());
}

}  // namespace
