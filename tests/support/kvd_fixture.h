// Images for the tests of the screen-image viewer, its code and its program:
// blank and awkward images, cells set one by one, and their stored form.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "screen/screen.h"
#include "tests/support/tempdir.h"

namespace kvdtest {

namespace fs = std::filesystem;

using testfiles::READ;
using testfiles::WRITE;

// A temporary directory that the test works in.
struct TempDir : testfiles::TempDir {
    TempDir() : testfiles::TempDir("orba-kvd-") {}
};

// An image of blanks in one attribute.
inline ScreenImage BLANK(uint8_t attribute) {
    ScreenImage s{};
    for (size_t i = 0; i < s.size(); i += 2) {
        s[i] = ' ';
        s[i + 1] = attribute;
    }
    return s;
}

// Sets the cell at (row, col), both from 1.
inline void PUT(ScreenImage& s, int row, int col, uint8_t ch, uint8_t attribute) {
    s[CELLOFFSET(row, col)] = ch;
    s[CELLOFFSET(row, col) + 1] = attribute;
}

// The stored form of an image in the file: every 0x0A written as 0x0D 0x0A.
inline std::string STORED(const ScreenImage& s) {
    std::string out;
    for (const uint8_t b : s) {
        if (b == 0x0A) out += '\x0D';
        out += static_cast<char>(b);
    }
    return out;
}

// An image with the bytes that the pair translation is about in awkward
// places: 0x0A (light green) attributes, a 0x0D character before a 0x0A
// attribute, and 0x0D / 0x0A / 0x1A as the last bytes.
inline ScreenImage AWKWARD(uint8_t last) {
    ScreenImage s = BLANK(0x0A);
    PUT(s, 1, 1, 0x0D, 0x0A);
    PUT(s, 1, 2, 0x0A, 0x0D);
    PUT(s, 3, 7, 0x1A, 0x1A);
    PUT(s, 25, 80, 'x', last);
    return s;
}

}  // namespace kvdtest
