// The three views of the screen images in screens.kvd (read by image/kvd.h):
// an image drawn as UTF-8 text, as coloured terminal text, or as a text block
// of an HTML page in the sixteen PC colours, on a fixed cell grid.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "console/cp437.h"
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
inline std::string KVDTEXT(const ScreenImage& s) {
    std::string out;
    out.reserve(25 * 81 * 3);
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) UTF8PUT(out, CP437_UNICODE[KVDCHAR(s, row, col)]);
        out += '\n';
    }
    return out;
}

// The terminal (SGR) parameters for a PC attribute: foreground and background
// in the sixteen ANSI colours, and blink.
inline std::string KVDSGR(uint8_t attribute) {
    std::string params = "0";
    SGR_PARAM(params, SGR_FOREGROUND(ANSI_COLOUR16(attribute & 0x0F)));
    SGR_PARAM(params, SGR_BACKGROUND(ANSI_COLOUR16((attribute >> 4) & 0x07)));
    if (attribute & 0x80) SGR_PARAM(params, 5);
    return SGR_SEQUENCE(params);
}

// The image as coloured terminal text: the colour changes only where the
// attribute does, and every line ends with the colours reset.
inline std::string KVDANSI(const ScreenImage& s) {
    std::string out;
    out.reserve(25 * 81 * 6);
    for (int row = 1; row <= 25; ++row) {
        int last = -1;
        for (int col = 1; col <= 80; ++col) {
            const uint8_t a = KVDATTR(s, row, col);
            if (a != last) out += KVDSGR(a);
            last = a;
            UTF8PUT(out, CP437_UNICODE[KVDCHAR(s, row, col)]);
        }
        out += "\x1b[0m\n";
    }
    return out;
}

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
inline void HTMLPUT(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
}

// The start of the HTML page: its style sheet (colours, the fixed cell grid,
// the block characters drawn as solid areas, blink) and the page title.
//
// Each image is one preformatted text block with one line per screen row,
// so that find-in-page sees whole words and a copied row is the row. A run
// of cells with one attribute is one span, sized to its cells so that the
// colours stand exactly on the grid; the letter spacing brings every
// character to the cell width.
inline std::string KVDHTMLHEAD(std::string_view title) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    HTMLPUT(out, title);
    out += "</title>\n<style>\n"
           "html,body{margin:0;padding:0;background:#000;color:#aaa}\n"
           "body{width:" + std::to_string(KVDPAGEW) + "px}\n"
           "h2{box-sizing:border-box;margin:0;height:" + std::to_string(KVDCAPTIONH) +
           "px;line-height:" + std::to_string(KVDCAPTIONH) +
           "px;font:14px monospace;padding:0 4px;overflow:hidden;white-space:nowrap}\n"
           ".s{display:block;margin:0 0 " + std::to_string(KVDGAP) + "px 0;padding:0;width:" +
           std::to_string(KVDPAGEW) + "px;height:" + std::to_string(25 * KVDCELLH) +
           "px;overflow:hidden;white-space:pre;font-family:'DejaVu Sans Mono',"
           "'Liberation Mono',monospace;font-size:" + std::to_string(KVDCELLH * 3 / 4) +
           "px;line-height:" + std::to_string(KVDCELLH) + "px;letter-spacing:calc(" +
           std::to_string(KVDCELLW) + "px - 1ch);font-kerning:none;"
           "font-variant-ligatures:none}\n"
           ".s>span{display:inline-block;vertical-align:top;height:" +
           std::to_string(KVDCELLH) + "px;overflow:hidden;background-repeat:no-repeat}\n";
    for (int c = 0; c < 16; ++c)
        out += ".f" + std::to_string(c) + "{color:" + KVDRGB[c] + ";--f:" + KVDRGB[c] + "}\n";
    for (int c = 0; c < 8; ++c)
        out += ".b" + std::to_string(c) + "{background-color:" + KVDRGB[c] + "}\n";
    // Full and half blocks fill their part of the cell in the foreground
    // colour, as the adapter draws them, so bars and frames join up; the
    // character itself stays in the text (for copying) but is not drawn.
    out += ".s>span.q{color:transparent;background-image:linear-gradient(var(--f),var(--f))}\n"
           ".qf{background-size:100% 100%}\n"
           ".qb{background-size:100% 50%;background-position:bottom}\n"
           ".qt{background-size:100% 50%;background-position:top}\n"
           ".ql{background-size:50% 100%;background-position:left}\n"
           ".qr{background-size:50% 100%;background-position:right}\n"
           // Blink: the foreground (character or block) goes out in the
           // background colour half of the time; still where motion is unwanted.
           ".k{animation:k 1.07s step-end infinite}\n"
           "@keyframes k{50%{color:transparent;--f:transparent}}\n"
           "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n"
           "</style>\n</head>\n<body>\n";
    return out;
}

// The block class of a character that the page draws as a solid area, or null.
inline const char* KVDBLOCK(uint8_t ch) {
    switch (ch) {
        case 0xDB: return "q qf";
        case 0xDC: return "q qb";
        case 0xDD: return "q ql";
        case 0xDE: return "q qr";
        case 0xDF: return "q qt";
        default: return nullptr;
    }
}

// One image as a captioned text block for the HTML page: 25 lines of 80
// characters, a span per run of cells drawn alike (one attribute, and for a
// block character the same block).
inline std::string KVDHTMLIMAGE(const ScreenImage& s, std::string_view caption) {
    std::string out = "<h2>";
    HTMLPUT(out, caption);
    out += "</h2>\n<pre class=\"s\">";
    for (int row = 1; row <= 25; ++row) {
        if (row > 1) out += '\n';
        int col = 1;
        while (col <= 80) {
            const uint8_t a = KVDATTR(s, row, col);
            const char* block = KVDBLOCK(KVDCHAR(s, row, col));
            int end = col + 1;
            while (end <= 80 && KVDATTR(s, row, end) == a &&
                   KVDBLOCK(KVDCHAR(s, row, end)) == block)
                ++end;
            out += "<span class=\"f" + std::to_string(a & 0x0F) + " b" +
                   std::to_string((a >> 4) & 0x07);
            if (a & 0x80) out += " k";
            if (block != nullptr) {
                out += ' ';
                out += block;
            }
            out += "\" style=\"width:" + std::to_string((end - col) * KVDCELLW) + "px\">";
            std::string glyphs;
            for (int c = col; c < end; ++c) UTF8PUT(glyphs, CP437_UNICODE[KVDCHAR(s, row, c)]);
            HTMLPUT(out, glyphs);
            out += "</span>";
            col = end;
        }
    }
    out += "</pre>\n";
    return out;
}

// The end of the HTML page, with a note when it holds no image.
inline std::string KVDHTMLTAIL(bool empty) {
    return empty ? "<h2>no screen images</h2>\n</body>\n</html>\n" : "</body>\n</html>\n";
}
