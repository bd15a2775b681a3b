// The three chi-square procedures in the real module on a real terminal,
// inside a private tmux server: a worked example typed key by key, its
// result screen read back, and its block in the work file. Also the work
// file's promise with real procedures: a signal from outside during a result
// screen leaves that block whole, and SIGKILL at any moment leaves a file of
// whole blocks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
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

// A directory of its own with a settings file for output to the current
// directory; removed at the end.
struct WorkDir {
    fs::path dir;
    WorkDir() {
        char name[] = "/tmp/chitmuxXXXXXX";
        dir = mkdtemp(name);
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file() const {
        std::ifstream in(dir / "printer.wrk", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// A tmux server of its own, killed at the end.
struct Tmux {
    std::string socket;
    std::string tmux;
    explicit Tmux(const std::string& name)
        : socket("orba-chi-" + name + "-" + std::to_string(getpid())),
          tmux("tmux -L " + socket + " -f /dev/null ") {}
    ~Tmux() { RUN(tmux + "kill-server 2>/dev/null"); }

    // Starts the module in an 80x25 window; the shell reports its status.
    void start(const fs::path& dir, const std::string& ordalis) {
        RUN(tmux + "new-session -d -x 80 -y 25 -s main \"cd '" + dir.string() +
            "' && TERM=xterm-256color " + ordalis + " 1 1 1; echo EXIT=\\$?; sleep 600\"");
    }
    std::string capture() { return RUN(tmux + "capture-pane -p -t main"); }
    void send(const std::string& keys) { RUN(tmux + "send-keys -t main " + keys); }
    // Types a text literally.
    void type(const std::string& text) { RUN(tmux + "send-keys -t main -l '" + text + "'"); }
    // The module's process id: the only child of the pane's shell.
    long modulepid() {
        const std::string pane = RUN(tmux + "display-message -p -t main '#{pane_pid}'");
        return std::atol(RUN("pgrep -P " + pane.substr(0, pane.find('\n'))).c_str());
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

// The programs: empty when something is missing.
bool PROGRAMS(std::string& ordalis, std::string& orbaset) {
    ordalis = std::string(ORBA_BUILD_DIR) + "/ordalis";
    orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    return fs::exists(ordalis) && fs::exists(orbaset) &&
           RUN("command -v tmux >/dev/null 2>&1 && echo yes") == "yes\n";
}

// Writes orba.sys for colour and the work file in the current directory.
bool SETTINGS(const std::string& orbaset, const WorkDir& w) {
    return std::system((orbaset + " --display 1 --output 1 '" + (w.dir / "orba.sys").string() +
                        "' >/dev/null 2>&1")
                           .c_str()) == 0;
}

// Types one value and Enter.
void VALUE(Tmux& t, const std::string& v) {
    t.type(v);
    t.send("Enter");
}

constexpr const char* ASSOCBLOCK =
    "\r\n\r\nCHI-SQUARE MEASURES OF ASSOCIATION"
    "\r\n Number of rows    = 2       \r\n Number of columns = 2       "
    "\r\n Sample size       = 100     \r\n Chi-square        = 4.00000 "
    "\r\n df                = 1       \r\n p                <= 0.04550 "
    "\r\n Phi               = 0.20000 \r\n Pearson's C       = 0.19612 "
    "\r\n Cramer's V        = 0.20000 \r\n Tschuprow's T     = 0.20000 ";

constexpr const char* TWOBLOCK =
    "\r\n\r\n2x2 CHI-SQUARE\r\n        B1         B2\r\n    _____________________"
    "\r\n   |          |          |\r\nA1 |  10      |  5       |"
    "\r\n   |          |          |\r\n   |----------|----------|"
    "\r\n   |          |          |\r\nA2 |  3       |  12      |"
    "\r\n   |__________|__________|\r\n\r\n df    = 1"
    "\r\n Chi^2 = 4.88688     \r\n    p <= 0.02706     \r\nWith Yates Correction"
    "\r\n    Phi   = 0.40360 \r\n    Phi^2 = 0.16290 \r\n95% Confidence interval"
    "\r\n    0.03380 <= Phi <= 0.67620    ";

constexpr const char* NXMBLOCK =
    "\r\n\r\nNxM CHI-SQUARE"
    "\r\n Number of rows    = 2       \r\n Number of columns = 3       "
    "\r\n Sample size       = 120     \r\n Chi-square        = 5.33333 "
    "\r\n df                = 2       \r\n p                <= 0.06948 "
    "\r\n Pearson's C       = 0.20628 \r\n Cramer's V        = 0.21082 "
    "\r\n Tschuprow's T     = 0.17728 ";

// Types the first worked example of entry A up to its result screen.
void TYPEASSOC(Tmux& t) {
    t.type("a");
    ASSERT_TRUE(t.waitfor("Chi-square        =")) << t.capture();
    for (const char* v : {"2", "2", "100", "4"}) VALUE(t, v);
    ASSERT_TRUE(t.waitfor("Tschuprow's T     = 0.20000")) << t.capture();
}

}  // namespace

TEST(TmuxChi, AssociationFromSummaryValues) {
    std::string ordalis, orbaset;
    if (!PROGRAMS(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    WorkDir w;
    ASSERT_TRUE(SETTINGS(orbaset, w));
    Tmux t("assoc");
    t.start(w.dir, ordalis);
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    TYPEASSOC(t);
    const std::string screen = t.capture();
    EXPECT_NE(screen.find("CHI-SQUARE MEASURES OF ASSOCIATION"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" p                <= 0.04550 "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Phi               = 0.20000 "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Pearson's C       = 0.19612 "), std::string::npos) << screen;
    t.send("Space");
    ASSERT_TRUE(t.waitfor("Enter a Value")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("EXIT=0")) << t.capture();
    EXPECT_EQ(w.file(), ASSOCBLOCK);
}

TEST(TmuxChi, TwoByTwoWithYates) {
    std::string ordalis, orbaset;
    if (!PROGRAMS(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    WorkDir w;
    ASSERT_TRUE(SETTINGS(orbaset, w));
    Tmux t("twobytwo");
    t.start(w.dir, ordalis);
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("b");
    ASSERT_TRUE(t.waitfor("B1        B2")) << t.capture();
    for (const char* v : {"10", "5", "3", "12"}) VALUE(t, v);
    ASSERT_TRUE(t.waitfor("Yates correction?")) << t.capture();
    t.type("y");
    ASSERT_TRUE(t.waitfor(" Chi^2 = 4.88688")) << t.capture();
    EXPECT_NE(t.capture().find("    p <= 0.02706"), std::string::npos) << t.capture();
    t.send("Space");
    ASSERT_TRUE(t.waitfor("Which confidence interval")) << t.capture();
    t.type("B");
    ASSERT_TRUE(t.waitfor("0.03380 <= Phi <= 0.67620")) << t.capture();
    const std::string screen = t.capture();
    EXPECT_NE(screen.find("95% Confidence interval"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    Phi   = 0.40360"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    Phi^2 = 0.16290"), std::string::npos) << screen;
    t.send("Space");
    ASSERT_TRUE(t.waitfor("Enter a Value")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("EXIT=0")) << t.capture();
    EXPECT_EQ(w.file(), TWOBLOCK);
}

TEST(TmuxChi, ContingencyTable) {
    std::string ordalis, orbaset;
    if (!PROGRAMS(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    WorkDir w;
    ASSERT_TRUE(SETTINGS(orbaset, w));
    Tmux t("nxm");
    t.start(w.dir, ordalis);
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("c");
    ASSERT_TRUE(t.waitfor("Columns =")) << t.capture();
    VALUE(t, "2");
    VALUE(t, "3");
    const char* ROWS[2][3] = {{"10", "20", "30"}, {"20", "20", "20"}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(t.waitfor("Row " + std::to_string(i + 1))) << t.capture();
        ASSERT_TRUE(t.waitfor("enter cell frequencies for:")) << t.capture();
        t.send("Space");
        for (int j = 0; j < 3; ++j) {
            ASSERT_TRUE(t.waitfor("Col " + std::to_string(j + 1))) << t.capture();
            VALUE(t, ROWS[i][j]);
        }
    }
    ASSERT_TRUE(t.waitfor("Tschuprow's T     = 0.17728")) << t.capture();
    const std::string screen = t.capture();
    EXPECT_NE(screen.find(" Chi-square        = 5.33333 "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" p                <= 0.06948 "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Phi"), std::string::npos) << screen;
    t.send("Space");
    ASSERT_TRUE(t.waitfor("Rows    =")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.send("F10");
    ASSERT_TRUE(t.waitfor("EXIT=0")) << t.capture();
    EXPECT_EQ(w.file(), NXMBLOCK);
}

// SIGTERM or SIGHUP while a result screen waits: the block of that screen is
// in the file, whole, and the module ends with the signal's status.
TEST(TmuxChi, SignalDuringResultScreenKeepsTheBlock) {
    std::string ordalis, orbaset;
    if (!PROGRAMS(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    for (int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        WorkDir w;
        ASSERT_TRUE(SETTINGS(orbaset, w));
        Tmux t("signal" + std::to_string(sig));
        t.start(w.dir, ordalis);
        ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
        TYPEASSOC(t);
        const long pid = t.modulepid();
        ASSERT_GT(pid, 1);
        ASSERT_EQ(kill(static_cast<pid_t>(pid), sig), 0);
        ASSERT_TRUE(t.waitfor("EXIT=" + std::to_string(128 + sig))) << t.capture();
        EXPECT_EQ(w.file(), ASSOCBLOCK);
    }
}

// SIGKILL at random moments of a session with both two-by-two screens,
// including the time between them: the file always holds whole blocks only,
// that is nothing or exactly the finished block of each pass.
TEST(TmuxChi, KillAtRandomMomentsLeavesWholeBlocks) {
    std::string ordalis, orbaset;
    if (!PROGRAMS(ordalis, orbaset)) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    std::mt19937 random(20240611u);
    const std::string block = TWOBLOCK;
    int whole = 0;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE(run);
        WorkDir w;
        ASSERT_TRUE(SETTINGS(orbaset, w));
        Tmux t("kill");
        t.start(w.dir, ordalis);
        ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
        const long pid = t.modulepid();
        ASSERT_GT(pid, 1);
        // The keys of two passes, sent without waiting; the kill comes after
        // a random number of them and a random pause.
        std::vector<std::string> keys = {"-l b"};
        for (int pass = 0; pass < 2; ++pass) {
            for (const char* v : {"10", "5", "3", "12"}) {
                keys.push_back(std::string("-l ") + v);
                keys.push_back("Enter");
            }
            for (const char* k : {"-l y", "Space", "-l b", "Space"}) keys.emplace_back(k);
        }
        const size_t upto = std::uniform_int_distribution<size_t>(0, keys.size())(random);
        for (size_t i = 0; i < upto; ++i) t.send(keys[i]);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 40)(random)));
        kill(static_cast<pid_t>(pid), SIGKILL);
        ASSERT_TRUE(t.waitfor("EXIT=137")) << t.capture();
        const std::string file = w.file();
        const bool ok = file.empty() || file == block || file == block + block;
        EXPECT_TRUE(ok) << "after " << upto << " keys the file holds:\n" << file;
        if (!file.empty()) ++whole;
    }
    // Some of the runs must have got far enough to write a block at all.
    EXPECT_GT(whole, 0);
}
