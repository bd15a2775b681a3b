// The procedure menu: what every kind of key returns, the picture of the
// menu, the three introduction pages with the menu assistance box, and the
// credits box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "module/module.h"
#include "ordalis/ordalis.h"
#include "procedures/state.h"
#include "tests/support/frame_fixture.h"

using namespace frame;

namespace {

// Prepares the module state for a menu call.
void menustate(int runmode, const char* top, const char* identifier) {
    // Begins a new headless run with an empty key script and no recorded waits, so a loop that
    // calls this once per case does not see the keys or images of the case before. Keys must
    // therefore be queued after this call, not before it.
    RECORD(1);
    RESETSTATE();
    // The fields from here on are written after RESETSTATE, so that the reset cannot undo them.
    DISPLAYMODE = 1;
    RUNMODE = static_cast<int16_t>(runmode);
    // strncpy fills the rest of the 81 bytes with zeros, so nothing of a longer earlier text stays
    // behind. It ends the text with a zero only when there is room, so top may have at most 80
    // characters and, by the same rule below, identifier at most 35.
    std::strncpy(TOPLINE, top, 81);
    std::strncpy(IDENTIFIER, identifier, 36);
    std::strncpy(BOTTOMLINE, "Department of Statistics", 81);
    PROGRAMTITLE = ORDALISTITLE;
    // Row 25 gets its text through ROW25TEXT, so BOTTOMLINE is filled first. The tests below look
    // for this text at the bottom of the menu, the help pages and the credits.
    ROW25TEXT = BOTTOMLINE;
}

// The characters of the cells (r, c) and (r, c2) and the attribute of (r, c).
void expectframecorner(const ScreenImage& image, int r, int c, int ch, int attr) {
    // Rows and columns count from 1. A row takes 160 bytes, 80 cells of a character byte followed
    // by an attribute byte, so cell (4, 8) has its character at 3 * 160 + 7 * 2 = 494.
    EXPECT_EQ(image[(r - 1) * 160 + (c - 1) * 2], ch) << "row " << r << " col " << c;
    EXPECT_EQ(IMAGEATTR(image, r, c), attr) << "row " << r << " col " << c;
}

}  // namespace

// Each case is one complete call of PROCMENU with its keys queued beforehand. The call reads them
// from the script and returns one number, so a case covers the bar's movement, the help and the
// credits as well as the final choice.
TEST(ProcedureMenu, EveryKindOfKeyGivesItsResult) {
    TempDir dir;  // Alt+S writes its screen image here
    struct Case {
        const char* what;
        // Characters stand for themselves, 13 is Enter and 27 is Esc. Keys without a character
        // have codes from 256 up, as in 256 + 129 for Alt+0.
        std::vector<int> keys;
        int result;
    };
    // A letter gives its place in the alphabet in either case, even past the ten entries: c is 3,
    // k is 11, Z is 26. Other characters give their own code, so the digit 1 gives 49. A key coded
    // 256 + n gives 160 + n, which keeps it apart from the letters: Alt+0 gives 289 and Page Down
    // 241. Enter gives the position of the bar, so two Downs from A give 3.
    const Case cases[] = {
        {"small letter", {'c'}, 3},
        {"capital letter", {'C'}, 3},
        {"bar moved to the third entry", {PCKEY_DOWN, PCKEY_DOWN, 13}, 3},
        {"Enter on the first entry", {13}, 1},
        {"Up on A wraps to J", {PCKEY_UP, 13}, 10},
        {"Down on J wraps to A", {PCKEY_END, PCKEY_DOWN, 13}, 1},
        {"Home after End", {PCKEY_END, PCKEY_HOME, 13}, 1},
        {"entry without a procedure", {'G'}, 7},
        {"last entry by letter", {'j'}, 10},
        {"letter beyond the entries", {'k'}, 11},
        {"last letter", {'Z'}, 26},
        {"digit", {'1'}, 49},
        {"punctuation", {'!'}, 33},
        {"F10", {PCKEY_F10}, LEAVECODE},
        {"the character *", {'*'}, LEAVECODE},
        {"F1: three pages and the assistance box", {PCKEY_F1, ' ', ' ', ' ', ' '}, HELPCODE},
        {"?: the same, page keys not examined", {'?', PCKEY_F10, '*', 27, PCKEY_F1}, HELPCODE},
        {"Esc: the credits box", {27, ' '}, 0},
        {"Esc: any key ends the credits", {27, PCKEY_F10}, 0},
        // Esc with a digit stands for a function key in entry fields only.
        {"Esc 0: the credits, then 0 ends them", {27, '0'}, 0},
        {"Alt+0 is a key of its own", {256 + 129}, 160 + 129},
        {"function key F2", {PCKEY_F2}, 160 + 60},
        {"Page Down", {PCKEY_PGDN}, 160 + 81},
        {"Alt+S is served inside the bar", {PCKEY_ALT_S, 'b'}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menustate(1, "County Survey Office", "");
        // The whole script is queued before the call, because PROCMENU returns only after it has
        // read its last key and nothing can be typed in between.
        for (int k : c.keys) headless::key(k);
        EXPECT_EQ(PROCMENU(), c.result);
        // This check and the next together fix the exact number of keys read. A key left over
        // means the menu returned too early or skipped a wait; an exhausted script means it asked
        // for one key too many. The result alone would show neither, for instance if the help had
        // one page fewer.
        EXPECT_EQ(headless::pending(), 0) << "every key read, no more";
        EXPECT_FALSE(headless::exhausted()) << "no key read beyond the script";
    }
}

// The cases differ only in run mode and identifier, which affect row 2: the SSAN label appears in
// run mode 2 alone, even with an empty identifier, and in modes 0 and 1 the identifier is set but
// must not be shown. The rest of the menu must look the same in all four.
TEST(ProcedureMenu, DrawsTheFramedEntriesTheBarAndTheTopLines) {
    struct Case {
        int runmode;
        const char* identifier;
        std::string row2;  // the first 43 characters of row 2
    };
    // Each expected row is filled up to 43 characters, so that stray text after the identifier
    // fails too: 6 for the label, 11 for the identifier and 26 blanks, or 6 and 37 without an
    // identifier.
    const Case cases[] = {
        {1, "123-45-6789", std::string(43, ' ')},
        {0, "123-45-6789", std::string(43, ' ')},
        {2, "123-45-6789", "SSAN: 123-45-6789" + std::string(26, ' ')},
        {2, "", "SSAN: " + std::string(37, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("run mode " + std::to_string(c.runmode));
        menustate(c.runmode, "County Survey Office", c.identifier);
        // Two keys give two recorded images: the menu as first drawn with the bar on A, then the
        // menu after Down, waiting for the F10 that ends the call.
        headless::key(PCKEY_DOWN);
        headless::key(PCKEY_F10);
        EXPECT_EQ(PROCMENU(), LEAVECODE);
        // An ASSERT, because the images at index 0 and 1 are read below and a missing one would be
        // an access past the end of the vector.
        ASSERT_EQ(WAITS().size(), 2u);
        const ScreenImage& menu = WAITS()[0];
        EXPECT_GT(headless::paused_ms(), 0) << "the frame grows in visible steps";
        // The name has 20 characters; the two cells after it are compared as well, to show that
        // the text ends there.
        EXPECT_EQ(IMAGEPART(menu, 1, 1, 22), "County Survey Office  ");
        // In an attribute the high hex digit is the background and the low one the foreground:
        // 0x0A is bright green on black, 0x1F bright white on blue, 0x71 blue on light grey.
        EXPECT_EQ(IMAGEATTR(menu, 1, 1), 0x0A);
        EXPECT_EQ(IMAGEPART(menu, 2, 1, 43), c.row2);
        if (c.runmode == 2) {
            EXPECT_EQ(IMAGEATTR(menu, 2, 1), 0x0A);
            // The label fills columns 1 to 6, so the identifier starts in column 7 with a colour
            // of its own. With an empty identifier there is no character there to check.
            if (*c.identifier) {
                EXPECT_EQ(IMAGEATTR(menu, 2, 7), 0x0E);
            }
        }
        // The double frame over rows 4 to 15 and columns 8 to 39, heading in its edge.
        expectframecorner(menu, 4, 8, 0xC9, 0x1F);
        expectframecorner(menu, 4, 39, 0xBB, 0x1F);
        expectframecorner(menu, 15, 8, 0xC8, 0x1F);
        expectframecorner(menu, 15, 39, 0xBC, 0x1F);
        // The heading with its two blanks covers columns 12 to 35 of the top edge, which leaves
        // three line cells between it and the corner on either side.
        EXPECT_EQ(IMAGEPART(menu, 4, 12, 24), " Non-Parametric Options ");
        // The 32 cells from column 8 to 39 include both sides of the frame, 0xBA. The blank after
        // \xBA also matters in the source: a hex escape runs on over any hex digit that follows it
        // directly.
        EXPECT_EQ(IMAGEPART(menu, 5, 8, 32), "\xBA  A  Chi-square association   \xBA");
        // Entries stand one to a row from row 5, so entry n is on row 4 + n: B on 6, F on 10 and J
        // on 14. These strings cover only the 30 cells inside the frame.
        EXPECT_EQ(IMAGEPART(menu, 6, 9, 30), "  B  Chi-square 2x2           ");
        EXPECT_EQ(IMAGEPART(menu, 10, 9, 30), "  F  Somer's D statistic      ");
        EXPECT_EQ(IMAGEPART(menu, 14, 8, 32), "\xBA  J  Mann-Whitney U-Test      \xBA");
        // The bar fills the full inner width, columns 9 to 38, and not just the text. The frame's
        // sides in columns 8 and 39 are no part of it.
        for (int col = 9; col <= 38; ++col) {
            EXPECT_EQ(IMAGEATTR(menu, 5, col), 0x71) << "bar on A, col " << col;
            EXPECT_EQ(IMAGEATTR(menu, 6, col), 0x1F) << "B unselected, col " << col;
        }
        // The status area.
        EXPECT_EQ(IMAGEPART(menu, 23, 27, 26), " Help = F1     Exit = F10 ");
        EXPECT_EQ(IMAGEPART(menu, 24, 2, 20), "The ORBA System  4.5");
        EXPECT_EQ(IMAGEPART(menu, 24, 53, 26), "Press Letter Beside Choice");
        EXPECT_EQ(IMAGEATTR(menu, 24, 1), 0x30);
        EXPECT_EQ(IMAGEPART(menu, 25, 1, 24), "Department of Statistics");
        EXPECT_EQ(IMAGEATTR(menu, 25, 1), 0x05);
        // Down moved the bar to B.
        EXPECT_EQ(IMAGEATTR(WAITS()[1], 5, 9), 0x1F);
        // Both rows are checked after the move, since a bar that was drawn on B without being
        // taken off A would pass a check of B alone.
        EXPECT_EQ(IMAGEATTR(WAITS()[1], 6, 9), 0x71);
    }
}

// The whole menu in run mode 2 with the bar on A: top line and identifier,
// the framed entries with the heading in the top edge, the status area.
TEST(ProcedureMenu, Picture) {
    // Run mode 2 with an identifier fills row 2 as well, so one picture covers all the parts the
    // menu can show.
    menustate(2, "County Survey Office", "123-45-6789");
    headless::key(PCKEY_F10);
    EXPECT_EQ(PROCMENU(), LEAVECODE);
    ASSERT_EQ(WAITS().size(), 1u);
    // The first block holds the characters and the second one colour letter for each of the 80
    // cells of a row, with COLOURS as the key to the letters. The letters agree with the
    // attributes checked by number above: g is 0x0A, y 0x0E, W 0x1F, B 0x71, S 0x30 and m 0x05. A
    // change of layout or colour therefore has to be made in both tests.
    EXPECT_PICTURE(WAITS()[0], R"(
County Survey Office
SSAN: 123-45-6789

       ╔═══ Non-Parametric Options ═══╗
       ║  A  Chi-square association   ║
       ║  B  Chi-square 2x2           ║
       ║  C  Chi-square NxM           ║
       ║  D  Kendall's Tau            ║
       ║  E  Rank partial r           ║
       ║  F  Somer's D statistic      ║
       ║  G  Guttman's Lambda         ║
       ║  H  Jaspen's M               ║
       ║  I  Kendall's W              ║
       ║  J  Mann-Whitney U-Test      ║
       ╚══════════════════════════════╝







                           Help = F1     Exit = F10
 The ORBA System  4.5                               Press Letter Beside Choice
Department of Statistics
)", R"(
ggggggggggggggggggggkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ggggggyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}

// Checks each page by its own numbers as it appears, then the final pile of boxes as a whole
// picture. The pile depends on the order of drawing, because every new box covers parts of those
// before it.
TEST(ProcedureMenu, HelpShowsThreeCascadingPagesThenTheAssistanceBox) {
    menustate(1, "", "");
    // F1 answers the menu's wait, three blanks turn the pages and the fifth key closes the
    // assistance box, which ends the call with HELPCODE.
    for (int i = 0; i < 5; ++i) headless::key(i == 0 ? PCKEY_F1 : ' ');
    EXPECT_EQ(PROCMENU(), HELPCODE);
    ASSERT_EQ(WAITS().size(), 5u);  // menu, three pages, assistance box
    // Position and size are those of the outer frame, edges included, so the height is the number
    // of lines plus 2. The text starts one row below and two columns right of the frame's corner:
    // a frame at (5, 8) has its text at (6, 10).
    struct Page {
        int row, col, height, width, textrow, textcol;
        std::vector<std::string> lines;
    };
    // Each page lies three rows lower and four columns further right than the one before, which
    // leaves the top and left edges of the older pages in view.
    const Page pages[] = {
        {5, 8, 7, 41, 6, 10,
         {"This program enables you to compute", "a variety of non-parametric measures",
          "of association and to conduct several", "non-parametric hypothesis tests.  All",
          "input is from the keyboard."}},
        {8, 12, 5, 46, 9, 14,
         {"When you see the menu, select the desired", "function by pressing the letter beside the",
          "option you wish to use."}},
        {11, 16, 5, 46, 12, 18,
         {"All ouput is presented on the screen.  You", "may use the 'PrtSc' procedure to obtain a",
          "printed copy if desired."}},
    };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const Page& page = pages[p];
        // Index 0 is the menu itself, so page p, counted from 0, is image 1 + p.
        const ScreenImage& image = WAITS()[1 + p];
        // The size counts both edges, hence the 1 taken off: the first page ends on row 5 + 7 - 1
        // = 11 and in column 8 + 41 - 1 = 48.
        const int bottom = page.row + page.height - 1, right = page.col + page.width - 1;
        expectframecorner(image, page.row, page.col, 0xC9, 0x0B);
        expectframecorner(image, page.row, right, 0xBB, 0x0B);
        expectframecorner(image, bottom, page.col, 0xC8, 0x0B);
        expectframecorner(image, bottom, right, 0xBC, 0x0B);
        for (size_t i = 0; i < page.lines.size(); ++i) {
            const int row = page.textrow + static_cast<int>(i);
            EXPECT_EQ(IMAGEPART(image, row, page.textcol, static_cast<int>(page.lines[i].size())),
                      page.lines[i]);
            EXPECT_EQ(IMAGEATTR(image, row, page.textcol), 0x0E);
        }
        EXPECT_EQ(IMAGEPART(image, 24, 64, 15), "Press Space Bar");
        // While help is shown the status row changes from the menu's 0x30 to 0x4F, white on red,
        // and its prompt asks for the space bar instead of a letter.
        EXPECT_EQ(IMAGEATTR(image, 24, 1), 0x4F);
        // Earlier pages and the menu stay visible around the newer ones.
        EXPECT_EQ(image[(5 - 1) * 160 + (8 - 1) * 2], 0xC9);
        // Row 4 lies above all three pages, so the menu's heading must survive there: its leading
        // blank in column 12 and its words from column 13. The corner checked before this belongs
        // to the first page, which the later ones, starting lower and further right, never reach.
        EXPECT_EQ(image[(4 - 1) * 160 + (12 - 1) * 2], ' ');
        EXPECT_EQ(IMAGEPART(image, 4, 13, 14), "Non-Parametric");
    }
    // The assistance box over the last page, which stays under it.
    const ScreenImage& help = WAITS()[4];
    // The box covers rows 3 to 9 and columns 5 to 42, and the layers still show around it: the end
    // of "compute" from the first page, "the desired" from the second, the third page whole, and
    // entries H to J of the menu at the left. The box has one colour for frame and text, while the
    // pages have yellow text in a cyan frame.
    EXPECT_PICTURE(help, R"(


    ╔════════════════════════════════════╗
    ║   M E N U    A S S I S T A N C E   ║
    ║                                    ║═════╗
    ║ Press the space bar.  Then press   ║te   ║
    ║ one of the capital letters beside  ║res  ║
    ║ the option you wish to use.        ║══════════════╗
    ╚════════════════════════════════════╝ the desired  ║
       ║ in║ function by pressing the letter beside the ║
       ╚═══║ op╔════════════════════════════════════════════╗
       ║  H╚═══║ All ouput is presented on the screen.  You ║
       ║  I  Ke║ may use the 'PrtSc' procedure to obtain a  ║
       ║  J  Ma║ printed copy if desired.                   ║
       ╚═══════╚════════════════════════════════════════════╝







                           Help = F1     Exit = F10
 The ORBA System  4.5                                          Press Space Bar
Department of Statistics
)", R"(
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccyycccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccyyyccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccyyyyyyyyyyyyccckkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkccyyccyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyycckkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkccccccyycccccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWccccccyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyycckkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWccyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyccckkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWccyyyyyyyyyyyyyyyyyyyyyyyycccccccccccccccccccckkkkkkkkkkkkkkkkkkk
kkkkkkkWWWWWWWWcccccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR
mmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);

}

// Esc ends in the result 0, which no entry uses, after the credits have waited for one key of
// their own.
TEST(ProcedureMenu, EscShowsTheCreditsBoxOnAClearedScreen) {
    // The top line and identifier are filled and run mode 2 would show both, so the empty rows 1
    // and 2 in the picture below prove that the screen was cleared and not just drawn over.
    menustate(2, "County Survey Office", "42");
    headless::key(27);
    // This key only closes the credits. Read as a menu choice it would have given 24, the place of
    // x in the alphabet.
    headless::key('x');
    EXPECT_EQ(PROCMENU(), 0);
    // At once: the menu's wait, then the credits' own; no wait in between
    // for a key that might follow the Esc.
    ASSERT_EQ(WAITS().size(), 2u);
    const ScreenImage& credits = WAITS()[1];
    // Rows 24 and 25 are present after the clearing, with the space bar prompt in the menu's own
    // status colour, not the red of the help pages. Row 23 is empty, because the line naming F1
    // and F10 belongs to the menu and the help.
    EXPECT_PICTURE(credits, R"(






           ╔═══════════════════════════════════════╗
           ║         THE ORBA SYSTEM  4.5          ║
           ║                                       ║
           ║ Non-parametric procedures written for ║
           ║ the ORBA statistics package by its    ║
           ║ development group.  All rights kept.  ║
           ╚═══════════════════════════════════════╝










 The ORBA System  4.5                                          Press Space Bar
Department of Statistics
)", R"(
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}
