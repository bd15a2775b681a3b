// The key decoder: the byte sequences xterm, tmux/screen, rxvt and the Linux
// console send, the Esc delay, Alt as an ESC prefix and as 8-bit meta,
// UTF-8 text, the X10 and SGR mouse reports, the terminal's own key strings,
// control sequences and strings that must give no keys, bracketed pastes and
// control characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keydecode.h"
#include "console/terminfo.h"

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
        // The rest of the application keypad (VT100 keypad, as xterm sends it):
        // the digits, the operators, the comma and the point.
        {"xterm keypad 0", "\x1bOp", {'0'}},
        {"xterm keypad 2", "\x1bOr", {'2'}},
        {"xterm keypad 3", "\x1bOs", {'3'}},
        {"xterm keypad 4", "\x1bOt", {'4'}},
        {"xterm keypad 5", "\x1bOu", {'5'}},
        {"xterm keypad 6", "\x1bOv", {'6'}},
        {"xterm keypad 7", "\x1bOw", {'7'}},
        {"xterm keypad 8", "\x1bOx", {'8'}},
        {"xterm keypad 9", "\x1bOy", {'9'}},
        {"xterm keypad *", "\x1bOj", {'*'}},
        {"xterm keypad +", "\x1bOk", {'+'}},
        {"xterm keypad ,", "\x1bOl", {','}},
        {"xterm keypad -", "\x1bOm", {'-'}},
        {"xterm keypad .", "\x1bOn", {'.'}},
        {"xterm keypad /", "\x1bOo", {'/'}},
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

// Marks a paste event in a list of codes.
constexpr int PASTED = -1;

// Runs timed scripts, each on a fresh decoder, and checks the codes after
// every step.
void expect_scripts(const std::vector<std::vector<Step>>& scripts, const char* what) {
    for (size_t i = 0; i < scripts.size(); ++i) {
        KeyDecoder d;
        std::vector<int> got;
        for (const Step& s : scripts[i]) {
            keydecode_feed(d, s.bytes);
            keydecode_elapsed(d, s.quiet_ms);
            ConsoleEvent ev;
            while (keydecode_next(d, ev))
                got.push_back(ev.kind == ConsoleEvent::PASTE ? PASTED : ev.key);
            EXPECT_EQ(got, s.codes) << what << " script " << i << " after " << shown(s.bytes);
        }
    }
}

TEST(KeyDecode, EscCountsOnlyAfterTheDelay) {
    expect_scripts(
        {
            {{"\x1b", 49, {}}, {"", 1, {27}}},
            {{"\x1b", 10, {}}, {"[", 40, {}}, {"A", 0, {328}}},  // slow but whole sequence
            {{"\x1b[1", 0, {}}, {"5~", 0, {319}}},                // split across reads
            {{"\x1b", 60, {27}}, {"s", 0, {27, 's'}}},            // late letter: Esc, then s
            {{"\x1b", 20, {}}, {"s", 0, {287}}},                  // in time: Alt+S
            {{"\xf3", 49, {}}, {"", 1, {287}}},                   // meta waits like Esc
            {{"\x1b[1;", 50, {}}, {"x", 0, {'x'}}},               // unfinished: dropped
        },
        "Esc delay");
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

// What a decoder gave for some input: keys and paste texts, and whether it
// still waited for input once the input had been quiet for the Esc delay.
struct Decoded {
    std::vector<int> keys;
    std::vector<std::string> pastes;
    bool waiting = false;
    bool operator==(const Decoded&) const = default;
};

void PrintTo(const Decoded& d, std::ostream* os) {
    *os << "keys {";
    for (int k : d.keys) *os << ' ' << k;
    *os << " } pastes {";
    for (const std::string& p : d.pastes) *os << " \"" << shown(p) << '"';
    *os << " }" << (d.waiting ? " waiting" : "");
}

// Decodes bytes that arrive in two reads, the first split bytes, then the
// rest after a pause just short of the Esc delay.
Decoded decoded(const std::string& bytes, size_t split, const TerminalKeys& terminal = {}) {
    KeyDecoder d;
    keydecode_terminal_keys(d, terminal);
    keydecode_feed(d, std::string_view(bytes).substr(0, split));
    keydecode_elapsed(d, ESC_DELAY_MS - 1);
    keydecode_feed(d, std::string_view(bytes).substr(split));
    keydecode_elapsed(d, ESC_DELAY_MS);
    Decoded out;
    ConsoleEvent ev;
    while (keydecode_next(d, ev)) {
        if (ev.kind == ConsoleEvent::PASTE)
            out.pastes.push_back(ev.text);
        else
            out.keys.push_back(ev.kind == ConsoleEvent::KEY ? ev.key : -1);
    }
    out.waiting = keydecode_waiting(d);
    return out;
}

struct DecodedCase {
    const char* what;
    std::string bytes;
    Decoded want;
};

// Checks every case split into two reads at every byte.
void expect_at_every_split(const std::vector<DecodedCase>& cases,
                           const TerminalKeys& terminal = {}) {
    for (const DecodedCase& c : cases)
        for (size_t split = 0; split <= c.bytes.size(); ++split)
            EXPECT_EQ(decoded(c.bytes, split, terminal), c.want)
                << c.what << ": " << shown(c.bytes) << " split after " << split << " bytes";
}

std::string repeated(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += part;
    return s;
}

// The numbers a terminal puts in its reports must not reach a value field:
// each report below was followed by 7 Enter, which must stay the only keys.
TEST(KeyDecode, ControlSequencesAndStringsAreConsumedWhole) {
    std::string params25;
    for (int i = 1; i <= 25; ++i) params25 += (i > 1 ? ";" : "") + std::to_string(i);
    const Decoded typed{{'7', 13}, {}, false};
    expect_at_every_split({
        {"CSI of 25 parameters", "\x1b[" + params25 + "~7\r", typed},
        {"CSI of 20 empty-ish parameters", "\x1b[" + repeated("1;", 20) + "~7\r", typed},
        {"F12 in 32 bytes, the longest sequence read", "\x1b[" + std::string(27, '0') + "24~7\r",
         {{390, '7', 13}, {}, false}},
        {"F12 in 33 bytes, skipped", "\x1b[" + std::string(28, '0') + "24~7\r", typed},
        {"CSI with intermediate bytes (mode report)", "\x1b[?2004;1$y7\r", typed},
        {"private CSI (device attributes)", "\x1b[?62;22c7\r", typed},
        {"OSC clipboard, ended by ST", "\x1b]52;c;YWJj\x1b\\7\r", typed},
        {"OSC colour, ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\7\r", typed},
        {"OSC colour, ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07" "7\r", typed},
        {"DCS status report", "\x1bP1$r0m\x1b\\7\r", typed},
        {"APC graphics reply", "\x1b_Gi=31;OK\x1b\\7\r", typed},
        {"PM", "\x1b^12 34\x1b\\7\r", typed},
        {"SOS", "\x1bX56\x07" "7\r", typed},
        {"OSC holding control bytes and UTF-8", "\x1b]2;\x03\x1a\r\xc3\xa9\x1b\\7\r", typed},
        {"OSC broken off by a key sequence", "\x1b]11;rgb:00\x1b[A7\r", {{328, '7', 13}, {}, false}},
        {"cursor position report", "\x1b[2;3R7\r", typed},
        {"cursor position report, row 25 column 80", "\x1b[25;80R7\r", typed},
        {"Shift+F3, which a report from row 1 would look like", "\x1b[1;2R7\r",
         {{342, '7', 13}, {}, false}},
    });
}

// The C1 form of each ESC x in a 7-bit sequence: the raw byte x + 0x40, or
// its UTF-8 form.
std::string c1_form(const std::string& seven, bool utf8) {
    std::string out;
    for (size_t i = 0; i < seven.size(); ++i) {
        const char x = i + 1 < seven.size() ? seven[i + 1] : '\0';
        if (seven[i] == '\x1b' && std::string_view("[O]P_^X\\").find(x) != std::string_view::npos &&
            x != '\0') {
            if (utf8) out += '\xc2';
            out += static_cast<char>(x + 0x40);
            ++i;
        } else {
            out += seven[i];
        }
    }
    return out;
}

// An 8-bit terminal's C1 controls read as their 7-bit forms, raw or in
// UTF-8: a report's digits never reach a field, CSI A is Up and not the
// letter that picks entry A. Bytes 0x80-0x9F that continue a UTF-8
// character are that character, in keys and inside strings.
TEST(KeyDecode, C1ControlsAreReadAsTheir7BitForms) {
    const std::vector<std::string> sequences = {
        "\x1b[A",          "\x1b[12;34R",         "\x1b[1;5A",
        "\x1b[15~",        "\x1bOP",              "\x1bO5Q",
        "\x1b[<0;10;5M",   "\x1b[?1;2c",          "\x1b]52;c;MTIz\x1b\\",
        "\x1b]11;rgb:0/0/0\x07", "\x1bP1$r0m\x1b\\", "\x1b_Gi=1;OK\x1b\\",
        "\x1b^12\x1b\\",   "\x1bX34\x07",         "\x1b[200~ab\x1b[201~",
        "\x1b[" + std::string(40, '1') + "~",
    };
    for (const std::string& seven : sequences) {
        const Decoded want = decoded(seven + "7\r", 0);
        for (bool utf8 : {false, true}) {
            std::vector<DecodedCase> cases = {{"C1 form", c1_form(seven, utf8) + "7\r", want}};
            expect_at_every_split(cases);
        }
    }
    const Decoded seven{{'7'}, {}, false};
    expect_at_every_split({
        {"CSI A at a menu is Up", "\x9b" "A", {{328}, {}, false}},
        {"a cursor report types nothing", "\x9b" "12;34R\xc2\x9b" "5;6R7", seven},
        {"ST outside a string gives nothing", "\x9c\xc2\x9c" "7", seven},
        {"other C1 controls as before: meta or nothing", "\x85\x88\xc2\x85" "7", {{270, '7'}, {}, false}},
        {"UTF-8 characters with bytes 80-9F", "\xc3\x9c\xc3\x9f\xe2\x94\x9c\xe2\x95\x9d\xe2\x96\x90",
         {{0x9A, 0xE1, 0xC3, 0xBC, 0xDE}, {}, false}},
        {"the same inside a string: no ST", "\x1b]2;\xc3\x9c\xe2\x94\x9c\xe2\x95\x9d\x1b\\7", seven},
        {"C1 ST, raw and in UTF-8, ends a string", "\x1b]2;ab\x9c" "7\x1bP0\xc2\x9c", seven},
        {"a C1 CSI breaks off a string", "\x1b]2;ab\x9b" "A7", {{328, '7'}, {}, false}},
        {"a broken character, then CSI", "\xe2\x9b" "A", {{304, 328}, {}, false}},
        {"an overlong form, then CSI", "\xe0\x9b" "A", {{297, 328}, {}, false}},
        {"raw CSI alone is meta Alt+Esc", "\x9b", {{257}, {}, false}},
        {"CSI in UTF-8 alone is nothing", "\xc2\x9b", {{}, {}, false}},
    });
}

// Answers to position requests cut out of raw input while answers are
// expected: from any row, row 1 too, where ESC [ 1 ; 2 R would be Shift+F3;
// the other bytes keep their order, and a report not yet complete is the
// tail to look at again.
TEST(KeyDecode, PositionAnswersAreCutOutOfTheInputAndKeysStay) {
    struct Cut {
        const char* what;
        std::string bytes;
        size_t from;
        std::string left;
        std::vector<std::pair<int, int>> reports;
        size_t tail;  // where the unfinished report starts; npos: none (the end)
    };
    const size_t none = std::string::npos;
    const Cut cases[] = {
        {"between keys", "a\x1b[12;40Rb", 0, "ab", {{12, 40}}, none},
        {"from row 1", "\x1b[1;2R", 0, "", {{1, 2}}, none},
        {"two, then a key", "\x1b[2;2R\x1b[25;80R7", 0, "7", {{2, 2}, {25, 80}}, none},
        {"keys that look alike stay", "\x1b[A\x1b[1;5A\x1b[2~\x1bOR", 0, "\x1b[A\x1b[1;5A\x1b[2~\x1bOR", {}, none},
        {"Esc before an answer stays Esc", "\x1b\x1b[5;1R", 0, "\x1b", {{5, 1}}, none},
        {"unfinished at the end", "x\x1b[12;4", 0, "x\x1b[12;4", {}, 1},
        {"a lone Esc at the end may begin one", "q\x1b", 0, "q\x1b", {}, 1},
        {"before from: left alone", "\x1b[2;2R\x1b[3;3R", 6, "\x1b[2;2R", {{3, 3}}, none},
        {"more digits than a position has", "\x1b[123456;1R", 0, "\x1b[123456;1R", {}, none},
        {"no column", "\x1b[12R\x1b[;5R", 0, "\x1b[12R\x1b[;5R", {}, none},
    };
    for (const Cut& c : cases) {
        std::string bytes = c.bytes;
        std::vector<PositionReport> found;
        const size_t tail = keydecode_cut_reports(bytes, c.from, found);
        EXPECT_EQ(shown(bytes), shown(c.left)) << c.what;
        EXPECT_EQ(tail, c.tail == none ? bytes.size() : c.tail) << c.what;
        std::vector<std::pair<int, int>> got;
        for (const PositionReport& r : found) got.emplace_back(r.row, r.col);
        EXPECT_EQ(got, c.reports) << c.what;
    }
    // An answer split between two reads: the tail is looked at again.
    std::string bytes = "k\x1b[2";
    std::vector<PositionReport> found;
    size_t tail = keydecode_cut_reports(bytes, 0, found);
    EXPECT_EQ(tail, 1u);
    bytes += ";5R9";
    tail = keydecode_cut_reports(bytes, tail, found);
    EXPECT_EQ(bytes, "k9");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].col, 5);
}

TEST(KeyDecode, CursorPositionReportIsKeptAsTheLastReport) {
    KeyDecoder d;
    keydecode_feed(d, "a\x1b[2;");
    EXPECT_EQ(d.report_col, 0) << "not yet complete";
    keydecode_feed(d, "3Rb");
    EXPECT_EQ(d.report_row, 2);
    EXPECT_EQ(d.report_col, 3);
    keydecode_feed(d, "\x1b[24;79R");
    EXPECT_EQ(d.report_row, 24);
    EXPECT_EQ(d.report_col, 79);
    std::vector<int> keys;
    for (ConsoleEvent ev; keydecode_next(d, ev);) keys.push_back(ev.key);
    EXPECT_EQ(keys, (std::vector<int>{'a', 'b'}));
}

TEST(KeyDecode, UnfinishedControlInputEndsAtItsLimits) {
    const int string_quiet = CONTROL_STRING_QUIET_MS;
    const std::string long_csi = "\x1b[" + repeated("1;", 20);
    const std::string string_long = "\x1b]52;c;" + std::string(70000, '5');
    expect_scripts(
        {
            // An unfinished control string swallows input until the input
            // has been quiet for its time, even past the Esc delay.
            {{"\x1b]11;", ESC_DELAY_MS + 10, {}},
             {"rgb:1/2/3", string_quiet - 1, {}},
             {"4", string_quiet, {}},
             {"7", 0, {'7'}}},
            {{"\x1bP1$r", string_quiet - 1, {}}, {"0m\x1b\\7", 0, {'7'}}},
            // ST split across reads.
            {{"\x1b_Gi=1\x1b", ESC_DELAY_MS, {}}, {"\\7", 0, {'7'}}},
            // A string longer than any report still waits for its end or
            // its time, however long it is.
            {{string_long, 0, {}}, {"8", string_quiet - 1, {}}, {"\x07" "7", 0, {'7'}}},
            {{string_long, 0, {}}, {"8", string_quiet, {}}, {"7", 0, {'7'}}},
            // An ESC last in a string waits as long as the string does (for
            // the '\\' of its ST), and goes with it at the string's limit.
            {{"\x1b]11;rgb:0\x1b", string_quiet - 1, {}}, {"\\7", 0, {'7'}}},
            {{"\x1b]11;rgb:0\x1b", string_quiet, {}}, {"\\7", 0, {'\\', '7'}}},
            // A C1 string introducer is no typed key: it starts a string at once.
            {{"\x9d", string_quiet - 1, {}}, {"52;c;MTIz\x9c" "7", 0, {'7'}}},
            {{"\xc2\x90", string_quiet, {}}, {"7", 0, {'7'}}},
            // A long CSI never finished: dropped at the Esc delay.
            {{long_csi, ESC_DELAY_MS, {}}, {"7", 0, {'7'}}},
            {{long_csi, ESC_DELAY_MS - 1, {}}, {"2~7", 0, {'7'}}},
            // A long CSI broken off by a control byte: the byte counts.
            {{long_csi + "\r7", 0, {13, '7'}}},
            // Introducers typed alone are Alt keys (or Esc and the key where
            // the PC has no Alt code).
            {{"\x1b]", ESC_DELAY_MS, {283}}},
            {{"\x1bP", ESC_DELAY_MS, {281}}},
            {{"\x1bX", ESC_DELAY_MS, {301}}},
            {{"\x1b_", ESC_DELAY_MS, {27, '_'}}},
            {{"\x1b^", ESC_DELAY_MS, {27, '^'}}},
        },
        "unfinished");
}

TEST(KeyDecode, BracketedPasteIsOneEvent) {
    const std::string start = "\x1b[200~", end = "\x1b[201~";
    expect_at_every_split({
        {"numbers and line ends", start + "12 34\r\n5" + end + "7", {{'7'}, {"12 34\r\n5"}, false}},
        {"control bytes kept, sequences dropped", start + "\x03\x1a\x1b[A\x1bOP\x1b]0;x\x07\x7f" + end,
         {{}, {"\x03\x1a\x7f"}, false}},
        {"UTF-8 kept as sent", start + "\xc3\xa9\xe2\x82\xac" + end, {{}, {"\xc3\xa9\xe2\x82\xac"}, false}},
        {"a start marker inside is dropped", start + "a" + start + "b" + end, {{}, {"ab"}, false}},
        {"an end marker without a start", end + "7", {{'7'}, {}, false}},
        {"an empty paste", start + end + "7", {{'7'}, {}, false}},
        {"two pastes", start + "1" + end + start + "2" + end, {{}, {"1", "2"}, false}},
        {"a lookalike marker is no end", start + "a\x1b[2011~b\x1b[0201~c" + end, {{}, {"abc"}, false}},
        // Replies and sequences inside a paste are dropped whole: their
        // numbers never reach a field.
        {"a cursor report inside", start + "1\x1b[12;34R2" + end, {{}, {"12"}, false}},
        {"C1 reports inside, raw and in UTF-8", start + "1\x9b" "12;34R2\xc2\x9b" "5;6R3" + end,
         {{}, {"123"}, false}},
        {"strings inside, every terminator",
         start + "a\x1b]52;c;MTIz\x07" "b\x9d" "0;56\x9c" "c\x1bP1$r7\x1b\\d\x1b_9\xc2\x9c" "e" + end,
         {{}, {"abcde"}, false}},
        {"escape sequences with and without intermediate bytes",
         start + "a\x1b(Bb\x1b" "7c\x1bO5Rd\x8f" "Qe" + end, {{}, {"abcde"}, false}},
        {"an ESC before a control byte goes alone", start + "a\x1b\rb\x1b\x1b[Cc" + end,
         {{}, {"a\rbc"}, false}},
        {"UTF-8 whose bytes look like C1 is text", start + "\xc3\x9c\xe2\x94\x9c\xc2\xa0" + end,
         {{}, {"\xc3\x9c\xe2\x94\x9c\xc2\xa0"}, false}},
        {"a string left open ends at the end marker", start + "a\x1b]0;12" + end + "7",
         {{'7'}, {"a"}, false}},
        {"markers in their C1 forms", "\x9b" "200~x\xc2\x9b" "201~7", {{'7'}, {"x"}, false}},
    });
    expect_scripts(
        {
            // Quiet for a while inside a paste: it goes on.
            {{start + "12", PASTE_QUIET_MS - 1, {}}, {"3" + end, 0, {PASTED}}},
            // Never ended: dropped whole after the quiet time, no keys.
            {{start + "12", PASTE_QUIET_MS - 1, {}}, {"3", PASTE_QUIET_MS, {}}, {"7", 0, {'7'}}},
            {{start + "12\x1b[201", PASTE_QUIET_MS, {}}, {"~7", 0, {'~', '7'}}},
        },
        "paste");
}

TEST(KeyDecode, PasteOverTheSizeLimitIsDroppedWhole) {
    const std::string start = "\x1b[200~", end = "\x1b[201~";
    for (size_t size : {PASTE_LIMIT, PASTE_LIMIT + 1, PASTE_LIMIT + 6, 3 * PASTE_LIMIT}) {
        KeyDecoder d;
        keydecode_feed(d, start + std::string(size, '5') + end + "7");
        std::vector<int> keys;
        size_t pasted = 0, pastes = 0;
        ConsoleEvent ev;
        while (keydecode_next(d, ev)) {
            if (ev.kind == ConsoleEvent::PASTE) {
                ++pastes;
                pasted = ev.text.size();
            } else {
                keys.push_back(ev.key);
            }
        }
        EXPECT_EQ(keys, std::vector<int>{'7'}) << size << " bytes";
        EXPECT_EQ(pastes, size <= PASTE_LIMIT ? 1U : 0U) << size << " bytes";
        EXPECT_EQ(pasted, size <= PASTE_LIMIT ? size : 0U) << size << " bytes";
        // One notice for the bell when it is dropped, then none.
        EXPECT_EQ(keydecode_paste_over_limit(d), size > PASTE_LIMIT) << size << " bytes";
        EXPECT_FALSE(keydecode_paste_over_limit(d)) << size << " bytes";
    }
    // Sequences inside do not count towards the limit; an unfinished paste
    // over it gives its notice when it is given up.
    KeyDecoder d;
    keydecode_feed(d, start + std::string(PASTE_LIMIT, '5') + "\x1b[12;34R\x1b]0;1\x07" + end);
    ConsoleEvent ev;
    ASSERT_TRUE(keydecode_next(d, ev));
    EXPECT_EQ(ev.text.size(), PASTE_LIMIT);
    EXPECT_FALSE(keydecode_paste_over_limit(d));
    keydecode_feed(d, start + std::string(PASTE_LIMIT + 1, '5'));
    EXPECT_FALSE(keydecode_paste_over_limit(d));
    keydecode_elapsed(d, PASTE_QUIET_MS);
    EXPECT_TRUE(keydecode_paste_over_limit(d));
    EXPECT_FALSE(keydecode_next(d, ev));
}

// Only Backspace, Tab, Enter, Esc and the three keys the terminal backend
// acts on come out of control bytes; the rest would pick menu entries.
TEST(KeyDecode, ControlBytesGiveOnlyTheKeysThatAreNeeded) {
    const std::map<int, int> kept = {{0x03, 3},  {0x08, 8},  {0x09, 9},  {0x0A, 13},
                                     {0x0C, 12}, {0x0D, 13}, {0x1A, 26}, {0x1B, 27},
                                     {0x1C, 28}, {0x7F, 8}};
    for (int c = 0; c < 0x80; ++c) {
        if (c >= 0x20 && c < 0x7F) continue;
        std::vector<int> want;
        if (auto k = kept.find(c); k != kept.end()) want.push_back(k->second);
        EXPECT_EQ(keys_of(std::string(1, static_cast<char>(c))), want) << shown(std::string(1, c));
    }
    // Nor through Esc, 8-bit meta or a character whose PC code is a control
    // code (U+263A is PC character 1).
    EXPECT_EQ(keys_of("\x1b\x01\x1b\x05"), (std::vector<int>{27, 27}));
    EXPECT_EQ(keys_of("\x81\x86" "a"), std::vector<int>{'a'});
    EXPECT_EQ(keys_of("\xe2\x98\xba\xe2\x99\xa5" "a"), std::vector<int>{'a'});
}

// Key strings of the vt100 entry, read with infocmp: F1-F4 SS3 P-S, F5-F10
// SS3 t u v l w x, the cursor keys SS3 A-D; the fixed table reads SS3 t-x as
// the application keypad's digits.
const TerminalKeys VT100 = {
    {"\x1bOP", 315}, {"\x1bOQ", 316}, {"\x1bOR", 317}, {"\x1bOS", 318}, {"\x1bOt", 319},
    {"\x1bOu", 320}, {"\x1bOv", 321}, {"\x1bOl", 322}, {"\x1bOw", 323}, {"\x1bOx", 324},
    {"\x1bOA", 328}, {"\x1bOB", 336}, {"\x1bOC", 333}, {"\x1bOD", 331},
};

TEST(KeyDecode, TerminalKeyStringsWinOverTheFixedTable) {
    expect_at_every_split(
        {
            {"vt100 F10", "\x1bOx", {{324}, {}, false}},
            {"vt100 F5 and F8", "\x1bOt\x1bOl", {{319, 322}, {}, false}},
            {"keypad digit not in the entry", "\x1bOq", {{'1'}, {}, false}},
            {"the fixed table otherwise", "\x1b[A\x1b[21~\x1b[1;5A", {{328, 324, 397}, {}, false}},
            {"a paste is no key", "\x1b[200~a\x1bOxb\x1b[201~", {{}, {"ab"}, false}},
        },
        VT100);
    // An entry that names a string introducer (the vt52 F1 is ESC P) or a
    // longer sequence than the fixed table's; a single byte and an empty
    // string are not taken, nor a second entry for the same sequence.
    const TerminalKeys odd = {{"\x1bP", 315},      {"\x1b[2~~", 338}, {"\x7f", 339},
                              {"", 340},           {"\x1bP", 316},    {"x", 317},
                              {"\x1b[2~x", 338}};
    expect_at_every_split(
        {
            {"ESC P is F1 at once", "\x1bP" "5", {{315, '5'}, {}, false}},
            {"the longer entry", "\x1b[2~~", {{338}, {}, false}},
            {"the fixed key where the longer entry does not follow", "\x1b[2~7", {{338, '7'}, {}, false}},
            {"DEL stays Backspace, x a letter", "\x7fx", {{8, 'x'}, {}, false}},
        },
        odd);
    // The keys stay when the input is drained.
    KeyDecoder d;
    keydecode_terminal_keys(d, VT100);
    keydecode_feed(d, "\x1bO");
    keydecode_reset(d);
    keydecode_feed(d, "\x1bOx");
    ConsoleEvent ev;
    ASSERT_TRUE(keydecode_next(d, ev));
    EXPECT_EQ(ev.key, 324);
}

TEST(KeyDecode, TerminfoGivesTheEntrysKeyStrings) {
    TerminalKeys keys = terminfo_keys("vt100");
    ASSERT_FALSE(keys.empty()) << "no vt100 entry in the terminfo database";
    for (const auto& want : VT100)
        EXPECT_NE(std::find(keys.begin(), keys.end(), want), keys.end())
            << shown(want.first) << " " << want.second;
    EXPECT_TRUE(terminfo_keys("no-such-terminal-here").empty());
    // Under vt100, F10 typed at a field is F10, not the digit 8.
    EXPECT_EQ(decoded("\x1bOx", 3, keys), (Decoded{{324}, {}, false}));
}

}  // namespace
