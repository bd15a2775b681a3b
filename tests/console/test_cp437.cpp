// The code page 437 table: the high half against the C library's iconv
// converter (reference/cp437_iconv.sh beside this file), every code one
// visible cell that typed text maps back to, and the 7-bit stand-ins and
// line-drawing names against reference/cp437_7bit.py.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "tests/support/cp437_reference.h"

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

// The DEC special graphics (the VT100's alternate character set) as Unicode:
// its line-drawing characters, by the name a terminal description gives them.
constexpr std::pair<char, char32_t> DEC_LINES[] = {
    {'j', U'\u2518'}, {'k', U'\u2510'}, {'l', U'\u250C'}, {'m', U'\u2514'},
    {'n', U'\u253C'}, {'q', U'\u2500'}, {'t', U'\u251C'}, {'u', U'\u2524'},
    {'v', U'\u2534'}, {'w', U'\u252C'}, {'x', U'\u2502'},
};

// The DEC name of a light box-drawing character; 0 for none.
char dec_name(char32_t light) {
    for (const auto& [name, u] : DEC_LINES)
        if (u == light) return name;
    return '\0';
}

TEST(Cp437, SevenBitStandInsAndLinesAgreeWithTheReference) {
    // Every code has a printable ASCII stand-in, the printables themselves.
    for (int c = 0; c < 256; ++c) {
        const char a = CP437_ASCII[static_cast<size_t>(c)];
        EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "code " << c;
        if (c >= 0x20 && c < 0x7F) {
            EXPECT_EQ(a, c);
        }
    }
    const std::vector<SevenBitReference> ref = seven_bit_reference();
    ASSERT_EQ(ref.size(), 128u) << "tests/console/reference/cp437_7bit.txt";
    int lines = 0;
    for (const SevenBitReference& r : ref) {
        SCOPED_TRACE("code " + std::to_string(r.code));
        const char a = CP437_ASCII[static_cast<size_t>(r.code)];
        const char alt = CP437_ALTERNATE(r.code);
        if (r.ascii != "none") {
            EXPECT_EQ(std::string(1, a), r.ascii);
        }
        if (r.light != 0) {
            // A box character, double lines too, is the single line of its
            // shape in the alternate set, and + - | without one.
            ++lines;
            EXPECT_EQ(alt, dec_name(r.light));
            EXPECT_EQ(a, r.light == U'\u2500' ? '-' : r.light == U'\u2502' ? '|' : '+');
        } else if (r.code >= 0xB0 && r.code <= 0xB2) {
            EXPECT_EQ(alt, 'a');  // the shades: the checkerboard
        } else if (r.code >= 0xDB && r.code <= 0xDF) {
            EXPECT_EQ(alt, '0');  // the full and half blocks: the solid block
            EXPECT_EQ(a, '#');
        } else {
            EXPECT_EQ(alt, '\0');
        }
    }
    EXPECT_EQ(lines, 40);  // 0xB3-0xDA
    for (int c = 0; c < 0x80; ++c) EXPECT_EQ(CP437_ALTERNATE(c), '\0') << "code " << c;
}

}  // namespace
