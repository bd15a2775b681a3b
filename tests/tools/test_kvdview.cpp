// The screen-image viewer: cutting screens.kvd into images (the DOS text
// pairs undone, end-of-file marks, damage and truncation), its three views,
// the program's command line and exit status, and the HTML page as a real
// browser draws it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "tests/tempdir.h"
#include "tools/kvdview.h"
#if defined(ORBA_HAVE_ZLIB)
#include "tests/kvdview_browser/pngread.h"
#endif

namespace kvdtest {

namespace fs = std::filesystem;

using testfiles::READ;
using testfiles::WRITE;

// A temporary directory that the test works in.
struct TempDir : testfiles::TempDir {
    TempDir() : testfiles::TempDir("orba-kvd-") {}
};

// An image of blanks in one attribute.
ScreenImage BLANK(uint8_t attribute) {
    ScreenImage s{};
    for (size_t i = 0; i < s.size(); i += 2) {
        s[i] = ' ';
        s[i + 1] = attribute;
    }
    return s;
}

// Sets the cell at (row, col), both from 1.
void PUT(ScreenImage& s, int row, int col, uint8_t ch, uint8_t attribute) {
    s[CELLOFFSET(row, col)] = ch;
    s[CELLOFFSET(row, col) + 1] = attribute;
}

// The stored form of an image in the file: every 0x0A written as 0x0D 0x0A.
std::string STORED(const ScreenImage& s) {
    std::string out;
    for (const uint8_t b : s) {
        if (b == 0x0A) out += '\x0D';
        out += static_cast<char>(b);
    }
    return out;
}

// An image with the bytes that the pair translation is about in awkward
// places: 0x0A (light green) attributes, a 0x0D character before a 0x0A
// attribute, and 0x0D / 0x0A / 0x1A as the last bytes.
ScreenImage AWKWARD(uint8_t last) {
    ScreenImage s = BLANK(0x0A);
    PUT(s, 1, 1, 0x0D, 0x0A);
    PUT(s, 1, 2, 0x0A, 0x0D);
    PUT(s, 3, 7, 0x1A, 0x1A);
    PUT(s, 25, 80, 'x', last);
    return s;
}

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

// ---- The program ---------------------------------------------------------------

// What a run of a program gave.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The viewer as built next to the tests.
fs::path KVDVIEW() { return fs::path(ORBA_BUILD_DIR) / "kvdview"; }

// Runs a shell command line in the current directory, capturing its output.
RunResult RUN(const std::string& command, const std::string& input = "/dev/null") {
    RunResult r;
    const int raw = std::system((command + " >run.out 2>run.err <" + input).c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = READ("run.out");
    r.err = READ("run.err");
    return r;
}

TEST(KvdProgram, CommandLineAndExitStatus) {
    if (!fs::exists(KVDVIEW())) GTEST_SKIP() << "kvdview is not built";
    TempDir tmp;
    const ScreenImage one = AWKWARD(0x0A);
    ScreenImage two = BLANK(0x1F);
    PUT(two, 2, 3, 0xC9, 0x1F);
    WRITE("two.kvd", STORED(one) + STORED(two));
    WRITE("cut.kvd", STORED(one) + STORED(two) + STORED(two).substr(0, 1234));
    WRITE("eof.kvd", STORED(two) + "\x1A");
    WRITE("lf.kvd", "\x0A" + STORED(two).substr(1));
    WRITE("empty.kvd", "");
    ScreenImage twolf = two;  // lf.kvd: its first byte stored as a bare line feed
    PUT(twolf, 1, 1, 0x0A, 0x1F);
    const std::string textone = KVDTEXT(one), texttwo = KVDTEXT(two);
    const std::string exe = KVDVIEW().string();

    struct Case {
        const char* args;
        int status;
        bool outstart;       // out is only how standard output starts
        std::string out;     // the whole standard output, unless outstart is set
        const char* err;     // a part of standard error ("" when it must be empty)
        const char* input = "/dev/null";
    };
    const Case cases[] = {
        {"--help", 0, true, "Usage: kvdview [--ansi | --text | --html] [--image N] FILE\n", ""},
        {"--version", 0, false, "kvdview 4.5\n", ""},
        {"two.kvd", 0, false, textone + "\n" + texttwo, ""},
        {"--text --image 2 two.kvd", 0, false, texttwo, ""},
        {"--image=1 --text two.kvd", 0, false, textone, ""},
        {"--text -", 0, false, textone + "\n" + texttwo, "", "two.kvd"},
        {"--text eof.kvd", 0, false, texttwo, ""},
        {"--text empty.kvd", 0, false, "", ""},
        {"--text cut.kvd", 1, false, textone + "\n" + texttwo,
         "cut.kvd: image 3 is cut short: only 1234 of its 4000 bytes"},
        {"--text lf.kvd", 1, false, KVDTEXT(twolf),
         "lf.kvd: damaged: 1 line feed without a carriage return, the first at byte offset 0"},
        {"--image 3 two.kvd", 1, false, "", "there is no image 3: the file holds 2 whole images"},
        {"missing.kvd", 1, false, "", "missing.kvd: cannot be read"},
        {"--html --image 2 two.kvd", 0, true, "<!DOCTYPE html>\n", ""},
        {"", 2, false, "", "no screen-image file named"},
        {"--bogus two.kvd", 2, false, "", "unknown option --bogus"},
        {"--image 0 two.kvd", 2, false, "", "--image needs an image number from 1, not 0"},
        {"--image 2x two.kvd", 2, false, "", "not 2x"},
        {"--image", 2, false, "", "missing number after --image"},
        {"--text --html two.kvd", 2, false, "", "choose one of"},
        {"two.kvd eof.kvd", 2, false, "", "more than one file named: eof.kvd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = RUN(exe + " " + c.args, c.input);
        EXPECT_EQ(r.status, c.status);
        if (c.outstart)
            EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
        else
            EXPECT_EQ(r.out, c.out);
        if (*c.err == '\0')
            EXPECT_EQ(r.err, "");
        else
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // The page of one chosen image holds that image only.
    const std::string page = RUN(exe + " --html --image 2 two.kvd").out;
    EXPECT_NE(page.find("<h2>two.kvd: image 2</h2>"), std::string::npos);
    EXPECT_EQ(page.find("image 1"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"f15 b1\" style=\"width:800px\">  \u2554"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
    // Standard output that is not a terminal gets plain text, and a named
    // view wins over that.
    EXPECT_EQ(RUN(exe + " two.kvd").out.find('\x1b'), std::string::npos);
    EXPECT_EQ(RUN(exe + " --ansi two.kvd").out.substr(0, 2), "\x1b[");
    // On a terminal (a pseudo-terminal from script(1)) colour is the default,
    // unless NO_COLOR asks for none.
    if (access("/usr/bin/script", X_OK) == 0) {
        const std::string onterminal = "script -qec '" + exe + " two.kvd' /dev/null";
        EXPECT_EQ(RUN("env -u NO_COLOR " + onterminal).out.substr(0, 2), "\x1b[");
        EXPECT_EQ(RUN("NO_COLOR=1 " + onterminal).out.find('\x1b'), std::string::npos);
        EXPECT_EQ(RUN("NO_COLOR= " + onterminal).out.substr(0, 2), "\x1b[");
    }
    // A view that cannot be written reports it.
    const int raw = std::system((exe + " --text two.kvd >/dev/full 2>run.err").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_NE(READ("run.err").find("write error"), std::string::npos);
}

// ---- The HTML page in a browser ------------------------------------------------------

// The browser's program, or empty when none is installed.
std::string CHROMIUM() {
    for (const char* p : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (access(p, X_OK) == 0) return p;
    return {};
}

// A headless browser command line with its own profile in dir, a window of
// the page's width and the given height, and what follows (action, page).
std::string BROWSERRUN(const std::string& browser, const fs::path& dir, int height,
                       const std::string& rest) {
    std::string command = browser +
                          " --headless --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --disable-quic"
                          " --hide-scrollbars --force-device-scale-factor=1"
                          " --force-prefers-reduced-motion";
    if (geteuid() == 0) command += " --no-sandbox";
    return command + " --user-data-dir=" + (dir / "profile").string() + " --window-size=" +
           std::to_string(KVDPAGEW) + "," + std::to_string(height) + " " + rest;
}

// Undoes encodeURIComponent.
std::string URIDECODE(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(KvdBrowser, RowsAreLinesOfTextThatFindAndCopySee) {
    const std::string browser = CHROMIUM();
    if (browser.empty()) GTEST_SKIP() << "chromium is not installed";
    if (!fs::exists(KVDVIEW())) GTEST_SKIP() << "kvdview is not built";
    TempDir tmp;
    // A menu title inside a frame line, rows that start in another colour,
    // a red cell inside a word, block characters and a blinking run.
    ScreenImage one = BLANK(0x1F);
    const std::string title = "\xC9\xCD\xCD Non-Parametric Options \xCD\xCD\xBB";
    for (size_t i = 0; i < title.size(); ++i)
        PUT(one, 4, 8 + static_cast<int>(i), static_cast<uint8_t>(title[i]), 0x1F);
    for (int row = 1; row <= 25; ++row) {
        const std::string label = "row " + std::to_string(row);
        for (size_t i = 0; i < label.size(); ++i)
            PUT(one, row, 70 + static_cast<int>(i), static_cast<uint8_t>(label[i]), 0x0E);
    }
    const std::string word = "Tschuprow";
    for (size_t i = 0; i < word.size(); ++i)
        PUT(one, 9, 20 + static_cast<int>(i), static_cast<uint8_t>(word[i]), i == 3 ? 0x4F : 0x1F);
    PUT(one, 12, 1, 0xDB, 0x0E);
    PUT(one, 12, 2, 0xDF, 0x1C);
    PUT(one, 12, 3, '&', 0x9E);
    PUT(one, 25, 80, '<', 0x70);
    ScreenImage two = BLANK(0x30);
    PUT(two, 1, 1, 'Q', 0x4F);
    WRITE("screens.kvd", STORED(one) + STORED(two));
    ASSERT_EQ(std::system((KVDVIEW().string() + " --html screens.kvd >page.html").c_str()), 0);
    // The page with a probe that reports what find-in-page and the text of
    // each image give, into the document that the browser then prints.
    std::string page = READ("page.html");
    const std::string probe =
        "<script>\n"
        "const out = [window.find('Non-Parametric Options') ? 'found' : 'missing',\n"
        "             window.find('Tschuprow') ? 'found' : 'missing'];\n"
        "for (const p of document.querySelectorAll('.s')) out.push(encodeURIComponent(p.innerText));\n"
        "const d = document.createElement('div'); d.id = 'probe'; d.textContent = out.join(' ');\n"
        "document.body.appendChild(d);\n"
        "</script>\n";
    page.insert(page.find("</body>"), probe);
    WRITE("probe.html", page);
    const std::string command = BROWSERRUN(browser, tmp.dir, 2 * KVDIMAGEH,
                                           "--dump-dom file://" + (tmp.dir / "probe.html").string() +
                                               " >dom.html 2>browser.log");
    std::system(command.c_str());
    const std::string dom = READ("dom.html");
    const size_t at = dom.find("<div id=\"probe\">");
    ASSERT_NE(at, std::string::npos) << READ("browser.log");
    const size_t from = at + std::string("<div id=\"probe\">").size();
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = from; i < dom.size() && dom[i] != '<'; ++i) {
        if (dom[i] == ' ') {
            parts.push_back(part);
            part.clear();
        } else {
            part += dom[i];
        }
    }
    parts.push_back(part);
    ASSERT_EQ(parts.size(), 4u) << dom.substr(at, 400);
    EXPECT_EQ(parts[0], "found");
    EXPECT_EQ(parts[1], "missing");  // a word with a cell in another colour is split
    // Each image's text: 25 lines, each exactly its row's 80 characters.
    const ScreenImage images[] = {one, two};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE("image " + std::to_string(k + 1));
        const std::string text = URIDECODE(parts[k + 2]);
        EXPECT_EQ(text + "\n", KVDTEXT(images[k]));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 24);
    }
}

TEST(KvdBrowser, CellsShowTheirPcColours) {
    const std::string browser = CHROMIUM();
    if (browser.empty()) GTEST_SKIP() << "chromium is not installed";
    if (!fs::exists(KVDVIEW())) GTEST_SKIP() << "kvdview is not built";
#if !defined(ORBA_HAVE_ZLIB)
    GTEST_SKIP() << "built without zlib: the screenshot cannot be decoded";
#else
    TempDir tmp;
    ScreenImage one = BLANK(0x1F);                          // white on blue
    for (int col = 1; col <= 80; ++col) PUT(one, 12, col, ' ', 0x60);  // brown band
    PUT(one, 2, 5, 'A', 0x4F);                              // red background
    PUT(one, 10, 40, 0xDB, 0x0E);                           // yellow full block
    PUT(one, 10, 41, 0xDF, 0x1C);                           // upper half light red on blue
    PUT(one, 10, 42, 0xDC, 0x2D);                           // lower half light magenta on green
    PUT(one, 20, 60, ' ', 0xC7);                            // blinking, red background
    PUT(one, 25, 80, ' ', 0x70);                            // light grey
    ScreenImage two = BLANK(0x30);                          // black on cyan
    PUT(two, 1, 1, ' ', 0x20);                              // green
    PUT(two, 5, 10, 0xDB, 0x0B);                            // light cyan block
    WRITE("screens.kvd", STORED(one) + STORED(two));
    ASSERT_EQ(std::system((KVDVIEW().string() + " --html screens.kvd >page.html").c_str()), 0);

    const int height = 2 * KVDIMAGEH;
    const std::string command =
        BROWSERRUN(browser, tmp.dir, height,
                   "--screenshot=" + (tmp.dir / "page.png").string() + " file://" +
                       (tmp.dir / "page.html").string() + " >browser.log 2>&1");
    std::system(command.c_str());
    ASSERT_TRUE(fs::exists("page.png")) << READ("browser.log");
    const PNGIMAGE png = PNGREAD(READ("page.png"));
    ASSERT_EQ(png.error, "");
    ASSERT_GE(png.width, KVDPAGEW);
    ASSERT_GE(png.height, height);

    // Colour of the pixel at (dx, dy) within a cell of image k (from 0).
    auto pixel = [&](int k, int row, int col, int dx, int dy) {
        const int x = (col - 1) * KVDCELLW + dx;
        const int y = k * KVDIMAGEH + KVDCAPTIONH + (row - 1) * KVDCELLH + dy;
        const uint8_t* p = &png.rgb[(static_cast<size_t>(y) * png.width + x) * 3];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // Expected colours: the standard palette of the PC colour adapter.
    struct Case {
        const char* what;
        int image, row, col, dx, dy;
        int rgb;
    };
    const Case cases[] = {
        {"blue background", 0, 1, 1, 5, 10, 0x0000AA},
        {"red behind a letter", 0, 2, 5, 1, 2, 0xAA0000},
        {"brown band", 0, 12, 33, 5, 10, 0xAA5500},
        {"yellow full block", 0, 10, 40, 5, 10, 0xFFFF55},
        {"upper half block", 0, 10, 41, 5, 4, 0xFF5555},
        {"below the upper half", 0, 10, 41, 5, 15, 0x0000AA},
        {"above the lower half", 0, 10, 42, 5, 4, 0x00AA00},
        {"lower half block", 0, 10, 42, 5, 15, 0xFF55FF},
        {"blinking cell keeps its background", 0, 20, 60, 5, 10, 0xAA0000},
        {"last cell", 0, 25, 80, 5, 10, 0xAAAAAA},
        {"second image: green", 1, 1, 1, 5, 10, 0x00AA00},
        {"second image: cyan", 1, 3, 3, 5, 10, 0x00AAAA},
        {"second image: light cyan block", 1, 5, 10, 5, 10, 0x55FFFF},
    };
    for (const Case& c : cases) {
        const int got = pixel(c.image, c.row, c.col, c.dx, c.dy);
        int off = 0;  // the largest difference of one colour channel
        for (int shift : {16, 8, 0})
            off = std::max(off, std::abs(((got >> shift) & 0xFF) - ((c.rgb >> shift) & 0xFF)));
        EXPECT_LE(off, 3) << c.what << ": got #" << std::hex << got << ", wanted #" << c.rgb;
    }
#endif
}

}  // namespace kvdtest
