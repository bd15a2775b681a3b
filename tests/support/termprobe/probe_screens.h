// The screens the terminal probe shows, in plain code on the screen image so
// that the test can build the same pictures it expects to see.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

struct ProbeScreen {
    ScreenImage image{};
    int row = 25, col = 80;  // hardware cursor
    int border = 0;
};

// Writes text at (row, col), 1-based, in attribute attr.
inline void probe_text(ProbeScreen& s, int row, int col, int attr, std::string_view text) {
    for (char ch : text) {
        if (col > 80) break;
        int at = (row - 1) * 160 + (col - 1) * 2;
        s.image[at] = static_cast<uint8_t>(ch);
        s.image[at + 1] = static_cast<uint8_t>(attr);
        ++col;
    }
}

// Sets the attribute of n cells from (row, col).
inline void probe_attr(ProbeScreen& s, int row, int col, int n, int attr) {
    for (int i = 0; i < n; ++i) s.image[(row - 1) * 160 + (col - 1 + i) * 2 + 1] = static_cast<uint8_t>(attr);
}

// Fills the screen with character ch in attribute attr.
inline void probe_fill(ProbeScreen& s, int ch, int attr) {
    for (int i = 0; i < 2000; ++i) {
        s.image[i * 2] = static_cast<uint8_t>(ch);
        s.image[i * 2 + 1] = static_cast<uint8_t>(attr);
    }
}

// Every character code and every attribute: cell i shows code i mod 256 in
// attribute (i / 7) mod 256, so each attribute carries seven different codes.
inline ProbeScreen probe_chart() {
    ProbeScreen s;
    for (int i = 0; i < 2000; ++i) {
        s.image[i * 2] = static_cast<uint8_t>(i % 256);
        s.image[i * 2 + 1] = static_cast<uint8_t>((i / 7) % 256);
    }
    s.row = 12;
    s.col = 40;
    s.border = 3;
    return s;
}

// The black-and-white mapping of an attribute in display mode 0, 1 or 2.
inline int probe_mapped(int mode, int attr) {
    if (mode == 1 || attr == 0) return attr;
    if (attr < 16) return mode == 2 ? 0x0F : 0x07;
    return 0x70;
}

// A procedure-menu-like screen in display mode 0, 1 or 2 with the light bar
// on entry bar (0-9).
inline ProbeScreen probe_menu(int mode, int bar) {
    static constexpr std::string_view entries[10] = {
        "  A  Chi-square association   ", "  B  Chi-square 2x2", "  C  Chi-square NxM",
        "  D  Kendall's Tau", "  E  Rank partial r", "  F  Somer's D statistic",
        "  G  Guttman's Lambda", "  H  Jaspen's M", "  I  Kendall's W", "  J  Mann-Whitney U-Test"};
    ProbeScreen s;
    auto m = [mode](int a) { return probe_mapped(mode, a); };
    probe_fill(s, ' ', 0);
    probe_text(s, 1, 1, m(0x0A), "Non-parametric statistics for the social sciences");
    int box = m(0x1F);
    for (int r = 4; r <= 15; ++r) {
        for (int c = 8; c <= 39; ++c) {
            int ch = ' ';
            bool top = r == 4, bottom = r == 15, left = c == 8, right = c == 39;
            if ((top || bottom) && (left || right))
                ch = top ? (left ? 0xC9 : 0xBB) : (left ? 0xC8 : 0xBC);
            else if (top || bottom)
                ch = 0xCD;
            else if (left || right)
                ch = 0xBA;
            probe_text(s, r, c, box, std::string(1, static_cast<char>(ch)));
        }
    }
    probe_text(s, 4, 12, box, " Non-Parametric Options ");
    for (int i = 0; i < 10; ++i) probe_text(s, 5 + i, 9, box, entries[i]);
    probe_text(s, 23, 27, m(0x0E), " Help = F1     Exit = F10 ");
    probe_text(s, 24, 1, m(0x30), std::string(80, ' '));
    probe_text(s, 24, 2, m(0x30), "The ORBA System  4.5");
    constexpr std::string_view prompt = "Press Letter Beside Choice";
    probe_text(s, 24, 79 - static_cast<int>(prompt.size()), m(0x30), prompt);
    probe_text(s, 25, 1, m(0x05), "Department of Sociology, University Computing Service");
    int normal = mode == 1 ? 0x1F : m(0x17), light = mode == 1 ? 0x71 : m(0x0E);
    for (int i = 0; i < 10; ++i) probe_attr(s, 5 + i, 9, 30, i == bar ? light : normal);
    s.border = mode == 1 ? 1 : 0;
    return s;
}

// The key echo screen: the last event as text on row 1.
inline ProbeScreen probe_echo(std::string_view line) {
    ProbeScreen s;
    probe_fill(s, ' ', 0x07);
    probe_text(s, 1, 1, 0x0F, line);
    s.row = 1;
    s.col = static_cast<int>(line.size()) + 1;
    s.border = 4;
    return s;
}
