// The instruction program from the master menu on a real terminal (tmux):
// entry A starts tutor beside the shell, in the display mode the opening
// screen toggled to (not the settings file's), a lesson's page shows, and
// F10 twice leads back to the master menu.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// True when the captured escapes show a blue background anywhere.
bool HASBLUE(const std::string& escaped) {
    for (const char* form : {"[44m", ";44m", "[44;", ";44;"})
        if (escaped.find(form) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(TmuxTutor, MasterMenuEntryAStartsTheLessonsInTheShellsMode) {
    if (!HAVE({"velmoran", "tutor", "orbaset"})) GTEST_SKIP() << "needs tmux, velmoran, tutor and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/velmoran"));
    ASSERT_TRUE(s.waitfor("Press Space Bar")) << s.capture();
    // Esc on the opening screen turns colour into black and white.
    s.keys("Escape");
    ASSERT_TRUE(UNTIL([&] { return !HASBLUE(s.capture(true)); }, 10000)) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("NOTICE TO EVERY USER")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();

    s.keys("a");
    ASSERT_TRUE(s.waitfor({" Lessons ", "  A  The keys", "  H  Choosing a test", "Press Letter Beside Choice"}))
        << s.capture();
    EXPECT_FALSE(HASBLUE(s.capture(true))) << "the tutor did not take the shell's black and white";
    s.keys("a");
    ASSERT_TRUE(s.waitfor({" THE KEYS ", " Page 1 of ", "Press Space Bar"})) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor(" Page 2 of ")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Lessons ")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
    EXPECT_FALSE(fs::exists(dir.dir / "printer.wrk"));
}
