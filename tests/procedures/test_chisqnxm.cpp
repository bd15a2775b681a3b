// Menu entry C, the N-by-M contingency table, through the headless console.
// Expected lines: tests/procedures/reference/chi_procedures.R.
#include "chi_fixture.h"
#include "procedures/procedures.h"

using chitest::ChiFixture;
using chitest::KEYSNAME;

namespace {

// Runs CHISQNXM on scripted keys and compares the screens it showed and the text it wrote with
// fixed expectations. A test queues its whole key script before the call, because the procedure
// takes its input from that queue until an F10 in a size field ends it. After the call, FINDSCREEN
// picks out the screen holding a given text, and ROWPART, CELLCHAR and CELLATTR then read from
// that screen, so the order of these calls matters. FILETEXT gives the written report, which stays
// empty when a table is abandoned or refused. The case tables feed parameterised suites, whose
// test names are built from the typed cells or keys.
struct TableCase {
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> lines;  // rows 10-13 and 15-20; "" for a blank row
};

// The keys of a whole table: size, then for each row a key for its prompt
// screen and its cells.
void TABLEKEYS(const std::vector<std::vector<std::string>>& cells) {
    // The table must have at least one row, as the column count comes from the first one. The rows
    // should be of equal length, or the typed cells no longer match the size given here.
    headless::type(std::to_string(cells.size()) + "\r" + std::to_string(cells[0].size()) + "\r");
    for (const auto& row : cells) {
        // The blank answers the prompt shown before a row. For the first worked table the whole
        // script is 2, 2, blank, 10, 5, blank, 3, 12, with Enter after each number.
        headless::key(' ');
        for (const std::string& v : row) headless::type(v + "\r");
    }
}

// Builds the report text of one table. Blank entries are dropped, so a table without Phi has an
// empty row on the screen but no gap in the file.
std::string BLOCK(const std::vector<std::string>& lines) {
    // Line breaks stand before the lines, not after them, so the block ends without one. The
    // padding blanks inside the expected lines are kept and compared too.
    std::string b = "\n\nNxM CHI-SQUARE";
    for (const std::string& l : lines)
        if (!l.empty()) b += "\n" + l;
    return b;
}

// Screen row of each entry of TableCase::lines, by index: entry 4, the df line, stands on row 15,
// and entry 6, the Phi line, on row 17. Row 14 is missing because it is a spacer.
constexpr int RESULTROWS[10] = {10, 11, 12, 13, 15, 16, 17, 18, 19, 20};

// In the first table the row totals are 15 and 15 and the column totals 13 and 17, so the expected
// counts are 6.5 and 8.5 and each cell is off by 3.5. That gives 12.25 * (2/6.5 + 2/8.5) =
// 6.65158, without a continuity correction. Phi is sqrt(6.65158 / 30) = 0.47087. Cramer's V and
// Tschuprow's T equal Phi in a 2 by 2 table, where their extra divisors are 1; the 2 by 3 table
// tells them apart and has no Phi line.
const std::vector<TableCase> WORKED = {
    {{{"10", "5"}, {"3", "12"}},
     {" Number of rows    = 2       ", " Number of columns = 2       ",
      " Sample size       = 30      ", " Chi-square        = 6.65158 ",
      " df                = 1       ", " p                <= 0.00991 ",
      " Phi               = 0.47087 ", " Pearson's C       = 0.42601 ",
      " Cramer's V        = 0.47087 ", " Tschuprow's T     = 0.47087 "}},
    {{{"10", "20", "30"}, {"20", "20", "20"}},
     {" Number of rows    = 2       ", " Number of columns = 3       ",
      " Sample size       = 120     ", " Chi-square        = 5.33333 ",
      " df                = 2       ", " p                <= 0.06948 ", "",
      " Pearson's C       = 0.20628 ", " Cramer's V        = 0.21082 ",
      " Tschuprow's T     = 0.17728 "}},
    {std::vector<std::vector<std::string>>(7, std::vector<std::string>(7, "5")),
     {" Number of rows    = 7       ", " Number of columns = 7       ",
      " Sample size       = 245     ", " Chi-square        = 0.00000 ",
      " df                = 36      ", " p                <= 1.00000 ", "",
      " Pearson's C       = 0.00000 ", " Cramer's V        = 0.00000 ",
      " Tschuprow's T     = 0.00000 "}},
    // A cell of 0 is a count like any other.
    {{{"8", "0", "3"}, {"2", "7", "4"}, {"1", "5", "9"}},
     {" Number of rows    = 3       ", " Number of columns = 3       ",
      " Sample size       = 39      ", " Chi-square        = 18.77886",
      " df                = 4       ", " p                <= 0.00087 ", "",
      " Pearson's C       = 0.57010 ", " Cramer's V        = 0.49067 ",
      " Tschuprow's T     = 0.49067 "}},
    // Counts and totals past 32767 are held exactly.
    {{{"40000", "30000"}, {"20000", "50000"}},
     {" Number of rows    = 2       ", " Number of columns = 2       ",
      " Sample size       = 140000  ", " Chi-square        = 11666.66667",
      " df                = 1       ", " p                <= 0.00000 ",
      " Phi               = 0.28868 ", " Pearson's C       = 0.27735 ",
      " Cramer's V        = 0.28868 ", " Tschuprow's T     = 0.28868 "}},
    // Chi-square 0.140625, exactly halfway at five decimals: 0.14063, the
    // half rounded away from zero (halfway.txt; printf and R write 0.14062).
    {{{"0", "1"}, {"1", "7"}},
     {" Number of rows    = 2       ", " Number of columns = 2       ",
      " Sample size       = 9       ", " Chi-square        = 0.14063 ",
      " df                = 1       ", " p                <= 0.70766 ",
      " Phi               = 0.12500 ", " Pearson's C       = 0.12403 ",
      " Cramer's V        = 0.12500 ", " Tschuprow's T     = 0.12500 "}},
};

// A table as part of a test name: its cells, rows apart.
std::string CELLSNAME(const std::vector<std::vector<std::string>>& cells) {
    // GoogleTest wants unique names made of letters, digits and underscores, so the parts are
    // joined with "x" and "_". The first worked table becomes 2x2_10x5_3x12.
    std::string name = std::to_string(cells.size()) + "x" + std::to_string(cells[0].size());
    for (const auto& row : cells) {
        name += "_";
        // The last cell is recognised by its address, not its value. Comparing values would lose
        // separators in a row such as 5, 5, 5. This needs the loop variable to be a reference into
        // the row.
        for (const std::string& v : row) name += v + (&v == &row.back() ? "" : "x");
    }
    // The 7 by 7 table would give 101 characters and is cut to 7x7_all5. The cut keeps three
    // characters for the size, which suits sizes of one digit, and takes the first cell to stand
    // for all the others.
    return name.size() > 60 ? name.substr(0, 3) + "_all" + cells[0][0] : name;
}

// The size screen of a new pass, fields empty.
bool SIZESCREEN() {
    // The blanks after the equals signs are part of the comparison, so a number left over from the
    // previous pass would make this false. The tests call it before their first FINDSCREEN, while
    // the readers still look at the screen the procedure ended on.
    return ROWPART(10, 22, 36) == " Rows    =                          " &&
           ROWPART(11, 22, 36) == " Columns =                          ";
}

}  // namespace

// Adds nothing to the fixture but gives these tests their own suite name and a common base for the
// parameterised suites below.
class ChiSqNxM : public ChiFixture {};

// The worked tables: result rows, box, colours and the block byte for byte.
class ChiSqNxMWorked : public ChiSqNxM, public ::testing::WithParamInterface<TableCase> {};
// After the cells, the blank leaves the result screen and F10 leaves the size box of the pass that
// follows.
TEST_P(ChiSqNxMWorked, WorkedExamples) {
    const TableCase& c = GetParam();
    TABLEKEYS(c.cells);
    headless::key(' ');
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    // Together with the next check this fixes the number of keys read: the procedure neither asked
    // for a key beyond the script nor left one in the queue.
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_TRUE(SIZESCREEN());
    // An ASSERT, because the reads below would look at the wrong screen if the result screen had
    // not been found.
    ASSERT_TRUE(FINDSCREEN(16, 18, " p                <= "));
    for (int i = 0; i < 10; ++i) {
        const std::string& want = c.lines[static_cast<size_t>(i)];
        // The line is padded to 46 columns, the full width between the box edges at columns 17 and
        // 64, so stray characters to the right of a value are caught as well. A blank entry
        // demands a wholly empty row.
        EXPECT_EQ(ROWPART(RESULTROWS[i], 18, 46), want + std::string(46 - want.size(), ' '))
            << "row " << RESULTROWS[i];
    }
    EXPECT_EQ(ROWPART(14, 18, 46), std::string(46, ' '));
    // 0xC9 and 0xBC are the upper left and lower right double-line corners of code page 437, so
    // these two checks pin the position and size of the box.
    EXPECT_EQ(CELLCHAR(8, 17), 0xC9);
    EXPECT_EQ(CELLCHAR(22, 64), 0xBC);
    // In a PC text attribute the high four bits are the background and the low four the
    // foreground: 0x1F is bright white on blue.
    EXPECT_EQ(CELLATTR(16, 18), 0x1F);
    EXPECT_EQ(ROWPART(5, 20, 42), "           CONTINGENCY TABLE              ");
    EXPECT_EQ(ROWPART(24, 64, 15), "Press Space Bar");
    EXPECT_EQ(CELLATTR(24, 1), 0x30);
    // Comparing the whole file also shows that the second pass, left with F10 at once, added
    // nothing to it.
    EXPECT_EQ(FILETEXT(), BLOCK(c.lines));
}
INSTANTIATE_TEST_SUITE_P(ChiSqNxM, ChiSqNxMWorked, ::testing::ValuesIn(WORKED),
                         [](const auto& info) { return CELLSNAME(info.param.cells); });

// The screens of the entry: size box, the two row prompts, the cell label.
TEST_F(ChiSqNxM, EntryScreens) {
    // The 7 has no Enter after it, so the F10 that follows arrives while the cell is still being
    // edited.
    KEYS("2\r3\r 7");
    headless::key(PCKEY_F10);  // in the first cell: a new pass
    headless::key(PCKEY_F10);  // in the rows field: leave
    CHISQNXM(wf);
    EXPECT_FALSE(headless::exhausted());
    ASSERT_TRUE(FINDSCREEN(10, 22, " Rows    ="));
    // The first picture holds the characters and the second one letter per screen cell, which
    // COLOURS ties to an attribute. Both must keep their column alignment, since a shifted blank
    // or letter counts as a difference.
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║           CONTINGENCY TABLE              ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝
                    ╔════════════════════════════════════╗
                    ║                                    ║
                    ║ Rows    =                          ║
                    ║ Columns =                          ║
                    ║                                    ║
                    ╚════════════════════════════════════╝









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
kkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkk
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
    // Moves on to the notice shown before a row. The checks up to the next FINDSCREEN refer to
    // this screen.
    ASSERT_TRUE(FINDSCREEN(10, 26, " Press the space bar and then "));
    EXPECT_EQ(ROWPART(11, 26, 28), " enter cell frequencies for:");
    EXPECT_EQ(ROWPART(13, 37, 7), "Row 1  ");
    // The row label is white on red (0x4F) in the notice and white on blue (0x1F) on the cell
    // screen, so the two states can be told apart by colour as well as by text.
    EXPECT_EQ(CELLATTR(13, 37), 0x4F);
    EXPECT_EQ(CELLCHAR(8, 25), 0xC9);
    EXPECT_EQ(CELLCHAR(15, 56), 0xBC);
    // The entry field lies on row 16, below the box that ends on row 14, which is why it has its
    // own colour, yellow on black.
    ASSERT_TRUE(FINDSCREEN(16, 32, "Col 1  ="));
    // The trailing blanks matter: this row carried the longer text of the notice before, and they
    // show that none of it remains.
    EXPECT_EQ(ROWPART(10, 26, 30), " Enter cell frequencies for   ");
    EXPECT_EQ(ROWPART(12, 37, 7), "Row 1  ");
    EXPECT_EQ(CELLATTR(12, 37), 0x1F);
    EXPECT_EQ(CELLCHAR(14, 56), 0xBC);
    EXPECT_EQ(CELLATTR(16, 32), 0x0E);
    EXPECT_EQ(ROWPART(24, 64, 15), "Press Space Bar");
    // An abandoned table leaves no trace in the report, not even its heading.
    EXPECT_EQ(FILETEXT(), "");
}

// The result screen of the first worked table as a whole.
TEST_F(ChiSqNxM, ResultScreenPicture) {
    // Uses the first worked table, so the figures in the picture must agree with the first entry
    // of WORKED; a change to one needs a change to the other.
    TABLEKEYS(WORKED[0].cells);
    headless::key(' ');
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    // The p line stands on the result screen and not on the entry screens, so it selects the right
    // one for the picture.
    ASSERT_TRUE(FINDSCREEN(16, 18, " p                <= "));
    EXPECT_PICTURE(SCREEN, R"(
Harbour Lane College - Statistics Laboratory

                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║           CONTINGENCY TABLE              ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝
                ╔══════════════════════════════════════════════╗
                ║                                              ║
                ║ Number of rows    = 2                        ║
                ║ Number of columns = 2                        ║
                ║ Sample size       = 30                       ║
                ║ Chi-square        = 6.65158                  ║
                ║                                              ║
                ║ df                = 1                        ║
                ║ p                <= 0.00991                  ║
                ║ Phi               = 0.47087                  ║
                ║ Pearson's C       = 0.42601                  ║
                ║ Cramer's V        = 0.47087                  ║
                ║ Tschuprow's T     = 0.47087                  ║
                ║                                              ║
                ╚══════════════════════════════════════════════╝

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
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}

// The cell label counts the columns and the field is cleared between cells.
TEST_F(ChiSqNxM, CellFieldsOfARow) {
    // The long number in the first cell and the short one in the second are chosen so that an
    // uncleared field would show: 6 typed over 12345 would read 62345. The first F10 drops the
    // table in its third cell, the second leaves the size box.
    KEYS("2\r3\r 12345\r6\r");
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    // The later screen is looked up first and the earlier one after it, so the second search has
    // to be able to go back in the recorded screens.
    ASSERT_TRUE(FINDSCREEN(16, 32, "Col 3  ="));
    EXPECT_EQ(ROWPART(16, 41, 15), std::string(15, ' '));
    // Checks the field after the 6 was typed; the five blanks behind it cover the places where
    // 2345 stood in the cell before.
    ASSERT_TRUE(FINDSCREEN(16, 32, "Col 2  = 6"));
    EXPECT_EQ(ROWPART(16, 41, 6), "6     ");
}

// Sizes: a table fits when (R + 1)(C + 1) is at most 2501.
struct SizeCase {
    // Rows and columns as typed, with an Enter after each.
    const char* size;
    bool fits;
};
// The cases sit close to the limit on both sides: 50 * 50 = 2500, 11 * 227 = 2497, 3 * 833 = 2499
// and 2 * 1250 = 2500 fit, while 50 * 51 = 2550 and 3 * 834 = 2502 do not. The last pair, far
// beyond the range of a 64-bit product, must be refused too and not slip through by wrapping
// round.
const SizeCase SIZECASES[] = {{"49\r49\r", true},  {"10\r226\r", true},  {"2\r832\r", true},
                      {"1\r1249\r", true}, {"49\r50\r", false},  {"50\r49\r", false},
                      {"2\r833\r", false}, {"9999999999999999999\r9999999999999999999\r", false}};
class ChiSqNxMSize : public ChiSqNxM, public ::testing::WithParamInterface<SizeCase> {};
TEST_P(ChiSqNxMSize, TableSizeLimit) {
    const SizeCase& c = GetParam();
    KEYS(c.size);
    // This one blank serves both outcomes: it answers the notice for row 1 when the table fits and
    // closes the red box when it does not.
    KEYS(" ");
    headless::key(PCKEY_F10);  // first cell of a fitting table, or nothing
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    // No check of pending() follows here: in a refused case the first F10 already leaves the size
    // box and the second stays in the queue.
    EXPECT_FALSE(headless::exhausted());
    // Both searches are compared with the expected outcome, so a fitting table must not show the
    // refusal and a refused one must not reach its first row.
    EXPECT_EQ(FINDSCREEN(13, 37, "Row 1  "), c.fits);
    EXPECT_EQ(FINDSCREEN(12, 29, " Your table is too big! "), !c.fits);
    if (!c.fits) {
        EXPECT_EQ(CELLCHAR(10, 28), 0xC9);
        EXPECT_EQ(CELLCHAR(14, 53), 0xBC);
        EXPECT_EQ(CELLATTR(12, 29), 0x4F);
        // The title is still there, so the refusal box is drawn over the entry screen without
        // clearing it.
        EXPECT_EQ(ROWPART(5, 20, 42), "           CONTINGENCY TABLE              ");
    }
    EXPECT_EQ(FILETEXT(), "");
}
// Names are cut to 20 characters, which shortens the one with the very long sizes. A new case must
// still differ from the others within that length.
INSTANTIATE_TEST_SUITE_P(ChiSqNxM, ChiSqNxMSize, ::testing::ValuesIn(SIZECASES),
                         [](const auto& info) { return KEYSNAME(info.param.size).substr(0, 20); });

// Fewer than two rows or columns: every cell is typed first, then the
// message; nothing is written.
struct FewDfCase {
    const char* keys;
    int cells;  // "Col" screens seen
};
// The degrees of freedom are (R - 1)(C - 1), so one row of five gives 0 * 4 = 0 and four rows of
// one give 3 * 0 = 0. The second script has a blank before each cell because every row has its own
// notice. With 0 rows there is no notice and no cell, and the message comes straight after the
// sizes.
const FewDfCase FEWDFCASES[] = {{"1\r5\r 1\r2\r3\r4\r5\r", 5}, {"4\r1\r 1\r 2\r 3\r 4\r", 4},
                      {"0\r3\r", 0}};
class ChiSqNxMFewDf : public ChiSqNxM, public ::testing::WithParamInterface<FewDfCase> {};
TEST_P(ChiSqNxMFewDf, TooFewDegreesOfFreedom) {
    const FewDfCase& c = GetParam();
    KEYS(c.keys);
    // Closes the message. The F10 after it is then read in the size box of a new pass.
    KEYS(" ");
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_TRUE(SIZESCREEN());
    ASSERT_TRUE(FINDSCREEN(10, 12, "Your degrees of freedom are too small."));
    EXPECT_EQ(CELLATTR(10, 12), 0x0E);
    EXPECT_EQ(CELLATTR(24, 1), 0x4F);
    // The title row is empty, so unlike the red boxes this message stands on a cleared screen.
    EXPECT_EQ(ROWTEXT(5), std::string(80, ' '));
    EXPECT_EQ(FILETEXT(), "");
}
INSTANTIATE_TEST_SUITE_P(ChiSqNxM, ChiSqNxMFewDf, ::testing::ValuesIn(FEWDFCASES),
                         [](const auto& info) { return KEYSNAME(info.param.keys); });

// An empty row or column: its expected frequencies would be 0 and the
// chi-square undefined, so the table is refused with a red box and a new
// pass begins; nothing is written.
const std::vector<std::vector<std::vector<std::string>>> EMPTYCASES = {
    {{"0", "0"}, {"3", "4"}},
    {{"0", "5"}, {"0", "4"}},
    {{"1", "2", "0"}, {"3", "4", "0"}},
    {{"0", "0"}, {"0", "0"}},
};
class ChiSqNxMEmpty : public ChiSqNxM, public ::testing::WithParamInterface<std::vector<std::vector<std::string>>> {};
TEST_P(ChiSqNxMEmpty, EmptyRowOrColumnRefused) {
    const auto& cells = GetParam();
    // The refusal depends on totals that are known only when the table is complete, so all cells
    // are typed, even where the first row is already empty.
    TABLEKEYS(cells);
    // Closes the refusal box; were the table accepted, the same key would close the result screen,
    // so the missing box would be noticed at the search for its text and not as a key mismatch.
    headless::key(' ');
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_TRUE(SIZESCREEN());
    ASSERT_TRUE(FINDSCREEN(12, 26, " A row or column total is 0! "));
    EXPECT_EQ(CELLCHAR(10, 25), 0xC9);
    EXPECT_EQ(CELLCHAR(14, 55), 0xBC);
    EXPECT_EQ(CELLATTR(12, 26), 0x4F);
    EXPECT_EQ(ROWPART(24, 64, 15), "Press Space Bar");
    EXPECT_EQ(FILETEXT(), "");
}
INSTANTIATE_TEST_SUITE_P(ChiSqNxM, ChiSqNxMEmpty, ::testing::ValuesIn(EMPTYCASES),
                         [](const auto& info) { return CELLSNAME(info.param); });

// Totals are exact up to 2^53 - 1; a cell that would take the grand total
// past it is refused at once with a red box, and so is a typed value that a
// double cannot hold exactly.
struct TotalCase {
    // Kept as text because some of the values do not fit a double or a signed 64-bit integer
    // exactly.
    std::vector<std::string> keys;  // 2 by 2 cells, up to the refused one
    bool refused;
};
// The first case adds up to 9007199254740991, which is 2^53 - 1 and still allowed; one more in the
// last cell makes 2^53 and is refused. 9007199254740993 is 2^53 + 1, which a double would round.
// The last case is 2^52 twice, so each value is acceptable and the sum is not.
const TotalCase TOTALCASES[] = {
    {{"9007199254740988", "1", "1", "1"}, false},
    {{"9007199254740988", "1", "1", "2"}, true},
    {{"9999999999999999999"}, true},
    {{"9007199254740993"}, true},
    {{"4503599627370496", "4503599627370496"}, true},
};
class ChiSqNxMTotal : public ChiSqNxM, public ::testing::WithParamInterface<TotalCase> {};
TEST_P(ChiSqNxMTotal, GrandTotalLimit) {
    const TotalCase& c = GetParam();
    KEYS("2\r2\r ");
    for (size_t i = 0; i < c.keys.size(); ++i) {
        // The third cell opens the second row and needs the blank for its notice; the notice of
        // the first row was answered by the blank after the sizes.
        if (i == 2) KEYS(" ");
        KEYS(c.keys[i] + "\r");
    }
    KEYS(" ");
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    EXPECT_FALSE(headless::exhausted());
    // For a refused case this also shows that the refusal came right after the last typed cell:
    // the blank closed the box, and F10 left the new pass.
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_EQ(FINDSCREEN(12, 28, " Your counts are too big! "), c.refused);
    const std::string file = FILETEXT();
    if (c.refused) {
        EXPECT_EQ(CELLATTR(12, 28), 0x4F);
        EXPECT_EQ(file, "");
    } else {
        // The line breaks on both sides make sure that the number is written in full, without an
        // exponent, a decimal part or further digits.
        EXPECT_NE(file.find("\n Sample size       = 9007199254740991\n"), std::string::npos);
        EXPECT_EQ(file.find("nan"), std::string::npos);
    }
}
INSTANTIATE_TEST_SUITE_P(ChiSqNxM, ChiSqNxMTotal, ::testing::ValuesIn(TOTALCASES),
                         [](const auto& info) {
                             std::string name;
                             // The separator is left out before the first value, so the first case
                             // is named 9007199254740988_1_1_1.
                             for (const std::string& k : info.param.keys) name += (name.empty() ? "" : "_") + k;
                             return name;
                         });

// F10 or help in a cell starts a new table, without the help screen; F10 in
// either size field leaves; help there shows both help frames.
struct KeysCase {
    const char* keys;
    // Keys sent after the text, as codes, because function keys have no character that could stand
    // in a string.
    std::vector<int> extra;
    bool left;  // left the procedure with the last key
    bool help;
};
// The first two cases leave from the rows and the columns field. The next three stop inside a
// table, in the first or second row, where F10, F1 and ? act alike. The last two ask for help in a
// size field and need two blanks, one for each help frame.
const KeysCase KEYCASES[] = {
    {"", {PCKEY_F10}, true, false},
    {"3\r", {PCKEY_F10}, true, false},
    {"3\r3\r 1\r", {PCKEY_F10}, false, false},
    {"3\r3\r 1\r", {PCKEY_F1}, false, false},
    {"3\r3\r 1\r2\r3\r 4\r", {int{'?'}}, false, false},
    {"", {PCKEY_F1, ' ', ' '}, false, true},
    {"3\r", {int{'?'}, ' ', ' '}, false, true},
};
class ChiSqNxMKeys : public ChiSqNxM, public ::testing::WithParamInterface<KeysCase> {};
TEST_P(ChiSqNxMKeys, LeaveAndHelpKeys) {
    const KeysCase& c = GetParam();
    KEYS(c.keys);
    for (int k : c.extra) headless::key(k);
    // Where the last key does not leave, the procedure is back at a size field, and one more F10
    // ends the call.
    if (!c.left) headless::key(PCKEY_F10);
    CHISQNXM(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    // Also checks the opposite: help asked for inside a cell must not bring up this text.
    EXPECT_EQ(FINDSCREEN(6, 10, "This procedure computes the Chi-square"), c.help);
    if (c.help) {
        EXPECT_EQ(ROWPART(8, 10, 37), "in an NxM contingency table.  It also");
        EXPECT_EQ(ROWPART(9, 10, 40), "produces several measures of association");
        EXPECT_EQ(ROWPART(10, 10, 14), "for the table.");
        EXPECT_EQ(CELLCHAR(5, 8), 0xC9);
        EXPECT_EQ(CELLCHAR(11, 51), 0xBC);
        // Switches to the second help frame, which has its own box and colour; the checks above
        // belong to the first.
        ASSERT_TRUE(FINDSCREEN(9, 14, "Press the space bar and then enter"));
        EXPECT_EQ(ROWPART(10, 14, 33), "the number of rows and columns in");
        EXPECT_EQ(ROWPART(11, 14, 10), "the table.");
        EXPECT_EQ(CELLCHAR(8, 12), 0xC9);
        EXPECT_EQ(CELLCHAR(12, 49), 0xBC);
        EXPECT_EQ(CELLATTR(9, 14), 0x0E);
    }
    EXPECT_EQ(FILETEXT(), "");
}
INSTANTIATE_TEST_SUITE_P(ChiSqNxM, ChiSqNxMKeys, ::testing::ValuesIn(KEYCASES),
                         [](const auto& info) {
                             std::string name = KEYSNAME(info.param.keys);
                             // A question mark is not allowed in a test name, so the keys are
                             // spelled out. The last case ends in _Question_Space_Space. A key
                             // other than F10, F1 and ? is named _Space, so a new kind of key
                             // needs its own branch.
                             for (int k : info.param.extra)
                                 name += k == PCKEY_F10 ? "_F10" : k == PCKEY_F1 ? "_F1" : k == '?' ? "_Question" : "_Space";
                             return name;
                         });
