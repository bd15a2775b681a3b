// Key scripts: bytes that stand for PC keys, shared by the module fuzz
// target and the scripted runs so that a fuzz input, a seed and a test
// script are one and the same file.
//
// The first byte chooses the start: display mode = byte % 3, run mode =
// 1 + byte / 3 % 3 (run mode 3 writes to drive A). So '7' starts in colour
// and run mode 1, '1' in colour and run mode 2, '4' in colour and run
// mode 3, '0' and '2' in the other two display modes and run mode 2.
//
// Every further byte is one key. Readable bytes stand for themselves where
// they are keys (digits, '.', '-', a-j, A-J, y, n, '*', '?', blank); '\n'
// and '\r' are Enter, '\b' and 0x7F Backspace, 0x1B Esc, '!' F10, '^' F1,
// '<' Up, '>' Down, '[' Home, ']' End, '$' Alt+S. Any other byte picks a
// key from KEYS.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.h"

namespace keyscript {

// Keys that the other bytes are mapped to: the ones that do something
// somewhere in the module.
constexpr std::array<int, 44> KEYS = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '-', 13, 8, 'a',
    'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'A', 'B', 'C', 'D', 'E', 'F',
    'G', 'H', 'I', 'J', 'y', 'n', PCKEY_F1, PCKEY_F10, 27, PCKEY_UP, PCKEY_DOWN, PCKEY_HOME,
    PCKEY_END, ' '};

// The key one script byte stands for.
constexpr int KEYOF(uint8_t b) {
    if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'j') || (b >= 'A' && b <= 'J') || b == '.' ||
        b == '-' || b == 'y' || b == 'n' || b == '*' || b == '?' || b == ' ')
        return b;
    switch (b) {
        case '\n':
        case '\r': return 13;
        case '\b':
        case 0x7F: return 8;
        case 0x1B: return 27;
        case '!': return PCKEY_F10;
        case '^': return PCKEY_F1;
        case '<': return PCKEY_UP;
        case '>': return PCKEY_DOWN;
        case '[': return PCKEY_HOME;
        case ']': return PCKEY_END;
        case '$': return PCKEY_ALT_S;
        default: return KEYS[b % KEYS.size()];
    }
}

// The display mode and the run mode a script's first byte chooses.
constexpr int DISPLAYOF(uint8_t b) { return b % 3; }
constexpr int RUNMODEOF(uint8_t b) { return 1 + b / 3 % 3; }

// Queues a way out of every screen after a script: F10 leaves fields,
// results and the menu; the 'a' answers the confidence-level chooser, which
// takes nothing else. Should the module still wait after all of these, the
// headless console's filler limit reports it as stuck.
inline void QUEUEWAYOUT() {
    for (int i = 0; i < 64; ++i) {
        for (int k = 0; k < 7; ++k) headless::key(PCKEY_F10);
        headless::key('a');
    }
}

}  // namespace keyscript
