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

}  // namespace
