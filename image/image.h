// The 80x25 PC text screen image and its cells: the lowest layer, with no
// terminal I/O. Everything that draws writes into an image; a console presents it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_BYTES = SCREEN_ROWS * SCREEN_COLS * 2;

// The screen image: character (code page 437) and attribute byte per cell,
// row by row, exactly as in PC text screen memory.
using ScreenImage = std::array<uint8_t, SCREEN_BYTES>;

// Offset of the character byte of the cell at (row, col), both 1-based; the
// attribute byte follows it.
constexpr std::size_t CELLOFFSET(int row, int col) {
    return static_cast<std::size_t>((row - 1) * SCREEN_COLS + (col - 1)) * 2;
}

// PC text attributes by their colours: background * 16 + foreground, as the
// screen image stores them; + BLINK (128) makes the foreground blink.
constexpr int BLACKONBLACK = 0x00;     // a cleared screen
constexpr int MAGENTA = 0x05;          // magenta on black
constexpr int LIGHTGREY = 0x07;        // light grey on black, the normal text screen
constexpr int LIGHTGREEN = 0x0A;       // light green on black
constexpr int LIGHTCYAN = 0x0B;        // light cyan on black
constexpr int YELLOW = 0x0E;           // yellow on black
constexpr int BRIGHTWHITE = 0x0F;      // bright white on black
constexpr int GREYONBLUE = 0x17;       // light grey on blue
constexpr int LIGHTCYANONBLUE = 0x1B;  // light cyan on blue
constexpr int WHITEONBLUE = 0x1F;      // bright white on blue
constexpr int BLACKONGREEN = 0x20;     // black on green
constexpr int BLACKONCYAN = 0x30;      // black on cyan
constexpr int WHITEONRED = 0x4F;       // bright white on red
constexpr int BLACKONGREY = 0x70;      // black on light grey, reverse video
constexpr int BLUEONGREY = 0x71;       // blue on light grey
constexpr int REDONGREY = 0x74;        // red on light grey
constexpr int BLINK = 0x80;            // added to an attribute: the foreground blinks
