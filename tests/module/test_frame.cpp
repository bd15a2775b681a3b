// The module frame run from a table other than ordalis's: a small example
// module of three entries (one without a procedure) shows its own heading,
// a menu frame sized to its entries, its own introduction pages and credits,
// dispatches by its letters only, and writes through the work file the frame
// opened for it.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "module/module.h"
#include "module/settings.h"
#include "tests/support/frame_fixture.h"

using namespace frame;

namespace {

std::vector<int> CALLS;
void first(WORKFILE& wf) {
    CALLS.push_back(1);
    WFPRINT(wf, "\n\nEXAMPLE FIRST");
    WFEND(wf);
}
void second(WORKFILE&) { CALLS.push_back(2); }
void beyond(WORKFILE&) { CALLS.push_back(4); }

// Entry C has no procedure; slot 4 has one but no entry names it.
constexpr std::array<const char*, 3> ENTRIES = {"  A  First example", "  B  Second", "  C  Third"};
constexpr std::array<PROCEDURE, 5> PROCEDURES = {nullptr, first, second, nullptr, beyond};
constexpr std::array<const char*, 2> PAGE1 = {"Example page one,", "second line."};
constexpr std::array<const char*, 1> PAGE2 = {"Example page two."};
constexpr std::array<INTROPAGE, 2> PAGES = {{{5, 8, 4, 30, 6, 10, PAGE1}, {9, 12, 3, 30, 10, 14, PAGE2}}};
constexpr std::array<const char*, 3> CREDITS = {" EXAMPLE CREDITS ", "", " by the tests "};
constexpr MODULETABLE EXAMPLE = {
    "example", "Example Module", " Example Options ", ENTRIES, PROCEDURES, PAGES, CREDITS,
    "Usage: example\n"};

int run() {
    std::string name = "example", mode = "1", one = "1";
    char* argv[] = {name.data(), mode.data(), one.data(), one.data(), nullptr};
    return MODULEMAIN(EXAMPLE, 4, argv);
}

// The character code at row r, column c of an image.
int CODEAT(const ScreenImage& image, int r, int c) { return image[(r - 1) * 160 + (c - 1) * 2]; }

}  // namespace

TEST(ModuleFrame, AnotherModulesTableGivesItsOwnMenuPagesAndCredits) {
    TempDir dir;
    WRITE("orba.sys", "1 1" + SCRAMBLEFIELD("") + SCRAMBLEFIELD("Top of the example") +
                          SCRAMBLEFIELD("Bottom of the example"));
    RECORD();
    CALLS.clear();
    // F1: two pages and the assistance box; Esc: the credits box; then
    // every letter of the alphabet's first four, and F10.
    for (const int k : std::initializer_list<int>{PCKEY_F1, ' ', ' ', ' ', 27, ' ', 'a', 'B', 'c', 'd', PCKEY_F10}) headless::key(k);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(headless::pending(), 0);
    ASSERT_EQ(WAITS().size(), 11u);

    // The menu: a frame of three entries, 18 wide inside, at row 4 column 8,
    // the heading centred in its top edge, the entries from row 5 column 9.
    const ScreenImage& menu = WAITS()[0];
    EXPECT_EQ(CODEAT(menu, 4, 8), 0xC9);
    EXPECT_EQ(CODEAT(menu, 8, 8), 0xC8);
    EXPECT_EQ(CODEAT(menu, 8, 27), 0xBC);
    EXPECT_EQ(CODEAT(menu, 4, 27), 0xBB);
    EXPECT_EQ(IMAGEPART(menu, 4, 9, 17), " Example Options ");
    EXPECT_EQ(CODEAT(menu, 4, 26), 0xCD);
    EXPECT_EQ(IMAGEATTR(menu, 4, 10), 0x1F);
    EXPECT_EQ(IMAGEPART(menu, 5, 9, 18), "  A  First example");
    EXPECT_EQ(IMAGEPART(menu, 7, 9, 18), "  C  Third        ");
    EXPECT_EQ(IMAGEATTR(menu, 5, 9), 0x71) << "the light bar on entry A";
    EXPECT_EQ(IMAGEATTR(menu, 6, 9), 0x1F);
    EXPECT_EQ(IMAGEROW(menu, 9).substr(7, 20), std::string(20, ' ')) << "nothing below the frame";
    EXPECT_EQ(IMAGEPART(menu, 1, 1, 18), "Top of the example");
    EXPECT_EQ(IMAGEPART(menu, 24, 2, 14), "Example Module");
    EXPECT_EQ(IMAGEPART(menu, 25, 1, 21), "Bottom of the example");

    // The introduction pages cascade over the menu, one key each.
    EXPECT_EQ(IMAGEPART(WAITS()[1], 6, 10, 17), "Example page one,");
    EXPECT_EQ(IMAGEPART(WAITS()[1], 7, 10, 12), "second line.");
    EXPECT_EQ(IMAGEPART(WAITS()[2], 10, 14, 17), "Example page two.");
    EXPECT_EQ(IMAGEPART(WAITS()[2], 6, 10, 17), "Example page one,") << "not cleared";
    // The credits box, its three lines on a cleared screen.
    const ScreenImage& credits = WAITS()[5];
    EXPECT_EQ(IMAGEROW(credits, 1), std::string(80, ' '));
    EXPECT_NE(IMAGEROW(credits, 8).find(" EXAMPLE CREDITS "), std::string::npos);
    EXPECT_NE(IMAGEROW(credits, 10).find(" by the tests "), std::string::npos);

    // Only the entries' own procedures ran: C has none, D is no entry.
    EXPECT_EQ(CALLS, (std::vector<int>{1, 2}));
    EXPECT_EQ(READ("printer.wrk"), "\r\n\r\nEXAMPLE FIRST");
}
