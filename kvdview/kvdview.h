// The three views of the screen images in screens.kvd (read by image/kvd.h):
// an image drawn as UTF-8 text, as coloured terminal text, or as a text block
// of an HTML page in the sixteen PC colours, on a fixed cell grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/image.h"
#include "image/kvd.h"

// ---- Drawing an image ------------------------------------------------------------

// Character code of the cell at (row, col), both from 1.
inline uint8_t KVDCHAR(const ScreenImage& s, int row, int col) {
    return s[CELLOFFSET(row, col)];
}

// Attribute byte of the cell at (row, col), both from 1.
inline uint8_t KVDATTR(const ScreenImage& s, int row, int col) {
    return s[CELLOFFSET(row, col) + 1];
}

// The image as plain UTF-8 text: 25 lines of 80 characters, each ended by a
// line feed; every code, the control range included, shows as its PC glyph.
std::string KVDTEXT(const ScreenImage& s);

// The terminal (SGR) parameters for a PC attribute: foreground and background
// in the sixteen ANSI colours, and blink.
std::string KVDSGR(uint8_t attribute);

// The image as coloured terminal text: the colour changes only where the
// attribute does, and every line ends with the colours reset.
std::string KVDANSI(const ScreenImage& s);

// The sixteen PC colours as the colour adapter shows them, as CSS colours.
constexpr std::array<const char*, 16> KVDRGB = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// Page geometry in CSS pixels: every cell has the same fixed size, and each
// image is a caption strip followed by its 80x25 text block.
constexpr int KVDCELLW = 10;
constexpr int KVDCELLH = 20;
constexpr int KVDCAPTIONH = 24;
constexpr int KVDGAP = 16;
constexpr int KVDPAGEW = 80 * KVDCELLW;
constexpr int KVDIMAGEH = KVDCAPTIONH + 25 * KVDCELLH + KVDGAP;

// Appends text with the HTML special characters escaped.
void HTMLPUT(std::string& out, std::string_view text);

// The start of the HTML page: its style sheet (colours, the fixed cell grid,
// the block characters drawn as solid areas, blink) and the page title.
//
// Each image is one preformatted text block with one line per screen row,
// so that find-in-page sees whole words and a copied row is the row. A run
// of cells with one attribute is one span, sized to its cells so that the
// colours stand exactly on the grid; the letter spacing brings every
// character to the cell width.
std::string KVDHTMLHEAD(std::string_view title);

// The block class of a character that the page draws as a solid area, or null.
const char* KVDBLOCK(uint8_t ch);

// One image as a captioned text block for the HTML page: 25 lines of 80
// characters, a span per run of cells drawn alike (one attribute, and for a
// block character the same block).
std::string KVDHTMLIMAGE(const ScreenImage& s, std::string_view caption);

// The end of the HTML page, with a note when it holds no image.
std::string KVDHTMLTAIL(bool empty);
