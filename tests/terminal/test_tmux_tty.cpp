// Standard input or output elsewhere than the terminal, inside a private tmux
// server: input from /dev/null, output into a file or a pipe. The programs
// then read and draw on the controlling terminal (/dev/tty), as dialog and
// whiptail do; nothing of the screen reaches the file or the pipe, and a
// module the shell starts finds the terminal the same way.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

TEST(TmuxTty, RedirectedInputOrOutputUsesTheControllingTerminal) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux and the programs";
    SCRATCH w("orba-tty-");
    ASSERT_TRUE(SETTINGS(w.dir, "--display 1 --output 1"));
    struct Case {
        const char* what;
        std::string line;  // the pane's command, its standard error into stderr.txt
        bool shell;        // the menu shell (into the module and back) or the module alone
    };
    const Case cases[] = {
        {"the shell's input from /dev/null", BUILD + "/velmoran x </dev/null 2>stderr.txt", true},
        {"the shell's output into a pipe", BUILD + "/velmoran x 2>stderr.txt | cat >out.txt", true},
        {"the module's output into a file", BUILD + "/ordalis 1 1 1 >out.txt 2>stderr.txt", false},
        {"the module's input and output elsewhere",
         BUILD + "/ordalis 1 1 1 </dev/null >out.txt 2>stderr.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(w.dir / "status.txt");
        fs::remove(w.dir / "out.txt");
        SESSION t(w.dir, "tty");
        ASSERT_TRUE(t.launch("TERM=xterm-256color " + c.line + "; echo \\$? > status.txt; sleep 600"));
        if (c.shell) {
            ASSERT_TRUE(t.waitfor(" Master Menu ")) << t.capture();
            t.keys("f");
        }
        ASSERT_TRUE(t.waitfor({"Non-Parametric Options", "Press Letter Beside Choice"})) << t.capture();
        // The keys come from the terminal: a result, then out.
        t.keys("a");
        ASSERT_TRUE(t.waitfor("Number of rows    =")) << t.capture();
        t.keys("2 Enter 2 Enter 1 0 0 Enter 4 Enter");
        ASSERT_TRUE(t.waitfor("p                <= 0.04550")) << t.capture();
        t.keys("Space");
        ASSERT_TRUE(t.waitgone("0.04550")) << t.capture();
        t.keys("F10");
        ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
        t.keys("F10");
        if (c.shell) {
            ASSERT_TRUE(t.waitfor(" Master Menu ")) << t.capture();
            t.keys("F10");
        }
        EXPECT_EQ(t.status(), 0) << t.capture();
        EXPECT_EQ(t.errors(), "");
        EXPECT_EQ(READ(w.dir / "out.txt"), "") << "screen output went to standard output";
    }
}
