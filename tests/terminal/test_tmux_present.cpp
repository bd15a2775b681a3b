// How the programs write to a real terminal (tmux) whatever the locale and
// NO_COLOR say: tmux decodes UTF-8 and says so when asked, so a C locale
// keeps the double frames; NO_COLOR shows both programs without colours.
// A terminal that keeps F10 (VTE_VERSION set) is told once how a field is
// left.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// The SGR parameters in a pane captured with its escapes that set a colour
// (other than the terminal's own, 39 and 49) or blink, one a line; empty
// when there are none.
std::string COLOURING(const std::string& escaped) {
    std::string found;
    for (size_t at = escaped.find("\x1b["); at != std::string::npos; at = escaped.find("\x1b[", at + 1)) {
        const size_t end = escaped.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || escaped[end] != 'm') continue;
        std::stringstream params(escaped.substr(at + 2, end - at - 2));
        for (std::string p; std::getline(params, p, ';');) {
            const int n = p.empty() ? 0 : std::stoi(p);
            if (n == 5 || (n >= 30 && n <= 48 && n != 39) || (n >= 90 && n <= 107)) found += p + "\n";
        }
    }
    return found;
}

// Row n (1-based) of a captured pane; empty past its end.
std::string PANEROW(const std::string& pane, int n) {
    std::istringstream rows(pane);
    std::string row;
    for (int i = 1; std::getline(rows, row); ++i)
        if (i == n) return row;
    return "";
}

}  // namespace

// Where VTE_VERSION says the terminal takes F10 for its menu, the first entry
// field shows below the legend how to leave and get help instead, until the
// first key: whole on row 25 where that is shown (in a larger window the
// picture's row 25 is the terminal's row 27 of 30), the short form in the
// status band at 24 rows. Only the first field tells; without VTE_VERSION no
// field does, nor does a menu.
TEST(TmuxPresent, ATerminalThatTakesF10IsToldOnceHowAFieldIsLeft) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    const std::string whole = "F10 is taken by this terminal: Esc 0 leaves, Esc 1 helps";
    const std::string brief = "F10 is taken: Esc 0 leaves, Esc 1 helps";
    struct Case {
        const char* what;
        int cols, rows;
        const char* environment;
        int row;              // the terminal row the line is on; 0: none
        size_t col;           // the terminal column it starts at, from 0
        std::string text;
    };
    const Case cases[] = {
        {"80x25", 80, 25, "VTE_VERSION=7600", 25, 0, whole},
        {"100x30", 100, 30, "VTE_VERSION=7600", 27, 10, whole},
        // The band's blanks are columns 22 to 65 of the picture: 44, the
        // line 39, so two blanks before it.
        {"80x24", 80, 24, "VTE_VERSION=7600", 24, 23, brief},
        {"no VTE", 80, 25, "", 0, 0, ""},
        {"VTE_VERSION empty", 80, 25, "VTE_VERSION=", 0, 0, ""},
    };
    for (const Case& c : cases) {
        frame::TempDir dir;
        ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --bottom 'Bottom line here'")) << c.what;
        SESSION s(dir.dir);
        ASSERT_TRUE(s.start("env -u VTE_VERSION " + std::string(c.environment) + " " + BUILD + "/ordalis 1 1 1",
                            c.cols, c.rows))
            << c.what;
        ASSERT_TRUE(s.waitfor("Press Letter Beside Choice")) << c.what << "\n" << s.capture();
        EXPECT_EQ(s.capture().find("F10 is taken"), std::string::npos) << c.what << ": at the menu\n" << s.capture();
        ASSERT_TRUE(s.press("a", "Number of rows    =")) << c.what << "\n" << s.capture();
        if (c.row == 0) {
            // Drawn with the field and its prompt, once the prompt shows.
            ASSERT_TRUE(s.waitfor("Enter a Value")) << c.what;
            EXPECT_EQ(s.capture().find("F10 is taken"), std::string::npos) << c.what << "\n" << s.capture();
            continue;
        }
        ASSERT_TRUE(s.waitfor(c.text)) << c.what << "\n" << s.capture();
        const std::string shown = s.capture();
        EXPECT_EQ(PANEROW(shown, c.row).find(c.text), c.col) << c.what << "\n" << shown;
        // The band keeps the title and the prompt beside the short form.
        if (c.rows == 24) {
            EXPECT_NE(PANEROW(shown, 24).find("The ORBA System  4.5"), std::string::npos) << shown;
            EXPECT_NE(PANEROW(shown, 24).find("Enter a Value"), std::string::npos) << shown;
        }
        // The first key takes it away; the next field does not show it again.
        s.type("2");
        ASSERT_TRUE(s.waitgone("F10 is taken")) << c.what << "\n" << s.capture();
        if (c.rows >= 25) {
            EXPECT_NE(s.capture().find("Bottom line here"), std::string::npos) << s.capture();
        }
        s.keys("Enter");
        ASSERT_TRUE(s.waitfor("Number of columns =")) << c.what << "\n" << s.capture();
        ASSERT_TRUE(s.waitfor("Enter a Value")) << c.what;
        EXPECT_EQ(s.capture().find("F10 is taken"), std::string::npos) << c.what << "\n" << s.capture();
        s.keys("Escape 0");
        ASSERT_TRUE(s.waitfor("Press Letter Beside Choice")) << c.what << "\n" << s.capture();
    }
}

TEST(TmuxPresent, CLocaleInTmuxKeepsTheDoubleFrames) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    ASSERT_TRUE(SETTINGS(here, "--display 1 --output 1"));
    SESSION pane(here, "present");
    ASSERT_TRUE(pane.start(BUILD + "/ordalis 1 1 1", 80, 25, "LANG=C LC_ALL=C"));
    ASSERT_TRUE(pane.waitfor("\u2554\u2550\u2550\u2550 Non-Parametric Options \u2550\u2550\u2550\u2557"))
        << pane.capture();
    EXPECT_TRUE(pane.waitfor("\u2551  A  Chi-square association   \u2551")) << pane.capture();
    // The answer to the question never reached the menu as a key.
    pane.keys("a");
    ASSERT_TRUE(pane.waitfor("Number of rows    =")) << pane.capture();
    pane.keys("F10");
    ASSERT_TRUE(pane.waitfor("Non-Parametric Options")) << pane.capture();
    pane.keys("F10");
    EXPECT_EQ(pane.status(), 0) << pane.capture();
}

TEST(TmuxPresent, NoColorShowsBothProgramsWithoutColours) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"}))
        GTEST_SKIP() << "needs tmux, velmoran, ordalis and orbaset";
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    ASSERT_TRUE(SETTINGS(here, "--display 1 --output 1"));
    // The module alone, told to use colour.
    {
        SESSION pane(here, "present");
        ASSERT_TRUE(pane.start(BUILD + "/ordalis 1 1 1", 80, 25, "NO_COLOR=1"));
        ASSERT_TRUE(pane.waitfor("Non-Parametric Options")) << pane.capture();
        EXPECT_EQ(COLOURING(pane.capture(true)), "");
        EXPECT_NE(pane.capture(true).find("\x1b[7m"), std::string::npos) << "the light bar in reverse video";
        pane.keys("F10");
        EXPECT_EQ(pane.status(), 0) << pane.capture();
    }
    // The shell, and the module it starts.
    SESSION pane(here, "present");
    ASSERT_TRUE(pane.start(BUILD + "/velmoran", 80, 25, "NO_COLOR=1"));
    ASSERT_TRUE(pane.waitfor("Press Space Bar")) << pane.capture();
    EXPECT_EQ(COLOURING(pane.capture(true)), "");
    pane.keys("Space");
    ASSERT_TRUE(pane.waitfor("NOTICE TO EVERY USER")) << pane.capture();
    pane.keys("Space");
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    EXPECT_EQ(COLOURING(pane.capture(true)), "");
    pane.keys("f");
    ASSERT_TRUE(pane.waitfor("Non-Parametric Options")) << pane.capture();
    EXPECT_EQ(COLOURING(pane.capture(true)), "");
    pane.keys("F10");
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    pane.keys("F10");
    EXPECT_EQ(pane.status(), 0) << pane.capture();
}
