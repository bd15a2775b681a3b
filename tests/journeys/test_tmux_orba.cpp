// The orba command on a terminal, typed into a job-control shell: Ctrl+Z
// stops the whole job and fg brings it back. Started with no such shell to
// take it back (as the terminal's own command), Ctrl+Z does nothing.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_fixture.h"

namespace orbacommand {

using namespace tmuxrun;

// Typed into an interactive bash: Ctrl+Z in the menu shell gives the prompt
// back with the job reported stopped (not a terminal left to a stopped
// program), fg brings the screen back, and leaving ends orba with status 0
// and its message; the same with orba's standard error sent to a file.
TEST(TmuxOrba, CtrlZStopsTheJobAndFgContinuesIt) {
    if (!HAVE({"orba", "velmoran", "orbaset"}) || !TOOL("bash"))
        GTEST_SKIP() << "needs tmux, bash, orba, velmoran and orbaset";
    for (const char* redirection : {"", " 2>errors.txt"}) {
        SCOPED_TRACE(redirection);
        SCRATCH w("ob-");
        const fs::path home = w.dir / "h";
        fs::create_directories(home);
        SESSION s(w.dir, "orba-stop");
        ASSERT_TRUE(s.launch("env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME='" +
                             home.string() + "' PS1='prompt> ' bash --norc --noprofile -i"));
        ASSERT_TRUE(s.waitfor("prompt> ")) << s.capture();
        s.value("'" + BUILD + "/orba'" + redirection);
        ASSERT_TRUE(s.waitfor({"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"})) << s.capture();
        ASSERT_TRUE(s.press("Space", "NOTICE TO EVERY USER")) << s.capture();
        s.keys("C-z");
        ASSERT_TRUE(s.waitfor({"Stopped", "prompt> "})) << s.capture();
        s.value("jobs -l > jobs.txt");
        ASSERT_TRUE(UNTIL(
            [&] { return READ(w.dir / "jobs.txt").find("Stopped") != std::string::npos; }, 15000));
        s.value("fg");
        ASSERT_TRUE(s.waitfor("NOTICE TO EVERY USER")) << s.capture();
        ASSERT_TRUE(s.press("Space", " Master Menu ")) << s.capture();
        s.keys("F10");
        const std::string results = (home / ".local/share/orba/results/printer.wrk").string();
        ASSERT_TRUE(s.waitfor("No results yet; they will be kept in " + results)) << s.capture();
        s.value("echo EXIT=$?");
        EXPECT_TRUE(s.waitfor("EXIT=0")) << s.capture();
    }
}

// The pane's command line runs orba with no job-control shell above it, as
// `xterm -e orba` or a desktop launcher does: its process group is orphaned,
// so the terminal's stop key is ignored, as it is for the menu shell started
// the same way, and the screen goes on answering keys rather than stopping
// with nothing left to continue it.
TEST(TmuxOrba, CtrlZWithoutAJobControlShellIsIgnored) {
    if (!HAVE({"orba", "velmoran", "orbaset"}))
        GTEST_SKIP() << "needs tmux, orba, velmoran and orbaset";
    SCRATCH w("ob-");
    const fs::path home = w.dir / "h";
    fs::create_directories(home);
    SESSION s(w.dir, "orba-orphan");
    ASSERT_TRUE(s.start("'" + BUILD + "/orba'", 80, 25,
                        "env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME='" + home.string() +
                            "'"));
    ASSERT_TRUE(s.waitfor({"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"})) << s.capture();
    ASSERT_TRUE(s.press("Space", "NOTICE TO EVERY USER")) << s.capture();
    s.keys("C-z");
    ASSERT_TRUE(s.press("Space", " Master Menu ")) << s.capture();
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
}

}  // namespace orbacommand
