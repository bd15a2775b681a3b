// The screen-image viewer's three views. Reading screens.kvd:
// tests/image/test_kvd.cpp; the program itself: tests/programs/test_kvdview_program.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/kvd_fixture.h"
#include "kvdview/kvdview.h"

namespace kvdtest {

TEST(KvdViews, TextShowsEveryCodeAsItsPcGlyph) {
    // Glyphs from the published code page 437 chart, as UTF-8 bytes.
    struct Case {
        uint8_t code;
        const char* utf8;
    };
    const Case cases[] = {
        {0x00, " "},           {0x01, "\u263A"}, {0x0A, "\u25D9"}, {0x0D, "\u266A"},
        {0x1A, "\u2192"},      {0x41, "A"},      {0x7F, "\u2302"}, {0x81, "\u00FC"},
        {0xB0, "\u2591"},      {0xB3, "\u2502"}, {0xC9, "\u2554"}, {0xCD, "\u2550"},
        {0xDB, "\u2588"},      {0xE1, "\u00DF"}, {0xE3, "\u03C0"}, {0xFB, "\u221A"},
        {0xFF, "\u00A0"},
    };
    ScreenImage s = BLANK(0x07);
    for (size_t i = 0; i < std::size(cases); ++i) PUT(s, 7, static_cast<int>(i) + 1, cases[i].code, 0x07);
    PUT(s, 25, 80, '#', 0x07);
    const std::string text = KVDTEXT(s);
    std::vector<std::string> lines;
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(lines[0], std::string(80, ' '));
    EXPECT_EQ(lines[24], std::string(79, ' ') + "#");
    std::string expected;
    for (const Case& c : cases) expected += c.utf8;
    expected += std::string(80 - std::size(cases), ' ');
    EXPECT_EQ(lines[6], expected);
}

TEST(KvdViews, AnsiColoursFollowTheAttribute) {
    // PC colour numbers count blue, green, red; terminal ones red, green,
    // blue; the bright PC foregrounds 8-15 are the terminal's 90-97.
    struct Case {
        uint8_t attribute;
        const char* sgr;
    };
    const Case cases[] = {
        {0x1F, "\x1b[0;97;44m"},   // white on blue
        {0x4F, "\x1b[0;97;41m"},   // white on red
        {0x30, "\x1b[0;30;46m"},   // black on cyan
        {0x74, "\x1b[0;31;47m"},   // red on light grey
        {0x0E, "\x1b[0;93;40m"},   // yellow on black
        {0x06, "\x1b[0;33;40m"},   // brown on black
        {0x05, "\x1b[0;35;40m"},   // magenta on black
        {0x08, "\x1b[0;90;40m"},   // dark grey on black
        {0x8E, "\x1b[0;93;40;5m"}, // blinking yellow on black
        {0xF1, "\x1b[0;34;47;5m"}, // blinking blue on light grey
    };
    for (const Case& c : cases) EXPECT_EQ(KVDSGR(c.attribute), c.sgr) << int(c.attribute);

    ScreenImage s = BLANK(0x1F);
    PUT(s, 1, 1, 'A', 0x4F);
    PUT(s, 1, 2, 'B', 0x4F);
    const std::string ansi = KVDANSI(s);
    const std::string row1 = ansi.substr(0, ansi.find('\n') + 1);
    // Colours are sent only where they change, and reset at the line end.
    EXPECT_EQ(row1, std::string("\x1b[0;97;41mAB\x1b[0;97;44m") + std::string(78, ' ') +
                        "\x1b[0m\n");
    size_t lines = 0;
    for (const char c : ansi) lines += c == '\n';
    EXPECT_EQ(lines, 25u);
}

TEST(KvdViews, HtmlRowsRunsClassesAndEscapes) {
    ScreenImage s = BLANK(0x07);
    PUT(s, 1, 1, '<', 0x1F);
    PUT(s, 1, 2, '&', 0x1F);
    PUT(s, 1, 3, 0xDB, 0x8E);
    PUT(s, 1, 4, 0xDB, 0x8E);
    PUT(s, 1, 5, 0xDF, 0x8E);
    PUT(s, 1, 6, 'x', 0x8E);
    const std::string page =
        KVDHTMLHEAD("a<b>.kvd") + KVDHTMLIMAGE(s, "a<b>.kvd: image 1") + KVDHTMLTAIL(false);
    EXPECT_NE(page.find("<title>a&lt;b&gt;.kvd</title>"), std::string::npos);
    EXPECT_NE(page.find("<h2>a&lt;b&gt;.kvd: image 1</h2>"), std::string::npos);
    EXPECT_EQ(page.find("a<b>"), std::string::npos);
    // One span per run of cells drawn alike, as wide as its cells; a block
    // character keeps its glyph in the text.
    const std::string row1 =
        "<pre class=\"s\"><span class=\"f15 b1\" style=\"width:20px\">&lt;&amp;</span>"
        "<span class=\"f14 b0 k q qf\" style=\"width:20px\">\u2588\u2588</span>"
        "<span class=\"f14 b0 k q qt\" style=\"width:10px\">\u2580</span>"
        "<span class=\"f14 b0 k\" style=\"width:10px\">x</span>"
        "<span class=\"f7 b0\" style=\"width:740px\">" + std::string(74, ' ') + "</span>\n";
    EXPECT_NE(page.find(row1), std::string::npos);
    // 25 rows: a line break between rows, none after the last.
    const std::string blankrow =
        "<span class=\"f7 b0\" style=\"width:800px\">" + std::string(80, ' ') + "</span>";
    EXPECT_NE(page.find("\n" + blankrow + "</pre>\n"), std::string::npos);
    const size_t pre = page.find("<pre"), end = page.find("</pre>");
    EXPECT_EQ(std::count(page.begin() + static_cast<long>(pre), page.begin() + static_cast<long>(end), '\n'), 24);
    // The sixteen colours of the PC colour adapter.
    for (const char* rule : {".f6{color:#aa5500;--f:#aa5500}", ".f8{color:#555555;--f:#555555}",
                             ".f14{color:#ffff55;--f:#ffff55}", ".b3{background-color:#00aaaa}",
                             ".b7{background-color:#aaaaaa}"})
        EXPECT_NE(page.find(rule), std::string::npos) << rule;
    EXPECT_NE(KVDHTMLTAIL(true).find("no screen images"), std::string::npos);
}

}  // namespace kvdtest
