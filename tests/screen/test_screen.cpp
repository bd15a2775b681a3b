// The screen library: colour mapping, clearing, texts, boxes, frames, the
// status line, the light bar, the screen-image file and the standard boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/screen_picture.h"
#include "tests/support/tempdir.h"

namespace fs = std::filesystem;

namespace {

using testfiles::READ;

// A temporary directory that the test works in.
struct InTempDir : testfiles::TempDir {
    // The Snapshot test names screens.kvd without a directory, so this object has to be built
    // before the first such name is used and must live until the last one.
    InTempDir() : testfiles::TempDir("orba-screen-") {}
};


// What the fatal screen looks like in one display mode.
struct FatalLook { int mode, fillchar, fillattr, textattr, bandattr; };
// The clean-up hook receives just the exit code, so the expected look travels through this global.
// The loop sets it before each EXPECT_EXIT; in the threadsafe style the child runs the test body
// again from its start, so the same assignment is made there too.
FatalLook FATALLOOK;

// The fatal screen in colour: red full blocks everywhere but the message
// lines, the band black on cyan.
const std::string FATALPICTURE = R"(
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
███████A FATAL ERROR HAS OCCURRED!██████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
███████Disk error███████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
████████████████████████████████████████████████████████████████████████████████
 The ORBA System  4.5                                          Press Space Bar
████████████████████████████████████████████████████████████████████████████████
)";
// One letter per cell, looked up in COLOURS. The mode 1 checks in CHECKFATALSCREENS ask for the
// same cells by number, which ties d to 0x04, R to 0x4F and S to 0x30; a change of colour has to
// be made in both places.
const std::string FATALCOLOURS = R"(
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddRRRRRRRRRRRRRRRRRRRRRRRRRRRdddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddRRRRRRRRRRddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd
)";

// Checks the fatal screen shown at its key wait and the screen it leaves,
// then reports on standard error what did not match.
void CHECKFATALSCREENS(int code) {
    // This runs in the child process of a death test, where a failed EXPECT would not reach the
    // parent's result. The names of failed checks are therefore gathered here and leave the child
    // as text on standard error.
    std::string bad;
    auto check = [&](bool ok, const char* what) {
        if (!ok) bad += std::string(" ") + what;
    };
    const FatalLook& look = FATALLOOK;
    // Picture 0 is the screen at the key wait. With at() a run that recorded no picture throws
    // instead of reading past the end of the list.
    const ScreenImage& box = headless::frames().at(0);
    // A row is 160 bytes, 80 cells of a character byte followed by an attribute byte, and rows and
    // columns count from 1. Cell (24, 64) is at 23 * 160 + 63 * 2 = 3806, its attribute at 3807.
    auto ch = [&](int r, int c) { return box[(r - 1) * 160 + (c - 1) * 2]; };
    auto at = [&](int r, int c) { return box[(r - 1) * 160 + (c - 1) * 2 + 1]; };
    auto text = [&](int r, int c, int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t.push_back(static_cast<char>(ch(r, c + i)));
        return t;
    };
    // The second picture is counted but not compared through this list; the blank loop further
    // down checks the final state in SCREEN itself.
    check(headless::frames().size() == 2, "two pictures");
    // The full picture holds for colour alone: the other two modes fill with blanks and use other
    // attributes, so they rest on the single-cell checks that follow.
    if (look.mode == 1) {
        const ::testing::AssertionResult same =
            MATCHESPICTURE(box, FATALPICTURE, FATALCOLOURS, COLOURS);
        // AssertionResult converts to bool only explicitly, hence the cast. Its message is printed
        // as well, because the short name "picture" would not say which row differs.
        check(static_cast<bool>(same), "picture");
        if (!same) std::fprintf(stderr, "%s\n", same.message());
    }
    // The fill is sampled at the first cell and on both sides of the band in row 24, at (23, 80)
    // and (25, 1), so a fill that stops early or skips the last row is noticed in each mode.
    check(ch(1, 1) == look.fillchar && at(1, 1) == look.fillattr, "fill");
    check(ch(23, 80) == look.fillchar && at(25, 1) == look.fillattr, "fill below");
    check(text(10, 8, 27) == "A FATAL ERROR HAS OCCURRED!", "heading");
    check(at(10, 8) == look.textattr && at(12, 8) == look.textattr, "text colour");
    check(text(12, 8, 10) == "Disk error", "message");
    check(text(24, 64, 15) == "Press Space Bar" && at(24, 1) == look.bandattr, "band");
    // Legend 1 of the status line starts in column 27 with these ten characters; the fatal screen
    // must be drawn without it.
    check(text(23, 27, 10) != " Help = F1", "no legend");
    check(headless::bells() == 1, "one bell");
    // The test queues one key before FATAL. An empty queue here means that the key wait really
    // took it.
    check(headless::pending() == 0, "one key read");
    check(BORDERCOLOUR == 0, "border back to black");
    // By the time the hook runs the fatal screen must have been cleared again. The loop takes
    // SCREEN two bytes at a time, wanting a blank with attribute 0x07 in each pair, and the
    // console's shown() must agree with it.
    bool blank = true;
    for (int i = 0; i < SCREEN_BYTES; i += 2)
        blank = blank && SCREEN[i] == ' ' && SCREEN[i + 1] == 0x07;
    check(blank && headless::shown() == SCREEN, "left empty in light grey");
    // The parent looks for "code 3 screens ok". One failed check is enough to replace the ending,
    // for example "code 3 fill band", so the match fails and the names appear in the failure
    // output.
    std::fprintf(stderr, "code %d%s\n", code, bad.empty() ? " screens ok" : bad.c_str());
}

}  // namespace

// The table separates two kinds of attribute. With a zero high half, as 0x0E, the text colour
// becomes 0x07 in mode 0 and 0x0F in mode 2; with a non-zero high half, as 0x1F or 0x8E, both give
// 0x70. Zero stays zero, and mode 1 changes nothing.
TEST(VideoAttr, MapsByDisplayMode) {
    struct Case { int attr, mode0, mode1, mode2; };
    const Case cases[] = {
        {0x00, 0x00, 0x00, 0x00}, {0x0E, 0x07, 0x0E, 0x0F}, {0x01, 0x07, 0x01, 0x0F},
        {0x0F, 0x07, 0x0F, 0x0F}, {0x1F, 0x70, 0x1F, 0x70}, {0x10, 0x70, 0x10, 0x70},
        {0x8E, 0x70, 0x8E, 0x70}, {0xFF, 0x70, 0xFF, 0x70},
    };
    for (const Case& c : cases) {
        const int want[3] = {c.mode0, c.mode1, c.mode2};
        for (int mode = 0; mode < 3; ++mode) {
            DISPLAYMODE = static_cast<int16_t>(mode);
            // VIDEOATTR overwrites both arguments, so they are set afresh for each mode; otherwise
            // mode 1 would be given the result of mode 0 instead of the attribute under test.
            uint16_t segment = 0;
            int attr = c.attr;
            VIDEOATTR(segment, attr);
            EXPECT_EQ(attr, want[mode]) << "attribute " << c.attr << " mode " << mode;
            // These are the PC's text memory segments: 0xB000 for the monochrome adapter and
            // 0xB800 for the colour one. Mode 2 is black and white on a colour adapter, so it
            // shares the second.
            EXPECT_EQ(segment, mode == 0 ? 0xB000 : 0xB800);
        }
    }
}

TEST(Clear, ClsAndClsbFillEveryCell) {
    struct Case { int mode; int attr; int want; };
    // CLS does not map as VIDEOATTR does: 0x4F turns into plain 0x07 in modes 0 and 2, not into
    // 0x70. Attribute 0 is kept in all three modes, so a screen can be cleared to invisible cells.
    for (const Case& c : {Case{1, 0x4F, 0x4F}, Case{2, 0x4F, 0x07}, Case{0, 0x4F, 0x07},
                          Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 0, 0}}) {
        SCREENRESET(c.mode);
        // A pattern that CLS would not write itself, so a cell it misses is found. The loop uses
        // ASSERT to stop at the first wrong cell instead of reporting up to 2000 of them.
        SCREEN.fill(0xAA);
        CLS(c.attr);
        for (int i = 0; i < SCREEN_BYTES; i += 2) {
            ASSERT_EQ(SCREEN[i], ' ');
            ASSERT_EQ(SCREEN[i + 1], c.want) << "mode " << c.mode;
        }
    }
    SCREENRESET(1);
    // In colour, CLSB fills with the solid block 0xDB and puts the colour in the foreground half,
    // attribute 0x04, so the whole cell shows it. The border takes the same colour.
    CLSB(4);
    for (int i = 0; i < SCREEN_BYTES; i += 2) {
        ASSERT_EQ(SCREEN[i], 0xDB);
        ASSERT_EQ(SCREEN[i + 1], 0x04);
    }
    EXPECT_EQ(BORDERCOLOUR, 4);
    SCREENRESET(0);
    // In monochrome the same call leaves blanks in 0x07 and border 0. The last cell is looked at
    // because a fill that is too short would show there first.
    CLSB(4);
    EXPECT_EQ(CELLCHAR(25, 80), ' ');
    EXPECT_EQ(CELLATTR(25, 80), 0x07);
    EXPECT_EQ(BORDERCOLOUR, 0);
    // Black and white on a colour screen: blanks, the colour mapped, no border.
    SCREENRESET(2);
    CLSB(4);
    for (int i = 0; i < SCREEN_BYTES; i += 2) {
        ASSERT_EQ(SCREEN[i], ' ');
        ASSERT_EQ(SCREEN[i + 1], 0x0F);
    }
    EXPECT_EQ(BORDERCOLOUR, 0);
    SCREENRESET(0);
    CLSB(4);
    // The last cell of the screen is the last pair of the image.
    PRINTAT(0x1F, 25, 80, "Z");
    // 24 * 160 + 79 * 2 = 3998, and the attribute follows at 3999, the last of the 4000 bytes.
    EXPECT_EQ(SCREEN[3998], 'Z');
}

// The values 16 and -1 lie just outside the range on either side. CLSB must refuse them with a
// message and one key wait, and then return to its caller.
TEST(Clear, ClsbOutOfRangeShowsMessageAndWaits) {
    for (int cc : {16, -1}) {
        SCREENRESET(1);
        // A border colour and a screen full of x (80 * 25 = 2000 cells) are set first. They show
        // that the refused call clears the old text but leaves the border at 3.
        BORDER(3);
        FILLAT(0x1F, 1, 1, 2000, 'x');
        headless::key(' ');
        CLSB(cc);
        EXPECT_EQ(ROWPART(10, 8, 28), "In CLSB(cc), cc must be 0-15");
        // Everything else is cleared to blanks in attribute 0.
        for (int r : {1, 10, 25}) {
            std::string want(80, ' ');
            // Column 8 is index 7 of the row string. The message is 28 characters long, so column
            // 36 is the first cell after it, which is why the attribute is tested there below.
            if (r == 10) want.replace(7, 28, "In CLSB(cc), cc must be 0-15");
            EXPECT_EQ(ROWTEXT(r), want) << "cc " << cc << " row " << r;
        }
        EXPECT_EQ(CELLATTR(1, 1), 0x00);
        EXPECT_EQ(CELLATTR(10, 36), 0x00);
        EXPECT_EQ(CELLATTR(10, 8), 0x0E);
        EXPECT_EQ(BORDERCOLOUR, 3);
        // The two checks belong together: nothing pending means the queued key was read, and not
        // exhausted means that no further key was asked for.
        EXPECT_EQ(headless::pending(), 0);
        EXPECT_FALSE(headless::exhausted());
    }
}

TEST(Printat, WrapsIntoNextRowAndClipsAtTheEnd) {
    SCREENRESET(1);
    // From column 75 six characters fit into row 1, so A to F stay there and GHIJ goes on in
    // columns 1 to 4 of row 2. Cell (2, 5) must keep the 0 from the reset.
    PRINTAT(0x1F, 1, 75, "ABCDEFGHIJ");
    EXPECT_EQ(ROWPART(1, 75, 6), "ABCDEF");
    EXPECT_EQ(ROWPART(2, 1, 4), "GHIJ");
    EXPECT_EQ(CELLATTR(2, 4), 0x1F);
    EXPECT_EQ(CELLATTR(2, 5), 0x00);
    // Past the last cell nothing is written and nothing breaks.
    PRINTAT(0x1F, 25, 78, "123456");
    EXPECT_EQ(ROWPART(25, 78, 3), "123");
    // Starting points before and far beyond the screen. No cell is compared afterwards; the test
    // has to come through both calls.
    PRINTAT(0x1F, 0, -5, "xyz");
    PRINTAT(0x1F, 400, 400, "xyz");
}

// Height is n + 2 and width the longest line + 2. Column 80 asks for centring across: a
// 35-character line gives width 37 and left column (80 - 37) / 2 + 1 = 22. Row 25 asks for
// centring down, where the copies differ for an even n: with 8 lines the module copy starts on row
// 7, the shell copy on row 8. Other positions, such as (7, 21), are taken as given.
TEST(Box, PlacementInBothLibraryCopies) {
    struct Case {
        int copy, style, row, col, n;
        std::vector<std::string> lines;
        int top, left, height, width;
    };
    const std::string t35(35, 'T'), l26(26, 'x'), l78(78, 'y'), l24(24, 'z'), l36(36, 'm');
    const Case cases[] = {
        {MODULECOPY, 2, 1, 80, 5, {"", "", t35, "", ""}, 1, 22, 7, 37},
        {MODULECOPY, 2, 25, 80, 1, {l26}, 11, 27, 3, 28},
        {MODULECOPY, 2, 1, 1, 21, {l78}, 1, 1, 23, 80},
        {MODULECOPY, 2, 25, 80, 3, {l24, "", ""}, 10, 28, 5, 26},
        {MODULECOPY, 2, 25, 80, 5, {l24}, 9, 28, 7, 26},
        {MODULECOPY, 2, 25, 80, 8, {l24}, 7, 28, 10, 26},
        {MODULECOPY, 2, 25, 80, 6, {l24}, 8, 28, 8, 26},
        {SHELLCOPY, 2, 25, 80, 8, {l24}, 8, 28, 10, 26},
        {SHELLCOPY, 2, 25, 80, 6, {l24}, 9, 28, 8, 26},
        {SHELLCOPY, 2, 25, 80, 3, {l24}, 10, 28, 5, 26},
        {SHELLCOPY, 2, 25, 80, 5, {l24}, 9, 28, 7, 26},
        {SHELLCOPY, 2, 7, 21, 6, {l36}, 7, 21, 8, 38},
    };
    for (const Case& c : cases) {
        SCREENRESET(1, c.copy);
        // SETLINE counts from 1 and keeps the pointer it is given, so the strings must outlive the
        // BOX call; they belong to the cases array and do. Lines up to n that are not set here
        // still count towards the height.
        for (size_t i = 0; i < c.lines.size(); ++i) SETLINE(static_cast<int>(i) + 1, c.lines[i].c_str());
        BOX(c.style, 0x1F, c.row, c.col, c.n);
        const std::string where = "copy " + std::to_string(c.copy) + " n " + std::to_string(c.n);
        // The four double-line corners together fix both the place and the size of the box, so one
        // wrong edge makes at least one of them fail.
        EXPECT_EQ(CELLCHAR(c.top, c.left), 0xC9) << where;
        EXPECT_EQ(CELLCHAR(c.top, c.left + c.width - 1), 0xBB) << where;
        EXPECT_EQ(CELLCHAR(c.top + c.height - 1, c.left), 0xC8) << where;
        EXPECT_EQ(CELLCHAR(c.top + c.height - 1, c.left + c.width - 1), 0xBC) << where;
        EXPECT_EQ(CELLATTR(c.top + 1, c.left + 1), 0x1F) << where;
        // The cell above the corner must be untouched, which shows that the box does not begin
        // higher. A box on row 1 has no such cell, and its offset would be negative.
        if (c.top > 1) {
            EXPECT_EQ(CELLATTR(c.top - 1, c.left), 0) << where;
        }
    }
    // The 35-character title of the first case stands on row 4.
    SCREENRESET(1);
    SETLINE(3, t35.c_str());
    BOX(2, 0x1F, 1, 80, 5);
    EXPECT_EQ(ROWPART(4, 23, 35), t35);
}

TEST(Box, EmptyLinesBlankStyleAndLiveText) {
    SCREENRESET(1);
    // With no text the width is 0 + 2, so the left and right sides stand next to each other in
    // columns 10 and 11.
    BOX(2, 0x1F, 5, 10, 2);
    EXPECT_EQ(CELLCHAR(6, 10), 0xBA);
    EXPECT_EQ(CELLCHAR(6, 11), 0xBA);
    EXPECT_EQ(CELLCHAR(5, 11), 0xBB);

    SCREENRESET(1);
    SETLINE(1, "abc");
    // Style 0 draws its edge as blanks in the box's attribute. The edge still takes up space:
    // "abc" makes the box 5 wide, columns 10 to 14, and the text starts one row down and one
    // column in.
    BOX(0, 0x4F, 5, 10, 1);
    for (int c = 10; c <= 14; ++c) {
        EXPECT_EQ(CELLCHAR(5, c), ' ');
        EXPECT_EQ(CELLATTR(5, c), 0x4F);
    }
    EXPECT_EQ(ROWPART(6, 11, 3), "abc");

    // The table keeps the caller's pointer: a changed buffer shows changed text.
    SCREENRESET(1);
    char buffer[8] = "before";
    SETLINE(1, buffer);
    buffer[0] = 'B';
    BOX(1, 0x1F, 5, 10, 1);
    EXPECT_EQ(ROWPART(6, 11, 6), "Before");
    EXPECT_EQ(CELLCHAR(5, 10), 0xDA);

    // Black-and-white mapping in the shell keeps the blink bit.
    SCREENRESET(2, SHELLCOPY);
    SETLINE(1, "x");
    BOX(2, 0x9B, 5, 10, 1);
    EXPECT_EQ(CELLATTR(6, 11), 0xF0);
    // In colour the shell copy drops bit 0x80 instead, so 0x9B becomes 0x1B. Cell (6, 11) is
    // inside the box whether it holds the text or, with an empty line, the right side.
    SCREENRESET(1, SHELLCOPY);
    BOX(2, 0x9B, 5, 10, 1);
    EXPECT_EQ(CELLATTR(6, 11), 0x1B);
    // Out-of-range box lines are ignored, not stored.
    SETLINE(25, "x");
    SETLINE(-1, "x");
}

TEST(Frame, LinesAndZoomSequence) {
    SCREENRESET(1);
    // The arguments after the attribute are row, column, height and width. A height of 2 leaves no
    // inner row, so rows 3 and 4 are the top and bottom edges themselves.
    FRAME(0x0E, 3, 3, 2, 4, ' ');
    const std::string top = {'\xC9', '\xCD', '\xCD', '\xBB'};
    const std::string bottom = {'\xC8', '\xCD', '\xCD', '\xBC'};
    EXPECT_EQ(ROWPART(3, 3, 4), top);
    EXPECT_EQ(ROWPART(4, 3, 4), bottom);

    // The procedure menu's growing frame: 2x4, 4x8, 6x12, 8x16, 10x20, 12x32.
    SCREENRESET(1);
    ZOOMBOX(0x0E, 4, 8, 12, 32, ' ', 0.1);
    const auto& frames = headless::frames();
    // An ASSERT, because the loop below indexes six pictures and would read past the end of a
    // shorter list.
    ASSERT_EQ(frames.size(), 6u);
    struct Step { int row, col, h, w; };
    // Each smaller frame is centred in the final one at (4, 8), 12 by 32. The fifth is 10 by 20,
    // so it starts at row 4 + (12 - 10) / 2 = 5 and column 8 + (32 - 20) / 2 = 14. The last step
    // goes straight to the full width.
    const Step steps[] = {{9, 22, 2, 4}, {8, 20, 4, 8}, {7, 18, 6, 12},
                          {6, 16, 8, 16}, {5, 14, 10, 20}, {4, 8, 12, 32}};
    for (size_t i = 0; i < 6; ++i) {
        const auto& img = frames[i];
        auto at = [&](int r, int c) { return img[(r - 1) * 160 + (c - 1) * 2]; };
        const Step& s = steps[i];
        EXPECT_EQ(at(s.row, s.col), 0xC9) << "step " << i;
        EXPECT_EQ(at(s.row + s.h - 1, s.col + s.w - 1), 0xBC) << "step " << i;
    }
    // The delay is for the whole zoom, not for each picture: six waits of 100 ms would come to 600
    // and break the upper limit.
    EXPECT_GE(headless::paused_ms(), 100);
    EXPECT_LE(headless::paused_ms(), 300);

    // Tall and narrow: step 3, first frame 2 by 6 at (row + 5, col), then 4 wide.
    SCREENRESET(1);
    ZOOMBOX(0x0E, 2, 10, 12, 4, ' ', 0.1);
    // The first frame is wider than the finished box: its right corner is in column 10 + 6 - 1 =
    // 15 on row 7. The second has the final width of 4, so its corner is in column 13, one row
    // higher.
    const auto& f0 = headless::frames().at(0);
    EXPECT_EQ(f0[(7 - 1) * 160 + (10 - 1) * 2], 0xC9);
    EXPECT_EQ(f0[(7 - 1) * 160 + (15 - 1) * 2], 0xBB);
    const auto& f1 = headless::frames().at(1);
    EXPECT_EQ(f1[(6 - 1) * 160 + (13 - 1) * 2], 0xBB);
    ZOOMBOX(0x0E, 2, 10, 0, 0, ' ', 0.1);  // nothing to draw, no division by zero
}

TEST(StatusLine, DrawsTheAreaAndTranslatesKeys) {
    SCREENRESET(1);
    ROW25TEXT = "bottom text";
    // The arguments after the attribute are legend, wait and prompt number. With wait 0 the line
    // is drawn and 32 returned at once, so no key has to be queued here.
    EXPECT_EQ(STATUSLINE(0x30, 1, 0, 7), 32);
    EXPECT_EQ(ROWPART(23, 27, 26), " Help = F1     Exit = F10 ");
    EXPECT_EQ(ROWPART(24, 57, 22), "Press a Capital Letter");
    EXPECT_EQ(CELLATTR(24, 1), 0x30);
    EXPECT_EQ(CELLATTR(24, 80), 0x30);
    EXPECT_EQ(ROWPART(24, 2, 20), "The ORBA System  4.5");
    EXPECT_EQ(ROWPART(25, 1, 11), "bottom text");
    // Row 25 has its own attribute and does not follow the 0x30 given for row 24. The cursor is
    // left in the last cell of the screen.
    EXPECT_EQ(CELLATTR(25, 1), 0x05);
    EXPECT_EQ(CURSORROW, 25);
    EXPECT_EQ(CURSORCOL, 80);

    struct Case { int copy, legend, key, want; };
    // The module copy turns F10 into '*' (42) under legends 1 and 2, but F1 into '?' (63) under
    // legend 1 only; legend 2 offers no help, so F1 comes back as 315. The shell copy returns its
    // function keys untranslated, even under legend 1.
    const Case cases[] = {
        {MODULECOPY, 2, PCKEY_F1, 315}, {MODULECOPY, 2, PCKEY_F10, 42},
        {MODULECOPY, 1, PCKEY_F1, 63},  {MODULECOPY, 1, PCKEY_F10, 42},
        {MODULECOPY, 0, '*', 42},       {MODULECOPY, 2, '?', 63},
        {MODULECOPY, 0, 'x', 'x'},      {SHELLCOPY, 1, PCKEY_F1, 315},
        {SHELLCOPY, 1, PCKEY_F10, 324}, {SHELLCOPY, 1, PCKEY_ALT_S, 287},
    };
    for (const Case& c : cases) {
        SCREENRESET(1, c.copy);
        headless::key(c.key);
        EXPECT_EQ(STATUSLINE(0x30, c.legend, 1, 1), c.want) << "legend " << c.legend << " key " << c.key;
    }
    // Every prompt message, right-aligned so that it ends in column 78; the
    // legends stand where they belong, and without one row 23 is left alone.
    struct Prompt { int number; const char* text; };
    const Prompt prompts[] = {
        {1, "Press Space Bar"},       {2, "Please Wait"},
        {3, "Enter File Name"},       {4, "Press  Y(es) or N(o)"},
        {5, "Enter Code"},            {6, "Enter Header Statement"},
        {7, "Press a Capital Letter"}, {8, "Enter a Value"},
        {9, "Press Letter Beside Choice"}, {10, "Please Follow Line Instructions"},
        {11, "Enter Information"},
    };
    for (const Prompt& p : prompts) {
        SCREENRESET(1);
        // The # marks show which cells of row 23 a legend overwrites, and that legend 0 overwrites
        // none.
        FILLAT(0x1F, 23, 1, 80, '#');
        // The remainder runs through legends 1, 2 and 0 as the prompt number rises, so the prompts
        // are tried with all three.
        const int legend = p.number % 3;
        EXPECT_EQ(STATUSLINE(0x4F, legend, 0, p.number), 32);
        const std::string text = p.text;
        // To end in column 78, a text of 15 characters starts at 79 - 15 = 64. The system name
        // ends in column 21, so the cells from 22 up to the start must be blank.
        const int start = 79 - static_cast<int>(text.size());
        EXPECT_EQ(ROWPART(24, start, static_cast<int>(text.size())), text) << p.number;
        EXPECT_EQ(ROWPART(24, 22, start - 22), std::string(static_cast<size_t>(start - 22), ' '))
            << p.number;
        EXPECT_EQ(ROWPART(24, 79, 2), "  ") << p.number;
        EXPECT_EQ(CELLATTR(24, 79), 0x4F);
        std::string row23(80, '#');
        // The string index is one less than the column: legend 1 begins in column 27 and is 26
        // long, legend 2 begins in column 34 and is 12 long.
        if (legend == 1) row23.replace(26, 26, " Help = F1     Exit = F10 ");
        if (legend == 2) row23.replace(33, 12, " Exit = F10 ");
        EXPECT_EQ(ROWTEXT(23), row23) << "legend " << legend;
        EXPECT_EQ(CELLATTR(23, 1), 0x1F);
        if (legend != 0) {
            EXPECT_EQ(CELLATTR(23, legend == 1 ? 27 : 34), 0x0E);
        }
    }

    // An over-long row-25 text is cut at 80 characters.
    SCREENRESET(1);
    const std::string longer(100, 'q');
    ROW25TEXT = longer.c_str();
    STATUSLINE(0x30, 0, 0, 1);
    EXPECT_EQ(ROWTEXT(25), std::string(80, 'q'));
    // Twenty of the 100 characters do not fit. They must not reappear at the top of the screen, so
    // cell (1, 1) still has the attribute of the reset.
    EXPECT_EQ(CELLATTR(1, 1), 0);
}

TEST(Snapshot, AppendsImagesAsDosText) {
    InTempDir tmp;
    SCREENRESET(1);
    CLS(0x1F);
    // The first Alt+S of a wait writes the image and the wait goes on, so a second key is needed
    // to end it; the result is that of the space bar.
    headless::key(PCKEY_ALT_S);
    headless::key(' ');
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 1), 32);
    std::string file = READ("screens.kvd");
    // An image is the raw screen, 80 * 25 cells of two bytes, with no header.
    ASSERT_EQ(file.size(), 4000u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 160), std::string(SCREEN.begin(), SCREEN.begin() + 160));

    // Alt+S twice: one image, and the second Alt+S comes back as its code.
    headless::key(PCKEY_ALT_S);
    headless::key(PCKEY_ALT_S);
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 1), 287);
    EXPECT_EQ(READ("screens.kvd").size(), 8000u);

    // Light green cells (attribute 0x0A) become CR LF pairs; a trailing 0x1A goes.
    { std::ofstream("screens.kvd", std::ios::binary | std::ios::trunc) << "AB\x1A\x1A"; }
    CLS(0);
    FILLAT(0x0A, 1, 1, 3, 'x');
    SNAPSHOT();
    file = READ("screens.kvd");
    // Attribute 0x0A is the same byte as a line feed, and text mode puts a carriage return before
    // it. Three such cells add three bytes to the 4000, and the two bytes AB stand before them.
    ASSERT_EQ(file.size(), 2u + 4003u);
    EXPECT_EQ(file.substr(0, 2), "AB");
    EXPECT_EQ(file.substr(2, 6), std::string("x\r\nx\r\n", 6));
    EXPECT_EQ(file.back(), '\0');

    // A screens.kvd that cannot be written is no error and touches nothing.
    fs::remove("screens.kvd");
    // A directory of that name makes opening the file fail whatever rights the user has, which a
    // read-only file would not do for root.
    fs::create_directory("screens.kvd");
    SNAPSHOT();
    EXPECT_TRUE(fs::is_directory("screens.kvd"));
}

TEST(MenuBar, WrapsMovesAndReturnsCodes) {
    // Each run starts from a fresh screen and queues its keys in advance. The bar has 6 entries,
    // is 30 columns wide and starts at row 5, column 9.
    auto run = [](std::initializer_list<int> keys, int mode = 1, int copy = MODULECOPY) {
        SCREENRESET(mode, copy);
        for (int k : keys) headless::key(k);
        return MENUBAR(0x1F, 0x71, 6, 30, 5, 9);
    };
    // Enter returns the entry number counted from 1, and Up from the first entry goes to the last.
    // Escape gives 0, and other keys end the bar with their own code or its translation.
    EXPECT_EQ(run({PCKEY_UP, 13}), 6);
    EXPECT_EQ(run({PCKEY_END, PCKEY_DOWN, 13}), 1);
    EXPECT_EQ(run({PCKEY_DOWN, PCKEY_DOWN, PCKEY_HOME, 13}), 1);
    EXPECT_EQ(run({PCKEY_DOWN, PCKEY_DOWN, 13}), 3);
    EXPECT_EQ(run({27}), 0);
    EXPECT_EQ(run({PCKEY_F10}), 42);
    EXPECT_EQ(run({'*'}), 42);
    EXPECT_EQ(run({PCKEY_F1}), 63);
    EXPECT_EQ(run({'?'}), 63);
    EXPECT_EQ(run({'b'}), 98);
    // Here the shell copy does translate F1 to 63, unlike at its status line, where F1 stays 315.
    EXPECT_EQ(run({PCKEY_F1}, 1, SHELLCOPY), 63);
    EXPECT_EQ(run({PCKEY_ALT_S}, 1, SHELLCOPY), 287);

    // The bar row carries the bar attribute, the row it left the normal one.
    run({PCKEY_DOWN, 'q'});
    EXPECT_EQ(CELLATTR(6, 9), 0x71);
    EXPECT_EQ(CELLATTR(6, 38), 0x71);
    EXPECT_EQ(CELLATTR(6, 39), 0x00);
    EXPECT_EQ(CELLATTR(5, 9), 0x1F);
    // Display mode 2 uses its own pair: bar 0x0F on rows of 0x70.
    run({PCKEY_DOWN, 'q'}, 2);
    EXPECT_EQ(CELLATTR(6, 9), 0x0F);
    EXPECT_EQ(CELLATTR(5, 9), 0x70);
    // The shell resets the bar before it returns.
    run({PCKEY_DOWN, 'q'}, 1, SHELLCOPY);
    EXPECT_EQ(CELLATTR(6, 9), 0x1F);
}

TEST(StandardBoxes, OneMomentMenuHelpNotice) {
    SCREENRESET(1);
    ONEMOMENT("");
    EXPECT_PICTURE(SCREEN, R"(









                            One Moment Please ...













 The ORBA System  4.5                                              Please Wait

)", R"(
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkgggggggggggggggggggggkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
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
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    // Drawn over the first call's screen, with no reset between them. The text of 21 characters
    // appears whole on row 12, starting in the same column as the message above it.
    ONEMOMENT("123456789012345678901");
    EXPECT_EQ(ROWPART(12, 29, 21), "123456789012345678901");

    SCREENRESET(1);
    // Text from before the call must still be there in the picture: MENUHELP lays its box and
    // status line over the caller's screen without clearing it.
    PRINTAT(0x1F, 20, 1, "caller's screen");
    // The prompt asks for the space bar, but F10 ends the wait as well; the empty queue after the
    // picture shows that it was read.
    headless::key(PCKEY_F10);
    MENUHELP();
    EXPECT_PICTURE(SCREEN, R"(


    ╔════════════════════════════════════╗
    ║   M E N U    A S S I S T A N C E   ║
    ║                                    ║
    ║ Press the space bar.  Then press   ║
    ║ one of the capital letters beside  ║
    ║ the option you wish to use.        ║
    ╚════════════════════════════════════╝










caller's screen



 The ORBA System  4.5                                          Press Space Bar

)", R"(
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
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
WWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    EXPECT_EQ(headless::pending(), 0);

    SCREENRESET(1, SHELLCOPY);
    // The box is placed with its corner at row 14, column 1, and the rest of the screen stays
    // blank, the status line's rows included.
    NOTICEBOX("2026", 14, 1);
    EXPECT_PICTURE(SCREEN, R"(













╔════════════════════════════╗
║ Copyright (c) 2026-2027    ║
║                            ║
║ The ORBA developers        ║
║ MIT (Expat) licence        ║
║ Manual: man orba           ║
╚════════════════════════════╝





)", R"(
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
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}

TEST(StandardBoxesDeathTest, FatalEndsWithItsCode) {
    // FATAL ends the process, so each call runs in a child. In this style the child is a newly
    // started test program instead of a bare fork, which does not depend on what other threads
    // were doing.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int mode : {1, 0}) {
        EXPECT_EXIT(
            {
                SCREENRESET(mode);
                headless::key(' ');
                FATAL("Can't open the PRINTER.WRK file", 1);
            },
            testing::ExitedWithCode(1), "");
    }
    // The fatal screen at its key wait and what is left when the program
    // ends, checked from the clean-up hook just before the process goes.
    for (const FatalLook& l : {FatalLook{1, 0xDB, 0x04, 0x4F, 0x30},
                               FatalLook{0, ' ', 0x07, 0x70, 0x70},
                               FatalLook{2, ' ', 0x0F, 0x70, 0x70}}) {
        // Mode 1 expects blocks in the fill colour; modes 0 and 2 expect blanks, with 0x07 and
        // 0x0F, and both use 0x70 for the message and the band.
        FATALLOOK = l;
        EXPECT_EXIT(
            {
                SCREENRESET(FATALLOOK.mode);
                headless::key(PCKEY_F10);
                FATAL_HOOK = CHECKFATALSCREENS;
                FATAL("Disk error", 3);
            },
            testing::ExitedWithCode(3), "code 3 screens ok")
            << "display mode " << l.mode;
    }
    FATAL_HOOK = nullptr;

    // What the fatal screen shows before the key.
    SCREENRESET(0);
    CLSB(4);
    PRINTAT(0x4F, 10, 8, "A FATAL ERROR HAS OCCURRED!");
    EXPECT_EQ(CELLATTR(10, 8), 0x70);
    EXPECT_EQ(CELLATTR(1, 1), 0x07);
}

// The picture comparison itself: a frame and a word on a blank screen pass
// against their picture; one wrong character (a blank too), one wrong
// attribute, a picture that is a row short, or a row longer than the screen
// fail, and the failure marks the row that differs. A '.' leaves a cell's
// attribute unchecked.
TEST(Picture, ComparesEveryCellAndMarksTheRowThatDiffers) {
    SCREENRESET(1);
    PRINTAT(0x1F, 3, 5, "\xC9\xCD\xBB");
    // The literal is split because a hex escape takes in all hex digits that follow it: in "\xBAA"
    // the letter A would become part of the number.
    PRINTAT(0x0E, 4, 5, "\xBA" "A" "\xBA");
    // A picture of n rows, all empty but the given ones.
    const auto PIC = [](std::initializer_list<std::pair<int, std::string>> given, int n = 25) {
        // Rows are given by their number from 1 and the others stay empty; a given number must not
        // exceed n. The text starts with a line break and each row ends with one, the same layout
        // as the raw string pictures in the other tests.
        std::vector<std::string> rows(static_cast<size_t>(n));
        for (const auto& [row, text] : given) rows[static_cast<size_t>(row - 1)] = text;
        std::string s = "\n";
        for (const std::string& r : rows) s += r + "\n";
        return s;
    };
    const std::string rows = PIC({{3, "    ╔═╗"}, {4, "    ║A║"}});
    // The dot stands over the letter A in cell (4, 6), so its attribute is left out while the
    // frame on both sides of it is still compared.
    const std::string attrs = PIC({{1, "kkkk"}, {3, "kkkkWWW"}, {4, "kkkky.y"}});
    EXPECT_PICTURE(SCREEN, rows, attrs, COLOURS);

    struct Case {
        const char* what;
        std::string rows, attrs;
        const char* report;  // a text the failure must hold
    };
    // Each case spoils one thing in a picture that otherwise passes. The attribute case asks for W
    // at (4, 6), where the screen holds 0x0E, and the last case has 81 blanks in row 1: too long
    // even though the extra cell is blank.
    const Case CASES[] = {
        {"character", PIC({{3, "    ╔═╗"}, {4, "    ║B║"}}), "", "> 4 "},
        {"blank cell", PIC({{3, "    ╔═╗"}, {4, "    ║A║"}, {25, " *"}}), "", ">25 "},
        {"attribute", rows, PIC({{4, "kkkkyWy"}}),
         "attribute at (4, 6): expected 0x1F, found 0x0E"},
        {"row short", PIC({{3, "    ╔═╗"}, {4, "    ║A║"}}, 24), "", "has 24 rows, not 25"},
        {"row long", PIC({{1, std::string(81, ' ')}, {3, "    ╔═╗"}, {4, "    ║A║"}}), "",
         "row 1 is longer than 80"},
    };
    for (const Case& c : CASES) {
        // The function is called directly, since EXPECT_PICTURE would make this test fail; here
        // the failure is the wanted result and its text is examined.
        const ::testing::AssertionResult r = MATCHESPICTURE(SCREEN, c.rows, c.attrs, COLOURS);
        EXPECT_FALSE(r) << c.what;
        // A failure alone is not enough: it must also name the right cause, or a case could pass
        // because of some other difference.
        EXPECT_NE(std::string(r.message()).find(c.report), std::string::npos)
            << c.what << ":\n" << r.message();
    }
}
