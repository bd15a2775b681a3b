// What the two chi-square tables show beyond their result lines: B's box of
// Fisher's exact test below the statistic, and the warning of small expected
// counts in B and C. Expected values: reference/exact_values.R in
// tests/stats (fisher.test, chisq.test's expected counts). The report
// blocks stay as they were.
#include <string>
#include <vector>

#include "chi_fixture.h"
#include "procedures/procedures.h"

using chitest::ChiFixture;

namespace {

// Rows r0 to r1 of the screen from column c, n cells each, trailing blanks
// and a box's right side cut.
std::vector<std::string> TEXTROWS(int r0, int r1, int c, int n) {
    std::vector<std::string> rows;
    for (int r = r0; r <= r1; ++r) {
        std::string s = ROWPART(r, c, n);
        s.erase(s.find_last_not_of(" \xBA") + 1);
        rows.push_back(s);
    }
    return rows;
}

// B: the box below the statistic, from its first line on row 19, centred
// (integer halves of 80 less the longest line, which has a blank at each
// end); the block is the one of the same table without it.
TEST_F(ChiFixture, TwoByTwoFisherBox) {
    const struct {
        const char* cells;
        int left;  // the box's left column
        std::vector<std::string> lines;
    } cases[] = {
        {"1\r1\r1\r100\r", 18,
         {" Fisher's exact two-tailed p <= 0.03864", " Fisher's exact one-tailed p <= 0.03864",
          " 3 of 4 expected counts below 5, 1 below 1"}},
        {"7\r1\r2\r9\r", 20,
         {" Fisher's exact two-tailed p <= 0.00548", " Fisher's exact one-tailed p <= 0.00488",
          " 2 of 4 expected counts below 5"}},
        // Negative association: the one-tailed p is P(A1B1 <= 2).
        {"2\r7\r8\r2\r", 20,
         {" Fisher's exact two-tailed p <= 0.02301", " Fisher's exact one-tailed p <= 0.01852",
          " 3 of 4 expected counts below 5"}},
        // Counts of 2^53: a distribution tens of millions wide.
        {"9007199254740992\r9007199254740992\r9007199254740992\r9007199254740992\r", 21,
         {" Fisher's exact p: beyond exact reach"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        chitest::SHOWN.clear();
        KEYS(std::string(c.cells) + "n b ");
        headless::key(PCKEY_F10);
        CHISQ2X2(wf);
        ASSERT_TRUE(FINDSCREEN(12, 26, " Chi^2 = "));
        const int last = 18 + static_cast<int>(c.lines.size());
        EXPECT_EQ(CELLCHAR(18, c.left), 0xC9);  // the frame's corners
        EXPECT_EQ(CELLCHAR(last + 1, c.left), 0xC8);
        for (int r = 19; r <= last; ++r) EXPECT_EQ(CELLCHAR(r, c.left), 0xBA);
        EXPECT_EQ(TEXTROWS(19, last, c.left + 1, 44 - 1), c.lines);
        EXPECT_EQ(CELLATTR(19, c.left + 2), 0x1F);
    }
    const std::string file = FILETEXT();
    EXPECT_EQ(file.find("Fisher"), std::string::npos);
    EXPECT_EQ(file.find("expected"), std::string::npos);
    EXPECT_NE(file.find("A2 |  2       |  9       |"), std::string::npos);
}

// C: the warning on the result box's last row, empty before, in its
// colours; none where the expected counts are large enough.
TEST_F(ChiFixture, ContingencySmallCountWarning) {
    const struct {
        const char* keys;
        const char* warning;
    } cases[] = {
        {"2\r3\r 10\r20\r30\r 20\r20\r20\r", ""},
        {"3\r4\r 2\r3\r10\r20\r 3\r4\r15\r25\r 10\r12\r30\r40\r",
         " 3 of 12 expected counts below 5"},
        {"2\r5\r 1\r0\r0\r0\r50\r 1\r1\r1\r1\r60\r", " 8 of 10 expected counts below 5, 7 below 1"},
        // An expected count of exactly 1 is not below 1: 8 of 16 below 5.
        {"4\r4\r 1\r2\r3\r4\r 2\r4\r6\r8\r 3\r6\r9\r12\r 4\r8\r12\r16\r",
         " 8 of 16 expected counts below 5"},
    };
    std::string blocks;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        chitest::SHOWN.clear();
        KEYS(std::string(c.keys) + " ");
        headless::key(PCKEY_F10);
        CHISQNXM(wf);
        ASSERT_TRUE(FINDSCREEN(10, 18, " Number of rows"));
        EXPECT_EQ(TEXTROWS(21, 21, 18, 46)[0], c.warning);
        EXPECT_EQ(CELLATTR(21, 18), 0x1F);
        EXPECT_EQ(CELLCHAR(22, 17), 0xC8);
    }
    const std::string file = FILETEXT();
    EXPECT_EQ(file.find("expected"), std::string::npos);
    // Four blocks of a title and nine lines each, as before.
    size_t breaks = 0;
    for (size_t at = file.find("\n"); at != std::string::npos; at = file.find("\n", at + 1))
        ++breaks;
    EXPECT_EQ(breaks, 4U * 11);
}

// B refuses a count of 0 and says on the new grid why and where to go;
// the note goes before the Yates question, and a table typed after it is
// analysed as any other. Nothing of the refused table reaches the file.
TEST_F(ChiFixture, TwoByTwoZeroCountNote) {
    const std::string first = "A count of 0 is refused: the 2x2 procedure needs every count at least 1.";
    const std::string second = "Zero counts are taken by C, the NxM contingency table.";
    KEYS("5\r0\r10\r5\r3\r12\rn b ");
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    ASSERT_TRUE(FINDSCREEN(19, 5, first));
    EXPECT_EQ(ROWPART(20, 14, static_cast<int>(second.size())), second);
    EXPECT_EQ(CELLATTR(19, 5), 0x0E);
    EXPECT_EQ(ROWPART(11, 32, 2), "  ");  // the grid is empty again
    ASSERT_TRUE(FINDSCREEN(20, 32, "Do you want the"));
    EXPECT_EQ(ROWPART(19, 1, 29), std::string(29, ' '));
    EXPECT_EQ(ROWPART(20, 1, 29), std::string(29, ' '));
    EXPECT_EQ(COUNTSCREENS([&] { return ROWPART(19, 5, 7) == "A count"; }),
              COUNTSCREENS([&] { return ROWPART(11, 24, 2) == "A1" && ROWPART(19, 5, 7) == "A count"; }));
    const std::string file = FILETEXT();
    EXPECT_EQ(file.find("A1 |  5 "), std::string::npos);
    EXPECT_NE(file.find("A1 |  10      |  5       |"), std::string::npos);
    EXPECT_EQ(file.find("refused"), std::string::npos);
}

// B's odds-ratio box below the interval: the estimate and limits at the
// level chosen, rounded from fisher.test's code at tol = 1e-15
// (reference/ffh_values.R), and the larger diagonal either way.
TEST_F(ChiFixture, TwoByTwoOddsRatioBox) {
    const struct {
        const char* keys;
        std::vector<std::string> lines;
    } cases[] = {
        {"12\r5\r7\r19\rn b ",
         {" Odds ratio 6.1934 (conditional MLE); A1B1 A2B2 larger (ad > bc)",
          " 95% exact interval of the odds ratio: 1.414 to 31.865"}},
        {"3\r20\r15\r4\rn a ",
         {" Odds ratio 0.044844 (conditional MLE); A1B2 A2B1 larger (ad < bc)",
          " 90% exact interval of the odds ratio: 0.0075357 to 0.20314"}},
        {"1\r1\r1\r1\rn a ",
         {" Odds ratio 1 (conditional MLE); diagonals equal (ad = bc)",
          " 90% exact interval of the odds ratio: 0.013115 to 76.249"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        chitest::SHOWN.clear();
        KEYS(c.keys);
        headless::key(PCKEY_F10);
        CHISQ2X2(wf);
        ASSERT_TRUE(FINDSCREEN(11, 28, "    Phi   = "));
        std::vector<std::string> got;
        for (int r = 20; r <= 21; ++r) {
            std::string row = ROWPART(r, 1, 80);
            const size_t open = row.find('\xBA'), close = row.rfind('\xBA');
            ASSERT_NE(open, close);
            row = row.substr(open + 1, close - open - 1);
            row.erase(row.find_last_not_of(' ') + 1);
            got.push_back(row);
        }
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(CELLCHAR(19, static_cast<int>(ROWPART(19, 1, 80).find('\xC9')) + 1), 0xC9);
    }
    EXPECT_EQ(FILETEXT().find("Odds"), std::string::npos);
}

// C's exact p on the row below its result box: shown when an expected
// count is below 5 (enumerated reference, or "beyond exact reach" past the
// reach), not shown otherwise; never in the work file.
TEST_F(ChiFixture, ContingencyExactLine) {
    const struct {
        const char* keys;
        const char* line;
    } cases[] = {
        {"3\r3\r 8\r0\r3\r 2\r7\r4\r 1\r5\r9\r", " Fisher-Freeman-Halton exact p = 0.00098"},
        {"2\r2\r 7\r1\r 2\r9\r", " Fisher-Freeman-Halton exact p = 0.00548"},  // B's p
        {"2\r3\r 10\r20\r30\r 20\r20\r20\r", ""},
        {"2\r6\r 60\r12\r90\r40\r50\r2\r 30\r70\r48\r50\r60\r1\r",
         " Fisher-Freeman-Halton p: beyond exact reach"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        chitest::SHOWN.clear();
        KEYS(std::string(c.keys) + " ");
        headless::key(PCKEY_F10);
        CHISQNXM(wf);
        ASSERT_TRUE(FINDSCREEN(10, 18, " Number of rows"));
        EXPECT_EQ(TEXTROWS(23, 23, 17, 48)[0], c.line);
        EXPECT_EQ(CELLATTR(23, 17), std::string(c.line).empty() ? 0x00 : 0x1F);
        EXPECT_EQ(CELLCHAR(22, 17), 0xC8);  // the box's frame stays
    }
    EXPECT_EQ(FILETEXT().find("Fisher"), std::string::npos);
}

}  // namespace
