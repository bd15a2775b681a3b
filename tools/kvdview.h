// The screen-image file screens.kvd and its three views. The module appends
// one 4000-byte screen image per Alt+S through a DOS text stream, so every
// byte 0x0A of an image is stored as the pair 0x0D 0x0A. The reader undoes
// that pair translation and cuts the byte stream into whole images; the views
// draw an image as UTF-8 text, as coloured terminal text, or as a cell grid
// of an HTML page in the sixteen PC colours.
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

// ---- Reading the file ----------------------------------------------------------

// Decoder state for a screens.kvd stream, fed in pieces of any size.
struct KVDREADER {
    ScreenImage image{};          // the image being filled
    size_t filled = 0;            // its bytes so far
    bool onlyeof = true;          // every byte of the partial image is 0x1A
    bool pendingcr = false;       // a 0x0D waits to see whether 0x0A follows
    long long offset = 0;         // stored bytes consumed
    long long images = 0;         // whole images found
    long long lonelf = 0;         // 0x0A bytes stored without their 0x0D
    long long firstlonelf = -1;   // file offset of the first of them
};

// Adds one decoded image byte; true when it completed an image.
inline bool KVDPUT(KVDREADER& r, uint8_t b) {
    r.image[r.filled++] = b;
    if (b != 0x1A) r.onlyeof = false;
    if (r.filled < r.image.size()) return false;
    r.filled = 0;
    r.onlyeof = true;
    ++r.images;
    return true;
}

// Feeds stored bytes; calls onimage(image, number) for every whole image,
// numbered from 1. onimage returns false to stop reading; KVDFEED then
// returns false too.
template <class F>
bool KVDFEED(KVDREADER& r, std::string_view stored, F&& onimage) {
    for (const char ch : stored) {
        const auto b = static_cast<uint8_t>(ch);
        const long long at = r.offset++;
        bool done = false;
        if (r.pendingcr) {
            r.pendingcr = false;
            if (b == 0x0A) {
                if (KVDPUT(r, 0x0A) && !onimage(r.image, r.images)) return false;
                continue;
            }
            done = KVDPUT(r, 0x0D);
            if (done && !onimage(r.image, r.images)) return false;
        }
        if (b == 0x0D) {
            r.pendingcr = true;
            continue;
        }
        if (b == 0x0A) {
            // A line feed on its own cannot come from the writer; the file was
            // changed afterwards (line ends converted, say). It can only stand
            // for the byte 0x0A, so it is taken as that and reported.
            if (r.lonelf++ == 0) r.firstlonelf = at;
        }
        if (KVDPUT(r, b) && !onimage(r.image, r.images)) return false;
    }
    return true;
}

// Ends the stream: a carriage return still waiting is an image byte of its own.
template <class F>
bool KVDFINISH(KVDREADER& r, F&& onimage) {
    if (!r.pendingcr) return true;
    r.pendingcr = false;
    return !KVDPUT(r, 0x0D) || onimage(r.image, r.images);
}

// True when bytes are left over after the last whole image that are not just
// end-of-file marks (0x1A), that is when the last image was cut short.
inline bool KVDTRUNCATED(const KVDREADER& r) { return r.filled > 0 && !r.onlyeof; }

// ---- Drawing an image ------------------------------------------------------------

// Character code of the cell at (row, col), both from 1.
inline uint8_t KVDCHAR(const ScreenImage& s, int row, int col) {
    return s[static_cast<size_t>((row - 1) * 160 + (col - 1) * 2)];
}

// Attribute byte of the cell at (row, col), both from 1.
inline uint8_t KVDATTR(const ScreenImage& s, int row, int col) {
    return s[static_cast<size_t>((row - 1) * 160 + (col - 1) * 2 + 1)];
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
// image is a caption strip followed by its 80x25 grid.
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
           ".s{display:grid;grid-template-columns:repeat(80," + std::to_string(KVDCELLW) +
           "px);grid-template-rows:repeat(25," + std::to_string(KVDCELLH) +
           "px);width:" + std::to_string(KVDPAGEW) + "px;height:" +
           std::to_string(25 * KVDCELLH) + "px;margin-bottom:" + std::to_string(KVDGAP) +
           "px;font-family:'DejaVu Sans Mono','Liberation Mono',monospace;font-size:" +
           std::to_string(KVDCELLH * 3 / 4) + "px;line-height:" + std::to_string(KVDCELLH) +
           "px}\n"
           ".s>span{display:block;overflow:hidden;white-space:pre;text-align:center;"
           "background-repeat:no-repeat}\n";
    for (int c = 0; c < 16; ++c)
        out += ".f" + std::to_string(c) + "{color:" + KVDRGB[c] + "}\n";
    for (int c = 0; c < 8; ++c)
        out += ".b" + std::to_string(c) + "{background-color:" + KVDRGB[c] + "}\n";
    // Full and half blocks fill their part of the cell in the foreground
    // colour, as the adapter draws them, so bars and frames join up.
    out += ".q{background-image:linear-gradient(currentColor,currentColor)}\n"
           ".qf{background-size:100% 100%}\n"
           ".qb{background-size:100% 50%;background-position:bottom}\n"
           ".qt{background-size:100% 50%;background-position:top}\n"
           ".ql{background-size:50% 100%;background-position:left}\n"
           ".qr{background-size:50% 100%;background-position:right}\n"
           // Blink: the foreground (character or block) goes out in the
           // background colour half of the time; still where motion is unwanted.
           ".k{animation:k 1.07s step-end infinite}\n"
           "@keyframes k{50%{color:transparent}}\n"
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

// One image as a captioned 80x25 grid of cells for the HTML page.
inline std::string KVDHTMLIMAGE(const ScreenImage& s, std::string_view caption) {
    std::string out = "<h2>";
    HTMLPUT(out, caption);
    out += "</h2>\n<div class=\"s\">\n";
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const uint8_t ch = KVDCHAR(s, row, col);
            const uint8_t a = KVDATTR(s, row, col);
            const char* block = KVDBLOCK(ch);
            out += "<span class=\"f" + std::to_string(a & 0x0F) + " b" +
                   std::to_string((a >> 4) & 0x07);
            if (a & 0x80) out += " k";
            if (block != nullptr) {
                out += ' ';
                out += block;
            }
            out += "\">";
            if (block != nullptr) {
                out += ' ';
            } else {
                std::string glyph;
                UTF8PUT(glyph, CP437_UNICODE[ch]);
                HTMLPUT(out, glyph);
            }
            out += "</span>";
        }
        out += '\n';
    }
    out += "</div>\n";
    return out;
}

// The end of the HTML page, with a note when it holds no image.
inline std::string KVDHTMLTAIL(bool empty) {
    return empty ? "<h2>no screen images</h2>\n</body>\n</html>\n" : "</body>\n</html>\n";
}
