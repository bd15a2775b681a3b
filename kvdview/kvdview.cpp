// The three views of a screen image: UTF-8 text, coloured terminal text
// and the HTML page, drawn with the console's code-page and colour tables.
#include "kvdview/kvdview.h"

#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/cp437.h"

// The image as plain UTF-8 text: 25 lines of 80 characters, each ended by a
// line feed; every code, the control range included, shows as its PC glyph.
std::string KVDTEXT(const ScreenImage& s) {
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
std::string KVDSGR(uint8_t attribute) {
    std::string params = "0";
    SGR_PARAM(params, SGR_FOREGROUND(ANSI_COLOUR16(attribute & 0x0F)));
    SGR_PARAM(params, SGR_BACKGROUND(ANSI_COLOUR16((attribute >> 4) & 0x07)));
    if (attribute & 0x80) SGR_PARAM(params, 5);
    return SGR_SEQUENCE(params);
}

// The image as coloured terminal text: the colour changes only where the
// attribute does, and every line ends with the colours reset.
std::string KVDANSI(const ScreenImage& s) {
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

// Appends text with the HTML special characters escaped.
void HTMLPUT(std::string& out, std::string_view text) {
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
std::string KVDHTMLHEAD(std::string_view title) {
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
const char* KVDBLOCK(uint8_t ch) {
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
std::string KVDHTMLIMAGE(const ScreenImage& s, std::string_view caption) {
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
std::string KVDHTMLTAIL(bool empty) {
    return empty ? "<h2>no screen images</h2>\n</body>\n</html>\n" : "</body>\n</html>\n";
}
