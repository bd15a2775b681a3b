// Terminal key sequences and the PC key codes they stand for, as data.
// Sources of the sequences: xterm (CSI and SS3 forms, with the modifier
// parameter "1;m"), the VT220 editing keys "CSI n ~" that tmux, screen and
// the Linux console send, rxvt's Home/End "CSI 7~"/"CSI 8~" and F1-F4
// "CSI 11~".."CSI 14~", and the Linux console's F1-F5 "CSI [ A".."CSI [ E".
// PC codes are 256 + the keyboard scan code; the PC has separate codes for
// Shift, Ctrl and Alt with the function keys and for Ctrl and Alt with the
// editing keys (Shift with an editing key gives the plain code).
#pragma once

#include <array>

#include "console.h"

// One key in its PC variants; 0 means the PC has no code for it and the
// plain code is used.
struct PcKeyVariants {
    int plain, shift, ctrl, alt;
};

// The plain codes are console.h's; Shift, Ctrl and Alt with F1-F10 are 340,
// 350 and 360 onwards, with F11 and F12 391/393/395 onwards, and Ctrl and Alt
// with the editing keys have codes of their own.
constexpr PcKeyVariants PCK_F1{PCKEY_F1, 340, 350, 360}, PCK_F2{PCKEY_F2, 341, 351, 361},
    PCK_F3{PCKEY_F3, 342, 352, 362}, PCK_F4{PCKEY_F4, 343, 353, 363},
    PCK_F5{PCKEY_F5, 344, 354, 364}, PCK_F6{PCKEY_F6, 345, 355, 365},
    PCK_F7{PCKEY_F7, 346, 356, 366}, PCK_F8{PCKEY_F8, 347, 357, 367},
    PCK_F9{PCKEY_F9, 348, 358, 368}, PCK_F10{PCKEY_F10, 349, 359, 369},
    PCK_F11{PCKEY_F11, 391, 393, 395}, PCK_F12{PCKEY_F12, 392, 394, 396};
constexpr PcKeyVariants PCK_HOME{PCKEY_HOME, 0, 375, 407}, PCK_UP{PCKEY_UP, 0, 397, 408},
    PCK_PGUP{PCKEY_PGUP, 0, 388, 409}, PCK_LEFT{PCKEY_LEFT, 0, 371, 411},
    PCK_RIGHT{PCKEY_RIGHT, 0, 372, 413}, PCK_END{PCKEY_END, 0, 373, 415},
    PCK_DOWN{PCKEY_DOWN, 0, 401, 416}, PCK_PGDN{PCKEY_PGDN, 0, 374, 417},
    PCK_INS{PCKEY_INS, 0, 402, 418}, PCK_DEL{PCKEY_DEL, 0, 403, 419},
    PCK_BACKTAB{PCKEY_BACKTAB, PCKEY_BACKTAB, 0, 0}, PCK_CENTRE{PCKEY_CENTRE, 0, 399, 0};

// "CSI n ~" and "CSI n ; m ~".
struct TildeKey {
    int number;
    PcKeyVariants key;
};
constexpr std::array<TildeKey, 20> TILDE_KEYS = {{
    {1, PCK_HOME},  {2, PCK_INS},   {3, PCK_DEL},   {4, PCK_END},  {5, PCK_PGUP},
    {6, PCK_PGDN},  {7, PCK_HOME},  {8, PCK_END},   {11, PCK_F1},  {12, PCK_F2},
    {13, PCK_F3},   {14, PCK_F4},   {15, PCK_F5},   {17, PCK_F6},  {18, PCK_F7},
    {19, PCK_F8},   {20, PCK_F9},   {21, PCK_F10},  {23, PCK_F11}, {24, PCK_F12},
}};

// "CSI x", "CSI 1 ; m x", "SS3 x" and "SS3 m x" with a final letter x.
struct FinalKey {
    char final;
    PcKeyVariants key;
};
constexpr std::array<FinalKey, 12> FINAL_KEYS = {{
    {'A', PCK_UP},   {'B', PCK_DOWN}, {'C', PCK_RIGHT}, {'D', PCK_LEFT},
    {'H', PCK_HOME}, {'F', PCK_END},  {'E', PCK_CENTRE}, {'P', PCK_F1},
    {'Q', PCK_F2},   {'R', PCK_F3},   {'S', PCK_F4},    {'Z', PCK_BACKTAB},
}};

// The keypad in application mode: "SS3 x" giving a character.
struct KeypadKey {
    char final;
    int code;
};
constexpr std::array<KeypadKey, 17> KEYPAD_KEYS = {{
    {'M', 13},  {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'},
    {'o', '/'}, {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
    {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
}};

// The Linux console's "CSI [ x" function keys.
constexpr std::array<FinalKey, 5> LINUX_KEYS = {{
    {'A', PCK_F1}, {'B', PCK_F2}, {'C', PCK_F3}, {'D', PCK_F4}, {'E', PCK_F5},
}};

// Scan codes of the keys that give a PC code with Alt held (ESC prefix or
// 8-bit meta), by the character the key types; 0 for none. Letters count
// alike in both cases (Alt+S and Alt+s are 287).
constexpr std::array<int, 128> ALT_SCAN = [] {
    std::array<int, 128> t{};
    constexpr const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    constexpr int first[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i] != 0; ++i) {
            t[static_cast<unsigned char>(rows[r][i])] = first[r] + i;
            t[static_cast<unsigned char>(rows[r][i] - 'a' + 'A')] = first[r] + i;
        }
    constexpr const char* digits = "1234567890";
    for (int i = 0; i < 10; ++i) t[static_cast<unsigned char>(digits[i])] = 120 + i;
    t['-'] = 130;
    t['='] = 131;
    t['['] = 26;
    t[']'] = 27;
    t[';'] = 39;
    t['\''] = 40;
    t['`'] = 41;
    t['\\'] = 43;
    t[','] = 51;
    t['.'] = 52;
    t['/'] = 53;
    t[8] = 14;     // Alt+Backspace
    t[127] = 14;
    t[9] = 165;    // Alt+Tab
    t[13] = 28;    // Alt+Enter
    t[27] = 1;     // Alt+Esc
    return t;
}();

static_assert(256 + ALT_SCAN['s'] == PCKEY_ALT_S, "Alt+S is the screen-image hot key");
