// The Debian package that tools/package.sh made, named by ORBA_PACKAGE (the
// test command builds it and sets the variable; without it these tests
// skip): its name, fields and file list, its Depends against the libraries
// the programs link, lintian's verdict, and the package unpacked into a
// temporary root, where each user's orba keeps a folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "tests/tmux_fixture.h"

namespace packagetest {

using namespace tmuxrun;

// The package's path, or empty.
std::string PACKAGE() {
    const char* p = std::getenv("ORBA_PACKAGE");
    return p != nullptr ? p : "";
}

#define NEEDPACKAGE()                                                                      \
    if (PACKAGE().empty())                                                                 \
        GTEST_SKIP() << "ORBA_PACKAGE does not name a package (tools/check.sh makes one " \
                        "with tools/package.sh)";

// A command's output with the last line end taken off.
std::string LINE(const std::string& command) { return FIRSTLINE(OUTPUTOF(command)); }

// The package unpacked with dpkg-deb -x into a temporary root, made on
// first use and removed when the tests end.
struct Unpacked {
    SCRATCH tree{"orba-package-"};
    fs::path root = tree.dir / "root";
    int status = -1;
    std::string log;
    Unpacked() {
        fs::create_directories(root);
        log = OUTPUTOF("dpkg-deb -x '" + PACKAGE() + "' '" + root.string() + "' 2>&1", &status);
    }
};
const Unpacked& UNPACKED() {
    static const Unpacked tree;
    return tree;
}

// Every entry under a folder, relative to it; folders end in '/'.
std::set<std::string> TREE(const fs::path& top) {
    std::set<std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        std::string name = e.path().lexically_relative(top).string();
        if (e.is_directory() && !e.is_symlink()) name += "/";
        entries.insert(name);
    }
    return entries;
}

TEST(Package, NameFieldsAndFiles) {
    NEEDPACKAGE();
    const std::string deb = PACKAGE();
    const std::string arch = LINE("dpkg --print-architecture");
    EXPECT_EQ(fs::path(deb).filename().string(),
              std::string("orba_") + ORBA_VERSION + "_" + arch + ".deb");
    auto field = [&](const std::string& name) {
        return LINE("dpkg-deb -f '" + deb + "' " + name);
    };
    EXPECT_EQ(field("Package"), "orba");
    EXPECT_EQ(field("Version"), ORBA_VERSION);
    EXPECT_EQ(field("Architecture"), arch);
    EXPECT_EQ(field("Section"), "math");
    EXPECT_EQ(field("Priority"), "optional");

    // Every entry of the data archive, with its mode and owner: the programs
    // executable, everything else readable by all, all of it root's.
    std::set<std::string> listed;
    std::istringstream lines(OUTPUTOF("dpkg-deb -c '" + deb + "'"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string mode, owner, size, day, time, path;
        words >> mode >> owner >> size >> day >> time >> path;
        listed.insert(mode + " " + owner + " " + path);
    }
    std::set<std::string> expected;
    for (const char* folder : {"./usr/", "./usr/bin/", "./usr/share/", "./usr/share/doc/",
                               "./usr/share/doc/orba/", "./usr/share/man/",
                               "./usr/share/man/man1/"})
        expected.insert(std::string("drwxr-xr-x root/root ") + folder);
    for (const char* program : {"velmoran", "ordalis", "orbaset", "kvdview", "orba"}) {
        expected.insert(std::string("-rwxr-xr-x root/root ./usr/bin/") + program);
        expected.insert(std::string("-rw-r--r-- root/root ./usr/share/man/man1/") + program +
                        ".1.gz");
    }
    for (const char* doc : {"README.md.gz", "copyright", "changelog.gz"})
        expected.insert(std::string("-rw-r--r-- root/root ./usr/share/doc/orba/") + doc);
    EXPECT_EQ(listed, expected);

    // What the files hold: the pages as this build filled them in, the
    // README of the checkout, a machine-readable copyright file and a
    // changelog whose newest entry is this version.
    const Unpacked& u = UNPACKED();
    ASSERT_EQ(u.status, 0) << u.log;
    const fs::path doc = u.root / "usr/share/doc/orba";
    for (const char* page : {"velmoran", "ordalis", "orbaset", "kvdview", "orba"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(OUTPUTOF("gzip -dc '" + (u.root / "usr/share/man/man1" / page).string() +
                           ".1.gz'"),
                  READ(fs::path(BUILD) / "man" / (std::string(page) + ".1")));
    }
    EXPECT_EQ(OUTPUTOF("gzip -dc '" + (doc / "README.md.gz").string() + "'"),
              READ(fs::path(ORBA_SOURCE_DIR) / "README.md"));
    EXPECT_EQ(FIRSTLINE(READ(doc / "copyright")),
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_EQ(LINE("gzip -dc '" + (doc / "changelog.gz").string() + "'")
                  .rfind(std::string("orba (") + ORBA_VERSION + ") ", 0),
              0u);
    // The installed orba is this build's, and answers as the others do.
    EXPECT_EQ(READ(u.root / "usr/bin/orba"), READ(fs::path(BUILD) / "orba"));
}

// Depends names exactly the packages that hold the libraries the programs
// need (their NEEDED entries, found where the loader finds them), each with
// a lowest version.
TEST(Package, DependsNamesThePackagesOfTheLinkedLibraries) {
    NEEDPACKAGE();
    if (!TOOL("objdump")) GTEST_SKIP() << "needs objdump";
    const Unpacked& u = UNPACKED();
    ASSERT_EQ(u.status, 0) << u.log;
    // For each program, each library it needs, the package that holds it.
    SCRATCH w("orba-package-depends-");
    testfiles::WRITE(
        w.dir / "holders.sh",
        "for p in velmoran ordalis orbaset kvdview; do\n"
        "  ldd \"$1/$p\" > \"$2/ldd.txt\"\n"
        "  objdump -p \"$1/$p\" | awk '$1 == \"NEEDED\" { print $2 }' | while read -r lib; do\n"
        "    path=$(awk -v l=\"$lib\" '$1 == l && $2 == \"=>\" { print $3 }' \"$2/ldd.txt\")\n"
        "    { dpkg -S \"$path\" || dpkg -S \"/usr$path\" || dpkg -S \"$(readlink -f \"$path\")\"\n"
        "    } 2>/dev/null | head -n 1 | cut -d: -f1\n"
        "  done\n"
        "done\n");
    std::set<std::string> holders;
    std::istringstream found(OUTPUTOF("bash '" + (w.dir / "holders.sh").string() + "' '" +
                                      (u.root / "usr/bin").string() + "' '" + w.dir.string() +
                                      "'"));
    for (std::string name; std::getline(found, name);) holders.insert(name);
    EXPECT_TRUE(holders.count("libc6") == 1 && holders.count("libstdc++6") == 1)
        << "the programs need the C and C++ libraries";

    std::set<std::string> named;
    std::istringstream depends(LINE("dpkg-deb -f '" + PACKAGE() + "' Depends"));
    for (std::string item; std::getline(depends, item, ',');) {
        SCOPED_TRACE(item);
        const size_t start = item.find_first_not_of(' ');
        const std::string name = item.substr(start, item.find(' ', start) - start);
        EXPECT_NE(item.find(" (>= "), std::string::npos);
        named.insert(name);
    }
    EXPECT_EQ(named, holders);
}

TEST(Package, LintianFindsNoErrorOrWarning) {
    NEEDPACKAGE();
    if (!TOOL("lintian")) GTEST_SKIP() << "lintian is not installed (tools/setup.sh --tests)";
    int status = -1;
    const std::string report =
        OUTPUTOF("lintian --display-info --pedantic '" + PACKAGE() + "' 2>&1", &status);
    std::string faults;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) faults += line + "\n";
    EXPECT_EQ(faults, "") << report;
    EXPECT_EQ(status, 0) << report;
}

// The block of the first worked example of entry A: rows 2, columns 2,
// n = 100, chi-square 4.
constexpr const char* ASSOCBLOCK =
    "\r\n\r\nCHI-SQUARE MEASURES OF ASSOCIATION"
    "\r\n Number of rows    = 2       \r\n Number of columns = 2       "
    "\r\n Sample size       = 100     \r\n Chi-square        = 4.00000 "
    "\r\n df                = 1       \r\n p                <= 0.04550 "
    "\r\n Phi               = 0.20000 \r\n Pearson's C       = 0.19612 "
    "\r\n Cramer's V        = 0.20000 \r\n Tschuprow's T     = 0.20000 ";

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
    const Unpacked& u = UNPACKED();
    ASSERT_EQ(u.status, 0) << u.log;
    const std::set<std::string> unpacked = TREE(u.root);
    // Short names, so that the bottom line names the results file.
    SCRATCH w("op-");
    const fs::path first = w.dir / "a";
    const fs::path second = w.dir / "b";
    fs::create_directories(first);
    fs::create_directories(second);
    // What a home holds after one visit: the data folder with its two
    // folders, the settings and the one results file; no printer.wrk is
    // left in work/.
    const std::set<std::string> visited = {
        ".local/",
        ".local/share/",
        ".local/share/orba/",
        ".local/share/orba/work/",
        ".local/share/orba/work/orba.sys",
        ".local/share/orba/results/",
        ".local/share/orba/results/printer.wrk",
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
