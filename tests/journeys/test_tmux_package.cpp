// The package unpacked into a temporary root, where each user's orba keeps a
// folder of its own: two homes, one result each, and nothing written
// elsewhere.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/package_fixture.h"

namespace packagetest {

// One user's visit with the unpacked root's orba, from a folder of its own
// and with nothing of the root on PATH: the opening screens, entry F, the
// drive B prompt naming the user's results file, one result of entry A, and
// out; orba then says where the result is.
void VISIT(const fs::path& root, const fs::path& home, const fs::path& where) {
    fs::create_directories(where);
    const std::string results =
        (home / ".local/share/orba/results/printer.wrk").string();
    SESSION s(where, "package");
    ASSERT_TRUE(s.startkept("'" + (root / "usr/bin/orba").string() + "'", PLAIN,
                            "env -u NO_COLOR -u XDG_DATA_HOME -u ORBA_DRIVE_B PATH=/usr/bin:/bin "
                            "HOME='" + home.string() + "'"));
    ASSERT_TRUE(s.waitfor({"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"})) << s.capture();
    ASSERT_TRUE(s.press("Space", "NOTICE TO EVERY USER")) << s.capture();
    ASSERT_TRUE(s.press("Space", " Master Menu ")) << s.capture();
    ASSERT_TRUE(s.press("f", {"Insert your ORBA OUTPUT DISK in Drive B",
                              "Results are kept in " + results}))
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
    EXPECT_NE(s.joined().find("Your results are in " + results), std::string::npos)
        << s.capture();
}

TEST(TmuxPackage, EachHomeGetsItsOwnFolderAndResults) {
    NEEDPACKAGE();
    if (!TOOL("tmux")) GTEST_SKIP() << "tmux is not installed";
    const Unpacked u;
    ASSERT_EQ(u.status, 0) << u.log;
    const std::set<std::string> unpacked = TREE(u.root);
    // Short names, so that the bottom line names the results file.
    SCRATCH w("op-");
    const fs::path first = w.dir / "a";
    const fs::path second = w.dir / "b";
    fs::create_directories(first);
    fs::create_directories(second);
    // What a home holds after one visit: the data folder with its two
    // folders, the settings, the session's lock and the results, as report
    // and as numbers; no printer.wrk is left in work/.
    const std::set<std::string> visited = {
        ".local/",
        ".local/share/",
        ".local/share/orba/",
        ".local/share/orba/work/",
        ".local/share/orba/work/orba.sys",
        ".local/share/orba/work/orba.lock",
        ".local/share/orba/results/",
        ".local/share/orba/results/printer.wrk",
        ".local/share/orba/results/results.csv",
    };

    VISIT(u.root, first, w.dir / "from-a");
    if (HasFatalFailure()) return;
    const fs::path firstresults = first / ".local/share/orba/results/printer.wrk";
    EXPECT_EQ(READ(firstresults), ASSOCBLOCK);
    EXPECT_EQ(TREE(first), visited);

    VISIT(u.root, second, w.dir / "from-b");
    if (HasFatalFailure()) return;
    EXPECT_EQ(READ(second / ".local/share/orba/results/printer.wrk"), ASSOCBLOCK);
    EXPECT_EQ(TREE(second), visited);
    // The first user's results are as they were.
    EXPECT_EQ(READ(firstresults), ASSOCBLOCK);
    EXPECT_EQ(TREE(first), visited);

    // Nothing was written into the unpacked package, nor into the folders the
    // visits started from but the status file of the test's own terminal.
    EXPECT_EQ(TREE(u.root), unpacked);
    EXPECT_EQ(TREE(w.dir / "from-a"), std::set<std::string>{"status.txt"});
    EXPECT_EQ(TREE(w.dir / "from-b"), std::set<std::string>{"status.txt"});
}

}  // namespace packagetest
