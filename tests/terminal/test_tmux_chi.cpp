// The three chi-square procedures in the real module on a real terminal,
// inside a private tmux server: a worked example typed key by key, its
// result screen read back, and its block in the work file. Also the work
// file's promise with real procedures: a signal from outside during a result
// screen leaves that block whole, and SIGKILL at any moment leaves a file of
// whole blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// Starts the module in an 80x25 window; the shell reports its status on a
// line of its own, after a CAN that ends any control sequence a killed
// module left half written.
bool STARTMODULE(SESSION& t) { return t.startkept(BUILD + "/ordalis 1 1 1", AFTERCAN); }

// Writes orba.sys for colour and the work file in the current directory.
bool COLOURHERE(const SCRATCH& w) { return SETTINGS(w.dir, "--display 1 --output 1"); }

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
void TYPEASSOC(SESSION& t) {
    t.type("a");
    ASSERT_TRUE(t.waitfor("Chi-square        =")) << t.capture();
    for (const char* v : {"2", "2", "100", "4"}) t.value(v);
    ASSERT_TRUE(t.waitfor("Tschuprow's T     = 0.20000")) << t.capture();
}

}  // namespace

TEST(TmuxChi, AssociationFromSummaryValues) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("chitmux");
    ASSERT_TRUE(COLOURHERE(w));
    SESSION t(w.dir, "chi-assoc");
    STARTMODULE(t);
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    TYPEASSOC(t);
    const std::string screen = t.capture();
    EXPECT_NE(screen.find("CHI-SQUARE MEASURES OF ASSOCIATION"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" p                <= 0.04550 "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Phi               = 0.20000 "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Pearson's C       = 0.19612 "), std::string::npos) << screen;
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("Enter a Value")) << t.capture();
    t.keys("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.keys("F10");
    ASSERT_EQ(t.status(), 0) << t.capture();
    EXPECT_EQ(w.workfile(), ASSOCBLOCK);
}

TEST(TmuxChi, TwoByTwoWithYates) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("chitmux");
    ASSERT_TRUE(COLOURHERE(w));
    SESSION t(w.dir, "chi-twobytwo");
    STARTMODULE(t);
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("b");
    ASSERT_TRUE(t.waitfor("B1        B2")) << t.capture();
    for (const char* v : {"10", "5", "3", "12"}) t.value(v);
    ASSERT_TRUE(t.waitfor("Yates correction?")) << t.capture();
    t.type("y");
    ASSERT_TRUE(t.waitfor(" Chi^2 = 4.88688")) << t.capture();
    EXPECT_NE(t.capture().find("    p <= 0.02706"), std::string::npos) << t.capture();
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("Which confidence interval")) << t.capture();
    t.type("B");
    ASSERT_TRUE(t.waitfor("0.03380 <= Phi <= 0.67620")) << t.capture();
    const std::string screen = t.capture();
    EXPECT_NE(screen.find("95% Confidence interval"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    Phi   = 0.40360"), std::string::npos) << screen;
    EXPECT_NE(screen.find("    Phi^2 = 0.16290"), std::string::npos) << screen;
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("Enter a Value")) << t.capture();
    t.keys("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.keys("F10");
    ASSERT_EQ(t.status(), 0) << t.capture();
    EXPECT_EQ(w.workfile(), TWOBLOCK);
}

TEST(TmuxChi, ContingencyTable) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("chitmux");
    ASSERT_TRUE(COLOURHERE(w));
    SESSION t(w.dir, "chi-nxm");
    STARTMODULE(t);
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("c");
    ASSERT_TRUE(t.waitfor("Columns =")) << t.capture();
    t.value("2");
    t.value("3");
    const char* ROWS[2][3] = {{"10", "20", "30"}, {"20", "20", "20"}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(t.waitfor("Row " + std::to_string(i + 1))) << t.capture();
        ASSERT_TRUE(t.waitfor("enter cell frequencies for:")) << t.capture();
        t.keys("Space");
        for (int j = 0; j < 3; ++j) {
            ASSERT_TRUE(t.waitfor("Col " + std::to_string(j + 1))) << t.capture();
            t.value(ROWS[i][j]);
        }
    }
    ASSERT_TRUE(t.waitfor("Tschuprow's T     = 0.17728")) << t.capture();
    const std::string screen = t.capture();
    EXPECT_NE(screen.find(" Chi-square        = 5.33333 "), std::string::npos) << screen;
    EXPECT_NE(screen.find(" p                <= 0.06948 "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Phi"), std::string::npos) << screen;
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("Rows    =")) << t.capture();
    t.keys("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.keys("F10");
    ASSERT_EQ(t.status(), 0) << t.capture();
    EXPECT_EQ(w.workfile(), NXMBLOCK);
}

namespace {

// Types the Yates example of entry B up to its statistic screen, and on to
// its interval screen when asked.
void TYPETWO(SESSION& t, bool interval) {
    t.type("b");
    ASSERT_TRUE(t.waitfor("B1        B2")) << t.capture();
    for (const char* v : {"10", "5", "3", "12"}) t.value(v);
    ASSERT_TRUE(t.waitfor("Yates correction?")) << t.capture();
    t.type("y");
    ASSERT_TRUE(t.waitfor(" Chi^2 = 4.88688")) << t.capture();
    if (!interval) return;
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("Which confidence interval")) << t.capture();
    t.type("b");
    ASSERT_TRUE(t.waitfor("0.03380 <= Phi <= 0.67620")) << t.capture();
}

// Types the two-by-three example of entry C up to its result screen.
void TYPENXM(SESSION& t) {
    t.type("c");
    ASSERT_TRUE(t.waitfor("Columns =")) << t.capture();
    t.value("2");
    t.value("3");
    const char* ROWS[2][3] = {{"10", "20", "30"}, {"20", "20", "20"}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(t.waitfor(" enter cell frequencies for:")) << t.capture();
        t.keys("Space");
        for (int j = 0; j < 3; ++j) {
            ASSERT_TRUE(t.waitfor("Col " + std::to_string(j + 1))) << t.capture();
            t.value(ROWS[i][j]);
        }
    }
    ASSERT_TRUE(t.waitfor("Tschuprow's T     = 0.17728")) << t.capture();
}

}  // namespace

// SIGTERM or SIGHUP while a result screen waits: the block of that screen is
// in the file, whole, and the module ends with the signal's status. On the
// two-by-two statistic screen the pass's block is not finished yet, so none
// of it is in the file.
TEST(TmuxChi, SignalDuringResultScreenKeepsTheBlock) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    enum SCREEN { ASSOCRESULT, TWOSTATISTIC, TWOINTERVAL, NXMRESULT };
    struct Case {
        SCREEN screen;
        int sig;
        const char* file;
    };
    const Case CASES[] = {
        {ASSOCRESULT, SIGTERM, ASSOCBLOCK}, {ASSOCRESULT, SIGHUP, ASSOCBLOCK},
        {TWOSTATISTIC, SIGTERM, ""},        {TWOSTATISTIC, SIGHUP, ""},
        {TWOINTERVAL, SIGTERM, TWOBLOCK},   {TWOINTERVAL, SIGHUP, TWOBLOCK},
        {NXMRESULT, SIGTERM, NXMBLOCK},     {NXMRESULT, SIGHUP, NXMBLOCK},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " signal " << c.sig);
        SCRATCH w("chitmux");
        ASSERT_TRUE(COLOURHERE(w));
        SESSION t(w.dir, "chi-signal" + std::to_string(c.sig));
        STARTMODULE(t);
        ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
        if (c.screen == ASSOCRESULT) TYPEASSOC(t);
        if (c.screen == TWOSTATISTIC || c.screen == TWOINTERVAL) TYPETWO(t, c.screen == TWOINTERVAL);
        if (c.screen == NXMRESULT) TYPENXM(t);
        if (HasFatalFailure()) return;
        const long pid = t.program();
        ASSERT_GT(pid, 1);
        ASSERT_EQ(kill(static_cast<pid_t>(pid), c.sig), 0);
        ASSERT_EQ(t.status(), 128 + c.sig) << t.capture();
        EXPECT_EQ(w.workfile(), c.file);
    }
}

namespace {

// One key of the scripted two-by-two session and the state it leads to: the
// texts the pane then shows, a text it no longer shows, the cursor ("column
// row", from 0; empty: not looked at), and the whole blocks the file then
// holds. A key that brings a screen of its own ends a step of the script.
struct KILLKEY {
    std::string key;
    std::vector<std::string> shows;
    std::string hides;
    std::string cursor;
    bool screen;
    int blocks;
};

// Two passes of the Yates example: the level chooser, then the cells of
// both tables key by key (each moves the cursor on), the question, the
// statistic screen, the chooser and the interval screen.
std::vector<KILLKEY> KILLSCRIPT() {
    const std::vector<std::string> GRID = {"B1        B2", "Enter a Value"};
    std::vector<KILLKEY> s;
    s.push_back({"b", GRID, "", "31 10", true, 0});
    struct CELL {
        const char* digits;
        int col, row;  // where its field starts
    };
    constexpr CELL CELLS[4] = {{"10", 31, 10}, {"5", 42, 10}, {"3", 31, 14}, {"12", 42, 14}};
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < 4; ++c) {
            const CELL& cell = CELLS[c];
            const std::string digits = cell.digits;
            for (size_t k = 0; k < digits.size(); ++k)
                s.push_back({digits.substr(k, 1), GRID, "",
                             std::to_string(cell.col + static_cast<int>(k) + 1) + " " +
                                 std::to_string(cell.row),
                             false, pass});
            if (c < 3)
                s.push_back({"Enter", GRID, "",
                             std::to_string(CELLS[c + 1].col) + " " + std::to_string(CELLS[c + 1].row),
                             false, pass});
        }
        s.push_back({"Enter", {"Yates correction?"}, "", "", true, pass});
        s.push_back({"y", {" Chi^2 = 4.88688"}, "", "", true, pass});
        s.push_back({"Space", {"Which confidence interval"}, "", "", true, pass});
        s.push_back({"b", {"0.03380 <= Phi <= 0.67620"}, "", "", true, pass + 1});
        s.push_back({"Space", GRID, "Phi", "31 10", true, pass + 1});
    }
    return s;
}

// Polls the pane until it is in the key's state; false after the limit, or
// at once when another run has failed (stop).
bool WAITSTATE(SESSION& t, const KILLKEY& k, const std::atomic<bool>& stop, int limit_ms = 10000) {
    bool in = false;
    UNTIL(
        [&] {
            if (stop) return true;
            const std::string screen = t.capture();
            in = k.hides.empty() || screen.find(k.hides) == std::string::npos;
            for (const std::string& text : k.shows)
                in = in && screen.find(text) != std::string::npos;
            if (in && !k.cursor.empty()) in = t.cursor() == k.cursor + "\n";
            return in;
        },
        limit_ms, 5);
    return in && !stop;
}

// What one killed run found.
struct KILLRESULT {
    std::string fault;     // empty when the file held what it should
    int blocks = 0;        // whole blocks found
    bool stopped = false;  // given up because another run had failed
};

// One run: the module started afresh, the first upto keys of the script
// typed with a wait at every screen on the way, then SIGKILL, either at once
// while the module may still be busy with the last keys, or once the state
// of the last key is shown. The file must then hold whole blocks only, at
// least as many as the screens seen promise and no more than the keys sent
// allow. A run that sees stop set gives up without judging anything.
KILLRESULT KILLRUN(const std::vector<KILLKEY>& script, size_t upto, bool settled,
                   const std::atomic<bool>& stop) {
    KILLRESULT r;
    const std::string where = "after " + std::to_string(upto) + (settled ? " settled" : " in flight") +
                              " keys: ";
    SCRATCH w("chitmux");
    if (!COLOURHERE(w)) return {where + "no settings file", 0};
    SESSION t(w.dir, "chi-kill");
    STARTMODULE(t);
    if (!t.waitfor("Non-Parametric Options")) return {where + "no menu\n" + t.capture(), 0};
    const long pid = t.program();
    if (pid <= 1) return {where + "no module process", 0};
    std::string batch;
    int least = 0, most = 0;
    for (size_t i = 0; i < upto; ++i) {
        const KILLKEY& k = script[i];
        batch += " " + k.key;
        most = k.blocks;
        const bool last = i + 1 == upto;
        if (last ? settled : k.screen) {
            t.keys(batch);
            batch.clear();
            if (!WAITSTATE(t, k, stop)) {
                if (stop) return {"", 0, true};
                return {where + "key " + std::to_string(i) + " never showed its state\n" +
                            t.capture() + t.cursor(),
                        0};
            }
            least = k.blocks;
        }
    }
    if (!batch.empty()) t.keys(batch);
    kill(static_cast<pid_t>(pid), SIGKILL);
    if (const int status = t.status(); status != 137)
        return {where + "exit status " + std::to_string(status) + ", not 137\n" + t.capture(), 0};
    const std::string file = w.workfile();
    const std::string block = TWOBLOCK;
    std::string whole;
    while (whole.size() < file.size()) {
        whole += block;
        ++r.blocks;
    }
    if (whole != file || r.blocks < least || r.blocks > most)
        r.fault = where + "expected " + std::to_string(least) + " to " + std::to_string(most) +
                  " whole blocks, the file holds:\n" + file;
    return r;
}

}  // namespace

// SIGKILL at random moments of a session with both two-by-two screens,
// including the time between them: the file always holds whole blocks only,
// that is nothing or exactly the finished block of each pass. The runs go
// four at a time, each with its own server, directory and module.
TEST(TmuxChi, KillAtRandomMomentsLeavesWholeBlocks) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    const std::vector<KILLKEY> script = KILLSCRIPT();
    constexpr int RUNS = 100;
    constexpr int WORKERS = 4;
    struct PLAN {
        size_t upto;
        bool settled;
    };
    std::mt19937 random(20240611u);
    std::vector<PLAN> plans;
    for (int run = 0; run < RUNS; ++run) {
        const size_t upto = std::uniform_int_distribution<size_t>(0, script.size())(random);
        plans.push_back({upto, std::uniform_int_distribution<int>(0, 1)(random) == 1});
    }
    // The first run that fails stops the others: the runs still to come are
    // not started, and those under way give up at their next wait, so a
    // fault costs one wait and not one for every run.
    std::vector<KILLRESULT> results(plans.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < WORKERS; ++i)
        workers.emplace_back([&] {
            for (size_t run; (run = next.fetch_add(1)) < plans.size();) {
                if (failed) {
                    results[run].stopped = true;
                    continue;
                }
                results[run] = KILLRUN(script, plans[run].upto, plans[run].settled, failed);
                if (!results[run].fault.empty()) failed = true;
            }
        });
    for (std::thread& worker : workers) worker.join();
    int written = 0;
    int stopped = 0;
    for (size_t run = 0; run < results.size(); ++run) {
        if (results[run].stopped) {
            ++stopped;
            continue;
        }
        EXPECT_EQ(results[run].fault, "") << "run " << run;
        if (results[run].blocks > 0) ++written;
    }
    if (failed) {
        std::printf("[kill] stopped at the first failed run: %d of %d runs not judged\n", stopped,
                    RUNS);
        return;
    }
    // Some of the runs must have got far enough to write a block at all.
    EXPECT_GT(written, 0);
}
