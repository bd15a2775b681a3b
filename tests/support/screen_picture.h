// Helpers for tests that look at the screen image: single cells and rows,
// and whole screens compared with an expected picture.
//
// A picture is 25 text rows in UTF-8, each character the glyph the PC draws
// for the cell's code (the code page 437 table of the console), so that
// "╔══╗" in a test is the frame 0xC9 0xCD 0xCD 0xBB on the screen. A row
// shorter than 80 characters continues with blanks; every cell is compared.
// Attributes, where they matter, are a second block of 25 rows of letters
// with a legend naming the attribute of each letter ("W=1F R=4F"); '.' and
// the cells past the end of a short row are not compared.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "screen/screen.h"
#include "tests/support/leavekeys.h"

// The characters of row r (1-based) as bytes.
inline std::string ROWTEXT(int r) {
    std::string s;
    for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(SCREEN[(r - 1) * 160 + c * 2]));
    return s;
}

// Character and attribute of the cell at (r, c), 1-based.
inline int CELLCHAR(int r, int c) { return SCREEN[(r - 1) * 160 + (c - 1) * 2]; }
inline int CELLATTR(int r, int c) { return SCREEN[(r - 1) * 160 + (c - 1) * 2 + 1]; }

// Characters of row r from column c, n cells.
inline std::string ROWPART(int r, int c, int n) { return ROWTEXT(r).substr(c - 1, n); }

// Resets the screen library and the headless console for one test.
inline void SCREENRESET(int mode = 1, int copy = MODULECOPY) {
    headless::reset();
    PASTECLEAR();
    LIBRARYCOPY = copy;
    DISPLAYMODE = static_cast<int16_t>(mode);
    CLEARLINES();
    CLS(0);
    LOCATE(1, 1);
    BORDERCOLOUR = 0;
    PROGRAMTITLE = copy == SHELLCOPY ? "The TOBRIN VELMORAN PROGRAM  1.0" : "The ORBA System  4.5";
    ROW25TEXT = "";
}

namespace picture {

// One UTF-8 encoded code point.
inline std::string UTF8(char32_t u) {
    std::string s;
    if (u < 0x80) {
        s.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (u >> 6)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (u >> 12)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (u >> 18)));
        s.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
    return s;
}

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
inline std::u32string DECODE(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t u = b;
        if (b >= 0xF0) {
            extra = 3;
            u = b & 0x07U;
        } else if (b >= 0xE0) {
            extra = 2;
            u = b & 0x0FU;
        } else if (b >= 0xC0) {
            extra = 1;
            u = b & 0x1FU;
        }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            if (i >= text.size()) {
                out.push_back(U'\uFFFD');
                return out;
            }
            u = (u << 6) | (static_cast<unsigned char>(text[i]) & 0x3FU);
        }
        out.push_back(u);
    }
    return out;
}

// The PC code a picture character stands for, or -1. A blank is 0x20 (the
// table also draws 0x00 as a blank, but the screen clears with 0x20).
inline int CODEOF(char32_t u) {
    for (int i = 0x20; i < 0x100; ++i)
        if (CP437_UNICODE[static_cast<size_t>(i)] == u) return i;
    for (int i = 0; i < 0x20; ++i)
        if (CP437_UNICODE[static_cast<size_t>(i)] == u) return i;
    return -1;
}

// The rows of a picture written as R"(, a line break, then 25 rows each
// ended by a line break: the first line break is dropped, and so is the
// empty piece after the last.
inline std::vector<std::u32string> ROWS(std::string_view text) {
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    std::vector<std::u32string> rows;
    size_t from = 0;
    for (;;) {
        const size_t end = text.find('\n', from);
        if (end == std::string_view::npos) {
            if (from < text.size()) rows.push_back(DECODE(text.substr(from)));
            break;
        }
        rows.push_back(DECODE(text.substr(from, end - from)));
        from = end + 1;
    }
    return rows;
}

// Row r (1-based) of an image as the glyphs it shows.
inline std::string GLYPHROW(const ScreenImage& image, int r) {
    std::string s;
    for (int c = 1; c <= 80; ++c) s += UTF8(CP437_UNICODE[image[CELLOFFSET(r, c)]]);
    return s;
}

// A legend "W=1F R=4F ..." as letter -> attribute.
inline std::map<char32_t, int> LEGEND(std::string_view legend) {
    std::map<char32_t, int> map;
    for (size_t i = 0; i + 2 < legend.size();) {
        if (legend[i] == ' ') {
            ++i;
            continue;
        }
        const char letter = legend[i];
        size_t j = i + 2;
        int value = 0;
        while (j < legend.size() && std::isxdigit(static_cast<unsigned char>(legend[j])) != 0) {
            value = value * 16 + std::stoi(std::string(1, legend[j]), nullptr, 16);
            ++j;
        }
        map[static_cast<unsigned char>(letter)] = value;
        i = j;
    }
    return map;
}

// Row r of an image as legend letters; an attribute the legend lacks is '?'.
inline std::string LETTERROW(const ScreenImage& image, int r, const std::map<char32_t, int>& map) {
    std::string s;
    for (int c = 1; c <= 80; ++c) {
        char letter = '?';
        for (const auto& [l, a] : map)
            if (a == image[CELLOFFSET(r, c) + 1]) letter = static_cast<char>(l);
        s.push_back(letter);
    }
    return s;
}

// The expected row padded with `fill` to 80 characters, as UTF-8.
inline std::string PADDED(const std::u32string& row, char32_t fill) {
    std::string s;
    for (size_t c = 0; c < 80; ++c) s += UTF8(c < row.size() ? row[c] : fill);
    return s;
}

// Expected and actual side by side, differing rows marked with '>'.
inline std::string SIDEBYSIDE(const std::vector<std::string>& expected,
                              const std::vector<std::string>& actual,
                              const std::vector<bool>& differs) {
    std::string s = "    expected" + std::string(72, ' ') + "| actual\n";
    for (size_t r = 0; r < 25; ++r) {
        char number[8];
        std::snprintf(number, sizeof number, "%2zu", r + 1);
        s += std::string(differs[r] ? ">" : " ") + number + " " + expected[r] + "| " + actual[r] +
             "\n";
    }
    return s;
}

}  // namespace picture

// Compares an image with a picture: every character of the 25 text rows,
// and the attribute letters of the attrs block (when given) by the legend.
inline ::testing::AssertionResult MATCHESPICTURE(const ScreenImage& image, std::string_view text,
                                                 std::string_view attrs = {},
                                                 std::string_view legend = {}) {
    using namespace picture;
    const std::vector<std::u32string> rows = ROWS(text);
    if (rows.size() != 25)
        return ::testing::AssertionFailure()
               << "the picture has " << rows.size() << " rows, not 25";
    std::vector<std::string> expected(25), actual(25);
    std::vector<bool> differs(25, false);
    bool same = true;
    std::string notes;
    for (int r = 1; r <= 25; ++r) {
        const std::u32string& row = rows[static_cast<size_t>(r - 1)];
        if (row.size() > 80) notes += "row " + std::to_string(r) + " is longer than 80\n";
        for (int c = 1; c <= 80; ++c) {
            const char32_t u = c <= static_cast<int>(row.size()) ? row[static_cast<size_t>(c - 1)]
                                                                 : U' ';
            if (CODEOF(u) != image[CELLOFFSET(r, c)]) differs[static_cast<size_t>(r - 1)] = true;
        }
        expected[static_cast<size_t>(r - 1)] = PADDED(row, U' ');
        actual[static_cast<size_t>(r - 1)] = GLYPHROW(image, r);
    }
    for (bool d : differs) same = same && !d;
    std::string report;
    if (!same) report += "characters differ\n" + SIDEBYSIDE(expected, actual, differs);
    if (!attrs.empty()) {
        const std::map<char32_t, int> map = LEGEND(legend);
        const std::vector<std::u32string> arows = ROWS(attrs);
        if (arows.size() != 25)
            return ::testing::AssertionFailure()
                   << "the attribute picture has " << arows.size() << " rows, not 25";
        std::vector<bool> adiffers(25, false);
        std::vector<std::string> aexpected(25), aactual(25);
        int listed = 0;
        for (int r = 1; r <= 25; ++r) {
            const std::u32string& row = arows[static_cast<size_t>(r - 1)];
            for (int c = 1; c <= static_cast<int>(row.size()) && c <= 80; ++c) {
                const char32_t l = row[static_cast<size_t>(c - 1)];
                if (l == U'.') continue;
                const auto found = map.find(l);
                const int have = image[CELLOFFSET(r, c) + 1];
                if (found == map.end()) {
                    notes += "letter at (" + std::to_string(r) + ", " + std::to_string(c) +
                             ") is not in the legend\n";
                    same = false;
                } else if (found->second != have) {
                    adiffers[static_cast<size_t>(r - 1)] = true;
                    same = false;
                    if (listed++ < 8) {
                        char line[80];
                        std::snprintf(line, sizeof line,
                                      "attribute at (%d, %d): expected 0x%02X, found 0x%02X\n", r,
                                      c, found->second, have);
                        notes += line;
                    }
                }
            }
            aexpected[static_cast<size_t>(r - 1)] = PADDED(row, U'.');
            aactual[static_cast<size_t>(r - 1)] = LETTERROW(image, r, map);
        }
        bool anyattr = false;
        for (bool d : adiffers) anyattr = anyattr || d;
        if (anyattr) report += "attributes differ\n" + SIDEBYSIDE(aexpected, aactual, adiffers);
    }
    if (same && notes.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n" << notes << report;
}

// An image against a picture; on failure both are printed side by side.
#define EXPECT_PICTURE(image, ...) EXPECT_TRUE(MATCHESPICTURE((image), __VA_ARGS__))
#define ASSERT_PICTURE(image, ...) ASSERT_TRUE(MATCHESPICTURE((image), __VA_ARGS__))

// The attributes the screens use most, by letter: black, light cyan, light
// green, yellow, white on blue, black on cyan, white on red, magenta, the
// menu bar (blue on grey), red on grey, bright white, reverse video, light
// grey, and red on black.
constexpr std::string_view COLOURS =
    "k=00 c=0B g=0A y=0E W=1F S=30 R=4F m=05 B=71 r=74 w=0F v=70 n=07 d=04";
