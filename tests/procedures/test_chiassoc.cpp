// Menu entry A, chi-square measures of association from summary values,
// through the headless console. Expected lines: tests/procedures/reference/chi_procedures.R.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "chi_fixture.h"
#include "procedures/procedures.h"

using chitest::ChiCases;
using chitest::ChiFixture;
using chitest::KEYSNAME;

namespace {

constexpr const char* TITLE = "\n\nCHI-SQUARE MEASURES OF ASSOCIATION";

struct AssocCase {
    const char* keys;                // the four values, each ended by Enter
    std::vector<std::string> lines;  // screen rows 9 to 18 (empty: row left blank)
};

// The expected block: the title and the non-empty lines.
std::string BLOCK(const std::vector<std::string>& lines) {
    std::string b = TITLE;
    for (const std::string& l : lines)
        if (!l.empty()) b += "\n" + l;
    return b;
}

const std::vector<AssocCase> WORKED = {
    {"2\r2\r100\r4\r",
     {" Number of rows    = 2       ", " Number of columns = 2       ",
      " Sample size       = 100     ", " Chi-square        = 4.00000 ",
      " df                = 1       ", " p                <= 0.04550 ",
      " Phi               = 0.20000 ", " Pearson's C       = 0.19612 ",
      " Cramer's V        = 0.20000 ", " Tschuprow's T     = 0.20000 "}},
    {"3\r4\r200\r15.5\r",
     {" Number of rows    = 3       ", " Number of columns = 4       ",
      " Sample size       = 200     ", " Chi-square        = 15.50000",
      " df                = 6       ", " p                <= 0.01670 ", "",
      " Pearson's C       = 0.26819 ", " Cramer's V        = 0.19685 ",
      " Tschuprow's T     = 0.17787 "}},
    {"2\r3\r50\r6.2\r",
     {" Number of rows    = 2       ", " Number of columns = 3       ",
      " Sample size       = 50      ", " Chi-square        = 6.20000 ",
      " df                = 2       ", " p                <= 0.04505 ", "",
      " Pearson's C       = 0.33214 ", " Cramer's V        = 0.35214 ",
      " Tschuprow's T     = 0.29611 "}},
    {"5\r10\r500\r30\r",  // 36 df: the normal deviate
     {" Number of rows    = 5       ", " Number of columns = 10      ",
      " Sample size       = 500     ", " Chi-square        = 30.00000",
      " df                = 36      ", " p                <= 0.75181 ", "",
      " Pearson's C       = 0.23792 ", " Cramer's V        = 0.12247 ",
      " Tschuprow's T     = 0.10000 "}},
    {"4\r11\r300\r40\r",  // 30 df: still the series
     {" Number of rows    = 4       ", " Number of columns = 11      ",
      " Sample size       = 300     ", " Chi-square        = 40.00000",
      " df                = 30      ", " p                <= 0.10486 ", "",
      " Pearson's C       = 0.34300 ", " Cramer's V        = 0.21082 ",
      " Tschuprow's T     = 0.15602 "}},
    {"2\r2\r10.5\r1\r",  // a sample size of 10.5 shows as 11: a half rounds away from 0
     {" Number of rows    = 2       ", " Number of columns = 2       ",
      " Sample size       = 11      ", " Chi-square        = 1.00000 ",
      " df                = 1       ", " p                <= 0.31731 ",
      " Phi               = 0.30861 ", " Pearson's C       = 0.29488 ",
      " Cramer's V        = 0.30861 ", " Tschuprow's T     = 0.30861 "}},
    {"5\r9\r300\r40\r",  // 32 df: the normal deviate
     {" Number of rows    = 5       ", " Number of columns = 9       ",
      " Sample size       = 300     ", " Chi-square        = 40.00000",
      " df                = 32      ", " p                <= 0.15696 ", "",
      " Pearson's C       = 0.34300 ", " Cramer's V        = 0.18257 ",
      " Tschuprow's T     = 0.15353 "}},
};

// The input screen of a new pass: the label box with empty fields.
bool INPUTSCREEN() {
    return ROWPART(9, 19, 42) == " Number of rows    =                      " &&
           ROWPART(12, 19, 20) == " Chi-square        =" && ROWPART(12, 39, 10) == "          ";
}

}  // namespace

class ChiAssoc : public ChiFixture {};

// A case's name from its keys.
std::string ASSOCNAME(const ::testing::TestParamInfo<AssocCase>& info) {
    return KEYSNAME(info.param.keys);
}

// The worked examples: every result row on the screen, the box, the colours,
// and the block in the file byte for byte.
class ChiAssocWorked : public ChiCases<AssocCase> {};
TEST_P(ChiAssocWorked, ResultScreenAndBlock) {
    const AssocCase& c = GetParam();
    KEYS(c.keys);
    KEYS(" ");                   // leaves the result screen
    headless::key(PCKEY_F10);   // leaves the procedure from the new pass
    CHIASSOC(wf);
    EXPECT_FALSE(headless::exhausted());
    ASSERT_TRUE(FINDSCREEN(14, 19, " p                <= "));
    for (int i = 0; i < 10; ++i) {
        const std::string& want = c.lines[static_cast<size_t>(i)];
        EXPECT_EQ(ROWPART(9 + i, 19, 44), want + std::string(44 - want.size(), ' '))
            << "row " << 9 + i;
        EXPECT_EQ(CELLATTR(9 + i, 19), 0x1F);
    }
    EXPECT_EQ(CELLCHAR(8, 18), 0xC9);
    EXPECT_EQ(CELLCHAR(19, 63), 0xBC);
    EXPECT_EQ(ROWPART(5, 19, 44), "     CHI-SQUARE MEASURES OF ASSOCIATION     ");
    EXPECT_EQ(CELLCHAR(3, 18), 0xC9);
    EXPECT_EQ(ROWPART(1, 1, 44), TOPLINE);
    EXPECT_EQ(CELLATTR(1, 1), 0x0B);
    EXPECT_EQ(ROWPART(24, 64, 15), "Press Space Bar");
    EXPECT_EQ(CELLATTR(24, 1), 0x30);
    EXPECT_EQ(ROWPART(23, 27, 26), std::string(26, ' '));  // no key legend
    EXPECT_EQ(FILETEXT(), BLOCK(c.lines));
}
INSTANTIATE_TEST_SUITE_P(ChiAssoc, ChiAssocWorked, ::testing::ValuesIn(WORKED), ASSOCNAME);

// The first worked example in detail: the count line is the digit and seven
// blanks, and the block is the title and ten lines; a 15.5 fills all eight
// places, so that line has no trailing blank.
TEST_F(ChiAssoc, LineLayout) {
    KEYS("2\r2\r100\r4\r \r3\r4\r200\r15.5\r ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    const std::string file = FILETEXT();
    EXPECT_TRUE(file.starts_with(
        "\n\nCHI-SQUARE MEASURES OF ASSOCIATION\n Number of rows    = 2       \n"));
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2 + 10 + 2 + 9);
    const std::string second = file.substr(file.rfind("\n\n"));
    EXPECT_NE(second.find("\n Chi-square        = 15.50000\n"), std::string::npos);
    EXPECT_EQ(file.back(), ' ');  // no trailing line break
}

// Run mode 2 shows the identifier line under the top line.
TEST_F(ChiAssoc, IdentifierLineInRunMode2) {
    RUNMODE = 2;
    KEYS("2\r2\r100\r4\r ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    ASSERT_TRUE(FINDSCREEN(14, 19, " p                <= "));
    EXPECT_EQ(ROWPART(2, 1, 17), "SSAN: 123-45-6789");
    EXPECT_EQ(CELLATTR(2, 1), 0x0A);
    EXPECT_EQ(CELLATTR(2, 7), 0x0E);
}

// Values that start a new pass at once, without a message, after the field
// that holds them; the values typed next form a fresh pass.
class ChiAssocRefused : public ChiCases<const char*> {};
TEST_P(ChiAssocRefused, StartsANewPass) {
    KEYS(GetParam());
    KEYS("2\r2\r100\r4\r ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(FILETEXT(), BLOCK(WORKED[0].lines));
    EXPECT_FALSE(FINDSCREEN(10, 12, "You"));
}
INSTANTIATE_TEST_SUITE_P(ChiAssoc, ChiAssocRefused,
                         ::testing::Values("2\r2\r0.5\r", "2\r2\r100\r0\r", "2\r2\r100\r.\r",
                                           "0\r", "0.5\r", "2\r0\r", "2\r0.5\r", ".\r",
                                           // read as 1.0 by the double, below 1 as typed
                                           "0.99999999999999999\r", "2\r2\r0.99999999999999999\r"),
                         [](const auto& info) { return KEYSNAME(info.param); });

// Rows or columns of a whole 1 give no whole table: after all four values the
// degrees-of-freedom message on a cleared screen, then a fresh pass.
class ChiAssocNoDf : public ChiCases<const char*> {};
TEST_P(ChiAssocNoDf, MessageThenNewPass) {
    KEYS(GetParam());
    KEYS(" 2\r2\r100\r4\r ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    EXPECT_FALSE(headless::exhausted());
    ASSERT_TRUE(FINDSCREEN(10, 12, "Your degrees of freedom are less than 1"));
    const auto message = [] {
        return ROWPART(10, 12, 39) == "Your degrees of freedom are less than 1" &&
               CELLATTR(10, 12) == 0x0E && ROWPART(24, 64, 15) == "Press Space Bar" &&
               CELLATTR(24, 1) == 0x4F && ROWPART(9, 1, 80) == std::string(80, ' ');
    };
    EXPECT_TRUE(FINDSCREEN(message));
    EXPECT_EQ(FILETEXT(), BLOCK(WORKED[0].lines));
}
INSTANTIATE_TEST_SUITE_P(ChiAssoc, ChiAssocNoDf,
                         ::testing::Values("1\r5\r100\r4\r", "5\r1\r100\r4\r", "1\r1\r10\r2\r",
                                           "1.000\r3\r50\r6.2\r"),
                         [](const auto& info) { return KEYSNAME(info.param); });

// Rows and columns count categories: a value of 1 or more that is not a
// whole number gets a red box under the input box, and after a key the same
// field is typed again; the values typed before it stay. Wholeness is read
// from the typed text, so digits past what a double holds still count.
struct CategoryCase {
    const char* keys;   // up to and including the refused value
    int row;            // the refused field's row
    const char* first;  // the box's first line
    const char* second = " number.";  // and its second
};
constexpr const char* ATMOST = " It can be at most 9007199254740992.";
const CategoryCase CATEGORYCASES[] = {
        {"1.5\r", 9, " The number of rows must be a whole    "},
        {"2.5\r", 9, " The number of rows must be a whole    "},
        {"2.50000000000000001\r", 9, " The number of rows must be a whole    "},
        {"1.00000000000000001\r", 9, " The number of rows must be a whole    "},
        {"2\r3.5\r", 10, " The number of columns must be a whole "},
        {"2\r2.000001\r", 10, " The number of columns must be a whole "},
        {"2\r2.0000000000000001\r", 10, " The number of columns must be a whole "},
        // Counts past 2^53, which a double would read as another count.
        {"2\r2\r9007199254740993\r", 11, " The sample size is too big.           ", ATMOST},
        {"2\r2\r9007199254740992.5\r", 11, " The sample size is too big.           ", ATMOST},
        {"2\r2\r9999999999999999999\r", 11, " The sample size is too big.           ", ATMOST},
        {"9007199254740993\r", 9, " The number of rows is too big.        ", ATMOST},
        {"2\r9007199254740993\r", 10, " The number of columns is too big.     ", ATMOST},
};
class ChiAssocCategory : public ChiCases<CategoryCase> {};
TEST_P(ChiAssocCategory, IsTypedAgain) {
    const CategoryCase& c = GetParam();
    KEYS(c.keys);
    KEYS(" ");
    KEYS(c.row == 9 ? "2\r2\r100\r4\r " : c.row == 10 ? "2\r100\r4\r " : "100\r4\r ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(FILETEXT(), BLOCK(WORKED[0].lines));
    // The box over the input screen, waiting for its key.
    ASSERT_TRUE(FINDSCREEN(16, 21, c.first));
    EXPECT_EQ(CELLATTR(16, 21), 0x4F);
    EXPECT_EQ(CELLCHAR(15, 20), 0xC9);
    EXPECT_EQ(ROWPART(17, 21, 39), c.second + std::string(39 - std::strlen(c.second), ' '));
    EXPECT_EQ(ROWPART(24, 64, 15), "Press Space Bar");
    EXPECT_EQ(CELLATTR(24, 1), 0x4F);
    EXPECT_EQ(ROWPART(9, 19, 20), " Number of rows    =");
    EXPECT_EQ(ROWPART(12, 19, 20), " Chi-square        =");
    // Then the box is gone and the refused field is empty again.
    const auto retyping = [&] {
        return ROWPART(c.row, 40, 21) == std::string(21, ' ') &&
               ROWPART(16, 1, 80) == std::string(80, ' ') &&
               ROWPART(24, 66, 13) == "Enter a Value";
    };
    int box = 0;
    while (box < static_cast<int>(chitest::SHOWN.size()) &&
           chitest::IMAGEROWPART(chitest::SHOWN[static_cast<size_t>(box)], 16, 21, 5) != " The ")
        ++box;
    EXPECT_TRUE(FINDSCREEN(retyping, box + 1));
    if (c.row >= 10) {
        EXPECT_EQ(ROWPART(9, 40, 2), "2 ");  // rows kept
    }
}
INSTANTIATE_TEST_SUITE_P(ChiAssoc, ChiAssocCategory, ::testing::ValuesIn(CATEGORYCASES),
                         [](const auto& info) { return KEYSNAME(info.param.keys); });

// The largest count a double holds exactly, 2^53, is taken and shown as
// typed. A chi-square exactly halfway at five decimals (0.015625 = 1/64)
// rounds away from zero, as the PC library printed it; values near it that
// are not halfway in binary round to the nearer shown value.
const std::vector<AssocCase> EDGES = {
        {"2\r2\r9007199254740992\r4\r",
         {" Number of rows    = 2       ", " Number of columns = 2       ",
          " Sample size       = 9007199254740992", " Chi-square        = 4.00000 ",
          " df                = 1       ", " p                <= 0.04550 ",
          " Phi               = 0.00000 ", " Pearson's C       = 0.00000 ",
          " Cramer's V        = 0.00000 ", " Tschuprow's T     = 0.00000 "}},
        {"2\r2\r100\r0.015625\r",
         {" Number of rows    = 2       ", " Number of columns = 2       ",
          " Sample size       = 100     ", " Chi-square        = 0.01563 ",
          " df                = 1       ", " p                <= 0.90052 ",
          " Phi               = 0.01250 ", " Pearson's C       = 0.01250 ",
          " Cramer's V        = 0.01250 ", " Tschuprow's T     = 0.01250 "}},
        {"2\r2\r100\r0.015635\r",  // stored a little below ...35: rounds down
         {" Number of rows    = 2       ", " Number of columns = 2       ",
          " Sample size       = 100     ", " Chi-square        = 0.01563 ",
          " df                = 1       ", " p                <= 0.90049 ",
          " Phi               = 0.01250 ", " Pearson's C       = 0.01250 ",
          " Cramer's V        = 0.01250 ", " Tschuprow's T     = 0.01250 "}},
};
class ChiAssocEdges : public ChiCases<AssocCase> {};
TEST_P(ChiAssocEdges, ResultBlock) {
    const AssocCase& c = GetParam();
    KEYS(c.keys);
    KEYS(" ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_FALSE(FINDSCREEN(16, 21, " The "));
    EXPECT_EQ(FILETEXT(), BLOCK(c.lines));
}
INSTANTIATE_TEST_SUITE_P(ChiAssoc, ChiAssocEdges, ::testing::ValuesIn(EDGES), ASSOCNAME);

// A chi-square far in the tail: its p used to come out a hair below 0 and be
// called improper (X = 100), or take the series past the range of a double
// and never end (X of some thousands). Now p shows as 0.00000 at once.
const std::vector<AssocCase> FARTAIL = {
        {"2\r2\r100\r100\r",
         {" Number of rows    = 2       ", " Number of columns = 2       ",
          " Sample size       = 100     ", " Chi-square        = 100.00000",
          " df                = 1       ", " p                <= 0.00000 ",
          " Phi               = 1.00000 ", " Pearson's C       = 0.70711 ",
          " Cramer's V        = 1.00000 ", " Tschuprow's T     = 1.00000 "}},
        {"2\r2\r100\r5000\r",
         {" Number of rows    = 2       ", " Number of columns = 2       ",
          " Sample size       = 100     ", " Chi-square        = 5000.00000",
          " df                = 1       ", " p                <= 0.00000 ",
          " Phi               = 7.07107 ", " Pearson's C       = 0.99015 ",
          " Cramer's V        = 7.07107 ", " Tschuprow's T     = 7.07107 "}},
        {"3\r3\r1000\r1000000\r",
         {" Number of rows    = 3       ", " Number of columns = 3       ",
          " Sample size       = 1000    ", " Chi-square        = 1000000.00000",
          " df                = 4       ", " p                <= 0.00000 ", "",
          " Pearson's C       = 0.99950 ", " Cramer's V        = 22.36068",
          " Tschuprow's T     = 22.36068"}},
};
class ChiAssocFarTail : public ChiCases<AssocCase> {};
TEST_P(ChiAssocFarTail, ShowsZero) {
    const AssocCase& c = GetParam();
    KEYS(c.keys);
    KEYS(" ");
    headless::key(PCKEY_F10);
    const auto start = std::chrono::steady_clock::now();
    CHIASSOC(wf);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(FINDSCREEN(10, 12, "You entered an improper Chi-Square value"));
    EXPECT_EQ(FILETEXT(), BLOCK(c.lines));
}
INSTANTIATE_TEST_SUITE_P(ChiAssoc, ChiAssocFarTail, ::testing::ValuesIn(FARTAIL), ASSOCNAME);

// F1 (or '?') in a field: the help frame over the input screen, then the
// input screen again with every field empty.
class ChiAssocHelp : public ChiCases<int> {};
TEST_P(ChiAssocHelp, FrameThenEmptyFields) {
    const int help = GetParam();
    KEYS("2\r3\r");
    headless::key(help);
    KEYS(" ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_TRUE(INPUTSCREEN());  // drawn anew, every field empty
    ASSERT_TRUE(FINDSCREEN(6, 10, "Enter rows = Number of rows in contingency table."));
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                 ╔════════════════════════════════════════════╗
                 ║                                            ║
       ╔═══════════════════════════════════════════════════╗  ║
       ║ Enter rows = Number of rows in contingency table. ║  ║
       ║ Enter columns = Number of columns in contingency  ║══╝
       ║ table.  Enter n = Sample size.  Enter the value   ║╗
       ║ of Chi-square.                                    ║║
       ╚═══════════════════════════════════════════════════╝║
                 ║ Sample size       =                      ║
                 ║ Chi-square        =                      ║
                 ╚══════════════════════════════════════════╝









                           Help = F1     Exit = F10
 The ORBA System  4.5                                          Press Space Bar
Licensed to the test bench
)", R"(
cccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkcccccccccccccccccccccccccccccccccccccccccccccccccccccWWWkkkkkkkkkkkkkkkkk
kkkkkkkccyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyccWWWkkkkkkkkkkkkkkkkk
kkkkkkkccyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyycccWWWkkkkkkkkkkkkkkkkk
kkkkkkkccyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyccccWkkkkkkkkkkkkkkkkkkk
kkkkkkkccyyyyyyyyyyyyyycccccccccccccccccccccccccccccccccccccWkkkkkkkkkkkkkkkkkkk
kkkkkkkcccccccccccccccccccccccccccccccccccccccccccccccccccccWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    EXPECT_EQ(FILETEXT(), "");
}
INSTANTIATE_TEST_SUITE_P(ChiAssoc, ChiAssocHelp, ::testing::Values(PCKEY_F1, int{'?'}),
                         [](const auto& info) {
                             return std::string(info.param == PCKEY_F1 ? "F1" : "QuestionMark");
                         });

// F10 in any of the four fields leaves at once, even after typing; nothing
// is written.
class ChiAssocLeave : public ChiCases<const char*> {};
TEST_P(ChiAssocLeave, FromEachField) {
    KEYS(GetParam());
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_EQ(FILETEXT(), "");
}
INSTANTIATE_TEST_SUITE_P(ChiAssoc, ChiAssocLeave,
                         ::testing::Values("", "2\r", "2\r2\r", "2\r2\r10", "2\r2\r100\r4"),
                         [](const auto& info) { return KEYSNAME(info.param); });

// The input screen: label box, legend, prompt; letters ring the bell.
TEST_F(ChiAssoc, InputScreen) {
    KEYS("2x\r");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    ASSERT_TRUE(FINDSCREEN(9, 19, " Number of rows    ="));
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                 ╔════════════════════════════════════════════╗
                 ║                                            ║
                 ║     CHI-SQUARE MEASURES OF ASSOCIATION     ║
                 ║                                            ║
                 ╚════════════════════════════════════════════╝
                 ╔══════════════════════════════════════════╗
                 ║ Number of rows    =                      ║
                 ║ Number of columns =                      ║
                 ║ Sample size       =                      ║
                 ║ Chi-square        =                      ║
                 ╚══════════════════════════════════════════╝









                           Help = F1     Exit = F10
 The ORBA System  4.5                                            Enter a Value
Licensed to the test bench
)", R"(
cccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    EXPECT_EQ(headless::bells(), 1);
    EXPECT_EQ(ROWPART(10, 40, 1), " ");  // the second field was never reached
    EXPECT_EQ(chitest::SHOWN.back()[CELLOFFSET(9, 40)], '2');
}

// The result screen of the first worked example as a whole: title box,
// result box in white on blue, the status band waiting for the space bar.
TEST_F(ChiAssoc, ResultScreenPicture) {
    KEYS("2\r2\r100\r4\r ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    ASSERT_TRUE(FINDSCREEN(14, 19, " p                <= "));
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                 ╔════════════════════════════════════════════╗
                 ║                                            ║
                 ║     CHI-SQUARE MEASURES OF ASSOCIATION     ║
                 ║                                            ║
                 ╚════════════════════════════════════════════╝
                 ╔════════════════════════════════════════════╗
                 ║ Number of rows    = 2                      ║
                 ║ Number of columns = 2                      ║
                 ║ Sample size       = 100                    ║
                 ║ Chi-square        = 4.00000                ║
                 ║ df                = 1                      ║
                 ║ p                <= 0.04550                ║
                 ║ Phi               = 0.20000                ║
                 ║ Pearson's C       = 0.19612                ║
                 ║ Cramer's V        = 0.20000                ║
                 ║ Tschuprow's T     = 0.20000                ║
                 ╚════════════════════════════════════════════╝




 The ORBA System  4.5                                          Press Space Bar
Licensed to the test bench
)", R"(
cccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}

// The red box for a refused number of rows as a whole: under the input box,
// over the input screen, the band red and waiting for the space bar.
TEST_F(ChiAssoc, CategoryBoxPicture) {
    KEYS("1.5\r ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    ASSERT_TRUE(FINDSCREEN(16, 21, " The number of rows must be a whole    "));
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                 ╔════════════════════════════════════════════╗
                 ║                                            ║
                 ║     CHI-SQUARE MEASURES OF ASSOCIATION     ║
                 ║                                            ║
                 ╚════════════════════════════════════════════╝
                 ╔══════════════════════════════════════════╗
                 ║ Number of rows    = 1.5                  ║
                 ║ Number of columns =                      ║
                 ║ Sample size       =                      ║
                 ║ Chi-square        =                      ║
                 ╚══════════════════════════════════════════╝

                   ╔═══════════════════════════════════════╗
                   ║ The number of rows must be a whole    ║
                   ║ number.                               ║
                   ╚═══════════════════════════════════════╝




                           Help = F1     Exit = F10
 The ORBA System  4.5                                          Press Space Bar
Licensed to the test bench
)", R"(
cccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}

// Blocks are appended after what the file held, replacing trailing
// end-of-file marks; two results give two blocks one empty line apart.
TEST_F(ChiAssoc, AppendsAfterEndOfFileMarks) {
    WFCLOSE(wf);
    {
        std::ofstream out(path, std::ios::binary);
        out << "earlier\x1A\x1A";
    }
    ASSERT_TRUE(WFOPEN(wf, path.c_str()));
    KEYS("2\r2\r100\r4\r 2\r3\r50\r6.2\r ");
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    EXPECT_EQ(FILETEXT(), "earlier" + BLOCK(WORKED[0].lines) + BLOCK(WORKED[2].lines));
}
