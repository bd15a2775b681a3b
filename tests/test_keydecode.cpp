// The key decoder: the byte sequences xterm, tmux/screen, rxvt and the Linux
// console send, the Esc delay, Alt as an ESC prefix and as 8-bit meta,
// UTF-8 text and the X10 and SGR mouse reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keydecode.h"

namespace {

// Printable form of a byte string for failure messages.
std::string shown(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        if (c == 0x1B)
            s += "\\e";
        else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            s += buf;
        } else
            s.push_back(static_cast<char>(c));
    }
    return s;
}

// The key codes the bytes give once the input has gone quiet.
std::vector<int> keys_of(const std::string& bytes) {
    KeyDecoder d;
    keydecode_feed(d, bytes);
    keydecode_elapsed(d, ESC_DELAY_MS);
    std::vector<int> out;
    ConsoleEvent ev;
    while (keydecode_next(d, ev)) out.push_back(ev.kind == ConsoleEvent::KEY ? ev.key : -1);
    return out;
}

struct KeyCase {
    const char* source;  // which terminal sends it
    std::string bytes;
    std::vector<int> codes;
};

TEST(KeyDecode, SequencesOfEachTerminalGiveTheirPcCodes) {
    const std::vector<KeyCase> cases = {
        // xterm: SS3 F1-F4, VT220 tildes for F5-F12 and the editing keys.
        {"xterm", "\x1bOP", {315}},
        {"xterm", "\x1bOQ", {316}},
        {"xterm", "\x1bOR", {317}},
        {"xterm", "\x1bOS", {318}},
        {"xterm", "\x1b[15~", {319}},
        {"xterm", "\x1b[17~", {320}},
        {"xterm", "\x1b[18~", {321}},
        {"xterm", "\x1b[19~", {322}},
        {"xterm", "\x1b[20~", {323}},
        {"xterm", "\x1b[21~", {324}},
        {"xterm", "\x1b[23~", {389}},
        {"xterm", "\x1b[24~", {390}},
        {"xterm", "\x1b[A", {328}},
        {"xterm", "\x1b[B", {336}},
        {"xterm", "\x1b[C", {333}},
        {"xterm", "\x1b[D", {331}},
        {"xterm", "\x1b[H", {327}},
        {"xterm", "\x1b[F", {335}},
        {"xterm", "\x1b[5~", {329}},
        {"xterm", "\x1b[6~", {337}},
        {"xterm", "\x1b[2~", {338}},
        {"xterm", "\x1b[3~", {339}},
        {"xterm application keypad", "\x1bOA", {328}},
        {"xterm application keypad", "\x1bOB", {336}},
        {"xterm application keypad", "\x1bOH", {327}},
        {"xterm application keypad", "\x1bOF", {335}},
        {"xterm keypad Enter", "\x1bOM", {13}},
        {"xterm keypad digit", "\x1bOq", {'1'}},
        // xterm modifiers: Shift, Ctrl and Alt variants where the PC has them.
        {"xterm Shift+F1", "\x1b[1;2P", {340}},
        {"xterm Ctrl+F5", "\x1b[15;5~", {354}},
        {"xterm Alt+F10", "\x1b[21;3~", {369}},
        {"xterm Shift+F12", "\x1b[24;2~", {392}},
        {"xterm Ctrl+Up", "\x1b[1;5A", {397}},
        {"xterm Ctrl+Left", "\x1b[1;5D", {371}},
        {"xterm Alt+Left", "\x1b[1;3D", {411}},
        {"xterm Ctrl+End", "\x1b[1;5F", {373}},
        {"xterm Shift+Up is Up", "\x1b[1;2A", {328}},
        {"xterm Shift+Tab", "\x1b[Z", {271}},
        {"old xterm Shift+F1", "\x1bO2P", {340}},
        // tmux and screen: VT220 Home/End.
        {"tmux", "\x1b[1~", {327}},
        {"tmux", "\x1b[4~", {335}},
        {"tmux", "\x1bOP", {315}},
        // The Linux console: F1-F5 as CSI [ letter.
        {"linux", "\x1b[[A", {315}},
        {"linux", "\x1b[[B", {316}},
        {"linux", "\x1b[[C", {317}},
        {"linux", "\x1b[[D", {318}},
        {"linux", "\x1b[[E", {319}},
        {"linux", "\x1b[17~", {320}},
        // rxvt.
        {"rxvt", "\x1b[11~", {315}},
        {"rxvt", "\x1b[14~", {318}},
        {"rxvt", "\x1b[7~", {327}},
        {"rxvt", "\x1b[8~", {335}},
        // Characters and control keys, which are ordinary keys here.
        {"Backspace ^H", "\x08", {8}},
        {"Backspace DEL", "\x7f", {8}},
        {"Enter CR", "\r", {13}},
        {"Enter LF", "\n", {13}},
        {"Tab", "\t", {9}},
        {"Ctrl+C", "\x03", {3}},
        {"Ctrl+Z", "\x1a", {26}},
        {"Ctrl+\\", "\x1c", {28}},
        {"printable", "aZ~ *?", {'a', 'Z', '~', ' ', '*', '?'}},
        {"Esc", "\x1b", {27}},
        {"Esc Esc", "\x1b\x1b", {27, 27}},
        // Alt as an ESC prefix: 256 + the scan code of the letter's key.
        {"Alt+s", "\x1bs", {287}},
        {"Alt+S", "\x1bS", {287}},
        {"Alt+a", "\x1b" "a", {286}},
        {"Alt+q", "\x1bq", {272}},
        {"Alt+p", "\x1bp", {281}},
        {"Alt+l", "\x1bl", {294}},
        {"Alt+z", "\x1bz", {300}},
        {"Alt+m", "\x1bm", {306}},
        {"Alt+1", "\x1b" "1", {376}},
        {"Alt+0", "\x1b" "0", {385}},
        {"Alt+[ alone", "\x1b[", {282}},
        {"Alt+O alone", "\x1bO", {280}},
        {"Alt with no PC code", "\x1b!", {27, '!'}},
        // 8-bit meta: the high bit on the letter.
        {"meta s", "\xf3", {287}},
        {"meta a then b", "\xe1" "b", {286, 'b'}},
        {"meta x", "\xf8", {301}},
        // UTF-8 text comes back in the PC character set.
        {"UTF-8 e acute", "\xc3\xa9", {0x82}},
        {"UTF-8 line", "\xe2\x94\x80", {0xC4}},
        {"UTF-8 outside the PC set", "\xe2\x82\xac" "a", {'a'}},
        // Runs of keys, and replies nobody asked for.
        {"keys in a row", "\x1b[A\x1b[B\x1bOPq", {328, 336, 315, 'q'}},
        {"unknown tilde key", "\x1b[99~x", {'x'}},
        {"device attributes reply", "\x1b[?1;2cx", {'x'}},
        {"broken sequence", "\x1b[1\r", {13}},
    };
    for (const KeyCase& k : cases)
        EXPECT_EQ(keys_of(k.bytes), k.codes) << k.source << ": " << shown(k.bytes);
}

// One step of a timed input: bytes, then quiet time, then the codes
// expected to have come out so far.
struct Step {
    std::string bytes;
    int quiet_ms;
    std::vector<int> codes;
};

TEST(KeyDecode, EscCountsOnlyAfterTheDelay) {
    const std::vector<std::vector<Step>> scripts = {
        {{"\x1b", 49, {}}, {"", 1, {27}}},
        {{"\x1b", 10, {}}, {"[", 40, {}}, {"A", 0, {328}}},  // slow but whole sequence
        {{"\x1b[1", 0, {}}, {"5~", 0, {319}}},                // split across reads
        {{"\x1b", 60, {27}}, {"s", 0, {27, 's'}}},            // late letter: Esc, then s
        {{"\x1b", 20, {}}, {"s", 0, {287}}},                  // in time: Alt+S
        {{"\xf3", 49, {}}, {"", 1, {287}}},                   // meta waits like Esc
        {{"\x1b[1;", 50, {}}, {"x", 0, {'x'}}},               // unfinished: dropped
    };
    for (size_t i = 0; i < scripts.size(); ++i) {
        KeyDecoder d;
        std::vector<int> got;
        for (const Step& s : scripts[i]) {
            keydecode_feed(d, s.bytes);
            keydecode_elapsed(d, s.quiet_ms);
            ConsoleEvent ev;
            while (keydecode_next(d, ev)) got.push_back(ev.key);
            EXPECT_EQ(got, s.codes) << "script " << i << " after " << shown(s.bytes);
        }
    }
}

struct MouseCase {
    const char* what;
    std::string bytes;
    int buttons, row, col;
};

// X10 report: button, column and row each + 32.
std::string x10(int b, int col, int row) {
    return std::string("\x1b[M") + static_cast<char>(32 + b) + static_cast<char>(32 + col) +
           static_cast<char>(32 + row);
}

TEST(KeyDecode, MouseReportsGiveButtonsHeldAndPlace) {
    // One decoder across the table: the buttons held carry from report to
    // report as they would from a real mouse.
    const std::vector<MouseCase> cases = {
        {"SGR left press", "\x1b[<0;10;5M", 1, 5, 10},
        {"SGR motion, left held", "\x1b[<32;11;6M", 1, 6, 11},
        {"SGR right press too", "\x1b[<2;11;6M", 3, 6, 11},
        {"SGR right release", "\x1b[<2;11;6m", 1, 6, 11},
        {"SGR left release", "\x1b[<0;12;7m", 0, 7, 12},
        {"SGR motion, nothing held", "\x1b[<35;80;25M", 0, 25, 80},
        {"SGR with Ctrl held", "\x1b[<16;3;4M", 1, 4, 3},
        {"SGR release", "\x1b[<16;3;4m", 0, 4, 3},
        {"X10 left press", x10(0, 10, 5), 1, 5, 10},
        {"X10 motion, left held", x10(32, 11, 5), 1, 5, 11},
        {"X10 release", x10(3, 11, 5), 0, 5, 11},
        {"X10 right press", x10(2, 1, 1), 2, 1, 1},
        {"X10 motion, nothing held", x10(35, 40, 20), 0, 20, 40},
    };
    KeyDecoder d;
    for (const MouseCase& m : cases) {
        keydecode_feed(d, m.bytes);
        ConsoleEvent ev;
        ASSERT_TRUE(keydecode_next(d, ev)) << m.what;
        EXPECT_EQ(ev.kind, ConsoleEvent::MOUSE) << m.what;
        EXPECT_EQ(ev.buttons, m.buttons) << m.what;
        EXPECT_EQ(ev.row, m.row) << m.what;
        EXPECT_EQ(ev.col, m.col) << m.what;
        EXPECT_FALSE(keydecode_next(d, ev)) << m.what << ": one event per report";
    }
    // The wheel and the middle button give nothing; keys still come through.
    keydecode_feed(d, "\x1b[<64;1;1M\x1b[<1;1;1M" + x10(65, 1, 1) + "k");
    ConsoleEvent ev;
    ASSERT_TRUE(keydecode_next(d, ev));
    EXPECT_EQ(ev.kind, ConsoleEvent::KEY);
    EXPECT_EQ(ev.key, 'k');
}

TEST(KeyDecode, ResetForgetsPendingInput) {
    KeyDecoder d;
    keydecode_feed(d, "ab\x1b[");
    keydecode_feed(d, "\x1b[<0;1;1M");
    keydecode_reset(d);
    EXPECT_FALSE(keydecode_waiting(d));
    keydecode_feed(d, "\x1b[<35;2;2M");
    ConsoleEvent ev;
    ASSERT_TRUE(keydecode_next(d, ev));
    EXPECT_EQ(ev.kind, ConsoleEvent::MOUSE);
    EXPECT_EQ(ev.buttons, 0);
    EXPECT_FALSE(keydecode_next(d, ev));
}

}  // namespace
