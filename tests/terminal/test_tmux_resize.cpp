// The module on a real terminal that keeps changing its size: a thousand
// rapid resizes between 60x20 and 120x40 while a screen is up leave the
// program running with nothing on its standard error (under the sanitizer
// build: no sanitizer report), and at 80x25 or larger the whole screen comes
// back; typing goes on where it stopped.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// Texts that show the procedure menu whole: the heading, the first and the
// last entry and the status band.
const std::initializer_list<std::string> MENU = {
    "Non-Parametric Options", "A  Chi-square association", "J  Mann-Whitney U-Test",
    "Press Letter Beside Choice"};

// Resizes the window count times to sizes between 60x20 and 120x40, fifty
// resizes to one tmux call so that they follow each other closely.
void SHAKE(SESSION& s, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> cols(60, 120), rows(20, 40);
    for (int done = 0; done < count;) {
        std::string chain;
        for (int k = 0; k < 50 && done < count; ++k, ++done) {
            if (!chain.empty()) chain += " \\; ";
            chain += "resize-window -t 0 -x " + std::to_string(cols(random)) + " -y " +
                     std::to_string(rows(random));
        }
        ASSERT_TRUE(s.command(chain)) << "tmux refused: " << chain;
    }
}

}  // namespace

TEST(TmuxResize, ThousandResizesOverTheMenuLeaveItWhole) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/ordalis 1 1 1"));
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    SHAKE(s, 1000, 7);
    // Too small a window asks to be enlarged; the program waits on.
    ASSERT_TRUE(s.command("resize-window -t 0 -x 60 -y 20"));
    ASSERT_TRUE(s.waitfor("Please enlarge the terminal")) << s.capture();
    EXPECT_FALSE(s.ended()) << s.errors();
    // Back at 80x25 and at the largest size the menu is whole again.
    for (const char* size : {"-x 80 -y 25", "-x 120 -y 40"}) {
        ASSERT_TRUE(s.command(std::string("resize-window -t 0 ") + size));
        ASSERT_TRUE(s.waitfor(MENU)) << size << "\n" << s.capture();
        EXPECT_NE(s.capture().find("County Survey Office"), std::string::npos) << s.capture();
        EXPECT_EQ(s.capture().find("Please enlarge"), std::string::npos) << s.capture();
    }
    // The menu still answers, and the program ends normally.
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
}

TEST(TmuxResize, ThousandResizesDuringEntryKeepWhatWasTyped) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/ordalis 1 1 1", 100, 30));
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    s.keys("a");
    ASSERT_TRUE(s.waitfor("Number of rows    =")) << s.capture();
    s.keys("2 Enter 2 Enter 1");
    ASSERT_TRUE(s.waitfor("Sample size       = 1")) << s.capture();

    SHAKE(s, 1000, 11);
    ASSERT_TRUE(s.command("resize-window -t 0 -x 80 -y 25"));
    ASSERT_TRUE(s.waitfor({"Number of rows    = 2", "Number of columns = 2",
                           "Sample size       = 1"}))
        << s.capture();
    // The field takes the rest of the number: n = 100, then chi-square 4.
    s.keys("0 0 Enter 4 Enter");
    ASSERT_TRUE(s.waitfor({"p                <= 0.04550", "Tschuprow's T     = 0.20000"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("0.04550")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("Non-Parametric Options")) << s.capture();
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
    EXPECT_NE(frame::READ(dir.dir / "printer.wrk").find("\r\n p                <= 0.04550 \r\n"),
              std::string::npos);
}

// The enlarge request names the keys that leave where the user is: at the
// menu F10, * and the Esc and Alt forms; in an entry field, which takes *
// as a refused character, only F10 and the Esc and Alt forms. Esc 0 then
// leaves the field's screen for the menu, whose request says so.
TEST(TmuxResize, TheEnlargeRequestNamesTheKeysThatLeaveWhereTheUserIs) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/ordalis 1 1 1"));
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    const std::string menu = "F10 (or *, Esc 0, or Alt+0) leaves this screen";
    const std::string field = "F10 (or Esc 0, or Alt+0) leaves this screen";
    ASSERT_TRUE(s.command("resize-window -t 0 -x 79 -y 25"));
    ASSERT_TRUE(s.waitfor(menu)) << s.capture();

    ASSERT_TRUE(s.command("resize-window -t 0 -x 80 -y 25"));
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    ASSERT_TRUE(s.press("a", "Number of rows    =")) << s.capture();
    ASSERT_TRUE(s.command("resize-window -t 0 -x 79 -y 25"));
    ASSERT_TRUE(s.waitfor(field)) << s.capture();
    EXPECT_EQ(s.capture().find("*"), std::string::npos) << s.capture();

    s.keys("Escape 0");
    ASSERT_TRUE(s.waitfor(menu)) << s.capture();
    ASSERT_TRUE(s.command("resize-window -t 0 -x 80 -y 25"));
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
}
