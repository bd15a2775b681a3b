// The code page 437 table: the high half against the C library's iconv
// converter (reference/cp437_iconv.sh beside this file), and every code one
// visible cell that typed text maps back to.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <fstream>
#include <set>
#include <string>

#include "console/cp437.h"

namespace {

TEST(Cp437, HighHalfAgreesWithIconv) {
    std::ifstream in(std::string(ORBA_SOURCE_DIR) + "/tests/console/reference/cp437_iconv.txt");
    ASSERT_TRUE(in) << "tests/console/reference/cp437_iconv.txt missing";
    int lines = 0;
    for (std::string code, cp; in >> code >> cp; ++lines) {
        int c = std::stoi(code, nullptr, 16);
        char32_t u = static_cast<char32_t>(std::stoul(cp, nullptr, 16));
        EXPECT_EQ(CP437_UNICODE[c], u) << "code " << code;
    }
    EXPECT_EQ(lines, 128);
}

TEST(Cp437, EveryCodeIsOneVisibleCellAndTypedTextMapsBack) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    std::set<char32_t> seen;
    for (int c = 1; c < 256; ++c) {
        char32_t u = CP437_UNICODE[c];
        if (c != 0x20) {
            EXPECT_TRUE(seen.insert(u).second) << "code " << c << " repeats a glyph";
        }
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(u)), 1) << "code " << c << " is not one cell wide";
        if (c >= 0x20 && c != 0x7F) {
            EXPECT_EQ(CP437_FROM_UNICODE(u), c) << "code " << c;
        }
    }
    // Spot checks of the control range against the PC's glyphs.
    EXPECT_EQ(CP437_UNICODE[0x00], U' ');
    EXPECT_EQ(CP437_UNICODE[0x01], U'\u263A');  // white smiling face
    EXPECT_EQ(CP437_UNICODE[0x0A], U'\u25D9');  // inverse white circle
    EXPECT_EQ(CP437_UNICODE[0x10], U'\u25BA');  // right-pointing pointer
    EXPECT_EQ(CP437_UNICODE[0x1F], U'\u25BC');  // down-pointing triangle
    EXPECT_EQ(CP437_UNICODE[0x7F], U'\u2302');  // house
    EXPECT_EQ(CP437_FROM_UNICODE(U'\u20AC'), -1);  // the euro sign has no PC code
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
