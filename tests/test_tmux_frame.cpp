// The module on a real terminal inside a private tmux server: from its
// settings file to the procedure menu and out with status 0, the settings
// failure message still readable after the end, and a termination signal
// from outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/frame_fixture.h"

using namespace frame;

namespace {

// The output of a shell command.
std::string shell(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}

// A tmux server of its own for one test, killed at the end.
struct Tmux {
    // A socket name of its own per test: a server that is still going away
    // after the previous test must not be reused.
    inline static int made = 0;
    std::string socket = "orba-frame-" + std::to_string(getpid()) + "-" + std::to_string(made++);
    std::string tmux = "tmux -L " + socket + " -f /dev/null ";
    ~Tmux() { shell(tmux + "kill-server 2>/dev/null"); }

    // Starts a command in an 80x25 window; the shell reports its exit status.
    void start(const std::string& dir, const std::string& command) {
        shell(tmux + "new-session -d -x 80 -y 25 -s main \"cd '" + dir +
              "' && TERM=xterm-256color " + command + "; echo EXIT=\\$?; sleep 600\"");
    }
    std::string capture() { return shell(tmux + "capture-pane -p -t main"); }
    void send(const std::string& keys) { shell(tmux + "send-keys -t main " + keys); }
    std::string panepid() { return shell(tmux + "display-message -p -t main '#{pane_pid}'"); }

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

// The programs, or empty when they are not built or tmux is missing.
bool available(std::string& ordalis, std::string& orbaset) {
    ordalis = std::string(ORBA_BUILD_DIR) + "/ordalis";
    orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    return fs::exists(ordalis) && fs::exists(orbaset) &&
           shell("command -v tmux >/dev/null 2>&1 && echo yes") == "yes\n";
}

}  // namespace

TEST(TmuxFrame, RunsFromItsSettingsToTheMenuAndLeavesWithStatusZero) {
    std::string ordalis, orbaset;
    if (!available(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    TempDir dir;
    ASSERT_EQ(RUNPROGRAM(orbaset, {"--display", "1", "--output", "1", "--top",
                                   "County Survey Office", "--bottom", "Department of Statistics",
                                   "orba.sys"}),
              0);
    Tmux t;
    t.start(dir.dir.string(), ordalis + " 1 1 1");
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    const std::string menu = t.capture();
    EXPECT_NE(menu.find("County Survey Office"), std::string::npos) << menu;
    EXPECT_NE(menu.find("Department of Statistics"), std::string::npos) << menu;
    EXPECT_NE(menu.find("Mann-Whitney U-Test"), std::string::npos) << menu;
    // F1: the first introduction page, then back to the menu after four keys.
    t.send("F1");
    ASSERT_TRUE(t.waitfor("This program enables you to compute")) << t.capture();
    t.send("Space");
    ASSERT_TRUE(t.waitfor("option you wish to use.")) << t.capture();
    t.send("Space");
    ASSERT_TRUE(t.waitfor("printed copy if desired.")) << t.capture();
    t.send("Space");
    ASSERT_TRUE(t.waitfor("M E N U    A S S I S T A N C E")) << t.capture();
    t.send("Space");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("EXIT=0")) << t.capture();
    EXPECT_TRUE(fs::exists("printer.wrk"));
}

TEST(TmuxFrame, SettingsFailureStaysReadableAfterTheEnd) {
    std::string ordalis, orbaset;
    if (!available(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    TempDir dir;  // no orba.sys
    Tmux t;
    t.start(dir.dir.string(), ordalis + " 1 1 1");
    ASSERT_TRUE(t.waitfor("EXIT=1")) << t.capture();
    EXPECT_NE(t.capture().find("Your system is seriously flawed.  Contact the publisher immediately."),
              std::string::npos)
        << t.capture();
}

TEST(TmuxFrame, TerminationSignalEndsWithItsStatusAndRestoresTheTerminal) {
    std::string ordalis, orbaset;
    if (!available(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    TempDir dir;
    ASSERT_EQ(RUNPROGRAM(orbaset, {"--display", "1", "--output", "1", "orba.sys"}), 0);
    Tmux t;
    t.start(dir.dir.string(), ordalis + " 1 1 1");
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    // The pane's shell runs the module as its only child.
    const std::string shellpid = t.panepid();
    ASSERT_FALSE(shellpid.empty());
    const long child = std::atol(shell("pgrep -P " + shellpid.substr(0, shellpid.find('\n'))).c_str());
    ASSERT_GT(child, 1);
    ASSERT_EQ(kill(static_cast<pid_t>(child), SIGTERM), 0);
    ASSERT_TRUE(t.waitfor("EXIT=143")) << t.capture();
    EXPECT_EQ(t.capture().find("Non-Parametric Options"), std::string::npos)
        << "the module's screen is gone: the terminal is restored";
    EXPECT_TRUE(fs::exists("printer.wrk"));
}
