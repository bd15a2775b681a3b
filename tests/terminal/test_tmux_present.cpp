// How the programs write to a real terminal (tmux) whatever the locale and
// NO_COLOR say: tmux decodes UTF-8 and says so when asked, so a C locale
// keeps the double frames; NO_COLOR shows both programs without colours.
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

}  // namespace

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
