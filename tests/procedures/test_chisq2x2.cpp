// Menu entry B, the two-by-two chi-square, through the headless console.
// Expected lines: tests/procedures/reference/chi_procedures.R.
#include <cctype>

#include "chi_fixture.h"
#include "procedures/chishared.h"
#include "procedures/procedures.h"

using chitest::ChiFixture;
using chitest::KEYSNAME;

namespace {

// One row is both the script and the answer sheet for a pass. PASSKEYS turns the cells and the two
// keys into queued input, CHISQ2X2 consumes that queue and writes to the results file, and RUNCASE
// compares the recorded screens and the file text with the strings, using BLOCK to build the
// expected file text. All keys of a test have to be queued before the call, because the call runs
// until F10 leaves it.
struct TwoCase {
    int a, b, c, d;
    int yates;  // the key that answers the question
    int level;  // the key that picks the level
    const char* chi;
    const char* p;
    const char* phi;
    const char* phi2;
    const char* percent;  // "95" and so on
    // The lower limit is right-aligned in the first 11 characters, so a minus sign uses up one
    // leading blank: four blanks before 0.11652, three before -0.02055.
    const char* interval;
};

// The keys of one pass: the four cells, the answer, a key for the statistic
// screen, the level, a key for the interval screen.
void PASSKEYS(const TwoCase& c) {
    // Cells go in row by row, A1B1, A1B2, A2B1, A2B2, each ended by Enter. The question, the level
    // and the two result screens take a single key without Enter, so an extra carriage return here
    // would be read as the answer to the next prompt.
    for (int v : {c.a, c.b, c.c, c.d}) headless::type(std::to_string(v) + "\r");
    headless::key(c.yates);
    headless::key(' ');
    headless::key(c.level);
    headless::key(' ');
}

// The block one pass appends.
std::string BLOCK(const TwoCase& c, bool yates) {
    // 40 bytes hold the widest row an int can give: 7 characters of lead-in, 11 for a value such
    // as -2147483648, 3 between the cells, another 11, the closing bar and the terminator make 34.
    char a1[40], a2[40];
    // The two blanks and the eight-column left-aligned number make a cell of 10 characters, the
    // width of the blank cells above and below it. The 8 is a minimum, so a longer count pushes
    // the bar to the right instead of being cut.
    std::snprintf(a1, sizeof a1, "\nA1 |  %-8d|  %-8d|", c.a, c.b);
    std::snprintf(a2, sizeof a2, "\nA2 |  %-8d|  %-8d|", c.c, c.d);
    // A block begins with two newlines and ends without one, so consecutive blocks can be joined
    // as they are, with one empty line between them.
    std::string b = "\n\n2x2 CHI-SQUARE\n        B1         B2\n    _____________________"
                    "\n   |          |          |";
    b += a1;
    b += "\n   |          |          |\n   |----------|----------|\n   |          |          |";
    b += a2;
    b += "\n   |__________|__________|\n\n df    = 1";
    b += std::string("\n") + c.chi + "\n" + c.p;
    // Apart from the numbers, this line is the only thing in the block that tells a corrected pass
    // from an uncorrected one. It belongs between p and Phi.
    if (yates) b += "\nWith Yates Correction";
    b += std::string("\n") + c.phi + "\n" + c.phi2 + "\n" + c.percent + "% Confidence interval\n" +
         c.interval;
    return b;
}

// Other tests pick rows by position: 0 and 1 are the first table without and with the correction,
// 6 is the table of four 1s. Add new rows after those. For row 0, n is 30 and ad - bc is 120 - 15
// = 105, so chi-square is 30 * 105^2 / (15 * 15 * 13 * 17) = 6.65158 and Phi is sqrt(6.65158 / 30)
// = 0.47087. In row 1 the correction takes n/2 = 15 off the difference, and 90 in place of 105
// gives 4.88688.
const TwoCase WORKED[] = {
    {10, 5, 3, 12, 'n', 'b', " Chi^2 = 6.65158     ", "    p <= 0.00991     ",
     "    Phi   = 0.47087 ", "    Phi^2 = 0.22172 ", "95", "    0.11652 <= Phi <= 0.71888    "},
    {10, 5, 3, 12, 'y', 'b', " Chi^2 = 4.88688     ", "    p <= 0.02706     ",
     "    Phi   = 0.40360 ", "    Phi^2 = 0.16290 ", "95", "    0.03380 <= Phi <= 0.67620    "},
    {10, 5, 3, 12, 'Y', 'B', " Chi^2 = 4.88688     ", "    p <= 0.02706     ",
     "    Phi   = 0.40360 ", "    Phi^2 = 0.16290 ", "95", "    0.03380 <= Phi <= 0.67620    "},
    {10, 5, 3, 12, 'n', 'a', " Chi^2 = 6.65158     ", "    p <= 0.00991     ",
     "    Phi   = 0.47087 ", "    Phi^2 = 0.22172 ", "90", "    0.18179 <= Phi <= 0.68504    "},
    {10, 5, 3, 12, PCKEY_F10, 'C', " Chi^2 = 6.65158     ", "    p <= 0.00991     ",
     "    Phi   = 0.47087 ", "    Phi^2 = 0.22172 ", "99", "   -0.02055 <= Phi <= 0.77904    "},
    {10, 5, 3, 12, 13, 'b', " Chi^2 = 6.65158     ", "    p <= 0.00991     ",
     "    Phi   = 0.47087 ", "    Phi^2 = 0.22172 ", "95", "    0.11652 <= Phi <= 0.71888    "},
    // Every cell 1: no association, an interval symmetric about 0.
    {1, 1, 1, 1, 'n', 'b', " Chi^2 = 0.00000     ", "    p <= 1.00000     ",
     "    Phi   = 0.00000 ", "    Phi^2 = 0.00000 ", "95", "   -0.99963 <= Phi <= 0.99963    "},
    // Phi squared 0.140625, exactly halfway at five decimals: 0.14063, the
    // half rounded away from zero (halfway.txt; printf and R write 0.14062).
    {1, 1, 1, 7, 'n', 'b', " Chi^2 = 1.40625     ", "    p <= 0.23568     ",
     "    Phi   = 0.37500 ", "    Phi^2 = 0.14063 ", "95", "   -0.44412 <= Phi <= 0.85266    "},
    // A total past 32769: its n - 2 degrees of freedom take the last band.
    {10000, 20000, 15000, 5000, 'n', 'b', " Chi^2 = 8333.33333  ", "    p <= 0.00000     ",
     "    Phi   = 0.40825 ", "    Phi^2 = 0.16667 ", "95", "    0.40092 <= Phi <= 0.41553    "},
};

// Yates' correction with |ad - bc| below n/2: the corrected difference is 0,
// not negative, so there is no association left to report (it used to give
// chi-square 1 and Phi 0.5 for the table of four 1s).
const TwoCase FLOORED[] = {
    {1, 1, 1, 1, 'y', 'b', " Chi^2 = 0.00000     ", "    p <= 1.00000     ",
     "    Phi   = 0.00000 ", "    Phi^2 = 0.00000 ", "95", "   -0.99963 <= Phi <= 0.99963    "},
    {2, 1, 1, 1, 'y', 'b', " Chi^2 = 0.00000     ", "    p <= 1.00000     ",
     "    Phi   = 0.00000 ", "    Phi^2 = 0.00000 ", "95", "   -0.97803 <= Phi <= 0.97803    "},
};

// A lower limit of about -4.8e-6, which printf would write as -0.00000.
const TwoCase NEARZERO = {45, 72, 23, 18, 'n', 'b', " Chi^2 = 3.85191     ",
                          "    p <= 0.04969     ", "    Phi   = 0.15614 ", "    Phi^2 = 0.02438 ",
                          "95", "    0.00000 <= Phi <= 0.30485    "};

// This restates the rule of the question for the expected block: F10, Enter and n all count as no,
// so F10 does not leave the procedure at that point.
bool YESKEY(int k) { return k == 'y' || k == 'Y'; }

// A key as part of a test name.
std::string KEYNAME(int k) {
    // googletest accepts only letters, digits and underscores in a parameter name, so keys that
    // are not alphanumeric need a word. The function keys are tested before isalnum, which is
    // defined only for unsigned char values and EOF.
    if (k == PCKEY_F10) return "F10";
    if (k == PCKEY_F1) return "F1";
    if (k == 13) return "Enter";
    if (k == '?') return "QuestionMark";
    if (std::isalnum(k) != 0) return std::string(1, static_cast<char>(k));
    // The fallback spells the key as its number, so that a new case with another key still gets a
    // name made of permitted characters.
    return "Key" + std::to_string(k);
}

// A case's name: the four cells, the answer to the question and the level.
std::string TWONAME(const ::testing::TestParamInfo<TwoCase>& info) {
    // Names within a suite must be unique. The same four cells occur in several rows, so the two
    // keys are what keeps them apart; 10_5_3_12_n_b and 10_5_3_12_n_a differ only in the level.
    // Two rows with equal cells and equal keys would clash even if their expected strings
    // differed.
    const TwoCase& c = info.param;
    return std::to_string(c.a) + "_" + std::to_string(c.b) + "_" + std::to_string(c.c) + "_" +
           std::to_string(c.d) + "_" + KEYNAME(c.yates) + "_" + KEYNAME(c.level);
}

}  // namespace

// The shared base of the suites that run the whole procedure. The plain tests use it directly, and
// the parameterized classes add only a parameter type, so they all work on the same open results
// file.
class ChiSq2x2 : public ChiFixture {
protected:
    // The keys of a pass after its cells: no correction, a key for the
    // statistic screen, 95 percent, a key for the interval screen.
    static void PASSKEYS_AFTERCELLS() {
        // These answers go with a block built with yates false and 95 percent, which is why the
        // tests calling this can compare with the row of WORKED that has n and b.
        headless::key('n');
        headless::key(' ');
        headless::key('b');
        headless::key(' ');
    }

    // One pass of a case, then F10 in the first cell; checks both result
    // screens and the block.
    void RUNCASE(const TwoCase& c) {
        PASSKEYS(c);
        // After the interval screen the procedure asks for a new table, so the F10 lands in the
        // first cell and ends the call. Without it the pass would be followed by a request for a
        // key that is not queued.
        headless::key(PCKEY_F10);
        CHISQ2X2(wf);
        // The two checks together pin the number of keys a pass takes: one prompt more would run
        // past the end of the queue, one prompt fewer would leave a key pending.
        EXPECT_FALSE(headless::exhausted());
        EXPECT_EQ(headless::pending(), 0);

        // A successful FINDSCREEN makes the matching screen the one that ROWPART, CELLCHAR and
        // CELLATTR read. It has to be an ASSERT, since the checks below would otherwise read some
        // other screen and report misleading differences. ASSERT returns from this helper only,
        // not from the test that called it.
        ASSERT_TRUE(FINDSCREEN(12, 26, " Chi^2 = "));
        // The box is 28 columns wide inside and the expected line is 21, so seven blanks fill it
        // up. Comparing the full width also catches characters left over from an earlier screen.
        EXPECT_EQ(ROWPART(12, 26, 28), std::string(c.chi) + "       ");
        EXPECT_EQ(ROWPART(14, 26, 28), std::string(c.p) + "       ");
        EXPECT_EQ(ROWPART(10, 26, 28), "    df = 1                  ");
        // 0xC9 and 0xBC are the upper left and lower right double-line corners in code page 437.
        // Checking two opposite corners fixes both the place and the size of the box: the text
        // runs from column 26 to 53, with the borders at 25 and 54.
        EXPECT_EQ(CELLCHAR(8, 25), 0xC9);
        EXPECT_EQ(CELLCHAR(16, 54), 0xBC);
        // A text-mode attribute holds the background in the high four bits and the foreground in
        // the low four, so 0x1F is bright white on blue.
        EXPECT_EQ(CELLATTR(12, 26), 0x1F);
        EXPECT_EQ(ROWPART(5, 20, 42), "              CHI-SQUARE 2x2              ");
        EXPECT_EQ(ROWPART(1, 1, 44), TOPLINE);
        EXPECT_EQ(ROWPART(24, 64, 15), "Press Space Bar");
        // The correction is mentioned in the file only. The result box has no such line even when
        // the answer was y, so this holds for every case.
        for (int r = 9; r <= 16; ++r) EXPECT_EQ(ROWPART(r, 26, 28).find("Yates"), std::string::npos);

        // From here on the checks read the second result screen. The search text is the complete
        // interval of the case, so a wrong limit shows up as a screen that is not found.
        ASSERT_TRUE(FINDSCREEN(16, 23, c.interval));
        EXPECT_EQ(ROWPART(11, 28, 20), c.phi);
        EXPECT_EQ(ROWPART(12, 28, 20), c.phi2);
        EXPECT_EQ(ROWPART(14, 18, 45),
                  std::string("          ") + c.percent + "% Confidence interval            ");
        EXPECT_EQ(CELLCHAR(9, 17), 0xC9);
        EXPECT_EQ(CELLCHAR(18, 63), 0xBC);
        EXPECT_EQ(CELLATTR(16, 23), 0x1F);
        EXPECT_EQ(CELLATTR(24, 1), 0x30);

        // The whole file is compared, not just searched, so anything extra written by the pass
        // fails here. The answer key decides whether the correction line is expected.
        EXPECT_EQ(FILETEXT(), BLOCK(c, YESKEY(c.yates)));
    }
};

// The worked tables, the answers to the question (only y and Y correct) and
// the level letters in either case.
class ChiSq2x2Worked : public ChiSq2x2, public ::testing::WithParamInterface<TwoCase> {};
TEST_P(ChiSq2x2Worked, WorkedExamples) {
    // One body serves all rows of WORKED; a new table or key needs only a new row, with the
    // strings padded to the widths the screen checks expect.
    const TwoCase& c = GetParam();
    RUNCASE(c);
}
INSTANTIATE_TEST_SUITE_P(ChiSq2x2, ChiSq2x2Worked, ::testing::ValuesIn(WORKED),
                         TWONAME);

// The correction floored at 0.
class ChiSq2x2Floored : public ChiSq2x2, public ::testing::WithParamInterface<TwoCase> {};
TEST_P(ChiSq2x2Floored, YatesNeverPastIndependence) {
    // With four 1s, |ad - bc| is 0 and n/2 is 2; with 2, 1, 1, 1 they are 1 and 2.5. Both
    // corrected differences would be negative, and squaring one would turn it into a positive
    // chi-square, so both rows expect 0 and p = 1.
    const TwoCase& c = GetParam();
    RUNCASE(c);
}
INSTANTIATE_TEST_SUITE_P(ChiSq2x2, ChiSq2x2Floored, ::testing::ValuesIn(FLOORED),
                         TWONAME);

// No negative zero on the screen or in the file.
TEST_F(ChiSq2x2, LimitNearZeroShowsNoSign) { RUNCASE(NEARZERO); }

// Cells are counts a double holds exactly: 2^53 is taken and written as
// typed; 2^53 + 1 (which a double reads as 2^53) and more get a red box over
// the grid, and after a key the grid is drawn again with the cells typed
// before, for the same cell to be typed again.
struct BigCell {
    int cell;         // 0 to 3: a, b, c, d
    const char* big;  // the refused count
};
class ChiSq2x2Big : public ChiSq2x2, public ::testing::WithParamInterface<BigCell> {};
TEST_P(ChiSq2x2Big, CountsPast2To53AreTypedAgain) {
    const BigCell& c = GetParam();
    // For cell 2 the queue reads 1, 1, the big count, a space for the red box, then 1 and 1 again.
    // The second loop starts at the refused cell and not at 0, because the cells before it are
    // kept.
    for (int i = 0; i < c.cell; ++i) headless::type("1\r");
    headless::type(std::string(c.big) + "\r ");
    for (int i = c.cell; i < 4; ++i) headless::type("1\r");
    PASSKEYS_AFTERCELLS();
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    EXPECT_FALSE(headless::exhausted());
    ASSERT_TRUE(FINDSCREEN(20, 23, "This count is too big."));
    // 0x4F is bright white on red, which sets the refusal apart from the blue result boxes.
    EXPECT_EQ(CELLATTR(20, 23), 0x4F);
    EXPECT_EQ(ROWPART(21, 22, 37), " It can be at most 9007199254740992. ");
    EXPECT_EQ(ROWPART(24, 64, 15), "Press Space Bar");
    // Then the grid again, the cells before as typed, this one empty.
    const auto again = [&] {
        // The red box lies over the grid screen, so a screen that still shows its text must not
        // count as the redrawn one.
        if (ROWPART(20, 23, 5) == "This ") return false;
        for (int i = 0; i < 4; ++i) {
            // Cells a and b are on row 11, c and d on row 15; a and c start at column 32, b and d
            // at column 43. Each is three blanks inside its 10-column field. Two characters are
            // compared so that 1 is told from a longer number.
            const int row = i < 2 ? 11 : 15, col = i % 2 == 0 ? 32 : 43;
            if (ROWPART(row, col, 2) != (i < c.cell ? "1 " : "  ")) return false;
        }
        return ROWPART(13, 29, 21) == "----------|----------" &&
               ROWPART(24, 66, 13) == "Enter a Value";
    };
    EXPECT_TRUE(FINDSCREEN(again));
    // The refused count must leave no trace in the file: the block is that of four 1s typed
    // without any mistake.
    EXPECT_EQ(FILETEXT(), BLOCK(WORKED[6], false));  // the table of four 1s
}
// 2^53 + 1 rounds to 2^53 when turned into a double, so a comparison made after the conversion
// could not refuse it. 18014398509481984 is 2^54, which a double does hold exactly but which is
// still over the limit, and the 19-digit count is too large even for a signed 64-bit integer.
INSTANTIATE_TEST_SUITE_P(ChiSq2x2, ChiSq2x2Big,
                         ::testing::Values(BigCell{0, "9007199254740993"},
                                           BigCell{1, "9999999999999999999"},
                                           BigCell{2, "9007199254740993"},
                                           BigCell{3, "18014398509481984"}),
                         [](const auto& info) {
                             return "cell" + std::to_string(info.param.cell) + "_" +
                                    info.param.big;
                         });

// 2^53 itself is a count a double holds: taken, and shown as typed.
TEST_F(ChiSq2x2, LargestCountIsTaken) {
    headless::type("9007199254740992\r1\r1\r1\r");
    PASSKEYS_AFTERCELLS();
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    EXPECT_FALSE(FINDSCREEN(20, 23, "This count is too big."));
    // The 16 digits are wider than the usual eight-column field, so the first cell stretches while
    // the second keeps its width. Searching for the complete row shows that no digit was lost or
    // rounded.
    EXPECT_NE(FILETEXT().find("\nA1 |  9007199254740992|  1       |\n"), std::string::npos);
}

// The screens before the results: the grid with its labels, the question
// box over it, the one-moment screen.
TEST_F(ChiSq2x2, GridQuestionAndWait) {
    // The keys are the four cells, n for the question, a space for the statistic screen, b for the
    // level and a space for the interval screen.
    KEYS("10\r5\r3\r12\rn b ");
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    ASSERT_TRUE(FINDSCREEN(11, 24, "A1"));
    // The first picture gives the characters, the second one letter per screen position for the
    // colour, looked up in COLOURS. Both cover the same 25 rows, so moving text or a box means
    // changing the two together. The borders are line-drawing characters, but the dividers inside
    // the grid are plain bars and hyphens.
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║              CHI-SQUARE 2x2              ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝
                               B1        B2
                           ┌─────────────────────┐
                           │          |          │
                       A1  │          |          │
                           │          |          │
                           │----------|----------│
                           │          |          │
                       A2  │          |          │
                           │          |          │
                           └─────────────────────┘





                           Help = F1     Exit = F10
 The ORBA System  4.5                                            Enter a Value
Licensed to the test bench
)", R"(
cccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkyykkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkyykkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    // The question box is drawn over the grid without clearing it, so the typed counts stay
    // visible above it. Only the prompt at the right of row 24 changes.
    ASSERT_TRUE(FINDSCREEN(20, 31, " Do you want the"));
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║              CHI-SQUARE 2x2              ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝
                               B1        B2
                           ┌─────────────────────┐
                           │          |          │
                       A1  │   10     |   5      │
                           │          |          │
                           │----------|----------│
                           │          |          │
                       A2  │   3      |   12     │
                           │          |          │
                           └─────────────────────┘

                             ╔═══════════════════╗
                             ║ Do you want the   ║
                             ║ Yates correction? ║
                             ╚═══════════════════╝
                           Help = F1     Exit = F10
 The ORBA System  4.5                                     Press  Y(es) or N(o)
Licensed to the test bench
)", R"(
cccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkyykkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkyykkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    // Only the presence of the waiting text is checked, not the rest of that screen.
    ASSERT_TRUE(FINDSCREEN(10, 29, "One Moment Please ..."));
}

// A 0 in any cell, or help in any cell, starts over with an empty grid; the
// help screen comes first for help. Nothing is written.
struct StartOverCase {
    const char* before;
    int key;  // 0: the key is the digit 0 and Enter
    bool help;
};
// The number of carriage returns in the first field tells which cell gets the key: an empty string
// means the first, three entries the fourth. F1 and the question mark both ask for help.
const StartOverCase STARTOVERCASES[] = {{"", 0, false},         {"4\r4\r", 0, false}, {"4\r4\r4\r", 0, false},
                      {"4\r", PCKEY_F1, true}, {"4\r4\r4\r", '?', true}};
class ChiSq2x2StartOver : public ChiSq2x2, public ::testing::WithParamInterface<StartOverCase> {};
TEST_P(ChiSq2x2StartOver, ZeroAndHelpStartOver) {
    const StartOverCase& c = GetParam();
    KEYS(c.before);
    if (c.key == 0) KEYS("0\r");
    else headless::key(c.key);
    // The help screen waits for a key before the grid returns. In the cases with 0 there is no
    // such screen, and a space queued there would go into the first cell.
    if (c.help) KEYS(" ");
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    EXPECT_FALSE(headless::exhausted());
    // This has to come before FINDSCREEN, which switches the readers to an earlier screen. Until
    // then they show the last one, where any 4 typed before the restart must be gone.
    EXPECT_EQ(ROWPART(11, 29, 21), "          |          ");  // empty grid at the end
    // Comparing with the flag tests both directions: help must show the text, and a 0 must not.
    EXPECT_EQ(FINDSCREEN(6, 10, "This procedure computes the Chi-square"), c.help);
    if (c.help) {
        EXPECT_EQ(ROWPART(7, 10, 36), "statistic for a test of independence");
        EXPECT_EQ(ROWPART(8, 10, 39), "in a four-fold table.  It also provides");
        EXPECT_EQ(ROWPART(9, 10, 20), "the Phi coefficient.");
        EXPECT_EQ(ROWPART(11, 10, 37), "Enter cell frequencies after pressing");
        EXPECT_EQ(ROWPART(12, 10, 14), "the space bar.");
        EXPECT_EQ(CELLCHAR(5, 8), 0xC9);
        EXPECT_EQ(CELLCHAR(13, 50), 0xBC);
        EXPECT_EQ(CELLATTR(5, 8), 0x0B);
        EXPECT_EQ(CELLATTR(24, 1), 0x30);
    }
    EXPECT_EQ(FILETEXT(), "");
}
INSTANTIATE_TEST_SUITE_P(ChiSq2x2, ChiSq2x2StartOver, ::testing::ValuesIn(STARTOVERCASES),
                         [](const auto& info) {
                             return KEYSNAME(info.param.before) + "_" +
                                    (info.param.key == 0 ? std::string("Zero") : KEYNAME(info.param.key));
                         });

// F10 in any cell leaves at once without writing.
class ChiSq2x2Leave : public ChiSq2x2, public ::testing::WithParamInterface<const char*> {};
// The last two key strings end in a digit without Enter, so F10 is also tried in the middle of an
// entry. No table is complete in any of the cases, hence the empty file.
TEST_P(ChiSq2x2Leave, LeaveFromEachCell) {
    const char* keys = GetParam();
    KEYS(keys);
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_EQ(FILETEXT(), "");
}
INSTANTIATE_TEST_SUITE_P(ChiSq2x2, ChiSq2x2Leave, ::testing::Values("", "1\r", "1\r2\r", "1\r2\r3", "1\r2\r3\r4"),
                         [](const auto& info) { return KEYSNAME(info.param); });

// The two result screens of the first worked table as a whole: chi-square
// and p, then Phi and the 95% interval.
TEST_F(ChiSq2x2, ResultScreensPicture) {
    // The pictures contain two boxes that RUNCASE does not look at, one for Fisher's exact test
    // and one for the odds ratio. BLOCK has no lines for them, so they are shown on the screen but
    // not written to the file.
    PASSKEYS(WORKED[0]);
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    ASSERT_TRUE(FINDSCREEN(12, 26, " Chi^2 = "));
    // With row totals of 15 and 15 and a column total of 13, the tables with A1B1 of 10 or more
    // have a probability of 1516620 / 119759850 = 0.01266, the one-tailed p. Equal row totals make
    // the distribution symmetric, so the two-tailed p is twice that, 0.02533.
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║              CHI-SQUARE 2x2              ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝
                        ╔════════════════════════════╗
                        ║                            ║
                        ║    df = 1                  ║
                        ║                            ║
                        ║ Chi^2 = 6.65158            ║
                        ║                            ║
                        ║    p <= 0.00991            ║
                        ║                            ║
                        ╚════════════════════════════╝

                   ╔════════════════════════════════════════╗
                   ║ Fisher's exact two-tailed p <= 0.02533 ║
                   ║ Fisher's exact one-tailed p <= 0.01266 ║
                   ╚════════════════════════════════════════╝


 The ORBA System  4.5                                          Press Space Bar
Licensed to the test bench
)", R"(
cccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    ASSERT_TRUE(FINDSCREEN(16, 23, WORKED[0].interval));
    // The odds ratio is the conditional maximum likelihood estimate, 7.3753, and not the plain
    // cross product 10 * 12 / (5 * 3) = 8. The direction is given in words because Phi is shown
    // without a sign: ad = 120 is larger than bc = 15.
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║              CHI-SQUARE 2x2              ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝

                ╔═════════════════════════════════════════════╗
                ║                                             ║
                ║              Phi   = 0.47087                ║
                ║              Phi^2 = 0.22172                ║
                ║                                             ║
                ║          95% Confidence interval            ║
                ║                                             ║
                ║         0.11652 <= Phi <= 0.71888           ║
                ║                                             ║
                ╚═════════════════════════════════════════════╝
      ╔═════════════════════════════════════════════════════════════════╗
      ║ Odds ratio 7.3753 (conditional MLE); A1B1 A2B2 larger (ad > bc) ║
      ║ 95% exact interval of the odds ratio: 1.2196 to 60.952          ║
      ╚═════════════════════════════════════════════════════════════════╝

 The ORBA System  4.5                                          Press Space Bar
Licensed to the test bench
)", R"(
cccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkk
kkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkk
kkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkk
kkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}

// The level chooser over the title screen waits through other keys.
TEST_F(ChiSq2x2, LevelChooserIgnoresOtherKeys) {
    KEYS("10\r5\r3\r12\rn ");
    // The letter is written as int{'d'} because all elements of the braced list must have the same
    // type for the loop to deduce it. F10 is in the list on purpose: it leaves from a cell but is
    // ignored in the chooser.
    for (int k : {int{'d'}, 13, PCKEY_F10, PCKEY_F1, int{'*'}}) headless::key(k);
    KEYS("b ");
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    ASSERT_TRUE(FINDSCREEN(10, 27, " Which confidence interval "));
    EXPECT_EQ(ROWPART(5, 20, 42), "              CHI-SQUARE 2x2              ");
    // The ignored keys must not influence the result, so the block is the same as for a pass in
    // which b was pressed at once.
    EXPECT_EQ(FILETEXT(), BLOCK(WORKED[0], false));
}

// Two passes give two blocks, after what the file held.
TEST_F(ChiSq2x2, TwoPassesTwoBlocks) {
    // The fixture has the file open already. It is closed first so that the test can replace the
    // contents and open it again through WFOPEN.
    WFCLOSE(wf);
    {
        std::ofstream out(path, std::ios::binary);
        // 0x1A is the end-of-file mark that DOS text files may carry. Binary mode keeps the bytes
        // exactly as given.
        out << "before\x1A";
    }
    ASSERT_TRUE(WFOPEN(wf, path.c_str()));
    PASSKEYS(WORKED[0]);
    PASSKEYS(WORKED[1]);
    headless::key(PCKEY_F10);
    CHISQ2X2(wf);
    // The first block is expected directly behind the old text with no 0x1A in between, since a
    // mark left there would end the file early for a reader that honours it.
    EXPECT_EQ(FILETEXT(), "before" + BLOCK(WORKED[0], false) + BLOCK(WORKED[1], true));
}

// The chooser: its box, and only the six level letters end it.
TEST(ChooseCi, BoxAndLetters) {
    // These tests call the chooser directly without the fixture, so no results file is involved
    // and the return value can be compared with the percentage.
    struct Case {
        std::vector<int> keys;
        int level;
        int left;  // keys still queued when it returned
    };
    // The rows with a key left over show that the chooser stops at the first valid letter: after a
    // the x stays queued, and after F10 and A the b does.
    const Case CASES[] = {
        {{'b'}, 95, 0},
        {{'B'}, 95, 0},
        {{'a', 'x'}, 90, 1},
        {{'C'}, 99, 0},
        {{'D', 13, PCKEY_F10, PCKEY_F1, '*', '?', 27, 'c'}, 99, 0},
        {{PCKEY_F10, 'A', 'b'}, 90, 1},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.level);
        // The screen is reset for each row so that a box drawn by the previous row cannot stand in
        // for one that was not drawn.
        SCREENRESET();
        for (int k : c.keys) headless::key(k);
        EXPECT_EQ(CHOOSECI(9, 80), c.level);
        EXPECT_EQ(headless::pending(), c.left);
        EXPECT_FALSE(headless::exhausted());
    }
    // The box: centred columns 26 to 54, rows 9 to 16, white on red.
    EXPECT_EQ(CELLCHAR(9, 26), 0xC9);
    EXPECT_EQ(CELLCHAR(16, 54), 0xBC);
    EXPECT_EQ(CELLATTR(9, 26), 0x4F);
    EXPECT_EQ(ROWPART(10, 27, 27), " Which confidence interval ");
    EXPECT_EQ(ROWPART(11, 27, 20), " do you wish to use?");
    EXPECT_EQ(ROWPART(13, 27, 14), " A  90 Percent");
    EXPECT_EQ(ROWPART(14, 27, 14), " B  95 Percent");
    EXPECT_EQ(ROWPART(15, 27, 14), " C  99 Percent");
    // The prompt ends at column 78, as do the other prompts on row 24, so a text of another length
    // needs another starting column.
    EXPECT_EQ(ROWPART(24, 53, 26), "Press Letter Beside Choice");
    EXPECT_EQ(CELLATTR(24, 1), 0x30);
}
