// The module on a real terminal inside a private tmux server: from its
// settings file to the procedure menu and out with status 0, the settings
// failure message still readable after the end, and a termination signal
// from outside.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "tests/support/tmux_fixture.h"

using namespace frame;
using namespace tmuxrun;

namespace {

const std::string ORDALIS = BUILD + "/ordalis";
const std::string ORBASET = BUILD + "/orbaset";

}  // namespace

TEST(TmuxFrame, RunsFromItsSettingsToTheMenuAndLeavesWithStatusZero) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    TempDir dir;
    ASSERT_EQ(RUNPROGRAM(ORBASET, {"--display", "1", "--output", "1", "--top",
                                   "County Survey Office", "--bottom", "Department of Statistics",
                                   "orba.sys"}),
              0);
    SESSION t(dir.dir, "frame");
    t.startkept(ORDALIS + " 1 1 1");
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    const std::string menu = t.capture();
    EXPECT_NE(menu.find("County Survey Office"), std::string::npos) << menu;
    EXPECT_NE(menu.find("Department of Statistics"), std::string::npos) << menu;
    EXPECT_NE(menu.find("Mann-Whitney U-Test"), std::string::npos) << menu;
    // F1: the first introduction page, then back to the menu after four keys.
    t.keys("F1");
    ASSERT_TRUE(t.waitfor("This program enables you to compute")) << t.capture();
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("option you wish to use.")) << t.capture();
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("printed copy if desired.")) << t.capture();
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("M E N U    A S S I S T A N C E")) << t.capture();
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.keys("F10");
    ASSERT_EQ(t.status(), 0) << t.capture();
    EXPECT_TRUE(fs::exists("printer.wrk"));
}

TEST(TmuxFrame, SettingsFailureStaysReadableAfterTheEnd) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    TempDir dir;  // no orba.sys
    SESSION t(dir.dir, "frame");
    t.startkept(ORDALIS + " 1 1 1");
    ASSERT_EQ(t.status(), 1) << t.capture();
    // The system's text, then on standard error which file, where, and how
    // to get one.
    const std::string pane = t.joined();
    const size_t text = pane.find("Your system is seriously flawed.  Contact the publisher immediately.");
    EXPECT_NE(text, std::string::npos) << pane;
    const size_t where = pane.find("ordalis: orba.sys is missing in " + fs::current_path().string() +
                                   "; run orba, or write one there with orbaset");
    EXPECT_NE(where, std::string::npos) << pane;
    EXPECT_GT(where, text) << pane;
}

TEST(TmuxFrame, TerminationSignalEndsWithItsStatusAndRestoresTheTerminal) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    TempDir dir;
    ASSERT_EQ(RUNPROGRAM(ORBASET, {"--display", "1", "--output", "1", "orba.sys"}), 0);
    SESSION t(dir.dir, "frame");
    t.startkept(ORDALIS + " 1 1 1");
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    // The pane's shell runs the module as its only child.
    const std::string shellpid = t.panepid();
    ASSERT_FALSE(shellpid.empty());
    const long child = std::atol(CHILDOF(shellpid).c_str());
    ASSERT_GT(child, 1);
    ASSERT_EQ(kill(static_cast<pid_t>(child), SIGTERM), 0);
    ASSERT_EQ(t.status(), 143) << t.capture();
    EXPECT_EQ(t.capture().find("Non-Parametric Options"), std::string::npos)
        << "the module's screen is gone: the terminal is restored";
    EXPECT_TRUE(fs::exists("printer.wrk"));
}
