// The terminal writer on its own: for a terminal description, what the
// terminal showed before and the picture after, the exact bytes of the
// flush, for the few frames whose bytes themselves matter. The bytes are written readably (\e for ESC, \r, \n, \b); every
// expectation was worked out by hand from the terminal's strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/termwrite.h"
#include "tests/support/readable.h"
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

// xterm16 writing 7-bit characters: the alternate set is selected by
// ESC ( 0 and has the lines and the checkerboard, but no solid block.
TerminalCaps xterm7() {
    TerminalCaps T = xterm16();
    T.seven_bit = true;
    T.smacs = "\033(0";
    T.rmacs = "\033(B";
    for (char c : std::string("jklmnqtuvwxa")) T.acs[static_cast<unsigned char>(c)] = c;
    return T;
}

// A 7-bit terminal without an alternate character set.
TerminalCaps ascii7() {
    TerminalCaps T = xterm16();
    T.seven_bit = true;
    return T;
}

// The plain terminal writing 7-bit characters, its alternate set selected by
// SO and left by SI, which its sgr0 also sends.
TerminalCaps plain7() {
    TerminalCaps T = plain();
    T.seven_bit = true;
    T.smacs = "\x0e";
    T.rmacs = "\x0f";
    T.sgr0 = "\033[m\x0f";
    for (char c : std::string("jklmnqtuvwx")) T.acs[static_cast<unsigned char>(c)] = c;
    return T;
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

struct Case {
    const char* what;
    TerminalCaps caps;
    std::vector<ProbeScreen> before;  // shown one after another first
    ProbeScreen after;
    std::string bytes;                // of the after frame, readable
};

// What a frame draws is proved through a terminal emulator for every
// terminal description (test_termwrite_effect.cpp), with a budget of bytes
// for known frames. The exact bytes are pinned here only where they are the
// figure that matters or where the emulator cannot see the difference.
TEST(TermWrite, EachFlushSendsExactlyTheBytesWorkedOut) {
    const ProbeScreen blank = picture({});
    const ProbeScreen bar5 = picture({{5, 9, 0x0E, "Alpha1"}, {6, 9, 0x1F, "Bravo2"}, {7, 9, 0x1F, "Charl3"}});
    const ProbeScreen bar6 = picture({{5, 9, 0x1F, "Alpha1"}, {6, 9, 0x0E, "Bravo2"}, {7, 9, 0x1F, "Charl3"}});
    const ProbeScreen bar7 = picture({{5, 9, 0x1F, "Alpha1"}, {6, 9, 0x1F, "Bravo2"}, {7, 9, 0x0E, "Charl3"}});
    const Case cases[] = {
        // The light-bar move, the commonest frame of all, at its floor: the
        // row the pen already fits first, one colour change for the other.
        {"light bar down: the row the pen already fits goes first", xterm16(), {bar5, bar6}, bar7,
         R"(\n\e[9GCharl3\e[6;9H\e[97;44mBravo2)"},
        // The console's own strings: its hidden cursor is also made
        // invisible by size (\e[?1c), which the emulator does not know.
        {"cursor placed: shown by the terminal's normal string", console8(), {blank}, picture({}, 10, 20),
         R"(\e[10;20H\e[?25h\e[?0c)"},
        // A terminal that scrolls when its last cell is written (no xenl):
        // the emulator has no such terminal.
        {"no colours: the last cell of a scrolling terminal is not written", plain(), {},
         picture({{25, 79, 0x07, "YZ"}}), R"(\e[m\e[H\e[2J\e[25;79HY)"},
        {"7-bit: a double frame in the alternate set, an accented letter by its stand-in", xterm7(),
         {blank}, picture({{3, 5, 0x1F, "\xC9\xCD\xBB\x82"}}), R"(\e[3;5H\e[97;44m\e(0lqk\e(Be)"},
        {"7-bit: a blank between lines needs no change of set; the frame ends in the normal set", xterm7(), {blank},
         picture({{1, 1, 0x07, "\xB3 \xBA"}}), R"(\e[37m\e(0x x\e(B)"},
        {"7-bit: a shade by the checkerboard, a block the set lacks by its stand-in", xterm7(), {blank},
         picture({{1, 1, 0x07, "\xB1\xDB"}}), R"(\e[37m\e(0a\e(B#)"},
        {"7-bit without an alternate set: + - | and the stand-ins", ascii7(), {blank},
         picture({{1, 1, 0x07, "\xC9\xCD\xBB\xB3\xB0\xDB\x9A"}}), R"(\e[37m+-+|:#U)"},
        {"7-bit: sgr0 selects the normal set, so the line's set is selected again", plain7(),
         {picture({{1, 1, 0x70, "\xC4"}})}, picture({{1, 1, 0x07, "\xC4"}}),
         R"(\e[1;1H\e[m\x0f\x0eq\x0f\e[25;80H)"},
    };
    for (const Case& c : cases) {
        TermState state;
        for (const ProbeScreen& b : c.before) frame(c.caps, 25, 80, state, b);
        EXPECT_EQ(readable(frame(c.caps, 25, 80, state, c.after)), c.bytes) << c.what;
    }
}

TEST(TermWrite, AFrameShownAgainSendsNothing) {
    // Once a picture is on the terminal, presenting it again costs nothing,
    // on every kind of terminal, cursor placed or parked.
    const ProbeScreen pictures[] = {probe_menu(1, 3), probe_chart(), probe_echo("KEY 315")};
    for (const TerminalCaps& T : {xterm16(), console8(), nobce(), plain(), xterm7(), plain7()}) {
        for (const ProbeScreen& p : pictures) {
            TermState state;
            EXPECT_FALSE(frame(T, 30, 100, state, p).empty());
            EXPECT_EQ(readable(frame(T, 30, 100, state, p)), "")
                << "colours " << T.colours << (T.seven_bit ? ", 7-bit" : "");
        }
    }
}

TEST(TermWrite, ANewScreenOverAFullOneIsDrawnOnAClearedTerminalWhereThatIsShorter) {
    // A small box over the chart, where nearly every cell must become a
    // black blank: a clear and the box are shorter than erasing row by row,
    // and as short as drawing the box on a terminal just taken. A light-bar
    // move over the menu is never sent that way.
    const ProbeScreen box = picture({{10, 30, 0x1F, "\xC9\xCD\xCD\xBB"}, {11, 30, 0x1F, "\xC8\xCD\xCD\xBC"}});
    for (const TerminalCaps& T : {xterm16(), console8(), xterm7()}) {
        SCOPED_TRACE(T.colours == 8 ? "console" : T.seven_bit ? "7-bit" : "xterm");
        TermState over;
        frame(T, 25, 80, over, probe_chart());
        const std::string bytes = frame(T, 25, 80, over, box);
        EXPECT_NE(bytes.find(T.clr), std::string::npos) << readable(bytes);
        TermState taken;
        EXPECT_LE(bytes.size(), frame(T, 25, 80, taken, box).size()) << readable(bytes);
        EXPECT_EQ(readable(frame(T, 25, 80, over, box)), "") << "the state is the picture's";
        TermState menu;
        frame(T, 25, 80, menu, probe_menu(1, 3));
        EXPECT_EQ(frame(T, 25, 80, menu, probe_menu(1, 4)).find(T.clr), std::string::npos);
    }
}

TEST(TermWrite, SevenBitFramesHaveNoByteAbove7F) {
    // Every code in every attribute, after the menu and with the menu again
    // over it, so that the sets change back and forth between cells.
    for (const TerminalCaps& T : {xterm7(), ascii7(), plain7()}) {
        TermState state;
        std::string bytes;
        for (const ProbeScreen& p : {probe_menu(1, 0), probe_chart(), probe_menu(2, 1), probe_chart()})
            bytes += frame(T, 25, 80, state, p);
        size_t high = 0;
        for (unsigned char c : bytes) high += c >= 0x80 ? 1 : 0;
        EXPECT_EQ(high, 0u) << readable(T.smacs);
        // The frame ends in the normal set wherever the set was changed.
        if (!T.smacs.empty()) {
            EXPECT_EQ(state.charset, 0) << readable(T.smacs);
        }
    }
}

}  // namespace

// The line for a terminal that keeps F10 goes where the layout shows it: row
// 25 whole, or at 24 rows into the middle of the band's blanks between the
// title (columns 2 to 21) and the prompt (66 to 78), columns 22 to 65, in the
// band's colours; where it does not fit, or nothing is shown, nothing moves.
TEST(TermWrite, TheF10LineGoesBelowTheLegendWhereTheLayoutShowsIt) {
    const std::string title = "The ORBA System  4.5";
    auto status = [&](const char* prompt) {
        return picture({{24, 1, 0x30, "                                                                                "},
                        {24, 2, 0x30, title.c_str()},
                        {24, 79 - static_cast<int>(std::string(prompt).size()), 0x30, prompt},
                        {25, 1, 0x05, "Bottom line"}});
    };
    auto row = [](const ScreenImage& img, int r) {
        std::string s;
        for (int c = 1; c <= 80; ++c) s += static_cast<char>(img[CELLOFFSET(r, c)]);
        return s;
    };
    const std::string whole = "F10 is taken by this terminal: Esc 0 leaves, Esc 1 helps";
    const std::string brief = "F10 is taken: Esc 0 leaves, Esc 1 helps";
    struct NoteCase {
        const char* what;
        const char* prompt;
        TermLayout at;
        std::string row24, row25;  // "" : as before
    };
    const std::string band = " " + title + "  " + brief + "   Enter a Value  ";
    const NoteCase cases[] = {
        {"25 rows", "Enter a Value", termwrite_layout(25, 80), "", whole + std::string(80 - whole.size(), ' ')},
        {"larger", "Enter a Value", termwrite_layout(40, 132), "", whole + std::string(80 - whole.size(), ' ')},
        {"24 rows", "Enter a Value", termwrite_layout(24, 80), band, ""},
        {"24 rows, no room", "Enter Information About the Second Group", termwrite_layout(24, 80), "", ""},
        {"too small", "Enter a Value", termwrite_layout(20, 80), "", ""},
    };
    ASSERT_EQ(band.size(), 80u);
    for (const NoteCase& c : cases) {
        const ProbeScreen before = status(c.prompt);
        ScreenImage img = before.image;
        termwrite_note(img, c.at);
        EXPECT_EQ(row(img, 24), c.row24.empty() ? row(before.image, 24) : c.row24) << c.what;
        EXPECT_EQ(row(img, 25), c.row25.empty() ? row(before.image, 25) : c.row25) << c.what;
        for (int col = 1; col <= 80; ++col) {
            EXPECT_EQ(img[CELLOFFSET(24, col) + 1], 0x30) << c.what << " column " << col;
            if (!c.row25.empty()) {
                EXPECT_EQ(img[CELLOFFSET(25, col) + 1], 0x0E) << c.what << " column " << col;
            }
        }
        for (int r = 1; r <= 23; ++r) EXPECT_EQ(row(img, r), row(before.image, r)) << c.what;
    }
}

// At 23 rows row 23 is left out when it holds only blanks and the key
// legend where the status line writes it; anything else there, the legend
// elsewhere included, keeps the enlarge request. Other sizes keep their
// layout whatever row 23 holds.
TEST(TermWrite, AtTwentyThreeRowsOnlyALegendRowIsLeftOut) {
    struct RowCase {
        const char* what;
        std::vector<Text> row23;
        bool free;
    };
    const RowCase cases[] = {
        {"blank", {}, true},
        {"help and exit legend", {{23, 27, 0x0E, " Help = F1     Exit = F10 "}}, true},
        {"exit legend", {{23, 34, 0x0E, " Exit = F10 "}}, true},
        {"coloured blanks", {{23, 1, 0x1F, "                                        "}}, true},
        {"legend one column off", {{23, 28, 0x0E, " Help = F1     Exit = F10 "}}, false},
        {"legend and a frame", {{23, 27, 0x0E, " Help = F1     Exit = F10 "}, {23, 1, 0x07, "\xC8"}}, false},
        {"a box's bottom", {{23, 10, 0x07, "\xC8\xCD\xCD\xBC"}}, false},
        {"full blocks", {{23, 1, 0x44, "\xDB\xDB\xDB"}}, false},
    };
    for (const RowCase& c : cases) {
        std::vector<Text> texts = c.row23;
        texts.push_back({22, 1, 0x07, "row 22"});
        texts.push_back({24, 1, 0x30, "row 24"});
        const ProbeScreen p = picture(texts);
        EXPECT_EQ(termwrite_row23_free(p.image), c.free) << c.what;
        const TermLayout at = termwrite_layout(23, 80, p.image);
        EXPECT_EQ(at.shown, c.free) << c.what;
        if (c.free) {
            EXPECT_EQ(at.skip, 23) << c.what;
            EXPECT_EQ(at.rows, 24) << c.what;
            EXPECT_EQ(at.top, 0) << c.what;
        }
        EXPECT_EQ(termwrite_layout(23, 100, p.image).left, c.free ? 10 : 0) << c.what;
        for (const auto& [rows, cols] : {std::pair{24, 80}, std::pair{25, 80}, std::pair{22, 80}, std::pair{30, 100}}) {
            const TermLayout plain = termwrite_layout(rows, cols), with = termwrite_layout(rows, cols, p.image);
            EXPECT_EQ(with.shown, plain.shown) << c.what << " " << cols << "x" << rows;
            EXPECT_EQ(with.rows, plain.rows) << c.what;
            EXPECT_EQ(with.skip, 0) << c.what;
        }
    }
}
