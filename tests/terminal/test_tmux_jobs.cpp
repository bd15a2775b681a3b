// The programs under a real job-control shell (bash -i in a tmux pane):
// Ctrl+Z and fg, a stop signal and fg, a stop sent to the module alone while
// the menu shell runs it; and the interrupt and quit keys, which end a
// program with 130 and 131. After every continue the picture must be whole
// again and the keys must act at once (a cooked terminal would hold typed
// digits back until Enter).
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// Texts that show the procedure menu whole.
const std::initializer_list<std::string> MENU = {"Non-Parametric Options", "A  Chi-square association",
                                                 "J  Mann-Whitney U-Test"};

// The state letter of a process (R, S, T for stopped, ...); '?' when gone.
char STATE(long pid) {
    const std::string stat = READ(fs::path("/proc") / std::to_string(pid) / "stat");
    const size_t paren = stat.rfind(')');
    return paren == std::string::npos || paren + 2 >= stat.size() ? '?' : stat[paren + 2];
}

// Waits until the process shows the state letter.
bool BECOMES(long pid, char state) {
    return UNTIL([&] { return STATE(pid) == state; }, 15000);
}

// A tmux pane running an interactive bash with job control, in a directory
// of the test's own (its history file too).
struct JOBSHELL {
    SESSION pane;
    explicit JOBSHELL(const fs::path& dir) : pane(dir, "jobs") {}

    bool start() {
        return pane.launch("env -u NO_COLOR TERM=xterm-256color HISTFILE='" +
                           (pane.dir / "history").string() +
                           "' bash --norc --noprofile -i") &&
               UNTIL([&] { return !pane.panepid().empty(); }, 15000);
    }
    // The name of the pane's foreground process (the job that has the
    // terminal, or bash itself).
    std::string foreground() {
        return FIRSTLINE(OUTPUTOF(pane.tmux + "display-message -p -t 0 '#{pane_current_command}'"));
    }
    // Whether the pane shows its alternate screen.
    bool alternate() {
        return FIRSTLINE(OUTPUTOF(pane.tmux + "display-message -p -t 0 '#{alternate_on}'")) == "1";
    }
    // Waits until bash has the terminal again.
    bool atprompt() {
        return UNTIL([&] { return foreground() == "bash"; }, 15000);
    }
    // Types a command line for bash.
    void run(const std::string& line) {
        pane.type(line);
        pane.keys("Enter");
    }
    // Once the job has ended, has bash write its status to status.txt and
    // reads it; -1 when the job does not end in time.
    int status() {
        if (!UNTIL([&] { return foreground() == "bash" && CHILDOF(pane.panepid()).empty(); }, 15000))
            return -1;
        run("echo $? > status.txt");
        return pane.status();
    }
};

// Skips the test when tmux, bash or a program is missing.
#define NEEDS(...)                                                                   \
    do {                                                                             \
        if (!HAVE({__VA_ARGS__})) GTEST_SKIP() << "needs tmux and " #__VA_ARGS__;    \
        if (!TOOL("bash") || !TOOL("pgrep")) GTEST_SKIP() << "needs bash and pgrep"; \
    } while (0)

// Checks that the module's procedure menu answers at once: A opens the
// association screen, a typed digit shows without Enter, F10 goes back.
void ANSWERSATONCE(SESSION& pane) {
    pane.keys("a");
    ASSERT_TRUE(pane.waitfor("Number of rows    =")) << pane.capture();
    pane.keys("2");
    ASSERT_TRUE(pane.waitfor("Number of rows    = 2")) << "typed digits do not show\n" << pane.capture();
    pane.keys("F10");
    ASSERT_TRUE(pane.waitfor(MENU)) << pane.capture();
}

// Runs the module under bash, stops it (Ctrl+Z, or SIGSTOP, which cannot be
// caught and leaves the terminal as the login shell sets it) and brings it
// back with fg.
void STOPMODULE(const fs::path& dir, const std::string& how) {
    JOBSHELL bash(dir);
    ASSERT_TRUE(bash.start());
    bash.run(BUILD + "/ordalis 1 1 1");
    ASSERT_TRUE(bash.pane.waitfor(MENU)) << bash.pane.capture();
    const long module = bash.pane.program();
    ASSERT_GT(module, 0);

    if (how == "Ctrl+Z")
        bash.pane.bytes("\x1a");
    else
        ASSERT_EQ(kill(static_cast<pid_t>(module), SIGSTOP), 0);
    ASSERT_TRUE(BECOMES(module, 'T'));
    ASSERT_TRUE(bash.atprompt());
    if (how == "Ctrl+Z") {
        EXPECT_FALSE(bash.alternate()) << "the normal screen is given back";
        EXPECT_TRUE(bash.pane.waitgone("Non-Parametric Options")) << bash.pane.capture();
    }

    bash.run("fg");
    ASSERT_TRUE(bash.pane.waitfor(MENU)) << bash.pane.capture();
    EXPECT_TRUE(bash.alternate());
    ANSWERSATONCE(bash.pane);
    bash.pane.keys("F10");
    EXPECT_EQ(bash.status(), 0) << bash.pane.capture();
}

// Runs the shell under bash, starts the module, stops it (Ctrl+Z, which the
// module reads, or SIGTSTP sent to the module alone, or to the shell alone)
// and brings the whole job back with fg. The shell must stop with the
// module, or the login shell keeps waiting and the session is stuck; the
// module must stop with the shell, or it keeps the terminal from bash.
void STOPUNDERSHELL(const fs::path& dir, const std::string& how) {
    JOBSHELL bash(dir);
    ASSERT_TRUE(bash.start());
    bash.run(BUILD + "/velmoran skip");
    ASSERT_TRUE(bash.pane.waitfor(" Master Menu ")) << bash.pane.capture();
    const long shell = bash.pane.program();
    ASSERT_GT(shell, 0);
    bash.pane.keys("f");
    ASSERT_TRUE(bash.pane.waitfor(MENU)) << bash.pane.capture();
    const long module = std::atol(CHILDOF(std::to_string(shell)).c_str());
    ASSERT_GT(module, 0);

    if (how == "Ctrl+Z")
        bash.pane.bytes("\x1a");
    else
        ASSERT_EQ(kill(static_cast<pid_t>(how == "SIGTSTP to the shell" ? shell : module), SIGTSTP), 0);
    ASSERT_TRUE(BECOMES(module, 'T'));
    ASSERT_TRUE(BECOMES(shell, 'T')) << "the shell goes on waiting for a stopped module";
    ASSERT_TRUE(bash.atprompt());
    EXPECT_FALSE(bash.alternate());

    bash.run("fg");
    ASSERT_TRUE(bash.pane.waitfor(MENU)) << bash.pane.capture();
    EXPECT_TRUE(BECOMES(shell, 'S')) << "the shell waits for the module again";
    ANSWERSATONCE(bash.pane);
    // The module ends normally, so the shell's master menu follows.
    bash.pane.keys("F10");
    ASSERT_TRUE(bash.pane.waitfor(" Master Menu ")) << bash.pane.capture();
    EXPECT_EQ(bash.pane.capture().find("is not"), std::string::npos) << bash.pane.capture();
    bash.pane.keys("F10");
    EXPECT_EQ(bash.status(), 0) << bash.pane.capture();
}

}  // namespace

TEST(TmuxJobs, StoppedModuleComesBackWholeOnFg) {
    NEEDS("ordalis", "orbaset");
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    for (const char* how : {"Ctrl+Z", "SIGSTOP"}) {
        SCOPED_TRACE(how);
        STOPMODULE(dir.dir, how);
    }
}

TEST(TmuxJobs, ModuleStoppedUnderTheShellStopsTheWholeJob) {
    NEEDS("velmoran", "ordalis", "orbaset");
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    for (const char* how : {"Ctrl+Z", "SIGTSTP to the module", "SIGTSTP to the shell"}) {
        SCOPED_TRACE(how);
        STOPUNDERSHELL(dir.dir, how);
    }
}

// Ctrl+Z with the output piped (`velmoran | cat`): the program stops its
// whole process group, cat too, so that bash takes the terminal back and
// reports the job stopped; fg brings the picture back whole, and the job
// ends with the program. Without that bash would wait for cat for ever.
TEST(TmuxJobs, CtrlZInAPipeStopsTheWholePipeline) {
    NEEDS("velmoran", "ordalis", "orbaset");
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    struct Case {
        const char* program;
        std::initializer_list<std::string> screen;
    };
    const Case cases[] = {
        {"velmoran skip", {" Master Menu "}},
        {"ordalis 1 1 1", MENU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        JOBSHELL bash(dir.dir);
        ASSERT_TRUE(bash.start());
        bash.run(BUILD + "/" + c.program + " | cat");
        ASSERT_TRUE(bash.pane.waitfor(c.screen)) << bash.pane.capture();
        const std::string pids = OUTPUTOF("pgrep -P " + bash.pane.panepid() + " 2>/dev/null");
        std::vector<long> job;
        for (size_t at = 0; at < pids.size();) {
            const size_t end = pids.find('\n', at);
            job.push_back(std::atol(pids.substr(at, end - at).c_str()));
            at = end == std::string::npos ? pids.size() : end + 1;
        }
        ASSERT_EQ(job.size(), 2U) << pids;

        bash.pane.bytes("\x1a");
        for (const long pid : job) ASSERT_TRUE(BECOMES(pid, 'T')) << pid;
        ASSERT_TRUE(bash.atprompt()) << bash.pane.capture();
        EXPECT_FALSE(bash.alternate());

        bash.run("fg");
        ASSERT_TRUE(bash.pane.waitfor(c.screen)) << bash.pane.capture();
        EXPECT_TRUE(bash.alternate());
        bash.pane.keys("F10");
        EXPECT_EQ(bash.status(), 0) << bash.pane.capture();
    }
}

// A terminal without an alternate screen (tmux with alternate-screen off,
// as GNU screen by default): giving the terminal back clears it, so that
// neither a stop nor the end leaves the picture under bash's prompt.
TEST(TmuxJobs, WithoutAnAlternateScreenTheTerminalIsGivenBackCleared) {
    NEEDS("velmoran", "orbaset");
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    JOBSHELL bash(dir.dir);
    ASSERT_TRUE(bash.start());
    ASSERT_EQ(std::system((bash.pane.tmux + "set-window-option -t 0 alternate-screen off >/dev/null 2>&1").c_str()), 0);
    bash.run(BUILD + "/velmoran skip");
    ASSERT_TRUE(bash.pane.waitfor(" Master Menu ")) << bash.pane.capture();

    bash.pane.bytes("\x1a");
    ASSERT_TRUE(bash.atprompt());
    ASSERT_TRUE(bash.pane.waitfor("Stopped")) << bash.pane.capture();
    EXPECT_EQ(bash.pane.capture().find("Master Menu"), std::string::npos) << bash.pane.capture();

    bash.run("fg");
    ASSERT_TRUE(bash.pane.waitfor(" Master Menu ")) << bash.pane.capture();
    bash.pane.keys("F10");
    ASSERT_TRUE(bash.atprompt());
    bash.run("echo left-$?");
    ASSERT_TRUE(bash.pane.waitfor("left-0")) << bash.pane.capture();
    const std::string after = bash.pane.capture();
    EXPECT_EQ(after.find("Master Menu"), std::string::npos) << after;
    EXPECT_EQ(after.find("VELMORAN"), std::string::npos) << after;
    // Cleared, not scrolled: what bash wrote before the fg is gone too.
    EXPECT_EQ(after.find("Stopped"), std::string::npos) << after;
}

TEST(TmuxJobs, InterruptAndQuitKeysEndTheProgram) {
    NEEDS("velmoran", "ordalis", "orbaset");
    struct Case {
        const char* program;
        const char* key;
        int status;
    };
    const Case cases[] = {
        {"ordalis 1 1 1", "\x03", 130},
        {"ordalis 1 1 1", "\x1c", 131},
        {"velmoran skip", "\x03", 130},
        {"velmoran skip", "\x1c", 131},
        // In a module the shell started: the keys end the module and the
        // shell with it, as a terminal's interrupt reaches the whole job.
        {"velmoran skip F", "\x03", 130},
        {"velmoran skip F", "\x1c", 131},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " status " + std::to_string(c.status));
        frame::TempDir dir;
        ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
        SESSION pane(dir.dir, "jobs");
        const std::string program = c.program;
        const bool viashell = program.ends_with(" F");
        ASSERT_TRUE(pane.start(BUILD + "/" + (viashell ? program.substr(0, program.size() - 2) : program)));
        if (viashell) {
            ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
            pane.keys("F");
        }
        const bool module = viashell || program.starts_with("ordalis");
        if (module) {
            // One whole report block first: the interrupt must keep it.
            ASSERT_TRUE(pane.waitfor(MENU)) << pane.capture();
            pane.keys("a");
            ASSERT_TRUE(pane.waitfor("Number of rows    =")) << pane.capture();
            for (const char* value : {"2", "2", "100", "4"}) pane.value(value);
            ASSERT_TRUE(pane.waitfor("p                <= 0.04550")) << pane.capture();
        } else {
            ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
        }
        pane.bytes(c.key);
        EXPECT_EQ(pane.status(5000), c.status) << pane.capture();
        if (module) {
            const std::string report = frame::READ(dir.dir / "printer.wrk");
            EXPECT_NE(report.find("CHI-SQUARE MEASURES OF ASSOCIATION"), std::string::npos) << report;
            EXPECT_NE(report.find("0.04550"), std::string::npos) << report;
        }
    }
}

// A job stopped with Ctrl+Z and continued in the background (kill -CONT)
// must leave the terminal to bash: no picture over the prompt, and the
// first wait stops it again, as a read from the background would. fg then
// brings the picture back whole. Run alone and under the menu shell.
TEST(TmuxJobs, ContinuedInTheBackgroundLeavesThePromptAlone) {
    NEEDS("velmoran", "ordalis", "orbaset");
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    for (const bool viashell : {false, true}) {
        SCOPED_TRACE(viashell ? "under the shell" : "alone");
        JOBSHELL bash(dir.dir);
        ASSERT_TRUE(bash.start());
        bash.run(BUILD + (viashell ? "/velmoran skip" : "/ordalis 1 1 1"));
        long module = 0;
        if (viashell) {
            ASSERT_TRUE(bash.pane.waitfor(" Master Menu ")) << bash.pane.capture();
            bash.pane.keys("f");
            ASSERT_TRUE(bash.pane.waitfor(MENU)) << bash.pane.capture();
            module = std::atol(CHILDOF(std::to_string(bash.pane.program())).c_str());
        } else {
            ASSERT_TRUE(bash.pane.waitfor(MENU)) << bash.pane.capture();
            module = bash.pane.program();
        }
        ASSERT_GT(module, 0);
        bash.pane.bytes("\x1a");
        ASSERT_TRUE(BECOMES(module, 'T'));
        ASSERT_TRUE(bash.atprompt());
        bash.run("kill -CONT %1; echo continued");
        ASSERT_TRUE(bash.pane.waitfor("continued")) << bash.pane.capture();
        // Continued, it stops again at its wait; the prompt stays.
        ASSERT_TRUE(UNTIL([&] { return STATE(module) == 'T' && bash.foreground() == "bash"; }, 15000));
        bash.run("echo still-here");
        ASSERT_TRUE(bash.pane.waitfor("still-here")) << bash.pane.capture();
        EXPECT_FALSE(bash.alternate()) << bash.pane.capture();
        EXPECT_EQ(bash.pane.capture().find("Non-Parametric Options"), std::string::npos) << bash.pane.capture();

        bash.run("fg");
        ASSERT_TRUE(bash.pane.waitfor(MENU)) << bash.pane.capture();
        ANSWERSATONCE(bash.pane);
        bash.pane.keys("F10");
        if (viashell) {
            ASSERT_TRUE(bash.pane.waitfor(" Master Menu ")) << bash.pane.capture();
            bash.pane.keys("F10");
        }
        EXPECT_EQ(bash.status(), 0) << bash.pane.capture();
    }
}

// The orba command typed into bash: Ctrl+Z and fg three times (at the
// shell's notice screen, its master menu and the module's menu), and once
// continued in the background with bg first, each time stopping the whole
// job (orba, the menu shell and the module) and giving bash the terminal,
// each fg bringing the screen back answering at once; then a result, and
// out: orba says where the result is and ends with status 0.
TEST(TmuxJobs, OrbaSurvivesEveryStopAndContinue) {
    NEEDS("orba", "velmoran", "ordalis", "orbaset");
    frame::TempDir dir;
    const fs::path folder = dir.dir / "f";
    JOBSHELL bash(dir.dir);
    ASSERT_TRUE(bash.start());
    bash.run(BUILD + "/orba --folder '" + folder.string() + "'");
    ASSERT_TRUE(bash.pane.waitfor("Press Space Bar")) << bash.pane.capture();
    const long orba = bash.pane.program();
    ASSERT_GT(orba, 0);
    const long shell = std::atol(CHILDOF(std::to_string(orba)).c_str());
    ASSERT_GT(shell, 0);
    bash.pane.keys("Space");
    ASSERT_TRUE(bash.pane.waitfor("NOTICE TO EVERY USER")) << bash.pane.capture();

    // Stops the job with Ctrl+Z, checks that it stopped whole, continues it
    // (bg first when asked) and waits for the texts.
    auto stopandcontinue = [&](std::initializer_list<std::string> texts, bool background,
                               long module) {
        bash.pane.bytes("\x1a");
        ASSERT_TRUE(BECOMES(shell, 'T'));
        ASSERT_TRUE(BECOMES(orba, 'T')) << "orba goes on waiting for a stopped shell";
        if (module > 0) {
            ASSERT_TRUE(BECOMES(module, 'T'));
        }
        ASSERT_TRUE(bash.atprompt());
        EXPECT_FALSE(bash.alternate());
        if (background) {
            bash.run("bg; echo continued");
            ASSERT_TRUE(bash.pane.waitfor("continued")) << bash.pane.capture();
            // It stops again at its wait, and the prompt stays bash's.
            ASSERT_TRUE(BECOMES(shell, 'T'));
            ASSERT_TRUE(BECOMES(orba, 'T'));
            ASSERT_TRUE(bash.atprompt());
            EXPECT_FALSE(bash.alternate()) << bash.pane.capture();
        }
        bash.run("fg");
        ASSERT_TRUE(bash.pane.waitfor(texts)) << bash.pane.capture();
        EXPECT_TRUE(bash.alternate());
    };
    stopandcontinue({"NOTICE TO EVERY USER"}, false, 0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(bash.pane.press("Space", " Master Menu ")) << bash.pane.capture();
    stopandcontinue({" Master Menu "}, false, 0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(bash.pane.press("f", "Insert your ORBA OUTPUT DISK in Drive B")) << bash.pane.capture();
    ASSERT_TRUE(bash.pane.press("Space", MENU)) << bash.pane.capture();
    const long module = std::atol(CHILDOF(std::to_string(shell)).c_str());
    ASSERT_GT(module, 0);
    stopandcontinue(MENU, false, module);
    if (HasFatalFailure()) return;
    stopandcontinue(MENU, true, module);
    if (HasFatalFailure()) return;
    ANSWERSATONCE(bash.pane);

    // A result of entry A, then out of the module and the shell.
    ASSERT_TRUE(bash.pane.press("a", "Number of rows    =")) << bash.pane.capture();
    for (const char* value : {"2", "2", "100", "4"}) bash.pane.value(value);
    ASSERT_TRUE(bash.pane.waitfor("p                <= 0.04550")) << bash.pane.capture();
    ASSERT_TRUE(bash.pane.press("Space", "Enter a Value")) << bash.pane.capture();
    ASSERT_TRUE(bash.pane.press("F10", MENU)) << bash.pane.capture();
    ASSERT_TRUE(bash.pane.press("F10", " Master Menu ")) << bash.pane.capture();
    bash.pane.keys("F10");
    const std::string results = (folder / "results" / "printer.wrk").string();
    EXPECT_TRUE(bash.pane.waitfor({"Your results are in", "printer.wrk"})) << bash.pane.capture();
    EXPECT_NE(bash.pane.joined().find("Your results are in " + results), std::string::npos)
        << bash.pane.joined();
    EXPECT_EQ(bash.status(), 0) << bash.pane.capture();
    EXPECT_EQ(READ(folder / "results" / "printer.wrk"), ASSOCBLOCK);
}

// The orba command ended by the interrupt key or by a signal sent to orba
// alone: the menu shell ends with 128 plus the signal (a signal sent to
// orba reaches it), gives the terminal back, and orba says where the
// results are kept before it ends with the same status.
TEST(TmuxJobs, OrbaEndsWithTheShellOnInterruptAndSignals) {
    NEEDS("orba", "velmoran", "orbaset");
    struct Case {
        const char* how;
        int signal;  // sent to orba; 0: the key Ctrl+C is typed
        int status;
    };
    const Case cases[] = {
        {"Ctrl+C", 0, 130},
        {"SIGTERM to orba", SIGTERM, 143},
        {"SIGHUP to orba", SIGHUP, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frame::TempDir dir;
        const fs::path folder = dir.dir / "f";
        SESSION pane(dir.dir, "jobs");
        ASSERT_TRUE(pane.startkept(BUILD + "/orba --folder '" + folder.string() + "'"));
        ASSERT_TRUE(pane.waitfor("Press Space Bar")) << pane.capture();
        ASSERT_TRUE(pane.press("Space Space", " Master Menu ")) << pane.capture();
        const long orba = pane.program();
        ASSERT_GT(orba, 0);
        if (c.signal == 0)
            pane.bytes("\x03");
        else
            ASSERT_EQ(kill(static_cast<pid_t>(orba), c.signal), 0);
        EXPECT_EQ(pane.status(), c.status) << pane.capture();
        EXPECT_NE(pane.joined().find("No results yet; they will be kept in " +
                                     (folder / "results" / "printer.wrk").string()),
                  std::string::npos)
            << pane.joined();
        EXPECT_EQ(pane.capture().find("Master Menu"), std::string::npos) << pane.capture();
    }
}
