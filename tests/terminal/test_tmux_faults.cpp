// The module's failures on a real terminal inside a private tmux server: a
// work file that is a FIFO gets the fatal box at once, a full disk ends the
// module at the block that does not fit, the fatal message stays on the
// terminal after the end, and on a terminal without colours the light bar
// stays visible. Exit statuses come from a file the pane's shell writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

const std::string ORDALIS = BUILD + "/ordalis";

// Starts the module in dir on a terminal of type term, 160 columns wide so
// that the fatal line with its path never wraps. Before it the pane's shell
// runs setup; after it the shell writes the exit status to status.txt and
// keeps the pane open, so that what the module left on the terminal stays
// readable.
bool STARTFAULT(SESSION& t, const std::string& term, const std::string& setup = "") {
    return t.launch(setup + " TERM=" + term + " " + ORDALIS +
                        " 1 1 1; echo \\$? > status.txt; sleep 600",
                    160, 25);
}

// Whether the text at the first place where it occurs in a capture with
// escapes is shown in reverse video.
int REVERSEAT(const std::string& screen, const std::string& text) {
    const size_t at = screen.find(text);
    if (at == std::string::npos) return -1;
    bool reverse = false;
    for (size_t i = 0; i < at; ++i) {
        if (screen[i] != '\033' || i + 1 >= at || screen[i + 1] != '[') continue;
        const size_t end = screen.find_first_not_of("0123456789;", i + 2);
        if (end == std::string::npos || screen[end] != 'm') continue;
        // The parameters of one colour sequence, in order.
        const std::string params = screen.substr(i + 2, end - i - 2);
        size_t from = 0;
        for (;;) {
            const size_t semi = params.find(';', from);
            const std::string p = params.substr(from, semi - from);
            if (p.empty() || p == "0" || p == "27") reverse = false;
            if (p == "7") reverse = true;
            if (semi == std::string::npos) break;
            from = semi + 1;
        }
        i = end;
    }
    return reverse ? 1 : 0;
}

}  // namespace

TEST(TmuxFaults, FifoAsWorkFileGetsTheFatalBoxAndItsLineStays) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("orba-faults-");
    ASSERT_TRUE(SETTINGS(w.dir, "--display 1 --output 1"));
    const fs::path fifo = w.dir / "printer.wrk";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    SESSION t(w.dir, "faults-fifo");
    ASSERT_TRUE(STARTFAULT(t, "xterm-256color"));
    ASSERT_TRUE(t.waitfor({"A FATAL ERROR HAS OCCURRED!", "Can't open the PRINTER.WRK file"}))
        << t.capture();
    t.keys("Space");
    EXPECT_EQ(t.status(), 1);
    const std::string line =
        "ordalis: Can't open the PRINTER.WRK file: " + fifo.string() + ": not a regular file";
    ASSERT_TRUE(t.waitfor(line)) << t.capture();
    EXPECT_EQ(t.capture().find("A FATAL ERROR HAS OCCURRED!"), std::string::npos)
        << "the module's screen is gone: the terminal is restored";
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(TmuxFaults, FullDiskEndsTheModuleAtTheBlockThatDoesNotFit) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("orba-faults-");
    ASSERT_TRUE(SETTINGS(w.dir, "--display 1 --output 1"));
    // The pane's files may not grow beyond one block (512 bytes for dash,
    // 1024 for bash); the work file holds 1000, so no block of results fits.
    // The signal of such a write is the module's to ignore, not the shell's.
    const std::string earlier(1000, 'e');
    {
        std::ofstream out(w.dir / "printer.wrk", std::ios::binary);
        out << earlier;
    }
    SESSION t(w.dir, "faults-full");
    ASSERT_TRUE(STARTFAULT(t, "xterm-256color", "ulimit -f 1;"));
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("a");
    ASSERT_TRUE(t.waitfor("Chi-square        =")) << t.capture();
    for (const char* v : {"2", "2", "100", "4"}) t.value(v);
    ASSERT_TRUE(t.waitfor({"A FATAL ERROR HAS OCCURRED!", "Can't write the PRINTER.WRK file"}))
        << t.capture();
    t.keys("Space");
    EXPECT_EQ(t.status(), 1);
    ASSERT_TRUE(t.waitfor("ordalis: Can't write the PRINTER.WRK file: " +
                          (w.dir / "printer.wrk").string() + ": " + std::strerror(EFBIG)))
        << t.capture();
    EXPECT_EQ(w.workfile(), earlier) << "no part of the block stays";
}

TEST(TmuxFaults, TerminalWithoutColoursKeepsTheLightBarVisible) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("orba-faults-");
    ASSERT_TRUE(SETTINGS(w.dir, "--display 1 --output 1"));
    SESSION t(w.dir, "faults-mono");
    ASSERT_TRUE(STARTFAULT(t, "vt100"));
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    // Colour mode asked for: the bar on A must differ from the row of B in
    // the one thing such a terminal has, reverse video.
    std::string screen = t.capture(true);
    const int a = REVERSEAT(screen, "Chi-square association");
    const int b = REVERSEAT(screen, "Chi-square 2x2");
    ASSERT_GE(a, 0) << screen;
    ASSERT_GE(b, 0) << screen;
    EXPECT_NE(a, b) << screen;
    // The bar moves to B: A now looks like the other rows.
    t.keys("Down");
    ASSERT_TRUE(UNTIL([&] {
        screen = t.capture(true);
        return REVERSEAT(screen, "Chi-square 2x2") == a;
    }, 15000)) << screen;
    EXPECT_EQ(REVERSEAT(screen, "Chi-square association"), b) << screen;
    EXPECT_EQ(REVERSEAT(screen, "Chi-square NxM"), b) << screen;
    t.keys("F10");
    EXPECT_EQ(t.status(), 0);
}

TEST(TmuxFaults, NoUsableTerminalIsNamedOnStandardError) {
    if (!HAVE({"ordalis", "orbaset", "velmoran"})) GTEST_SKIP() << "needs tmux and the programs";
    SCRATCH w("orba-faults-");
    ASSERT_TRUE(SETTINGS(w.dir, "--display 1 --output 1"));
    struct Case {
        const char* what;
        const char* before;  // set before the program on the pane's command line
        const char* after;   // redirections after it
        std::string reason;
    };
    const Case cases[] = {
        {"no controlling terminal, output into a file", "TERM=xterm-256color setsid -w", " </dev/null >out.txt",
         "standard input and output must be a terminal"},
        {"a terminal type that cannot show the screen", "TERM=dumb", "",
         "TERM=dumb cannot show the 80x25 screen; set TERM to your terminal's type, for "
         "example TERM=xterm-256color"},
    };
    for (const std::string program : {"velmoran", "ordalis"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + ", " + c.what);
            fs::remove(w.dir / "status.txt");
            SESSION t(w.dir, "faults-noterm");
            ASSERT_TRUE(t.launch(std::string(c.before) + " " + BUILD + "/" + program + " 1 1 1" +
                                 c.after + " 2>stderr.txt; echo \\$? > status.txt; sleep 600"));
            EXPECT_EQ(t.status(), 1);
            EXPECT_EQ(t.errors(), program + ": " + c.reason + "\n");
        }
    }
    EXPECT_FALSE(fs::exists(w.dir / "printer.wrk"));
}
