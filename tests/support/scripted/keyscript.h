// Key scripts: bytes that stand for PC keys, shared by the module fuzz
// target and the scripted runs so that a fuzz input, a seed and a test
// script are one and the same file; and the run of the module on the
// headless console with the keys of a script.
//
// The first byte chooses the start: display mode = byte % 3, run mode =
// 1 + byte / 3 % 3 (run mode 3 writes to drive A). So '7' starts in colour
// and run mode 1, '1' in colour and run mode 2, '4' in colour and run
// mode 3, '0' and '2' in the other two display modes and run mode 2.
//
// Every further byte outside a paste is one key. Readable bytes stand for
// themselves where they are keys (digits, '.', '-', a-j, A-J, y, n, '*',
// '?', blank); '\n' and '\r' are Enter, '\b' and 0x7F Backspace, 0x1B Esc,
// '!' F10, '^' F1, '<' Up, '>' Down, '[' Home, ']' End, '$' Alt+S. Any other
// byte but '`' picks a key from KEYS.
//
// A '`' opens a paste: the bytes up to the next '`', or to the end of the
// script, are one pasted text, as a terminal with bracketed paste sends it
// (one event, never keys, whatever bytes it holds). A paste keeps at most
// PASTELIMIT bytes; the rest of it, up to its closing '`', is left out. An
// empty paste ("``") is nothing, as a terminal's empty paste gives nothing.
// So "1b`10 5\n3 12\n`y" pastes a 2x2 table into menu entry B.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "ordalis/ordalis.h"
#include "tests/support/leavekeys.h"
#include "tests/support/scripted/workcheck.h"
#include "workfile/workfile.h"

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

// The byte that opens and closes a paste, and the most bytes a paste keeps.
constexpr uint8_t PASTEMARK = '`';
constexpr size_t PASTELIMIT = 4096;

// Queues the keys and pastes of a script (all but its first byte) on the
// headless console.
inline void QUEUESCRIPT(const uint8_t* data, size_t size) {
    for (size_t i = 1; i < size; ++i) {
        if (data[i] != PASTEMARK) {
            headless::key(KEYOF(data[i]));
            continue;
        }
        size_t end = i + 1;
        while (end < size && data[end] != PASTEMARK) ++end;
        const size_t length = std::min(end - (i + 1), PASTELIMIT);
        if (length > 0)
            headless::paste(std::string_view(reinterpret_cast<const char*>(data + i + 1), length));
        i = end;  // the closing mark, or the end of the script
    }
}

// The display mode and the run mode a script's first byte chooses.
constexpr int DISPLAYOF(uint8_t b) { return b % 3; }
constexpr int RUNMODEOF(uint8_t b) { return 1 + b / 3 % 3; }

// Once the script has run out the module still waits for keys: it is given
// keys that lead out of every screen, F10 seven times and then an 'a' (F10
// leaves fields, results and the menu; the 'a' answers the confidence-level
// chooser, which takes nothing else). A module that still waits after this
// many of them is stuck.
constexpr long WAYOUTLIMIT = 10000;

// The key number n (from 0) of the way out.
constexpr int WAYOUTKEY(long n) { return n % 8 == 7 ? 'a' : PCKEY_F10; }

// What one scripted run of the module left behind.
struct RUN {
    int status = -1;             // exit status of the module
    long wayout = 0;             // keys of the way out it asked for
    bool nonnumbershown = false; // some screen showed "nan" or "inf"
    std::string workfile;        // path of the work file it wrote to
};

inline const ConsoleBackend* INNER = nullptr;
inline RUN* CURRENT = nullptr;
// Called with every screen that waits for a key, when set.
inline void (*EACHWAIT)(const ScreenImage& shown) = nullptr;

// The key source of a scripted run: the script's keys, then the way out.
// Every screen that waits for a key is judged first.
inline bool SCRIPTEDNEXT(ConsoleEvent& ev, int timeout_ms) {
    if (workcheck::SHOWSNONNUMBER(headless::shown())) CURRENT->nonnumbershown = true;
    if (EACHWAIT != nullptr) EACHWAIT(headless::shown());
    if (headless::pending() > 0 || timeout_ms >= 0) return INNER->next_event(ev, timeout_ms);
    if (CURRENT->wayout >= WAYOUTLIMIT) {
        std::fprintf(stderr, "the module still waits after %ld keys that lead out\n", WAYOUTLIMIT);
        std::abort();
    }
    ev = ConsoleEvent{};
    ev.kind = ConsoleEvent::KEY;
    ev.key = WAYOUTKEY(CURRENT->wayout++);
    return true;
}

// Runs the module in the current directory (which holds orba.sys) with the
// start and the keys of a script; the headless console is reset first.
inline RUN RUNSCRIPT(const uint8_t* data, size_t size) {
    RUN run;
    if (size == 0) return run;
    const int runmode = RUNMODEOF(data[0]);
    run.workfile = WFPATH(runmode == 3 ? "a:printer.wrk" : "printer.wrk");
    headless::reset();
    QUEUESCRIPT(data, size);
    static ConsoleBackend spy;
    INNER = CONSOLE;
    spy = *CONSOLE;
    spy.next_event = SCRIPTEDNEXT;
    CONSOLE = &spy;
    CURRENT = &run;
    std::string a0 = "ordalis", a1 = std::to_string(DISPLAYOF(data[0])), a2 = "123-45-6789",
                a3 = std::to_string(runmode);
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    run.status = ORDALISMAIN(4, argv, DISPATCHTABLE);
    CONSOLE = INNER;
    CURRENT = nullptr;
    return run;
}

}  // namespace keyscript
