// The real programs in a real terminal (tmux): the whole journey from the
// opening screen through the master menu into the statistics module and out
// again, and the shell driven by genuine mouse reports.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// An SGR mouse report: button code, 1-based column and row, press or release.
std::string SGR(int code, int col, int row, bool press) {
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" +
           std::to_string(row) + (press ? "M" : "m");
}

// Starts the shell in an 80x25 pane with tmux's own terminal type and its
// standard error on the pane; its exit status lands in status.txt.
bool START(SESSION& pane, const std::string& command) {
    return pane.launch("env -u NO_COLOR " + command + "; echo \\$? > status.txt");
}

// True when the captured escapes show a blue background anywhere.
bool HASBLUE(const std::string& escaped) {
    for (const char* form : {"[44m", ";44m", "[44;", ";44;"})
        if (escaped.find(form) != std::string::npos) return true;
    return false;
}

// Skips the test when tmux or a program is missing.
#define NEEDS(program)                                                 \
    do {                                                               \
        if (!TOOL("tmux")) GTEST_SKIP() << "no tmux";                  \
        if (!BUILT(program)) GTEST_SKIP() << program " is not built";  \
    } while (0)

}  // namespace

TEST(TmuxShell, WholeJourneyThroughTheModuleAndOut) {
    NEEDS("velmoran");
    NEEDS("ordalis");
    NEEDS("orbaset");
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    ASSERT_TRUE(SETTINGS(here, "--display 1 --output 1"));
    SESSION pane(here, "shell");
    ASSERT_TRUE(START(pane, BUILD + "/velmoran"));

    // Opening screen in colour; Esc turns it black and white.
    ASSERT_TRUE(pane.waitfor("THE TOBRIN VELMORAN PROGRAM    ")) << pane.capture();
    ASSERT_TRUE(pane.waitfor("Press Space Bar"));
    EXPECT_TRUE(HASBLUE(pane.capture(true)));
    pane.keys("Escape");
    UNTIL([&] { return !HASBLUE(pane.capture(true)); }, 10000);
    ASSERT_TRUE(pane.waitfor("THE TOBRIN VELMORAN PROGRAM    "));
    EXPECT_FALSE(HASBLUE(pane.capture(true))) << "the toggle left colours on the screen";

    // Notice screen, then the master menu.
    pane.keys("Space");
    ASSERT_TRUE(pane.waitfor("NOTICE TO EVERY USER")) << pane.capture();
    pane.keys("Space");
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();

    // F starts the module; procedure A with R=2, C=2, N=100, X=4.
    pane.keys("f");
    ASSERT_TRUE(pane.waitfor("Non-Parametric Options")) << pane.capture();
    pane.keys("a");
    ASSERT_TRUE(pane.waitfor("Number of rows    =")) << pane.capture();
    for (const char* value : {"2", "2", "100", "4"}) {
        pane.keys(std::string(value) + " Enter");
    }
    ASSERT_TRUE(pane.waitfor("p                <= 0.04550")) << pane.capture();
    const std::string result = pane.capture();
    EXPECT_NE(result.find("Phi               = 0.20000"), std::string::npos) << result;
    EXPECT_NE(result.find("Pearson's C       = 0.19612"), std::string::npos) << result;

    // Back: a fresh input screen, F10 to the procedure menu, F10 to the shell.
    pane.keys("Space");
    ASSERT_TRUE(pane.waitgone("0.04550")) << pane.capture();
    ASSERT_TRUE(pane.waitfor("Number of rows    =")) << pane.capture();
    pane.keys("F10");
    ASSERT_TRUE(pane.waitfor("Non-Parametric Options")) << pane.capture();
    pane.keys("F10");
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    const std::string report = frame::READ(here / "printer.wrk");
    EXPECT_NE(report.find("CHI-SQUARE MEASURES OF ASSOCIATION"), std::string::npos) << report;
    EXPECT_NE(report.find("0.04550"), std::string::npos) << report;

    // F10 leaves the system and takes the work file with it.
    pane.keys("F10");
    EXPECT_EQ(pane.status(), 0) << pane.capture();
    EXPECT_FALSE(fs::exists(here / "printer.wrk"));
    EXPECT_TRUE(fs::exists(here / "orba.sys"));
}

TEST(TmuxShell, RealMouseReportsDriveTheMenu) {
    NEEDS("velmoran");
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    frame::WRITE(here / "printer.wrk", "left from before\r\n");
    // A copy of the shell in a folder of its own, with an empty folder of
    // modules and PATH, finds no module.
    fs::create_directory(here / "alone");
    fs::copy_file(BUILD + "/velmoran", here / "alone" / "velmoran");
    SESSION pane(here, "shell");
    ASSERT_TRUE(START(pane, "PATH=/usr/bin:/bin " + (here / "alone" / "velmoran").string() + " skip"));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    ASSERT_TRUE(pane.waitfor("Press a Capital Letter"));

    // The pointer moves from row 10 to row 12: the bar goes down two
    // entries, to C. A left click starts it; kinship.exe is nowhere, so the
    // notice shows.
    pane.bytes(SGR(35, 40, 10, true));
    pane.bytes(SGR(35, 40, 11, true));
    pane.bytes(SGR(35, 40, 12, true));
    pane.bytes(SGR(0, 40, 12, true) + SGR(0, 40, 12, false));
    ASSERT_TRUE(pane.waitfor("Its program file was not found here,")) << pane.capture();

    // A left click is the space bar at the notice.
    pane.bytes(SGR(0, 40, 12, true) + SGR(0, 40, 12, false));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    ASSERT_TRUE(pane.waitgone("Its program file was not found here,"));

    // A right double click is F10: the shell ends and the work file goes.
    pane.bytes(SGR(2, 40, 12, true) + SGR(2, 40, 12, false) + SGR(2, 40, 12, true) +
               SGR(2, 40, 12, false));
    EXPECT_EQ(pane.status(), 0) << pane.capture();
    EXPECT_FALSE(fs::exists(here / "printer.wrk"));
}

// The terminal reports the cell under the pointer: a left click on an
// entry's row chooses that entry, wherever the bar is, also in a window
// larger than the picture (100x31: the picture starts at row 4, column 11);
// a click off the entries chooses the entry under the bar.
TEST(TmuxShell, AClickOnAnEntryChoosesThatEntry) {
    NEEDS("velmoran");
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    SESSION pane(here, "shell");
    ASSERT_TRUE(pane.launch("env -u NO_COLOR " + BUILD + "/velmoran skip; echo \\$? > status.txt", 100, 31));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    ASSERT_TRUE(pane.waitfor("Press a Capital Letter"));

    // " D  Elementary Regression" is picture row 11, terminal row 14.
    pane.bytes(SGR(0, 50, 14, true) + SGR(0, 50, 14, false));
    ASSERT_TRUE(pane.waitfor("slope.exe")) << pane.capture();
    pane.bytes(SGR(0, 50, 14, true) + SGR(0, 50, 14, false));  // the space bar at the notice
    ASSERT_TRUE(pane.waitgone("slope.exe")) << pane.capture();
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();

    // With the bar moved to C, a click on row 20 of the picture, which holds
    // no entry, starts the bar's entry.
    pane.keys("Down Down");
    pane.bytes(SGR(0, 50, 23, true) + SGR(0, 50, 23, false));
    ASSERT_TRUE(pane.waitfor("kinship.exe")) << pane.capture();
    pane.keys("Space");
    ASSERT_TRUE(pane.waitgone("kinship.exe")) << pane.capture();
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    pane.keys("F10");
    EXPECT_EQ(pane.status(), 0) << pane.capture();
}

TEST(TmuxShell, TerminatingTheShellEndsTheRunningModuleFirst) {
    NEEDS("velmoran");
    NEEDS("ordalis");
    NEEDS("orbaset");
    if (!TOOL("pgrep")) GTEST_SKIP() << "no pgrep";
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    ASSERT_TRUE(SETTINGS(here, "--display 1 --output 1"));
    SESSION pane(here, "shell");
    ASSERT_TRUE(START(pane, BUILD + "/velmoran skip"));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    pane.keys("f");
    ASSERT_TRUE(pane.waitfor("Non-Parametric Options")) << pane.capture();

    // The pane runs sh, sh runs the shell, the shell runs the module.
    const std::string shellpid = CHILDOF(pane.panepid());
    ASSERT_FALSE(shellpid.empty());
    const std::string modulepid = CHILDOF(shellpid);
    ASSERT_FALSE(modulepid.empty());
    const int shell = std::stoi(shellpid), module = std::stoi(modulepid);

    ASSERT_EQ(kill(shell, SIGTERM), 0);
    EXPECT_EQ(pane.status(), 128 + SIGTERM);
    EXPECT_NE(kill(module, 0), 0) << "the module outlived the shell";
}

// Started by a program that ignores SIGCHLD (which the shell inherits), the
// shell still learns how each module ended: the module and its return to the
// master menu, no not-available notice, and out with status 0.
TEST(TmuxShell, StartedWithChildEndsIgnoredTheShellStillSeesTheModuleEnd) {
    NEEDS("velmoran");
    NEEDS("ordalis");
    NEEDS("orbaset");
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    ASSERT_TRUE(SETTINGS(here, "--display 1 --output 1"));
    SESSION pane(here, "shell");
    ASSERT_TRUE(START(pane, "env --ignore-signal=CHLD " + BUILD + "/velmoran skip"));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    ASSERT_TRUE(pane.press("f", "Non-Parametric Options")) << pane.capture();
    ASSERT_TRUE(pane.press("F10", " Master Menu ")) << pane.capture();
    EXPECT_EQ(pane.capture().find("is not available"), std::string::npos) << pane.capture();
    pane.keys("F10");
    EXPECT_EQ(pane.status(), 0) << pane.capture();
}

// A module that cannot start: started in a folder without orba.sys, it
// reports which file is missing, where, and how to get one; the shell's
// notice shows that, and the shell passes it on to its own standard error.
TEST(TmuxShell, TheNoticeShowsWhatTheModuleReportedLast) {
    NEEDS("velmoran");
    NEEDS("ordalis");
    frame::TempDir temp;
    const fs::path here = fs::current_path();  // no orba.sys
    SESSION pane(here, "shell");
    ASSERT_TRUE(pane.start(BUILD + "/velmoran skip"));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    ASSERT_TRUE(pane.press("f", "is not available.")) << pane.capture();
    const std::string notice = pane.capture();
    EXPECT_NE(notice.find("It ended with status 1: orba.sys is"), std::string::npos) << notice;
    // The folder's path goes on the next row when it does not fit beside.
    EXPECT_NE(notice.find("missing in"), std::string::npos) << notice;
    EXPECT_NE(notice.find(here.string().substr(0, 20)), std::string::npos) << notice;
    EXPECT_EQ(notice.find("Put right what it reported"), std::string::npos) << notice;
    ASSERT_TRUE(pane.press("Space", " Master Menu ")) << pane.capture();
    pane.keys("F10");
    EXPECT_EQ(pane.status(), 0) << pane.capture();
    EXPECT_NE(pane.errors().find("ordalis: orba.sys is missing in " + here.string() +
                                 "; run orba, or write one there with orbaset\n"),
              std::string::npos)
        << pane.errors();
}

// A module's reason longer than the notice's three rows: shown whole on as
// many rows as it takes (the box grows), and written again on standard
// error once the shell has given the terminal back at its end, so that it
// is still there after the alternate screen has gone.
TEST(TmuxShell, TheNoticeShowsTheWholeReasonAndTheShellRepeatsItAtItsEnd) {
    NEEDS("velmoran");
    NEEDS("ordalis");
    frame::TempDir temp;
    const fs::path here = temp.dir / "a-folder-with-a-rather-long-name-for-the-notice";
    fs::create_directories(here / "orba.sys");  // a folder where the settings should be
    const std::string reason = "orba.sys in " + here.string() +
                               " cannot be read (Is a directory); run orba, or write a new one with orbaset";
    SESSION pane(here, "shell");
    ASSERT_TRUE(pane.startkept(BUILD + "/velmoran skip"));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    ASSERT_TRUE(pane.press("f", "is not available.")) << pane.capture();
    // The box's rows from the cause on, frame and margins taken off; a word
    // longer than a row is split, so blanks are left out of the comparison.
    const std::string notice = pane.capture();
    std::string shown;
    bool cause = false;
    for (size_t at = 0; at < notice.size();) {
        const size_t end = std::min(notice.find('\n', at), notice.size());
        const std::string row = notice.substr(at, end - at);
        at = end + 1;
        const size_t left = row.find("\u2551");
        const size_t right = row.rfind("\u2551");
        if (left == std::string::npos || right <= left) continue;
        const std::string inside = row.substr(left + 3, right - left - 3);
        if (inside.find("It ended with status 1:") != std::string::npos) cause = true;
        if (cause) shown += inside;
    }
    auto unblanked = [](std::string t) {
        std::erase(t, ' ');
        return t;
    };
    EXPECT_EQ(unblanked(shown), unblanked("It ended with status 1: " + reason)) << notice;
    EXPECT_EQ(notice.find("..."), std::string::npos) << notice;

    ASSERT_TRUE(pane.press("Space", " Master Menu ")) << pane.capture();
    pane.keys("F10");
    ASSERT_TRUE(pane.waitfor("EXIT=0")) << pane.capture();
    const std::string after = pane.joined();
    EXPECT_EQ(after.find("Master Menu"), std::string::npos) << after;
    EXPECT_NE(after.find("ordalis: " + reason + "\n"), std::string::npos) << after;
}
