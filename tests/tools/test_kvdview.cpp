// The screen-image viewer's code: cutting screens.kvd into images (the DOS
// text pairs undone, end-of-file marks, damage and truncation) and its three
// views. The program itself: tests/programs/test_kvdview_program.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/kvd_fixture.h"
#include "tools/kvdview.h"

namespace kvdtest {

// What a reader found in a stored byte stream.
struct Split {
    std::vector<ScreenImage> images;
    KVDREADER reader;
};

// Reads stored bytes in pieces of the given size.
Split SPLIT(const std::string& stored, size_t piece) {
    Split r;
    auto keep = [&](const ScreenImage& image, long long) {
        r.images.push_back(image);
        return true;
    };
    for (size_t at = 0; at < stored.size(); at += piece)
        KVDFEED(r.reader, std::string_view(stored).substr(at, piece), keep);
    KVDFINISH(r.reader, keep);
    return r;
}

TEST(KvdReader, UndoesThePairTranslationAtEveryPieceSize) {
    const ScreenImage ends0d = AWKWARD(0x0D);
    ScreenImage starts0a = BLANK(0x1F);  // after ends0d: 0x0D | 0x0D 0x0A spans two images
    PUT(starts0a, 1, 1, 0x0A, 0x1F);
    const ScreenImage ends0a = AWKWARD(0x0A);
    const ScreenImage plain = BLANK(0x1F);
    const std::vector<ScreenImage> written = {ends0d, starts0a, ends0a, plain, ends0d};
    std::string file;
    for (const ScreenImage& s : written) file += STORED(s);
    // AWKWARD has 1998 bytes 0x0A (1999 when its last attribute is 0x0A).
    ASSERT_EQ(file.size(), 5 * 4000u + 1998 + 1 + 1999 + 0 + 1998);
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{4000}, file.size()}) {
        SCOPED_TRACE("piece size " + std::to_string(piece));
        const Split r = SPLIT(file, piece);
        // The last image's final 0x0D is only known at the end of the file.
        EXPECT_EQ(r.images, written);
        EXPECT_EQ(r.reader.lonelf, 0);
        EXPECT_FALSE(KVDTRUNCATED(r.reader));
    }
}

TEST(KvdReader, ReadsBackWhatAltSWrote) {
    TempDir tmp;
    const ScreenImage saved = SCREEN;
    const ScreenImage first = AWKWARD(0x0D);
    const ScreenImage second = AWKWARD(0x0A);
    SCREEN = first;
    SNAPSHOT();
    SCREEN = second;
    SNAPSHOT();
    SCREEN = saved;
    const Split r = SPLIT(READ("screens.kvd"), 1000);
    ASSERT_EQ(r.images.size(), 2u);
    EXPECT_EQ(r.images[0], first);
    EXPECT_EQ(r.images[1], second);
    EXPECT_FALSE(KVDTRUNCATED(r.reader));
}

TEST(KvdReader, ImageEndingIn1ASurvivesTheNextAltS) {
    // An image whose last attribute is 0x1A (green on blue) ends the file in
    // what looks like end-of-file marks; the next image must not overwrite it.
    TempDir tmp;
    const ScreenImage saved = SCREEN;
    ScreenImage first = BLANK(0x1A);
    PUT(first, 25, 80, 0x1A, 0x1A);
    const ScreenImage second = AWKWARD(0x07);
    SCREEN = first;
    SNAPSHOT();
    SCREEN = second;
    SNAPSHOT();
    SCREEN = saved;
    const Split r = SPLIT(READ("screens.kvd"), 4096);
    ASSERT_EQ(r.images.size(), 2u);
    EXPECT_EQ(r.images[0], first);
    EXPECT_EQ(r.images[1], second);
    EXPECT_FALSE(KVDTRUNCATED(r.reader));
}

TEST(KvdReader, DamageAndTruncation) {
    const std::string one = STORED(AWKWARD(0x07));
    struct Case {
        const char* what;
        std::string file;
        size_t images;
        bool truncated;
        long long lonelf;
        long long firstlonelf;
    };
    // A file whose line ends were converted to bare line feeds.
    ScreenImage green = BLANK(0x0A);
    PUT(green, 1, 1, 'A', 0x07);
    std::string converted;
    for (const uint8_t b : green) converted += static_cast<char>(b);
    const Case cases[] = {
        {"empty file", "", 0, false, 0, -1},
        {"end-of-file marks only", "\x1A\x1A", 0, false, 0, -1},
        {"marks after an image", one + "\x1A\x1A\x1A", 1, false, 0, -1},
        {"last image cut short", one + one.substr(0, 999), 1, true, 0, -1},
        {"marks after a short image", one + "ab\x1A", 1, true, 0, -1},
        {"one byte short", one.substr(0, one.size() - 1), 0, true, 0, -1},
        {"bare line feed", one.substr(0, 10) + "\x0A" + one.substr(10, one.size() - 11), 1,
         false, 1, 10},
        {"converted line ends", converted + converted, 2, false, 2 * 1999, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Split r = SPLIT(c.file, 7);
        EXPECT_EQ(r.images.size(), c.images);
        EXPECT_EQ(KVDTRUNCATED(r.reader), c.truncated);
        EXPECT_EQ(r.reader.lonelf, c.lonelf);
        EXPECT_EQ(r.reader.firstlonelf, c.firstlonelf);
    }
    // Converted line ends still give back the images that were written.
    const Split r = SPLIT(converted, 4096);
    ASSERT_EQ(r.images.size(), 1u);
    EXPECT_EQ(r.images[0], green);
}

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
