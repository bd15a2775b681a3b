// The start command on a real terminal (tmux), with the programs of this
// build and nothing installed or built: from the opening screen through the
// drive B prompt to one result and out of the system, the result still on
// disk afterwards; and which settings files the command writes afresh and
// which it leaves to the user.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// The start command for a session: this build's programs, the work and
// results folders under the session's own directory.
bool STARTCOMMAND(SESSION& s) {
    return s.startkept("bash '" + std::string(ORBA_SOURCE_DIR) + "/tools/start.sh'", PLAIN,
                       "env -u NO_COLOR ORBA_PREBUILT='" + BUILD + "' ORBA_WORK='" +
                           s.dir.string() + "'");
}

// From the opening screen past the notice to the master menu.
void TOMASTERMENU(SESSION& s) {
    ASSERT_TRUE(s.waitfor({"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"})) << s.capture();
    ASSERT_TRUE(s.press("Space", "NOTICE TO EVERY USER")) << s.capture();
    ASSERT_TRUE(s.press("Space", " Master Menu ")) << s.capture();
}

}  // namespace

TEST(TmuxStart, ResultKeptOnDiskAfterLeavingTheShell) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"}))
        GTEST_SKIP() << "needs tmux, velmoran, ordalis and orbaset";
    SCRATCH w("orba-start");
    const fs::path results = w.dir / "results";
    SESSION s(w.dir, "start");
    ASSERT_TRUE(STARTCOMMAND(s));
    TOMASTERMENU(s);
    if (HasFatalFailure()) return;

    // The module asks for drive B first; the bottom row says what it is.
    ASSERT_TRUE(s.press("f", {"Insert your ORBA OUTPUT DISK in Drive B",
                              "Results are kept in " + (results / "printer.wrk").string()}))
        << s.capture();
    ASSERT_TRUE(s.press("Space", {"Non-Parametric Options", "Press Letter Beside Choice"}))
        << s.capture();
    ASSERT_TRUE(s.press("a", "Number of rows    =")) << s.capture();
    ASSERT_TRUE(s.press("2 Enter 2 Enter 100 Enter 4 Enter", "p                <= 0.04550"))
        << s.capture();
    ASSERT_TRUE(s.press("Space", "Enter a Value")) << s.capture();
    ASSERT_TRUE(s.press("F10", "Press Letter Beside Choice")) << s.capture();
    ASSERT_TRUE(s.press("F10", " Master Menu ")) << s.capture();
    s.keys("F10");
    ASSERT_EQ(s.status(), 0) << s.capture();

    EXPECT_NE(s.joined().find("Your results are in " + (results / "printer.wrk").string()),
              std::string::npos)
        << s.capture();
    EXPECT_NE(s.joined().find("the report, and results.csv beside it, for other programs"),
              std::string::npos)
        << s.capture();
    EXPECT_EQ(frame::READ(results / "printer.wrk"), ASSOCBLOCK);
    EXPECT_FALSE(fs::exists(w.dir / "work" / "printer.wrk"));
}

// The command's own settings (missing, or with its top line, as an earlier
// start wrote them with the work file in the work folder) are written afresh
// with output to drive B; a settings file of the user's is left as it is.
TEST(TmuxStart, WritesItsOwnSettingsAndKeepsTheUsers) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"}))
        GTEST_SKIP() << "needs tmux, velmoran, ordalis and orbaset";
    struct Case {
        const char* name;
        const char* before;  // orbaset options of the file found; empty: none
        const char* output;  // the output flag afterwards
        const char* top;     // the top line afterwards
    };
    const Case CASES[] = {
        {"none", "", "0", "ORBA statistics - practice installation"},
        {"earlier start",
         "--display 1 --output 1 --top 'ORBA statistics - practice installation' --bottom "
         "'Results are appended to printer.wrk in this directory'",
         "0", "ORBA statistics - practice installation"},
        {"the user's", "--display 2 --output 1 --top 'County Survey Office'", "1",
         "County Survey Office"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        SCRATCH w("orba-start");
        const fs::path work = w.dir / "work";
        fs::create_directories(work);
        if (*c.before != '\0') {
            ASSERT_TRUE(SETTINGS(work, c.before));
        }
        SESSION s(w.dir, "start-settings");
        ASSERT_TRUE(STARTCOMMAND(s));
        TOMASTERMENU(s);
        if (HasFatalFailure()) return;
        const std::string shown =
            OUTPUTOF(BUILD + "/orbaset --show '" + (work / "orba.sys").string() + "'");
        EXPECT_NE(shown.find(std::string("output flag:  ") + c.output + "\n"), std::string::npos)
            << shown;
        EXPECT_NE(shown.find(std::string("top line:     ") + c.top + "\n"), std::string::npos)
            << shown;
        s.keys("F10");
        EXPECT_EQ(s.status(), 0) << s.capture();
    }
}
