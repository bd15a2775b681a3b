// PC colour numbers to terminal (ANSI) colour numbers. The PC counts its
// colours blue, green, red in the low three bits (1 blue, 4 red); ANSI counts
// them red, green, blue (1 red, 4 blue). The intensity bit (8) is the same in
// both: ANSI colours 8-15 are the bright ones.
#pragma once

#include <array>
#include <string>
#include <string_view>

// ANSI number of each of the eight PC base colours 0-7.
constexpr std::array<int, 8> PC_TO_ANSI = {
    0,  // black
    4,  // blue
    2,  // green
    6,  // cyan
    1,  // red
    5,  // magenta
    3,  // brown (ANSI yellow)
    7,  // light grey (ANSI white)
};

// ANSI number of a PC colour 0-15 on a terminal with 16 or more colours.
constexpr int ANSI_COLOUR16(int pc) { return (pc & 8) | PC_TO_ANSI[pc & 7]; }

// ANSI number of a PC colour on a terminal with 8 colours: the intensity bit
// is shown as bold instead.
constexpr int ANSI_COLOUR8(int pc) { return PC_TO_ANSI[pc & 7]; }

// The SGR parameter selecting ANSI colour n (0-15) as the foreground: 30-37,
// or 90-97 for the bright ones.
constexpr int SGR_FOREGROUND(int n) { return n < 8 ? 30 + n : 90 + n - 8; }

// The SGR parameter selecting ANSI colour n (0-15) as the background: 40-47,
// or 100-107 for the bright ones.
constexpr int SGR_BACKGROUND(int n) { return n < 8 ? 40 + n : 100 + n - 8; }

// Appends parameter n to an SGR parameter list ("1;37").
inline void SGR_PARAM(std::string& params, int n) {
    if (!params.empty()) params += ';';
    params += std::to_string(n);
}

// The SGR sequence of a parameter list: ESC [ params m.
inline std::string SGR_SEQUENCE(std::string_view params) {
    std::string s = "\033[";
    s += params;
    s += 'm';
    return s;
}
