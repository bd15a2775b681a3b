// The terminal writer on its own: for a terminal description, what the
// terminal showed before and the picture after, the exact bytes of the
// flush. The bytes are written readably (\e for ESC, \r, \n, \b); every
// expectation was worked out by hand from the terminal's strings.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/termwrite.h"
#include "tests/support/termprobe/probe_screens.h"

namespace {

// An xterm-like terminal: sixteen colours, joined SGR parameters, erases
// in the current colour (bce), plain visibility switch for the cursor.
TerminalCaps xterm16() {
    TerminalCaps T;
    T.cup = "\033[%i%p1%d;%p2%dH";
    T.hpa = "\033[%i%p1%dG";
    T.cuf = "\033[%p1%dC";
    T.cuf1 = "\033[C";
    T.cub = "\033[%p1%dD";
    T.cub1 = "\b";
    T.cud1 = "\n";
    T.cr = "\r";
    T.ech = "\033[%p1%dX";
    T.el = "\033[K";
    T.ed = "\033[J";
    T.clr = "\033[H\033[2J";
    T.sgr0 = "\033(B\033[m";
    T.cnorm = "\033[?12l\033[?25h";
    T.civis = "\033[?25l";
    T.bold = "\033[1m";
    T.blink = "\033[5m";
    T.rev = "\033[7m";
    T.setaf = "\033[3%p1%dm";
    T.setab = "\033[4%p1%dm";
    T.bce = T.am = T.xenl = true;
    T.colours = 16;
    T.ansi = true;
    return T;
}

// A console-like terminal with eight colours, whose hidden cursor is also
// made invisible by size, so only its own normal string shows it again.
TerminalCaps console8() {
    TerminalCaps T = xterm16();
    T.colours = 8;
    T.civis = "\033[?25l\033[?1c";
    T.cnorm = "\033[?25h\033[?0c";
    return T;
}

// A multiplexer-like terminal: sixteen colours, but no erase in the
// current colour and no erase of characters.
TerminalCaps nobce() {
    TerminalCaps T = xterm16();
    T.bce = false;
    T.ech.clear();
    return T;
}

// A plain terminal: no colours, no way to hide the cursor, scrolls when its
// last cell is written, attributes only as separate strings.
TerminalCaps plain() {
    TerminalCaps T = xterm16();
    T.colours = 0;
    T.ansi = false;
    T.civis.clear();
    T.cnorm.clear();
    T.blink.clear();
    T.sgr0 = "\033[m";
    T.xenl = false;
    return T;
}

// Terminal output in readable form.
std::string readable(const std::string& bytes) {
    std::string t;
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            t += "\\e";
        } else if (c == '\r') {
            t += "\\r";
        } else if (c == '\n') {
            t += "\\n";
        } else if (c == '\b') {
            t += "\\b";
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            t += buf;
        } else {
            t.push_back(static_cast<char>(c));
        }
    }
    return t;
}

// A picture: texts in attributes on a black screen, the cursor parked
// unless placed.
struct Text {
    int row, col, attr;
    const char* text;
};
ProbeScreen picture(std::vector<Text> texts, int row = 25, int col = 80, int border = 0) {
    ProbeScreen s;
    for (const Text& t : texts) probe_text(s, t.row, t.col, t.attr, t.text);
    s.row = row;
    s.col = col;
    s.border = border;
    return s;
}

// The bytes of one frame.
std::string frame(const TerminalCaps& T, int rows, int cols, TermState& state, const ProbeScreen& s) {
    return termwrite_frame(T, rows, cols, state, TermPicture{&s.image, s.row, s.col, s.border});
}

const std::string CLEARED = R"(\e[?25l\e[0;40m\e[H\e[2J)";  // the first frame on xterm16

struct Case {
    const char* what;
    TerminalCaps caps;
    std::vector<ProbeScreen> before;  // shown one after another first
    ProbeScreen after;
    std::string bytes;                // of the after frame, readable
    int rows = 25, cols = 80;         // of the after frame
    int before_rows = 25, before_cols = 80;
    bool reset = false;               // the contents are forgotten before the after frame
};

TEST(TermWrite, EachFlushSendsExactlyTheBytesWorkedOut) {
    const ProbeScreen blank = picture({});
    const ProbeScreen bar5 = picture({{5, 9, 0x0E, "Alpha1"}, {6, 9, 0x1F, "Bravo2"}, {7, 9, 0x1F, "Charl3"}});
    const ProbeScreen bar6 = picture({{5, 9, 0x1F, "Alpha1"}, {6, 9, 0x0E, "Bravo2"}, {7, 9, 0x1F, "Charl3"}});
    const ProbeScreen bar7 = picture({{5, 9, 0x1F, "Alpha1"}, {6, 9, 0x1F, "Bravo2"}, {7, 9, 0x0E, "Charl3"}});
    const std::string spaces20(20, ' ');
    std::string bordered = CLEARED + R"(\e[81G\e[44m\e[K)";
    for (int r = 2; r <= 25; ++r) bordered += R"(\n\e[K)";
    bordered += R"(\n\r\e[J)";
    const Case cases[] = {
        {"first frame: cleared in black, parked cursor hidden", xterm16(), {}, blank, CLEARED},
        {"text after a clear: absolute move, joined colours, frame glyph in UTF-8", xterm16(), {blank},
         picture({{3, 5, 0x1F, "\xC9Hi"}}), R"(\e[3;5H\e[97;44m╔Hi)"},
        {"eight colours: intensity off alone, not a reset", console8(), {picture({{1, 1, 0x0F, "A"}})},
         picture({{1, 1, 0x07, "A"}}), R"(\b\e[22mA)"},
        {"eight colours: intensity on alone", console8(), {picture({{1, 1, 0x07, "A"}})},
         picture({{1, 1, 0x0F, "A"}}), R"(\b\e[1mA)"},
        {"blink off alone", xterm16(), {picture({{1, 1, 0x9F, "A"}})}, picture({{1, 1, 0x1F, "A"}}),
         R"(\b\e[25mA)"},
        {"cursor parked: hidden, not moved", xterm16(), {picture({}, 10, 20)}, blank, R"(\e[?25l)"},
        {"cursor placed: moved and shown by the plain switch", xterm16(), {blank}, picture({}, 10, 20),
         R"(\e[10;20H\e[?25h)"},
        {"cursor placed: shown by the terminal's normal string", console8(), {blank}, picture({}, 10, 20),
         R"(\e[10;20H\e[?25h\e[?0c)"},
        {"cursor one column on", xterm16(), {picture({}, 10, 20)}, picture({}, 10, 21), R"(\e[C)"},
        {"cursor one column back", xterm16(), {picture({}, 10, 20)}, picture({}, 10, 19), R"(\b)"},
        {"cursor to the first column", xterm16(), {picture({}, 10, 20)}, picture({}, 10, 1), R"(\r)"},
        {"blanks erased in the current colour", xterm16(), {picture({{2, 1, 0x1F, "XXXXXXXXXXXXXXXXXXXX"}})},
         picture({{2, 1, 0x1F, "                    "}}), R"(\r\e[20X)"},
        // The clear leaves default-coloured cells there, so the first frame
        // wrote every cell and ended at the last column, place unknown, in black.
        {"blanks written where the terminal does not erase in colour", nobce(),
         {picture({{2, 1, 0x1F, "XXXXXXXXXXXXXXXXXXXX"}})}, picture({{2, 1, 0x1F, "                    "}}),
         R"(\e[2;1H\e[44m)" + spaces20},
        {"an unchanged cell written again instead of a move", xterm16(), {picture({{1, 1, 0x07, "ABCD"}})},
         picture({{1, 1, 0x07, "AXCY"}}), R"(\e[2GXCY)"},
        {"light bar down: the row the pen already fits goes first", xterm16(), {bar5, bar6}, bar7,
         R"(\n\e[9GCharl3\e[6;9H\e[97;44mBravo2)"},
        {"the last column leaves the cursor's place unknown", xterm16(), {picture({{1, 80, 0x07, "X"}})},
         picture({{1, 80, 0x07, "X"}, {2, 1, 0x07, "Y"}}), R"(\e[2;1HY)"},
        {"contents forgotten: cleared and drawn again", xterm16(), {picture({{1, 1, 0x07, "A"}})},
         picture({{1, 1, 0x07, "A"}}), R"(\e[?25l\e[0;40m\e[H\e[2J\e[37mA)", 25, 80, 25, 80, true},
        {"too small: the enlarge request with the cursor shown", xterm16(), {}, blank,
         R"(\e(B\e[m\e[H\e[2JPlease enlarge the terminal to at least 80 columns and 25 rows\e[?25h)", 25, 79},
        {"large enough again: cleared and drawn", xterm16(), {blank}, picture({{1, 1, 0x07, "A"}}),
         R"(\e[?25l\e[40m\e[H\e[2J\e[37mA)", 25, 80, 25, 79},
        {"border right of and below the screen", xterm16(), {}, picture({}, 25, 80, 1), bordered, 26, 81},
        {"no colours: reverse video, and the cursor parked in sight", plain(), {},
         picture({{1, 1, 0x70, "A"}}), R"(\e[m\e[H\e[2J\e[7mA\e[25;80H)"},
        {"no colours: the last cell of a scrolling terminal is not written", plain(), {},
         picture({{25, 79, 0x07, "YZ"}}), R"(\e[m\e[H\e[2J\e[25;79HY)"},
    };
    for (const Case& c : cases) {
        TermState state;
        for (const ProbeScreen& b : c.before) frame(c.caps, c.before_rows, c.before_cols, state, b);
        if (c.reset) termwrite_reset(state);
        EXPECT_EQ(readable(frame(c.caps, c.rows, c.cols, state, c.after)), c.bytes) << c.what;
    }
}

TEST(TermWrite, AFrameShownAgainSendsNothing) {
    // Once a picture is on the terminal, presenting it again costs nothing,
    // on every kind of terminal, cursor placed or parked.
    const ProbeScreen pictures[] = {probe_menu(1, 3), probe_chart(), probe_echo("KEY 315")};
    for (const TerminalCaps& T : {xterm16(), console8(), nobce(), plain()}) {
        for (const ProbeScreen& p : pictures) {
            TermState state;
            EXPECT_FALSE(frame(T, 30, 100, state, p).empty());
            EXPECT_EQ(readable(frame(T, 30, 100, state, p)), "") << "colours " << T.colours;
        }
    }
}

}  // namespace
