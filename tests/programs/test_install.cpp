// The installed system: `cmake --install` puts the programs and the orba
// command into bin, the module programs that are no commands into
// libexec/orba, and the manual pages into share/man/man1; every
// installed program answers --help and --version (with the licence of
// LICENSE, whose copyright line it repeats); the manual pages are
// well-formed and cover what they must; an installed velmoran started
// elsewhere finds its ordalis.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/tmux_fixture.h"

namespace installtest {

using namespace tmuxrun;

constexpr const char* PROGRAMS[] = {"velmoran", "ordalis", "orbaset", "kvdview", "orbareport", "orba"};

// What every --version says after the program's name and version, as GNU
// and Debian programs do: the copyright and the licence of LICENSE.
constexpr const char* LICENCE =
    "Copyright (c) 2026-2027 The ORBA developers\n"
    "License: MIT (Expat) <https://opensource.org/license/mit>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// The cmake program that configured this build.
std::string CMAKE() {
#ifdef ORBA_CMAKE_COMMAND
    return ORBA_CMAKE_COMMAND;
#else
    return "cmake";
#endif
}

// One installation into a temporary prefix of the test's own, removed with
// it when the test ends.
struct Installed {
    SCRATCH tree{"orba-install-"};
    fs::path prefix = tree.dir;
    int status = -1;
    std::string log;
    Installed() {
        log = OUTPUTOF(CMAKE() + " --install '" + ORBA_BUILD_DIR + "' --prefix '" +
                           prefix.string() + "' 2>&1",
                       &status);
    }
};

TEST(Install, ProgramsLandInBinAndAnswerHelpAndVersion) {
    const Installed t;
    ASSERT_EQ(t.status, 0) << t.log;
    std::vector<std::string> missing;
    // The commands in bin, the other module programs in the folder the shell
    // looks in after its own.
    std::vector<std::pair<std::string, fs::path>> programs;
    for (const std::string program : PROGRAMS) programs.emplace_back(program, t.prefix / "bin");
    std::istringstream modules(ORBA_MODULE_PROGRAMS);
    for (std::string program; modules >> program;)
        programs.emplace_back(program, t.prefix / "libexec" / "orba");
    for (const auto& [program, folder] : programs) {
        SCOPED_TRACE(program);
        if (!BUILT(program)) {
            missing.push_back(program);
            continue;
        }
        const fs::path exe = folder / program;
        ASSERT_TRUE(fs::is_regular_file(exe)) << t.log;
        EXPECT_EQ(access(exe.c_str(), X_OK), 0);
        int status = -1;
        const std::string help = OUTPUTOF("'" + exe.string() + "' --help 2>&1 </dev/null", &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(help.rfind("Usage: " + program, 0), 0u) << help;
        const std::string version =
            OUTPUTOF("'" + exe.string() + "' --version 2>/dev/null </dev/null", &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(version.rfind(program + " ", 0), 0u) << version;
        EXPECT_EQ(version.substr(version.find('\n') + 1), LICENCE) << version;
    }
    const std::string licence = READ(fs::path(ORBA_SOURCE_DIR) / "LICENSE");
    EXPECT_EQ(FIRSTLINE(licence), "MIT License (Expat)");
    EXPECT_NE(licence.find("\n" + FIRSTLINE(LICENCE) + "\n"), std::string::npos) << licence;
    if (!missing.empty()) {
        std::string list;
        for (const std::string& m : missing) list += " " + m;
        GTEST_SKIP() << "not built yet:" << list;
    }
}

TEST(Install, ManualPagesAreInstalledAndCoverTheirSections) {
    const Installed t;
    ASSERT_EQ(t.status, 0) << t.log;
    const bool groff = OUTPUTOF("command -v groff 2>/dev/null") != "";
    for (const std::string program : PROGRAMS) {
        SCOPED_TRACE(program);
        const fs::path page = t.prefix / "share" / "man" / "man1" / (program + ".1");
        ASSERT_TRUE(fs::is_regular_file(page)) << t.log;
        const std::string text = READ(page);
        EXPECT_EQ(text, READ(fs::path(ORBA_BUILD_DIR) / "man" / (program + ".1")));
        EXPECT_EQ(text.rfind(".TH ", 0), 0u);
        // The footer carries the version the program itself gives.
        if (BUILT(program)) {
            const std::string version =
                OUTPUTOF("'" + BUILD + "/" + program + "' --version 2>/dev/null </dev/null");
            const std::string number = FIRSTLINE(version).substr(program.size() + 1);
            const std::string th = FIRSTLINE(text);
            EXPECT_NE(th.find(" " + number + "\""), std::string::npos) << th << " / " << version;
            EXPECT_EQ(th.find('@'), std::string::npos) << th;
        }
        for (const char* needed :
             {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH KEYS", ".SH FILES",
              ".SH ENVIRONMENT", ".SH EXIT STATUS", "ORBA_DRIVE_A", "ORBA_DRIVE_B", "NO_COLOR",
              "\\-\\-help", "\\-\\-version"})
            EXPECT_NE(text.find(needed), std::string::npos) << needed;
        if (groff) {
            // The page formats without a single warning, and shows its name.
            EXPECT_EQ(OUTPUTOF("groff -man -Tutf8 -ww -z '" + page.string() + "' 2>&1"), "");
            const std::string shown =
                OUTPUTOF("groff -man -Tascii -P-cbou '" + page.string() + "' 2>/dev/null");
            EXPECT_NE(shown.find("\nNAME\n       " + program + " - "), std::string::npos)
                << shown.substr(0, 400);
        }
    }
}

// Every page's .TH carries the date of debian/changelog's newest entry (its
// trailer line " -- NAME <ADDRESS>  Day, DD Mon YYYY ..."), which date(1)
// writes as YYYY-MM-DD.
TEST(Install, ManualPagesCarryTheDateOfTheNewestChangelogEntry) {
    const std::string changelog = READ(fs::path(ORBA_SOURCE_DIR) / "debian" / "changelog");
    const size_t trailer = changelog.find("\n -- ");
    ASSERT_NE(trailer, std::string::npos);
    const size_t comma = changelog.find(", ", trailer);
    ASSERT_NE(comma, std::string::npos);
    // "DD Mon YYYY", the eleven characters after the day's name.
    const std::string written = changelog.substr(comma + 2, 11);
    int status = -1;
    const std::string date = FIRSTLINE(OUTPUTOF("LC_ALL=C date -d '" + written + "' +%F", &status));
    ASSERT_EQ(status, 0) << written;
    ASSERT_EQ(date.size(), 10u) << date;
    const Installed t;
    ASSERT_EQ(t.status, 0) << t.log;
    int pages = 0;
    for (const char* section : {"man1", "man7"}) {
        for (const auto& entry : fs::directory_iterator(t.prefix / "share" / "man" / section)) {
            SCOPED_TRACE(entry.path().filename().string());
            ++pages;
            // .TH NAME SECTION "DATE" "SOURCE" "MANUAL"
            const std::string th = FIRSTLINE(READ(entry.path()));
            const size_t open = th.find('"');
            ASSERT_NE(open, std::string::npos) << th;
            EXPECT_EQ(th.substr(open, 12), "\"" + date + "\"") << th;
        }
    }
    // A page for each command and each module program that is no command.
    std::istringstream modules(ORBA_MODULE_PROGRAMS);
    int expected = static_cast<int>(std::size(PROGRAMS));
    for (std::string program; modules >> program;) ++expected;
    EXPECT_EQ(pages, expected);
}

// The pages as a user finds and reads them: apropos finds the module by the
// names of its tests, each page's SEE ALSO names every other page (orba(1)
// among them), and at MANWIDTH=80 not one line, examples included, is
// wider than 80 columns. The desktop entry that lies beside them is valid.
TEST(Install, ManualPagesAreFoundByTheTestsAndNameEachOther) {
    const Installed t;
    ASSERT_EQ(t.status, 0) << t.log;
    if (!TOOL("mandb") || !TOOL("apropos") || !TOOL("man") || !TOOL("col"))
        GTEST_SKIP() << "needs man-db (tools/setup.sh --tests)";
    // An index of the installed pages alone, in a folder of the test's own.
    SCRATCH w("orba-install-man-");
    fs::create_directories(w.dir / "man");
    fs::copy(t.prefix / "share" / "man" / "man1", w.dir / "man" / "man1");
    int status = -1;
    const std::string built = OUTPUTOF("mandb -q '" + (w.dir / "man").string() + "' 2>&1", &status);
    ASSERT_EQ(status, 0) << built;
    const std::string manpath = "MANPATH='" + (w.dir / "man").string() + "' ";
    for (const char* term : {"chi-square", "Kendall", "Mann-Whitney", "partial", "Somers", "lambda",
                             "multiserial", "concordance"}) {
        SCOPED_TRACE(term);
        const std::string found = OUTPUTOF(manpath + "apropos -l " + term + " 2>&1");
        EXPECT_NE(found.find("ordalis (1)"), std::string::npos) << found;
    }
    for (const std::string program : PROGRAMS) {
        SCOPED_TRACE(program);
        const std::string text = READ(w.dir / "man" / "man1" / (program + ".1"));
        const size_t seealso = text.find(".SH SEE ALSO\n");
        ASSERT_NE(seealso, std::string::npos);
        for (const std::string other : PROGRAMS)
            if (other != program) {
                EXPECT_NE(text.find(".BR " + other + " (1)", seealso), std::string::npos) << other;
            }
        const std::string shown =
            OUTPUTOF(manpath + "MANWIDTH=80 man " + program + " 2>/dev/null | col -b");
        ASSERT_NE(shown.find("SEE ALSO"), std::string::npos) << shown.substr(0, 400);
        std::istringstream lines(shown);
        for (std::string line; std::getline(lines, line);) {
            size_t columns = 0;  // characters, not bytes: the pages hold UTF-8 quotes
            for (const unsigned char c : line) columns += (c & 0xC0) != 0x80;
            EXPECT_LE(columns, 80u) << line;
        }
    }
    if (TOOL("desktop-file-validate")) {
        const fs::path entry = t.prefix / "share" / "applications" / "orba.desktop";
        ASSERT_TRUE(fs::is_regular_file(entry));
        const std::string said =
            OUTPUTOF("desktop-file-validate '" + entry.string() + "' 2>&1", &status);
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(said.find("error:"), std::string::npos) << said;
        EXPECT_EQ(said.find("warning:"), std::string::npos) << said;
        EXPECT_EQ(said.find("hint:"), std::string::npos) << said;
        // One main category (Education) with an additional one it allows;
        // the window the menu opens asks for Enter before it closes.
        const std::string text = READ(entry);
        for (const char* line : {"Exec=orba --wait\n", "Terminal=true\n", "Categories=Education;Math;\n"})
            EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(Install, InstalledShellFindsTheInstalledModuleFromAnyDirectory) {
    for (const char* needed : {"velmoran", "ordalis", "orbaset"})
        if (!BUILT(needed)) GTEST_SKIP() << needed << " is not built yet";
    if (!TOOL("tmux")) GTEST_SKIP() << "tmux is not installed";
    const Installed t;
    ASSERT_EQ(t.status, 0) << t.log;
    const fs::path bin = t.prefix / "bin";

    // A working directory of its own, holding only a settings file; PATH
    // knows nothing of the installation.
    SCRATCH run("orba-install-run-");
    const fs::path dir = run.dir;
    int status = -1;
    OUTPUTOF("cd '" + dir.string() + "' && '" + (bin / "orbaset").string() +
                 "' --display 1 --output 1 orba.sys",
             &status);
    ASSERT_EQ(status, 0);
    {
        SESSION tm(dir, "install");
        tm.startkept("'" + (bin / "velmoran").string() + "' skip", PLAIN, "PATH=/usr/bin:/bin");
        ASSERT_TRUE(tm.waitfor("Master Menu")) << tm.capture();
        tm.keys("F");
        EXPECT_TRUE(tm.waitfor("Non-Parametric Options")) << tm.capture();
        tm.keys("F10");
        ASSERT_TRUE(tm.waitfor("Master Menu")) << tm.capture();
        tm.keys("F10");
        EXPECT_EQ(tm.status(), 0) << tm.capture();
    }
}

}  // namespace installtest
