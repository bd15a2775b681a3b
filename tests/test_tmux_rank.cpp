// Kendall's tau and the Mann-Whitney U test in the real module on a real
// terminal, inside a private tmux server: a worked example typed key by key,
// its result screen read back, and its block in the work file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The output of a shell command.
std::string RUN(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}

// A directory of its own for orba.sys and printer.wrk; removed at the end.
struct WorkDir {
    fs::path dir;
    WorkDir() {
        char name[] = "/tmp/ranktmuxXXXXXX";
        dir = mkdtemp(name);
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    std::string file() const {
        std::ifstream in(dir / "printer.wrk", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// A tmux server of its own, killed at the end.
struct Tmux {
    std::string tmux;
    explicit Tmux(const std::string& name)
        : tmux("tmux -L orba-rank-" + name + "-" + std::to_string(getpid()) + " -f /dev/null ") {}
    ~Tmux() { RUN(tmux + "kill-server 2>/dev/null"); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    // Starts the module in an 80x25 window; the shell reports its status.
    void start(const fs::path& dir, const std::string& ordalis) {
        RUN(tmux + "new-session -d -x 80 -y 25 -s main \"cd '" + dir.string() +
            "' && TERM=xterm-256color " + ordalis + " 1 1 1; echo EXIT=\\$?; sleep 600\"");
    }
    std::string capture() { return RUN(tmux + "capture-pane -p -t main"); }
    void send(const std::string& keys) { RUN(tmux + "send-keys -t main " + keys); }
    // Types a text literally.
    void type(const std::string& text) { RUN(tmux + "send-keys -t main -l '" + text + "'"); }
    // Types a value and Enter.
    void value(const std::string& v) {
        type(v);
        send("Enter");
    }

    // Polls the pane until it shows the text; false after the time limit.
    bool waitfor(const std::string& text, int limit_ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        while (std::chrono::steady_clock::now() < end) {
            if (capture().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

// The programs; false when the module, the settings tool or tmux is missing.
bool PROGRAMS(std::string& ordalis, std::string& orbaset) {
    ordalis = std::string(ORBA_BUILD_DIR) + "/ordalis";
    orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    return fs::exists(ordalis) && fs::exists(orbaset) &&
           RUN("command -v tmux >/dev/null 2>&1 && echo yes") == "yes\n";
}

// Writes orba.sys for colour and the work file in the current directory.
bool SETTINGS(const std::string& orbaset, const WorkDir& w) {
    return std::system(("cd '" + w.dir.string() + "' && " + orbaset +
                        " --display 1 --output 1 orba.sys >/dev/null 2>&1")
                           .c_str()) == 0;
}

}  // namespace

// Entry D: the worked example typed out of order, the results, F10 back to
// the menu and out of the module; the block in the work file.
TEST(TmuxRank, KendallsTau) {
    std::string ordalis, orbaset;
    if (!PROGRAMS(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    WorkDir w;
    ASSERT_TRUE(SETTINGS(orbaset, w));
    Tmux t("kendall");
    t.start(w.dir, ordalis);
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("d");
    ASSERT_TRUE(t.waitfor("ENTER THE RANKED VALUES")) << t.capture();
    for (const char* v : {"3", "3", "1", "1", "4", "4", "2", "2"}) t.value(v);
    // An X typed twice: the red box, then a fresh start with nothing kept.
    t.value("2");
    t.value("1");
    ASSERT_TRUE(t.waitfor("You have already entered this")) << t.capture();
    t.send("Space");
    ASSERT_TRUE(t.waitfor("ENTER THE RANKED VALUES")) << t.capture();
    for (const char* v : {"3", "3", "1", "1", "4", "4", "2", "2"}) t.value(v);
    t.send("F10");
    ASSERT_TRUE(t.waitfor(" Tau = 1.0000")) << t.capture();
    const std::string screen = t.capture();
    EXPECT_NE(screen.find("KENDALL'S TAU"), std::string::npos) << screen;
    EXPECT_NE(screen.find("   N = 4"), std::string::npos) << screen;
    EXPECT_NE(screen.find("   z = 2.0381"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  p <= 0.0420"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Exit = F10"), std::string::npos) << screen;
    t.send("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("EXIT=0")) << t.capture();
    EXPECT_EQ(w.file(),
              "\r\n\r\nKENDALL'S TAU\r\n   N = 4\r\n Tau = 1.0000      \r\n   z = 2.0381      "
              "\r\n  p <= 0.0420      ");
}

// Entry J: both groups typed, help in group II keeping the values, the
// results, then a new analysis left with F10 in its first field.
TEST(TmuxRank, MannWhitneyUTest) {
    std::string ordalis, orbaset;
    if (!PROGRAMS(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    WorkDir w;
    ASSERT_TRUE(SETTINGS(orbaset, w));
    Tmux t("mannwhitney");
    t.start(w.dir, ordalis);
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("j");
    ASSERT_TRUE(t.waitfor("ENTER VALUES FOR GROUP I ")) << t.capture();
    for (const char* v : {"1", "2", "3"}) t.value(v);
    t.send("F10");
    ASSERT_TRUE(t.waitfor("ENTER VALUES FOR GROUP II")) << t.capture();
    t.value("4");
    t.send("F1");
    ASSERT_TRUE(t.waitfor("This procedure enables you to")) << t.capture();
    for (const char* page : {"When N1 or N2 is less than 10", "You may enter as many values for",
                             "Press the space bar and then"}) {
        t.send("Space");
        ASSERT_TRUE(t.waitfor(page)) << t.capture();
    }
    t.send("Space");
    ASSERT_TRUE(t.waitfor("Enter a Value")) << t.capture();
    for (const char* v : {"5", "6", "7"}) t.value(v);
    t.send("F10");
    ASSERT_TRUE(t.waitfor(" Consult table of U values.")) << t.capture();
    const std::string screen = t.capture();
    EXPECT_NE(screen.find("MANN-WHITNEY U-TEST"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" N1 = 3         N2 = 4"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" R1 = 6         R2 = 22"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" U  = 0         U' = 12"), std::string::npos) << screen;
    // F10 on the results starts a new analysis; F10 there leaves.
    t.send("F10");
    ASSERT_TRUE(t.waitfor("ENTER VALUES FOR GROUP I ")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("EXIT=0")) << t.capture();
    EXPECT_EQ(w.file(),
              "\r\n\r\nMANN-WHITNEY U-TEST\r\n N1 = 3         N2 = 4\r\n R1 = 6         R2 = 22"
              "\r\n U  = 0         U' = 12\r\nConsult table of U values.");
}
