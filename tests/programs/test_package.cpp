// The Debian package that tools/package.sh made: its name, fields and file
// list, its Depends against the libraries the programs link, and lintian's
// verdict.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/support/package_fixture.h"

namespace packagetest {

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
    for (const char* program : {"velmoran", "ordalis", "orbaset", "kvdview", "orbareport", "orba"}) {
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
    for (const char* page : {"velmoran", "ordalis", "orbaset", "kvdview", "orbareport", "orba"}) {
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
        "for p in velmoran ordalis orbaset kvdview orbareport; do\n"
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

}  // namespace packagetest
