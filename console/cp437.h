// The PC character set (code page 437) as Unicode, for every code 0x00-0xFF.
// The control range 0x01-0x1F and 0x7F carry the glyphs the PC video adapter
// draws for them, so every byte of the screen image shows as one character
// cell: frames, blocks and shades as line drawing, never as '?'. Code 0x00
// draws as a blank, 0xFF as the no-break blank.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr std::array<char32_t, 256> CP437_UNICODE = {
    // 0x00
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    // 0x10
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 0x50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    // 0x60
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 0x70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~',
    U'\u2302',
    // 0x80
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// The code page 437 code of a Unicode character, or -1 when the PC character
// set has none (typed characters outside ASCII come back as PC codes).
constexpr int CP437_FROM_UNICODE(char32_t u) {
    if (u >= 0x20 && u < 0x7F) return static_cast<int>(u);
    for (int i = 0x80; i < 0x100; ++i)
        if (CP437_UNICODE[i] == u) return i;
    return -1;
}

// Appends the UTF-8 form of a character.
inline void UTF8PUT(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// The number of bytes of the UTF-8 form of a character.
constexpr int UTF8SIZE(char32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4; }

// ---- presentation without bytes above 0x7F ----------------------------------

// The VT100 alternate-character-set name of each line-drawing, shade and
// block code of the PC set, 0 for the others. The alternate set has single
// lines only, so the double and mixed lines get the single line of the same
// shape (0xC9 corner as 'l', like 0xDA); the three shades are the
// checkerboard 'a', the full and half blocks the solid block '0'.
constexpr char CP437_ALTERNATE(int code) {
    constexpr const char* LINES =  // codes 0xB0-0xDF
        "aaaxuuukkuxkjjjk"
        "mvwtqnttmlvwtqnv"
        "vwwmmllnnjl00000";
    return code >= 0xB0 && code <= 0xDF ? LINES[code - 0xB0] : '\0';
}

// The ASCII stand-in of every PC code, for a terminal that shows 7-bit
// characters only: the code itself for the printables 0x20-0x7E, the
// letter without its accent, the nearest sign, and for the line-drawing
// characters where the terminal has no alternate set '+', '-' and '|', the
// shades ':' and '#' and the blocks '#' (as ncurses falls back for its
// line-drawing characters).
constexpr std::array<char, 256> CP437_ASCII = [] {
    constexpr const char* LOW = " oo*****#o#oodd*><|!PS-|^v><L-^v";  // 0x00-0x1F
    constexpr const char* HIGH =                                         // 0x80-0xFF
        "CueaaaaceeeiiiAA"
        "EaAooouuyOUcLYPf"
        "aiounNao?-!//!<>"
        "::#|++++++|+++++"
        "++++-++++++++-++"
        "+++++++++++#####"
        "aBGpSsutFOOd8fen"
        "=+><||/~o..vn2# ";
    std::array<char, 256> t{};
    for (int i = 0; i < 0x20; ++i) t[static_cast<size_t>(i)] = LOW[i];
    for (int i = 0x20; i < 0x7F; ++i) t[static_cast<size_t>(i)] = static_cast<char>(i);
    t[0x7F] = '^';  // the house
    for (int i = 0x80; i < 0x100; ++i) t[static_cast<size_t>(i)] = HIGH[i - 0x80];
    return t;
}();
