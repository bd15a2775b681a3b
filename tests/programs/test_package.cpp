// The Debian package that tools/package.sh made with dpkg-buildpackage: its
// name, version, fields and file list, its Depends against the libraries
// the programs link, that two builds give the same bytes, its autopkgtest,
// and lintian's verdict.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/package_fixture.h"

namespace packagetest {

// The version of the newest entry of debian/changelog, read from its
// first line ("orba (VERSION) unstable; ...").
std::string CHANGELOGVERSION() {
    const std::string first = FIRSTLINE(READ(fs::path(ORBA_SOURCE_DIR) / "debian" / "changelog"));
    const size_t open = first.find('('), close = first.find(')');
    return open == std::string::npos || close == std::string::npos
               ? ""
               : first.substr(open + 1, close - open - 1);
}

TEST(Package, NameFieldsAndFiles) {
    NEEDPACKAGE();
    const std::string deb = PACKAGE();
    const std::string arch = LINE("dpkg --print-architecture");
    // A native package: the system's version and a number of its own,
    // never a Debian revision after a hyphen.
    const std::string version = CHANGELOGVERSION();
    EXPECT_EQ(version.rfind(std::string(ORBA_VERSION) + ".", 0), 0u) << version;
    EXPECT_EQ(version.find('-'), std::string::npos) << version;
    EXPECT_EQ(FIRSTLINE(READ(fs::path(ORBA_SOURCE_DIR) / "debian" / "source" / "format")),
              "3.0 (native)");
    EXPECT_EQ(fs::path(deb).filename().string(), "orba_" + version + "_" + arch + ".deb");
    auto field = [&](const std::string& name) {
        return LINE("dpkg-deb -f '" + deb + "' " + name);
    };
    EXPECT_EQ(field("Package"), "orba");
    EXPECT_EQ(field("Version"), version);
    EXPECT_EQ(field("Architecture"), arch);
    EXPECT_EQ(field("Section"), "math");
    EXPECT_EQ(field("Priority"), "optional");
    EXPECT_EQ(field("Multi-Arch"), "foreign");
    EXPECT_EQ(field("Maintainer"), "ORBA developers <orba@example.org>");
    EXPECT_EQ(field("Description"), "statistics on an 80x25 text screen");

    // Every entry of the data archive, with its mode and owner: the programs
    // executable, everything else readable by all, all of it root's, every
    // date the newest changelog entry's (as dh sets them, for builds that
    // give the same bytes).
    std::set<std::string> listed, dates;
    std::istringstream lines(OUTPUTOF("dpkg-deb -c '" + deb + "'"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string mode, owner, size, day, time, path;
        words >> mode >> owner >> size >> day >> time >> path;
        listed.insert(mode + " " + owner + " " + path);
        dates.insert(day + " " + time);
    }
    std::set<std::string> expected;
    for (const char* folder :
         {"./", "./usr/", "./usr/bin/", "./usr/share/", "./usr/share/applications/",
          "./usr/share/doc/", "./usr/share/doc/orba/", "./usr/share/icons/",
          "./usr/share/icons/hicolor/", "./usr/share/icons/hicolor/scalable/",
          "./usr/share/icons/hicolor/scalable/apps/", "./usr/share/lintian/",
          "./usr/share/lintian/overrides/", "./usr/share/man/", "./usr/share/man/man1/"})
        expected.insert(std::string("drwxr-xr-x root/root ") + folder);
    for (const char* program : {"velmoran", "ordalis", "orbaset", "kvdview", "orbareport", "orba"}) {
        expected.insert(std::string("-rwxr-xr-x root/root ./usr/bin/") + program);
        expected.insert(std::string("-rw-r--r-- root/root ./usr/share/man/man1/") + program +
                        ".1.gz");
    }
    // The module programs that are no commands, in the shell's folder of them.
    std::istringstream modules(ORBA_MODULE_PROGRAMS);
    for (std::string program; modules >> program;) {
        expected.insert("drwxr-xr-x root/root ./usr/libexec/");
        expected.insert("drwxr-xr-x root/root ./usr/libexec/orba/");
        expected.insert("-rwxr-xr-x root/root ./usr/libexec/orba/" + program);
        expected.insert("drwxr-xr-x root/root ./usr/share/man/man7/");
        expected.insert("-rw-r--r-- root/root ./usr/share/man/man7/" + program + ".7.gz");
    }
    for (const char* file :
         {"doc/orba/README.md.gz", "doc/orba/copyright", "doc/orba/changelog.gz",
          "applications/orba.desktop", "icons/hicolor/scalable/apps/orba.svg",
          "lintian/overrides/orba"})
        expected.insert(std::string("-rw-r--r-- root/root ./usr/share/") + file);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(dates.size(), 1u);

    // What the files hold: the pages as this build filled them in, the
    // user's guide (not the developers' README), a machine-readable
    // copyright file with the Expat licence of LICENSE, a changelog whose
    // newest entry is this version, and the desktop entry.
    const Unpacked u;
    ASSERT_EQ(u.status, 0) << u.log;
    const fs::path doc = u.root / "usr/share/doc/orba";
    for (const char* page : {"velmoran", "ordalis", "orbaset", "kvdview", "orbareport", "orba"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(OUTPUTOF("gzip -dc '" + (u.root / "usr/share/man/man1" / page).string() +
                           ".1.gz'"),
                  READ(fs::path(BUILD) / "man" / (std::string(page) + ".1")));
    }
    const std::string guide = OUTPUTOF("gzip -dc '" + (doc / "README.md.gz").string() + "'");
    EXPECT_EQ(guide, READ(fs::path(ORBA_SOURCE_DIR) / "data" / "guide.md"));
    for (const char* developers : {"ctest", "cmake", "tools/"})
        EXPECT_EQ(guide.find(developers), std::string::npos) << developers;
    const std::string copyright = READ(doc / "copyright");
    EXPECT_EQ(FIRSTLINE(copyright),
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_NE(copyright.find("\nLicense: Expat\n"), std::string::npos) << copyright;
    EXPECT_NE(copyright.find("\nCopyright: 2026-2027 The ORBA developers\n"), std::string::npos)
        << copyright;
    EXPECT_NE(copyright.find(" Permission is hereby granted, free of charge,"), std::string::npos);
    EXPECT_EQ(LINE("gzip -dc '" + (doc / "changelog.gz").string() + "'")
                  .rfind("orba (" + version + ") ", 0),
              0u);
    EXPECT_EQ(READ(u.root / "usr/share/applications/orba.desktop"),
              READ(fs::path(ORBA_SOURCE_DIR) / "data" / "orba.desktop"));
    // The installed orba is this build's, and answers as the others do.
    EXPECT_EQ(OUTPUTOF("'" + (u.root / "usr/bin/orba").string() + "' --version"),
              OUTPUTOF("'" + BUILD + "/orba' --version"));
}

// The package is the one debian/changelog's newest entry was written for:
// debian/filelist, beside the changelog, records that entry's version, the
// version every program in the package gives, and every file with its mode.
// A package whose files or programs' versions changed while the newest
// entry stayed is a second package under one version; the way out is the
// next version with an entry that says what changed, and its lines here.
TEST(Package, IsTheOneItsChangelogEntryWasWrittenFor) {
    NEEDPACKAGE();
    const Unpacked u;
    ASSERT_EQ(u.status, 0) << u.log;
    std::set<std::string> built;
    built.insert("version " + CHANGELOGVERSION());
    std::istringstream lines(OUTPUTOF("dpkg-deb -c '" + PACKAGE() + "'"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string mode, owner, size, day, time, path;
        words >> mode >> owner >> size >> day >> time >> path;
        built.insert("file " + mode + " " + owner + " " + path);
        // Every program: what its --version says on its first line.
        if (mode.size() > 3 && mode[0] == '-' && mode[3] == 'x') {
            const std::string program = (u.root / path).lexically_normal().string();
            built.insert("program " + path + " " +
                         LINE("'" + program + "' --version </dev/null 2>&1"));
        }
    }
    std::set<std::string> recorded;
    std::istringstream file(READ(fs::path(ORBA_SOURCE_DIR) / "debian" / "filelist"));
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') recorded.insert(line);
    std::string missing, extra, all;
    for (const std::string& line : built) {
        all += line + "\n";
        if (recorded.count(line) == 0) extra += "  " + line + "\n";
    }
    for (const std::string& line : recorded)
        if (built.count(line) == 0) missing += "  " + line + "\n";
    EXPECT_TRUE(missing.empty() && extra.empty())
        << "the package is not the one debian/changelog's newest entry ("
        << CHANGELOGVERSION() << ") was written for.\nIn the package, not in debian/filelist:\n"
        << extra << "In debian/filelist, not in the package:\n"
        << missing
        << "Add a changelog entry with the next version, saying what changed for a user, "
           "and record the package's lines in debian/filelist:\n"
        << all;
}

// Two builds of one tree, in build folders of different names, give the
// same bytes (tools/check.sh makes the second one, ORBA_PACKAGE_AGAIN).
TEST(Package, TwoBuildsOfOneTreeAreTheSame) {
    NEEDPACKAGE();
    const char* again = std::getenv("ORBA_PACKAGE_AGAIN");
    if (again == nullptr || *again == '\0')
        GTEST_SKIP() << "ORBA_PACKAGE_AGAIN does not name a second build (tools/check.sh)";
    EXPECT_NE(fs::canonical(again), fs::canonical(PACKAGE()));
    const std::string first = READ(PACKAGE());
    ASSERT_GT(first.size(), 0u);
    EXPECT_TRUE(first == READ(again)) << "the two packages differ: compare them with diffoscope";
}

// The package's autopkgtest (debian/tests/journey), run as autopkgtest
// would, with the unpacked package's programs first on PATH: orba
// --version, then a journey to one result in a pseudo-terminal.
TEST(Package, AutopkgtestJourneyPasses) {
    NEEDPACKAGE();
    if (!TOOL("tmux")) GTEST_SKIP() << "tmux is not installed";
    const Unpacked u;
    ASSERT_EQ(u.status, 0) << u.log;
    const std::string control =
        READ(fs::path(ORBA_SOURCE_DIR) / "debian" / "tests" / "control");
    EXPECT_NE(control.find("Tests: journey\n"), std::string::npos) << control;
    SCRATCH w("orba-autopkgtest-");
    int status = -1;
    const std::string said = OUTPUTOF(
        "cd '" + w.dir.string() + "' && env -u TMUX PATH='" + (u.root / "usr/bin").string() +
            ":/usr/bin:/bin' AUTOPKGTEST_TMP='" + w.dir.string() + "' sh '" + ORBA_SOURCE_DIR +
            "/debian/tests/journey' 2>&1",
        &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("journey: one result of entry A"), std::string::npos) << said;
}

// Depends names exactly the packages that hold the libraries the programs
// need (their NEEDED entries, found where the loader finds them), each with
// a lowest version.
TEST(Package, DependsNamesThePackagesOfTheLinkedLibraries) {
    NEEDPACKAGE();
    if (!TOOL("objdump")) GTEST_SKIP() << "needs objdump";
    const Unpacked u;
    ASSERT_EQ(u.status, 0) << u.log;
    // For each program, each library it needs, the package that holds it.
    SCRATCH w("orba-package-depends-");
    testfiles::WRITE(
        w.dir / "holders.sh",
        "for p in velmoran ordalis orbaset kvdview orbareport orba; do\n"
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

// dpkg-source -b packs the tree's own files and leaves out what the builds
// and tools/package.sh write into a checkout (debian/source/options): a tree
// of this debian/ and one source file, with a leftover of each kind beside.
TEST(Package, SourcePackageLeavesOutWhatTheBuildsWrite) {
    if (!TOOL("dpkg-source")) GTEST_SKIP() << "dpkg-source is not installed (tools/setup.sh --package)";
    SCRATCH w("orba-source-");
    const fs::path tree = w.dir / ("orba-" + CHANGELOGVERSION());
    fs::create_directories(tree);
    fs::copy(fs::path(ORBA_SOURCE_DIR) / "debian", tree / "debian", fs::copy_options::recursive);
    testfiles::WRITE(tree / "README.md", "the tree's own file\n");
    const char* const LEFTOVERS[] = {
        "build/CMakeCache.txt", "build-asan/CMakeCache.txt", "build-package/package.log",
        "obj-x86_64-linux-gnu/Makefile", "orba_4.5.2_amd64.deb", "orba-dbgsym_4.5.2_amd64.ddeb",
        "orba_4.5.2_amd64.changes", "orba_4.5.2_amd64.buildinfo", "work/orba.sys",
        "results/printer.wrk", "debian/orba/DEBIAN/control", "debian/.debhelper/log",
        "debian/debhelper-build-stamp", "debian/files", "debian/orba.substvars",
    };
    for (const char* file : LEFTOVERS) {
        fs::create_directories((tree / file).parent_path());
        testfiles::WRITE(tree / file, "left by a build\n");
    }
    int status = -1;
    const std::string log = OUTPUTOF("cd '" + w.dir.string() + "' && dpkg-source -b '" +
                                         tree.filename().string() + "' 2>&1",
                                     &status);
    ASSERT_EQ(status, 0) << log;
    const std::string tarball = (w.dir / ("orba_" + CHANGELOGVERSION() + ".tar.xz")).string();
    std::set<std::string> packed;
    std::istringstream names(OUTPUTOF("tar -tJf '" + tarball + "'"));
    for (std::string name; std::getline(names, name);) {
        const size_t slash = name.find('/');
        if (slash != std::string::npos && slash + 1 < name.size() && name.back() != '/')
            packed.insert(name.substr(slash + 1));
    }
    EXPECT_EQ(packed.count("README.md"), 1u);
    EXPECT_EQ(packed.count("debian/changelog"), 1u);
    EXPECT_EQ(packed.count("debian/source/options"), 1u);
    for (const char* file : LEFTOVERS) EXPECT_EQ(packed.count(file), 0u) << file;
}

TEST(Package, LintianFindsNoErrorOrWarning) {
    NEEDPACKAGE();
    if (!TOOL("lintian")) GTEST_SKIP() << "lintian is not installed (tools/setup.sh --tests)";
    // lintian leaves some of its scratch files behind in its TMPDIR: it gets
    // a folder of the test's own, removed with them.
    const testfiles::PRIVATEFOLDER scratch("orba-lintian-");
    int status = -1;
    const std::string report = OUTPUTOF("TMPDIR='" + scratch.dir.string() +
                                            "' lintian --display-info --pedantic '" + PACKAGE() +
                                            "' 2>&1",
                                        &status);
    // Not a tag of any kind: errors, warnings, and the pedantic and
    // informational ones too (an override says why where one is meant).
    std::string faults;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 2 && line[1] == ':' && line[2] == ' ' &&
            std::string("EWIPXC").find(line[0]) != std::string::npos)
            faults += line + "\n";
    EXPECT_EQ(faults, "") << report;
    EXPECT_EQ(status, 0) << report;
}

}  // namespace packagetest
