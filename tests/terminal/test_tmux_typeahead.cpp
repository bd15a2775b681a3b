// Habits a user brings to a real terminal (tmux): Ctrl+L to clean the
// screen after another program wrote over it, and keys typed ahead while the
// menu shell hands the terminal to the module and takes it back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

const std::initializer_list<std::string> MENU = {"Non-Parametric Options", "A  Chi-square association",
                                                 "J  Mann-Whitney U-Test"};

// Milliseconds on the monotonic clock.
long long NOWMS() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writes bytes to the pane's terminal as another program on it would (a
// wall message, a background job's output).
bool SCRIBBLE(SESSION& pane, const std::string& bytes) {
    const std::string tty = FIRSTLINE(OUTPUTOF(pane.tmux + "display-message -p -t 0 '#{pane_tty}'"));
    if (tty.rfind("/dev/pts/", 0) != 0) return false;
    const int fd = open(tty.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) return false;
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    return ok;
}

// The cursor as "column row" when it is shown, "hidden" when not.
std::string CURSOR(SESSION& pane) {
    if (FIRSTLINE(OUTPUTOF(pane.tmux + "display-message -p -t 0 '#{cursor_flag}'")) != "1") return "hidden";
    return FIRSTLINE(pane.cursor());
}

// The pane's characters and colours once they have stayed the same
// for 300 ms (a growing frame has finished).
std::string SETTLED(SESSION& pane) {
    std::string picture = pane.capture(true);
    long long same_since = NOWMS();
    UNTIL(
        [&] {
            const std::string now = pane.capture(true);
            if (now != picture) {
                picture = now;
                same_since = NOWMS();
            }
            return NOWMS() - same_since >= 300;
        },
        15000);
    return picture;
}

// At a wait: Ctrl+L sends the whole picture from a cleared terminal, which
// shows the same characters as before. Then foreign output spoils it (and
// leaves the line-drawing set selected, as a binary file sent to the
// terminal does), and Ctrl+L gives back exactly that picture (characters,
// colours, cursor).
// The terminal's rendering of what was sent cell by cell and of a whole
// repaint may differ in the colours of blanks, so the first Ctrl+L on the
// clean pane gives the picture to compare with.
void REPAINTS(SESSION& pane) {
    SETTLED(pane);
    const std::string text = pane.capture();
    const std::string cursor = CURSOR(pane);
    pane.bytes("\x0c");
    const std::string picture = SETTLED(pane);
    EXPECT_EQ(pane.capture(), text) << "Ctrl+L changed the picture";
    EXPECT_EQ(CURSOR(pane), cursor);
    ASSERT_TRUE(SCRIBBLE(pane, "\033[41;97m\033[5;3HBroadcast message from root\r\n"
                               "\033[2J\033[12;40Hthe system goes down\033[0m\r\n\033(0"));
    ASSERT_TRUE(pane.waitfor("the system goes down")) << pane.capture();
    pane.bytes("\x0c");
    EXPECT_TRUE(UNTIL([&] { return pane.capture(true) == picture; }, 15000))
        << "expected\n" << picture << "\nshown\n" << pane.capture(true);
    EXPECT_EQ(CURSOR(pane), cursor);
}

}  // namespace

TEST(TmuxTypeahead, CtrlLRepaintsTheWholePictureAtEveryKindOfWait) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux and the programs";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    SESSION pane(dir.dir, "ctrll");
    ASSERT_TRUE(pane.start(BUILD + "/velmoran skip"));
    struct Step {
        const char* where;  // the wait
        const char* keys;   // tmux keys that lead there ("" for none)
        const char* shows;  // a text of its picture
    };
    const Step steps[] = {
        {"the shell's master menu", "", " Master Menu "},
        {"the shell's help screen", "F1", "Press Space Bar"},
        {"the shell's master menu again", "Space", " Master Menu "},
        {"the module's procedure menu", "F", "Non-Parametric Options"},
        {"an entry field with a value typed", "a 1 . 5", "Number of rows    = 1.5"},
        {"a message box", "Enter", "The number of rows must be a whole"},
        {"the field again", "Space 2 Enter 2 Enter 1 0 0 Enter", "Chi-square        ="},
        {"a result screen", "4 Enter", "p                <= 0.04550"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.where);
        if (*s.keys != '\0') pane.keys(s.keys);
        ASSERT_TRUE(pane.waitfor(s.shows)) << pane.capture();
        REPAINTS(pane);
    }
    // Ctrl+L was no key: the result screen still waits for its Space.
    pane.keys("Space");
    ASSERT_TRUE(pane.waitgone("0.04550")) << pane.capture();
    pane.keys("F10");
    ASSERT_TRUE(pane.waitfor(MENU)) << pane.capture();
    pane.keys("F10");
    ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
    pane.keys("F10");
    EXPECT_EQ(pane.status(), 0) << pane.capture();
}

// Keys typed as one burst cross the hand-over both ways: F starts the
// module, Space and b reach its procedure menu; F10 F10 at the procedure
// menu ends the module and then the shell.
TEST(TmuxTypeahead, KeysTypedAheadCrossTheHandOverBetweenShellAndModule) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux and the programs";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    {
        SESSION pane(dir.dir, "ahead");
        ASSERT_TRUE(pane.start(BUILD + "/velmoran skip"));
        ASSERT_TRUE(pane.waitfor(" Master Menu ")) << pane.capture();
        pane.bytes("F b");
        EXPECT_TRUE(pane.waitfor({"CHI-SQUARE 2x2", "B1", "A1"})) << pane.capture();
        pane.keys("F10");
        ASSERT_TRUE(pane.waitfor(MENU)) << pane.capture();
        pane.bytes("\033[21~\033[21~");
        EXPECT_EQ(pane.status(), 0) << pane.capture();
    }
}

// Keys are handed on only by the shell that started a program, through the
// socket it made for that one child. A value of ORBA_TYPEAHEAD from anywhere
// else is ignored whole: its keys do nothing, and the descriptor it names is
// neither read nor written, not even one whose writes would block.
TEST(TmuxTypeahead, KeysNamedInTheEnvironmentByAnyoneElseAreIgnored) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux and the programs";
    enum Fifo { NONE, EMPTY, FULL };  // what descriptor 7 is: not open, or a FIFO the test reads
    struct Case {
        const char* what;
        const char* program;
        std::string value;  // ORBA_TYPEAHEAD
        Fifo fifo;
    };
    const std::string token = "0123456789abcdef0123456789abcdef";
    std::string entrya = HEX("a2\r2\r100\r4\r");  // entry A's worked example, which writes a block
    std::erase(entrya, ' ');
    const Case cases[] = {
        {"the shell, * from descriptor 9 not open", "velmoran x", "9:2a", NONE},
        {"the shell, * for a full FIFO", "velmoran x", "7:2a", FULL},
        {"the module, entry A's keys from descriptor 5 not open", "ordalis 1 1 1", "5:" + entrya, NONE},
        {"the module, a token for a FIFO", "ordalis 1 1 1", "7:" + token, EMPTY},
        {"the module, a token for a full FIFO", "ordalis 1 1 1", "7:" + token, FULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame::TempDir dir;
        ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
        const std::string kept = "kept\r\n";
        frame::WRITE("printer.wrk", kept);
        int reader = -1;
        size_t filled = 0;
        if (c.fifo != NONE) {
            ASSERT_EQ(mkfifo("keys.fifo", 0600), 0);
            reader = open("keys.fifo", O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
        }
        if (c.fifo == FULL) {
            const int writer = open("keys.fifo", O_WRONLY | O_NONBLOCK);
            ASSERT_GE(writer, 0);
            const std::string chunk(4096, 'f');
            ssize_t w;
            while ((w = write(writer, chunk.data(), chunk.size())) > 0) filled += static_cast<size_t>(w);
            close(writer);
            ASSERT_GT(filled, 0u);
        }
        const bool shell = std::string(c.program).starts_with("velmoran");
        SESSION pane(dir.dir, "foreign");
        ASSERT_TRUE(pane.start(BUILD + "/" + c.program + (c.fifo != NONE ? " 7>keys.fifo" : ""), 80, 25,
                               "ORBA_TYPEAHEAD=" + c.value));
        if (!pane.waitfor(shell ? " Master Menu " : "Non-Parametric Options")) {
            ADD_FAILURE() << "no menu to wait at:\n" << pane.capture();
            if (reader >= 0) close(reader);
            continue;
        }
        EXPECT_FALSE(pane.ended());
        EXPECT_EQ(frame::READ("printer.wrk"), kept);
        // F10 with more keys behind it: those are left unread at the end.
        pane.bytes("\033[21~secret");
        EXPECT_EQ(pane.status(), 0) << pane.capture();
        EXPECT_EQ(pane.errors(), "");
        if (shell)
            EXPECT_FALSE(fs::exists("printer.wrk"));
        else
            EXPECT_EQ(frame::READ("printer.wrk"), kept) << "the keys wrote a block";
        if (reader >= 0) {
            std::string got;
            char buf[4096];
            ssize_t r;
            while ((r = read(reader, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(r));
            close(reader);
            EXPECT_EQ(got, std::string(filled, 'f')) << "the FIFO was written to";
        }
    }
}
