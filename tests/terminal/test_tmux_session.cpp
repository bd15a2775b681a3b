// The end of a tmux session (tests/support/tmux_fixture.h): once it is
// over, nothing the pane ran is left to write into the test's folder. A
// pane's program that writes on the hang-up (as an interactive bash writes
// its history) has written by then, and one that ignores the hang-up has
// been killed.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/procscan.h"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

TEST(TmuxSession, ItsEndWaitsForThePanesProgramsAndKillsThoseThatStay) {
    if (!TOOL("tmux")) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* what;
        std::string line;  // the pane's command, for sh inside double quotes
        std::string late;  // what late.txt holds once the session is over
    };
    const Case cases[] = {
        {"writes half a second after the hang-up",
         "trap 'sleep 0.5; echo late > late.txt; exit 0' HUP; echo \\$\\$ > pid.txt; while :; do sleep 0.05; done",
         "late\n"},
        {"ignores the hang-up", "trap '' HUP; echo \\$\\$ > pid.txt; while :; do sleep 0.05; done", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH w("orba-session-");
        procscan::PROCESS program;
        {
            SESSION s(w.dir, "end");
            s.grace_ms = 2000;
            ASSERT_TRUE(s.launch(c.line));
            ASSERT_TRUE(UNTIL([&] { return READ(w.dir / "pid.txt").find('\n') != std::string::npos; }, 15000));
            const std::vector<procscan::PROCESS> family =
                procscan::FAMILY(std::atol(READ(w.dir / "pid.txt").c_str()));
            ASSERT_FALSE(family.empty());
            program = family.front();
        }
        EXPECT_TRUE(procscan::ENDED(program)) << "the pane's shell still runs";
        EXPECT_EQ(READ(w.dir / "late.txt"), c.late);
    }
}
