// The real programs in a real terminal (tmux): the whole journey from the
// opening screen through the master menu into the statistics module and out
// again, and the shell driven by genuine mouse reports.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/frame_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string BUILD = ORBA_BUILD_DIR;

// Output of a shell command.
std::string OUTPUTOF(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// The bytes of a text as the hex words tmux send-keys -H takes.
std::string HEX(const std::string& bytes) {
    std::string out;
    char w[4];
    for (unsigned char c : bytes) {
        std::snprintf(w, sizeof w, "%02x ", c);
        out += w;
    }
    return out;
}

// An SGR mouse report: button code, 1-based column and row, press or release.
std::string SGR(int code, int col, int row, bool press) {
    return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" +
           std::to_string(row) + (press ? "M" : "m");
}

// One tmux server of its own, with one 80x25 pane running a command in a
// temporary directory; the server is killed at the end.
struct Pane {
    std::string socket;
    fs::path dir;
    explicit Pane(const fs::path& where) : dir(where) {
        static int count = 0;
        socket = "orba-shell-" + std::to_string(getpid()) + "-" + std::to_string(++count);
    }
    ~Pane() { std::system(("tmux -L " + socket + " kill-server >/dev/null 2>&1").c_str()); }
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    // Starts the command; its exit status lands in status.txt.
    bool start(const std::string& command) {
        const std::string inner = "env -u NO_COLOR " + command + "; echo \\$? > status.txt";
        const std::string cmd = "tmux -L " + socket + " -f /dev/null new-session -d -x 80 -y 25 -c '" +
                                dir.string() + "' \"" + inner + "\"";
        return std::system(cmd.c_str()) == 0;
    }
    // The pane's text, or with escapes the attributes too.
    std::string capture(bool escapes = false) {
        return OUTPUTOF("tmux -L " + socket + " capture-pane -p " + (escapes ? "-e " : "") +
                        "-t 0 2>/dev/null");
    }
    // Polls the pane until the text shows; false after timeout_ms.
    bool waitfor(const std::string& text, int timeout_ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < end) {
            if (capture().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Polls until the text is gone from the pane.
    bool waitgone(const std::string& text, int timeout_ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < end) {
            if (capture().find(text) == std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Sends tmux key names (Space, Enter, F10, Escape, letters).
    void keys(const std::string& names) {
        std::system(("tmux -L " + socket + " send-keys -t 0 " + names).c_str());
    }
    // Sends raw bytes to the pane.
    void bytes(const std::string& raw) {
        std::system(("tmux -L " + socket + " send-keys -t 0 -H " + HEX(raw)).c_str());
    }
    // Waits for the command's exit status; -1 when it did not end in time.
    int status(int timeout_ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (std::chrono::steady_clock::now() < end) {
            const std::string s = frame::READ(dir / "status.txt");
            if (!s.empty() && s.back() == '\n') return std::stoi(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }
};

// True when the captured escapes show a blue background anywhere.
bool HASBLUE(const std::string& escaped) {
    for (const char* form : {"[44m", ";44m", "[44;", ";44;"})
        if (escaped.find(form) != std::string::npos) return true;
    return false;
}

// Skips the test when tmux or a program is missing.
#define NEEDS(program)                                                                  \
    do {                                                                                \
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux"; \
        if (access((BUILD + "/" program).c_str(), X_OK) != 0)                           \
            GTEST_SKIP() << program " is not built";                                     \
    } while (0)

}  // namespace

TEST(TmuxShell, WholeJourneyThroughTheModuleAndOut) {
    NEEDS("velmoran");
    NEEDS("ordalis");
    NEEDS("orbaset");
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    ASSERT_EQ(std::system((BUILD + "/orbaset --display 1 --output 1 orba.sys >/dev/null").c_str()),
              0);
    Pane pane(here);
    ASSERT_TRUE(pane.start(BUILD + "/velmoran"));

    // Opening screen in colour; Esc turns it black and white.
    ASSERT_TRUE(pane.waitfor("THE TOBRIN VELMORAN PROGRAM    ")) << pane.capture();
    ASSERT_TRUE(pane.waitfor("Press Space Bar"));
    EXPECT_TRUE(HASBLUE(pane.capture(true)));
    pane.keys("Escape");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HASBLUE(pane.capture(true)) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
    Pane pane(here);
    ASSERT_TRUE(pane.start(BUILD + "/velmoran skip"));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    ASSERT_TRUE(pane.waitfor("Press a Capital Letter"));

    // The pointer moves from row 10 to row 11: the bar goes down one entry,
    // to B. A left click starts it; odds.exe is nowhere, so the notice shows.
    pane.bytes(SGR(35, 40, 10, true));
    pane.bytes(SGR(35, 40, 11, true));
    pane.bytes(SGR(0, 40, 11, true) + SGR(0, 40, 11, false));
    ASSERT_TRUE(pane.waitfor("The module you have chosen is not")) << pane.capture();

    // A left click is the space bar at the notice.
    pane.bytes(SGR(0, 40, 12, true) + SGR(0, 40, 12, false));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    ASSERT_TRUE(pane.waitgone("The module you have chosen is not"));

    // A right double click is F10: the shell ends and the work file goes.
    pane.bytes(SGR(2, 40, 12, true) + SGR(2, 40, 12, false) + SGR(2, 40, 12, true) +
               SGR(2, 40, 12, false));
    EXPECT_EQ(pane.status(), 0) << pane.capture();
    EXPECT_FALSE(fs::exists(here / "printer.wrk"));
}

TEST(TmuxShell, TerminatingTheShellEndsTheRunningModuleFirst) {
    NEEDS("velmoran");
    NEEDS("ordalis");
    NEEDS("orbaset");
    if (std::system("command -v pgrep >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pgrep";
    frame::TempDir temp;
    const fs::path here = fs::current_path();
    ASSERT_EQ(std::system((BUILD + "/orbaset --display 1 --output 1 orba.sys >/dev/null").c_str()),
              0);
    Pane pane(here);
    ASSERT_TRUE(pane.start(BUILD + "/velmoran skip"));
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    pane.keys("f");
    ASSERT_TRUE(pane.waitfor("Non-Parametric Options")) << pane.capture();

    // The pane runs sh, sh runs the shell, the shell runs the module.
    const std::string panepid =
        OUTPUTOF("tmux -L " + pane.socket + " display-message -p -t 0 '#{pane_pid}'");
    const std::string shellpid = OUTPUTOF("pgrep -P " + panepid);
    ASSERT_FALSE(shellpid.empty());
    const std::string modulepid = OUTPUTOF("pgrep -P " + shellpid);
    ASSERT_FALSE(modulepid.empty());
    const int shell = std::stoi(shellpid), module = std::stoi(modulepid);

    ASSERT_EQ(kill(shell, SIGTERM), 0);
    EXPECT_EQ(pane.status(), 128 + SIGTERM);
    EXPECT_NE(kill(module, 0), 0) << "the module outlived the shell";
}
