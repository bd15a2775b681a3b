// The screen-image viewer as a program: its command line and exit status,
// and the HTML page as a real browser draws it.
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

#include "tests/support/kvd_fixture.h"
#include "kvdview/kvdview.h"
#if defined(ORBA_HAVE_ZLIB)
#include "tests/programs/pngread.h"
#endif

namespace kvdtest {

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
        {"--version", 0, true, "kvdview 4.5\nCopyright (c) ", ""},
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
