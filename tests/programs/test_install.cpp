// The installed system: `cmake --install` puts the programs and the orba
// command into bin and their manual pages into share/man/man1; every
// installed program answers --help and --version; the manual pages are
// well-formed and cover what they must; an installed velmoran started
// elsewhere finds its ordalis.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/tmux_fixture.h"

namespace installtest {

using namespace tmuxrun;

constexpr const char* PROGRAMS[] = {"velmoran", "ordalis", "orbaset", "kvdview", "orbareport", "orba"};

// The cmake program that configured this build.
std::string CMAKE() {
#ifdef ORBA_CMAKE_COMMAND
    return ORBA_CMAKE_COMMAND;
#else
    return "cmake";
#endif
}

// One installation into a temporary prefix, made on first use and removed
// when the tests end.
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

// The installation shared by the tests of this file.
const Installed& INSTALLED() {
    static const Installed tree;
    return tree;
}

TEST(Install, ProgramsLandInBinAndAnswerHelpAndVersion) {
    const Installed& t = INSTALLED();
    ASSERT_EQ(t.status, 0) << t.log;
    std::vector<std::string> missing;
    for (const std::string program : PROGRAMS) {
        SCOPED_TRACE(program);
        if (!BUILT(program)) {
            missing.push_back(program);
            continue;
        }
        const fs::path exe = t.prefix / "bin" / program;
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
        EXPECT_EQ(version.find('\n'), version.size() - 1) << version;
    }
    if (!missing.empty()) {
        std::string list;
        for (const std::string& m : missing) list += " " + m;
        GTEST_SKIP() << "not built yet:" << list;
    }
}

TEST(Install, ManualPagesAreInstalledAndCoverTheirSections) {
    const Installed& t = INSTALLED();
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

TEST(Install, InstalledShellFindsTheInstalledModuleFromAnyDirectory) {
    for (const char* needed : {"velmoran", "ordalis", "orbaset"})
        if (!BUILT(needed)) GTEST_SKIP() << needed << " is not built yet";
    if (!TOOL("tmux")) GTEST_SKIP() << "tmux is not installed";
    const Installed& t = INSTALLED();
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
