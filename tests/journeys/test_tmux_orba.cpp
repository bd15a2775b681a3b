// The orba command on a terminal, typed into a job-control shell: Ctrl+Z
// stops the whole job and fg brings it back, and so does a stop sent to orba
// alone. Started with no such shell to take it back (as the terminal's own
// command), Ctrl+Z does nothing. A shell killed leaves no module behind and
// the terminal as it was; a link put into orba's folder while it runs is
// refused by the module.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <cstdlib>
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

// The state letter of a process from /proc ('T' stopped, 'Z' ended), or
// '-' when there is no such process.
char STATE(long pid) {
    const std::string stat = READ("/proc/" + std::to_string(pid) + "/stat");
    const size_t paren = stat.rfind(')');
    return paren == std::string::npos || paren + 2 >= stat.size() ? '-' : stat[paren + 2];
}

// Starts an interactive bash in the session, in an environment of its own
// with the home folder given, and waits for its prompt.
bool BASH(SESSION& s, const fs::path& home) {
    return s.launch("env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME='" + home.string() +
                    "' PS1='prompt> ' bash --norc --noprofile -i") &&
           s.waitfor("prompt> ");
}

// From orba's opening screen to the module's procedure menu.
void TOPROCEDUREMENU(SESSION& s) {
    ASSERT_TRUE(s.waitfor({"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"})) << s.capture();
    ASSERT_TRUE(s.press("Space", "NOTICE TO EVERY USER")) << s.capture();
    ASSERT_TRUE(s.press("Space", " Master Menu ")) << s.capture();
    ASSERT_TRUE(s.press("f", "Insert your ORBA OUTPUT DISK in Drive B")) << s.capture();
    ASSERT_TRUE(s.press("Space", "Press Letter Beside Choice")) << s.capture();
}

// The shell killed while its module runs: orba ends the module, puts back
// the modes the terminal had before (echo, line editing: stty -g says the
// same), leaves the alternate screen, shows the cursor, and then says where
// the results are and ends with the shell's status, 128 + 9.
TEST(TmuxOrba, KilledShellLeavesNoModuleAndTheTerminalAsItWas) {
    if (!HAVE({"orba", "velmoran", "ordalis", "orbaset"}) || !TOOL("bash"))
        GTEST_SKIP() << "needs tmux, bash, orba, velmoran, ordalis and orbaset";
    SCRATCH w("ob-");
    const fs::path home = w.dir / "h";
    fs::create_directories(home);
    SESSION s(w.dir, "orba-killed");
    ASSERT_TRUE(BASH(s, home)) << s.capture();
    s.value("stty -g > before.txt");
    ASSERT_TRUE(UNTIL([&] { return !READ(w.dir / "before.txt").empty(); }, 15000));
    s.value("'" + BUILD + "/orba'");
    TOPROCEDUREMENU(s);
    if (HasFatalFailure()) return;
    const long orba = s.program();
    long shell = 0, module = 0;
    ASSERT_TRUE(UNTIL(
        [&] {
            shell = std::atol(CHILDOF(std::to_string(orba)).c_str());
            module = shell > 0 ? std::atol(CHILDOF(std::to_string(shell)).c_str()) : 0;
            return module > 0;
        },
        15000));
    ASSERT_EQ(::kill(static_cast<pid_t>(shell), SIGKILL), 0);
    const std::string results = (home / ".local/share/orba/results/printer.wrk").string();
    ASSERT_TRUE(s.waitfor("No results yet; they will be kept in " + results)) << s.capture();
    EXPECT_TRUE(UNTIL([&] { return STATE(module) == '-' || STATE(module) == 'Z'; }, 5000))
        << "the module is left running, state " << STATE(module);
    s.value("echo EXIT=$?");
    ASSERT_TRUE(s.waitfor("EXIT=137")) << s.capture();
    s.value("stty -g > after.txt");
    ASSERT_TRUE(UNTIL([&] { return !READ(w.dir / "after.txt").empty(); }, 15000));
    EXPECT_EQ(READ(w.dir / "after.txt"), READ(w.dir / "before.txt"));
    EXPECT_EQ(OUTPUTOF(s.tmux + "display-message -p -t 0 '#{alternate_on} #{cursor_flag}'"),
              "0 1\n");
}

// kill -TSTP sent to orba alone, while the module runs: the whole job stops
// (orba, the shell and the module), the module having given the terminal
// back, and one fg continues it all: the module's screen comes back, and
// leaving the module and the shell ends orba with status 0.
TEST(TmuxOrba, StopSentToOrbaAloneStopsTheWholeJob) {
    if (!HAVE({"orba", "velmoran", "ordalis", "orbaset"}) || !TOOL("bash"))
        GTEST_SKIP() << "needs tmux, bash, orba, velmoran, ordalis and orbaset";
    SCRATCH w("ob-");
    const fs::path home = w.dir / "h";
    fs::create_directories(home);
    SESSION s(w.dir, "orba-tstp");
    ASSERT_TRUE(BASH(s, home)) << s.capture();
    s.value("'" + BUILD + "/orba'");
    TOPROCEDUREMENU(s);
    if (HasFatalFailure()) return;
    const long orba = s.program();
    long shell = 0, module = 0;
    ASSERT_TRUE(UNTIL(
        [&] {
            shell = std::atol(CHILDOF(std::to_string(orba)).c_str());
            module = shell > 0 ? std::atol(CHILDOF(std::to_string(shell)).c_str()) : 0;
            return module > 0;
        },
        15000));
    ASSERT_EQ(::kill(static_cast<pid_t>(orba), SIGTSTP), 0);
    ASSERT_TRUE(s.waitfor({"Stopped", "prompt> "})) << s.capture();
    EXPECT_TRUE(UNTIL(
        [&] { return STATE(orba) == 'T' && STATE(shell) == 'T' && STATE(module) == 'T'; }, 5000))
        << "orba " << STATE(orba) << ", shell " << STATE(shell) << ", module " << STATE(module);
    EXPECT_EQ(OUTPUTOF(s.tmux + "display-message -p -t 0 '#{alternate_on}'"), "0\n");
    s.value("fg");
    ASSERT_TRUE(s.waitfor("Press Letter Beside Choice")) << s.capture();
    ASSERT_TRUE(s.press("F10", " Master Menu ")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("No results yet")) << s.capture();
    s.value("echo EXIT=$?");
    EXPECT_TRUE(s.waitfor("EXIT=0")) << s.capture();
}

// A symbolic link put in the place of the work file or of results.csv in
// orba's folder while the shell runs (someone else's, pointing at a file of
// the user's) is refused by the module with its fatal box, and the file it
// points at stays as it was.
TEST(TmuxOrba, ALinkPutIntoItsFolderIsRefused) {
    if (!HAVE({"orba", "velmoran", "ordalis", "orbaset"}))
        GTEST_SKIP() << "needs tmux, orba, velmoran, ordalis and orbaset";
    struct Case {
        const char* name;
        const char* settings;  // orbaset options of the user's own settings; empty: orba's
        const char* link;      // the link, inside the folder
        const char* keys;      // from the master menu to the opening
        const char* fatal;
    };
    const Case CASES[] = {
        {"the work file on drive B", "", "results/printer.wrk", "f Space",
         "Can't open the PRINTER.WRK file"},
        {"results.csv on drive B", "", "results/results.csv", "f Space",
         "Can't open the RESULTS.CSV file"},
        {"the work file in the work folder", "--display 1 --output 1 --top 'Own'",
         "work/printer.wrk", "f", "Can't open the PRINTER.WRK file"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        SCRATCH w("ob-");
        const fs::path folder = w.dir / "class";
        fs::create_directories(folder / "work");
        if (*c.settings != '\0') {
            ASSERT_TRUE(SETTINGS(folder / "work", c.settings));
        }
        const fs::path mine = w.dir / "mine.txt";
        testfiles::WRITE(mine, "kept\n");
        SESSION s(w.dir, "orba-link");
        ASSERT_TRUE(s.start("'" + BUILD + "/orba' --folder '" + folder.string() + "'", 80, 25,
                            "HOME='" + w.dir.string() + "'"));
        ASSERT_TRUE(s.waitfor({"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"})) << s.capture();
        ASSERT_TRUE(s.press("Space", "NOTICE TO EVERY USER")) << s.capture();
        ASSERT_TRUE(s.press("Space", " Master Menu ")) << s.capture();
        fs::create_symlink(mine, folder / c.link);
        s.keys(c.keys);
        ASSERT_TRUE(s.waitfor(c.fatal)) << s.capture();
        EXPECT_EQ(READ(mine), "kept\n");
    }
}

// orba --wait, as the desktop entry starts it in a window that closes when
// it ends: its last line stays on the screen with "Press Enter to close this
// window" below it, and orba ends with its own status only after Enter.
// Once after a session (where the results are) and once for a folder it
// refuses (on standard error); with the input at its end it does not wait.
TEST(TmuxOrba, WaitAsksForEnterAfterTheLastLine) {
    if (!HAVE({"orba", "velmoran", "orbaset"})) GTEST_SKIP() << "needs tmux, orba, velmoran and orbaset";
    struct Case {
        const char* name;
        bool session;  // through the shell and out with F10; else a refused folder
        int status;
    };
    const Case CASES[] = {{"after a session", true, 0}, {"a refused folder", false, 1}};
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        SCRATCH w("ow-");
        const fs::path home = w.dir / "h";
        fs::create_directories(home);
        const fs::path open = w.dir / "open";
        fs::create_directories(open);
        fs::permissions(open, fs::perms(0777));
        const std::string folder = c.session ? "" : " --folder '" + open.string() + "'";
        const std::string last =
            c.session ? "No results yet; they will be kept in " +
                            (home / ".local/share/orba/results/printer.wrk").string()
                      : "orba: " + open.string() + " may be written by others (mode 0777";
        SESSION s(w.dir, "orba-wait");
        ASSERT_TRUE(s.launch("env -i PATH=/usr/bin:/bin TERM=xterm-256color HOME='" + home.string() +
                             "' '" + BUILD + "/orba' --wait" + folder + "; echo \\$? > " +
                             s.statusfile()));
        if (c.session) {
            ASSERT_TRUE(s.waitfor({"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"})) << s.capture();
            ASSERT_TRUE(s.press("Space", "NOTICE TO EVERY USER")) << s.capture();
            ASSERT_TRUE(s.press("Space", " Master Menu ")) << s.capture();
            s.keys("F10");
        }
        ASSERT_TRUE(s.waitfor({last, "Press Enter to close this window"})) << s.capture();
        const std::string screen = s.joined();
        EXPECT_LT(screen.find(last), screen.find("Press Enter to close this window")) << screen;
        EXPECT_FALSE(s.ended()) << s.capture();
        s.keys("Enter");
        EXPECT_EQ(s.status(), c.status) << s.capture();
    }
    // No terminal and nothing to read: the question, then the end at once.
    SCRATCH w("ow-");
    int status = -1;
    const std::string said = OUTPUTOF("env -i PATH=/usr/bin:/bin HOME='" + w.dir.string() + "' '" +
                                          BUILD + "/orba' --folder '' --wait </dev/null 2>&1",
                                      &status);
    EXPECT_EQ(status, 2) << said;
    EXPECT_NE(said.find("orba: --folder needs a folder"), std::string::npos) << said;
    EXPECT_NE(said.find("Press Enter to close this window\n"), std::string::npos) << said;
}

}  // namespace orbacommand
