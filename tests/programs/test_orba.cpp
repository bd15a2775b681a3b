// The orba command of this build, run without a terminal (the shell then
// ends at once with status 1, after the folder is prepared): which data
// folder it takes from HOME, XDG_DATA_HOME and --folder, that it makes
// work/, results/ and the practice settings there and nothing anywhere
// else, that it keeps a settings file of the user's, and how it refuses a
// bad command line or a missing program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "tests/support/tmux_fixture.h"

namespace orbacommand {

using namespace tmuxrun;

// The folder entries of a path relative to a top: "a/", "a/b/", ...
std::set<std::string> FOLDERS(const std::string& relative) {
    std::set<std::string> out;
    for (size_t at = relative.find('/'); at != std::string::npos; at = relative.find('/', at + 1))
        out.insert(relative.substr(0, at + 1));
    out.insert(relative + "/");
    return out;
}

// Runs a command line with nothing of the test's environment but PATH and
// TERM and the given assignments, in the folder cwd, without a terminal.
struct RUN {
    int status = -1;
    std::string out, err;
};
RUN ORBA(const fs::path& cwd, const std::string& environment, const std::string& command) {
    RUN r;
    const fs::path o = cwd.parent_path() / "out.txt";
    const fs::path e = cwd.parent_path() / "err.txt";
    OUTPUTOF("cd '" + cwd.string() + "' && env -i PATH=/usr/bin:/bin TERM=xterm-256color " +
                 environment + " " + command + " </dev/null >'" + o.string() + "' 2>'" +
                 e.string() + "'",
             &r.status);
    r.out = READ(o);
    r.err = READ(e);
    fs::remove(o);
    fs::remove(e);
    return r;
}

const std::string ORBACMD = "'" + BUILD + "/orba'";

TEST(Orba, PreparesItsDataFolderAndNothingElse) {
    if (!BUILT("orba") || !BUILT("velmoran") || !BUILT("orbaset"))
        GTEST_SKIP() << "needs orba, velmoran and orbaset";
    // A folder name that makes the bottom line longer than the screen's row.
    const std::string longname(60, 'x');
    struct Case {
        const char* name;
        std::string environment;  // @ stands for the home folder h/
        std::string command;      // @ as above; empty: this build's orba
        std::string base;         // the data folder, relative to the scratch
        bool shortline;           // the bottom line says where results/ lies
    };
    const Case CASES[] = {
        {"HOME alone", "HOME=@", "", "h/.local/share/orba", false},
        {"XDG_DATA_HOME", "HOME=@ XDG_DATA_HOME=@/data", "", "h/data/orba", false},
        {"empty XDG_DATA_HOME", "HOME=@ XDG_DATA_HOME=", "", "h/.local/share/orba", false},
        {"relative XDG_DATA_HOME is ignored", "HOME=@ XDG_DATA_HOME=data", "",
         "h/.local/share/orba", false},
        {"--folder", "HOME=@", ORBACMD + " --folder @/class", "h/class", false},
        {"--folder=", "HOME=@", ORBACMD + " --folder=@/class", "h/class", false},
        {"through a symbolic link", "HOME=@", "@/bin/orba", "h/.local/share/orba", false},
        {"a relative folder named like an option", "HOME=@", ORBACMD + " --folder -x",
         "cwd/-x", false},
        {"a long folder name", "HOME=@", ORBACMD + " --folder @/" + longname,
         "h/" + longname, true},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        // Short names, so that the bottom line names the results file.
        SCRATCH w("ob-");
        const fs::path home = w.dir / "h";
        const fs::path cwd = w.dir / "cwd";
        fs::create_directories(home / "bin");
        fs::create_directories(cwd);
        fs::create_symlink(BUILD + "/orba", home / "bin" / "orba");
        auto fill = [&](std::string text) {
            for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
                text.replace(at, 1, home.string());
            return text;
        };
        const RUN r = ORBA(cwd, fill(c.environment), c.command.empty() ? ORBACMD : fill(c.command));
        // The shell refuses to run without a terminal; orba ends with its status.
        EXPECT_EQ(r.status, 1) << r.err;

        const fs::path base = w.dir / c.base;
        const std::string results = (base / "results" / "printer.wrk").string();
        EXPECT_EQ(r.out, "No results yet; they will be kept in " + results + "\n") << r.err;
        std::set<std::string> expected = FOLDERS(c.base);
        expected.insert(c.base + "/work/");
        expected.insert(c.base + "/work/orba.sys");
        expected.insert(c.base + "/results/");
        expected.insert("cwd/");
        expected.insert("h/");
        expected.insert("h/bin/");
        expected.insert("h/bin/orba");
        EXPECT_EQ(TREE(w.dir), expected);

        const std::string shown =
            OUTPUTOF(BUILD + "/orbaset --show '" + (base / "work" / "orba.sys").string() + "'");
        EXPECT_NE(shown.find("output flag:  0\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("top line:     ORBA statistics - practice installation\n"),
                  std::string::npos)
            << shown;
        const std::string bottom =
            c.shortline ? "Results are kept in printer.wrk in results/ beside the work folder"
                        : "Results are kept in " + results;
        EXPECT_NE(shown.find("bottom line:  " + bottom + "\n"), std::string::npos) << shown;
    }
}

// A settings file other than the practice settings orba writes is the
// user's: orba leaves its bytes as they are and says where results of such
// settings go.
TEST(Orba, KeepsTheUsersSettings) {
    if (!BUILT("orba") || !BUILT("velmoran") || !BUILT("orbaset"))
        GTEST_SKIP() << "needs orba, velmoran and orbaset";
    SCRATCH w("orba-command-");
    const fs::path work = w.dir / "class" / "work";
    fs::create_directories(work);
    fs::create_directories(w.dir / "cwd");
    ASSERT_TRUE(SETTINGS(work, "--display 2 --output 1 --top 'County Survey Office'"));
    const std::string before = READ(work / "orba.sys");
    const RUN r = ORBA(w.dir / "cwd", "HOME=" + w.dir.string(),
                       ORBACMD + " --folder '" + (w.dir / "class").string() + "'");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(READ(work / "orba.sys"), before);
    EXPECT_EQ(r.out, "Keeping your own settings in " + (work / "orba.sys").string() +
                         ".\nYour settings in " + (work / "orba.sys").string() +
                         " keep the results in " + (work / "printer.wrk").string() +
                         ", which the shell removes when you leave it.\n");

    // orba's own texts with another display mode: the user changed the
    // colours alone, and that change is kept too.
    const std::string results = (w.dir / "class" / "results").string();
    ASSERT_TRUE(SETTINGS(work, "--display 0 --output 0 --top 'ORBA statistics - practice "
                               "installation' --bottom 'Results are kept in " +
                                   results + "/printer.wrk'"));
    const std::string mono = READ(work / "orba.sys");
    const RUN again = ORBA(w.dir / "cwd", "HOME=" + w.dir.string(),
                           ORBACMD + " --folder '" + (w.dir / "class").string() + "'");
    EXPECT_EQ(again.status, 1) << again.err;
    EXPECT_EQ(READ(work / "orba.sys"), mono);
    EXPECT_EQ(again.out, "Keeping your own settings in " + (work / "orba.sys").string() +
                             ".\nNo results yet; they will be kept in " + results +
                             "/printer.wrk\n");
}

TEST(Orba, RefusesBadCommandLinesAndMissingPrograms) {
    if (!BUILT("orba")) GTEST_SKIP() << "orba is not built yet";
    SCRATCH w("orba-command-");
    const fs::path alone = w.dir / "alone";
    const fs::path cwd = w.dir / "cwd";
    fs::create_directories(alone);
    fs::create_directories(cwd);
    fs::copy_file(BUILD + "/orba", alone / "orba");
    const std::string home = "HOME='" + w.dir.string() + "'";
    struct Case {
        const char* name;
        std::string environment;
        std::string command;
        int status;
        const char* message;  // the start of its standard error
    };
    const Case CASES[] = {
        {"unknown argument", home, ORBACMD + " --folders x", 2,
         "orba: unknown argument '--folders'; see orba --help"},
        {"--folder without a folder", home, ORBACMD + " --folder", 2,
         "orba: --folder needs a folder; see orba --help"},
        {"--folder with an empty name", home, ORBACMD + " --folder ''", 2,
         "orba: --folder needs a folder; see orba --help"},
        {"--folder= with an empty name", home, ORBACMD + " --folder=", 2,
         "orba: --folder needs a folder; see orba --help"},
        {"no HOME", "", ORBACMD, 1, "orba: HOME is not set"},
        {"no programs beside it", home, "'" + (alone / "orba").string() + "'", 1,
         "orba: "},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const RUN r = ORBA(cwd, c.environment, c.command);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        // Nothing is made: no data folder under HOME, nothing in the
        // current folder.
        EXPECT_EQ(TREE(w.dir), (std::set<std::string>{"alone/", "alone/orba", "cwd/"}));
    }
    const RUN missing = ORBA(cwd, home, "'" + (alone / "orba").string() + "'");
    EXPECT_EQ(missing.err, "orba: " + (alone / "velmoran").string() +
                               " is missing; it must lie beside orba\n");
}

}  // namespace orbacommand
