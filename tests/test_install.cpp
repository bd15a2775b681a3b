// The installed system: `cmake --install` puts the programs into bin and
// their manual pages into share/man/man1; every installed program answers
// --help and --version; the manual pages are well-formed and cover what
// they must; an installed velmoran started elsewhere finds its ordalis.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace installtest {

namespace fs = std::filesystem;

constexpr const char* PROGRAMS[] = {"velmoran", "ordalis", "orbaset", "kvdview"};

// The whole content of a file, or empty.
std::string READ(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Standard output of a shell command, and its exit status.
std::string SHELL(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int raw = pclose(p);
    if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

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
    fs::path prefix;
    int status = -1;
    std::string log;
    Installed() {
        char tmpl[] = "/tmp/orba-install-XXXXXX";
        prefix = mkdtemp(tmpl);
        log = SHELL(CMAKE() + " --install '" + ORBA_BUILD_DIR + "' --prefix '" + prefix.string() +
                        "' 2>&1",
                    &status);
    }
    ~Installed() {
        std::error_code ec;
        fs::remove_all(prefix, ec);
    }
};

// The installation shared by the tests of this file.
const Installed& INSTALLED() {
    static const Installed tree;
    return tree;
}

// True when the build has made the program.
bool BUILT(const std::string& program) {
    return fs::exists(fs::path(ORBA_BUILD_DIR) / program);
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
        const std::string help = SHELL("'" + exe.string() + "' --help 2>&1 </dev/null", &status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(help.rfind("Usage: " + program, 0), 0u) << help;
        const std::string version =
            SHELL("'" + exe.string() + "' --version 2>/dev/null </dev/null", &status);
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
    const bool groff = SHELL("command -v groff 2>/dev/null") != "";
    for (const std::string program : PROGRAMS) {
        SCOPED_TRACE(program);
        const fs::path page = t.prefix / "share" / "man" / "man1" / (program + ".1");
        ASSERT_TRUE(fs::is_regular_file(page)) << t.log;
        const std::string text = READ(page);
        EXPECT_EQ(text, READ(fs::path(ORBA_SOURCE_DIR) / "man" / (program + ".1")));
        EXPECT_EQ(text.rfind(".TH ", 0), 0u);
        for (const char* needed :
             {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH KEYS", ".SH FILES",
              ".SH ENVIRONMENT", ".SH EXIT STATUS", "ORBA_DRIVE_A", "ORBA_DRIVE_B", "NO_COLOR",
              "\\-\\-help", "\\-\\-version"})
            EXPECT_NE(text.find(needed), std::string::npos) << needed;
        if (groff) {
            // The page formats without a single warning, and shows its name.
            EXPECT_EQ(SHELL("groff -man -Tutf8 -ww -z '" + page.string() + "' 2>&1"), "");
            const std::string shown =
                SHELL("groff -man -Tascii -P-cbou '" + page.string() + "' 2>/dev/null");
            EXPECT_NE(shown.find("\nNAME\n       " + program + " - "), std::string::npos)
                << shown.substr(0, 400);
        }
    }
}

// A tmux server of its own, killed at the end.
struct Tmux {
    std::string tmux = "tmux -L orba-install-" + std::to_string(getpid()) + " -f /dev/null ";
    ~Tmux() { SHELL(tmux + "kill-server 2>/dev/null"); }
    std::string capture() { return SHELL(tmux + "capture-pane -p -t main"); }
    void send(const std::string& keys) { SHELL(tmux + "send-keys -t main " + keys); }
    // Polls the pane until it shows text; false after the time limit.
    bool waitfor(const std::string& text, int limit_ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        while (std::chrono::steady_clock::now() < end) {
            if (capture().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
};

TEST(Install, InstalledShellFindsTheInstalledModuleFromAnyDirectory) {
    for (const char* needed : {"velmoran", "ordalis", "orbaset"})
        if (!BUILT(needed)) GTEST_SKIP() << needed << " is not built yet";
    if (SHELL("command -v tmux 2>/dev/null").empty()) GTEST_SKIP() << "tmux is not installed";
    const Installed& t = INSTALLED();
    ASSERT_EQ(t.status, 0) << t.log;
    const fs::path bin = t.prefix / "bin";

    // A working directory of its own, holding only a settings file; PATH
    // knows nothing of the installation.
    char tmpl[] = "/tmp/orba-install-run-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    int status = -1;
    SHELL("cd '" + dir.string() + "' && '" + (bin / "orbaset").string() +
              "' --display 1 --output 1 orba.sys",
          &status);
    ASSERT_EQ(status, 0);
    {
        Tmux tm;
        SHELL(tm.tmux + "new-session -d -x 80 -y 25 -s main \"cd '" + dir.string() +
              "' && PATH=/usr/bin:/bin TERM=xterm-256color '" + (bin / "velmoran").string() +
              "' skip; echo EXIT=\\$?; sleep 600\"");
        ASSERT_TRUE(tm.waitfor("Master Menu")) << tm.capture();
        tm.send("F");
        EXPECT_TRUE(tm.waitfor("Non-Parametric Options")) << tm.capture();
        tm.send("F10");
        ASSERT_TRUE(tm.waitfor("Master Menu")) << tm.capture();
        tm.send("F10");
        EXPECT_TRUE(tm.waitfor("EXIT=0")) << tm.capture();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace installtest
