// The shell's mouse: clicks and second clicks at a status-line wait, and
// clicks and pointer movement in the light bar, from scripted mouse reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/mouse.h"
#include "tests/support/screen_picture.h"

namespace {

// The shell's copy of the library with a fresh mouse; the module copy again
// afterwards, so the other tests find the library as they expect.
class ShellMouse : public ::testing::Test {
protected:
    void SetUp() override {
        SCREENRESET(1, SHELLCOPY);
        MOUSECLEAR();
    }
    void TearDown() override {
        MOUSECLEAR();
        SCREENRESET(1, MODULECOPY);
    }
};

// One scripted step: a mouse report (buttons, row, column) after a delay, or a key.
struct Step {
    int buttons;  // -1: a key instead of a mouse report
    int row;      // mouse row, or the key code
    int after_ms;
    int col = 40;
};

// Queues the steps on the headless console.
void SCRIPT(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        if (s.buttons < 0) {
            headless::wait(s.after_ms);
            headless::key(s.row);
        } else {
            headless::mouse(s.buttons, s.row, s.col, s.after_ms);
        }
    }
}

constexpr int KEY = -1;

}  // namespace

TEST_F(ShellMouse, StatusLineTranslatesClicksForThePrompt) {
    struct Case {
        const char* what;
        int prompt;
        std::vector<Step> steps;
        int want;
    };
    const Case cases[] = {
        {"left click, prompt 1", 1, {{1, 5, 0}, {0, 5, 80}}, ' '},
        {"left click, prompt 4", 4, {{1, 5, 0}, {0, 5, 80}}, 'y'},
        {"right click, prompt 4", 4, {{2, 5, 0}, {0, 5, 80}}, 'n'},
        {"right click, prompt 1", 1, {{2, 5, 0}, {0, 5, 80}}, ' '},
        {"left twice in 0.1 s", 1, {{1, 5, 0}, {0, 5, 50}, {1, 5, 100}, {0, 5, 50}}, HELPCODE},
        {"right twice in 0.1 s", 4, {{2, 5, 0}, {0, 5, 50}, {2, 5, 100}, {0, 5, 50}}, LEAVECODE},
        {"left then right in 0.1 s", 1, {{1, 5, 0}, {0, 5, 50}, {2, 5, 100}, {0, 5, 50}},
         LEAVECODE},
        {"second click after 0.4 s", 4, {{1, 5, 0}, {0, 5, 50}, {1, 5, 400}, {0, 5, 50}}, 'y'},
        // The window starts when the first click ends, however long it was held.
        {"long hold, quick second", 1, {{1, 5, 0}, {0, 5, 900}, {1, 5, 250}, {0, 5, 30}},
         HELPCODE},
        {"key typed while held", 1, {{1, 5, 0}, {KEY, 'x', 20}, {0, 5, 20}}, 'x'},
        {"both buttons wait for a key", 1, {{3, 5, 0}, {0, 5, 40}, {KEY, 'q', 1000}}, 'q'},
        {"pointer moves only", 1, {{0, 3, 0}, {0, 9, 10}, {0, 12, 10}, {KEY, 'k', 10}}, 'k'},
        {"a drag is one click", 1, {{1, 5, 0}, {1, 6, 20}, {1, 9, 20}, {0, 9, 20}}, ' '},
        {"keys come back raw", 1, {{KEY, PCKEY_F10, 0}}, PCKEY_F10},
    };
    for (const Case& c : cases) {
        SCREENRESET(1, SHELLCOPY);
        MOUSECLEAR();
        SCRIPT(c.steps);
        EXPECT_EQ(STATUSLINE(0x30, 1, 1, c.prompt), c.want) << c.what;
        EXPECT_FALSE(headless::exhausted()) << c.what;
    }
}

TEST_F(ShellMouse, LateSecondClickAndKeysInTheWindowAreKeptForTheNextWait) {
    // A click that starts after the window is a new first click at the next wait.
    SCRIPT({{1, 5, 0}, {0, 5, 50}, {2, 5, 400}, {0, 5, 50}});
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 4), 'y');
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 4), 'n');

    // A key typed during the window does not cancel the single click; it is
    // the answer of the next wait, before anything that follows it.
    SCREENRESET(1, SHELLCOPY);
    MOUSECLEAR();
    SCRIPT({{1, 5, 0}, {0, 5, 50}, {KEY, 'k', 100}, {KEY, 'm', 0}});
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 1), ' ');
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 1), 'k');
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 1), 'm');
    EXPECT_FALSE(headless::exhausted());
}

TEST_F(ShellMouse, StatusLineWithoutAWaitReadsNoMouse) {
    SCRIPT({{1, 5, 0}, {0, 5, 50}});
    EXPECT_EQ(STATUSLINE(0x30, 1, 0, 7), ' ');
    EXPECT_EQ(headless::pending(), 2);
}

TEST_F(ShellMouse, MenuBarTakesClicksAndPointerMoves) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int want;
    };
    const Case cases[] = {
        // The entries lie on rows 8 to 13, columns 22 to 57.
        {"left click on an entry chooses it", {{1, 12, 0}, {0, 12, 30}}, 5},
        {"left click on the last entry's last cell", {{1, 13, 0, 57}, {0, 13, 30, 57}}, 6},
        {"left click off the entries is Enter", {{1, 20, 0}, {0, 20, 30}}, 1},
        {"left click beside an entry's row is Enter", {{1, 9, 0, 21}, {0, 9, 30, 21}}, 1},
        {"left click past an entry's row is Enter", {{1, 9, 0, 58}, {0, 9, 30, 58}}, 1},
        {"the press decides, not the release", {{1, 20, 0}, {0, 9, 30}}, 1},
        {"right click is End, then Enter", {{2, 9, 0}, {0, 9, 30}, {KEY, 13, 500}}, 6},
        {"left double click is help", {{1, 9, 0}, {0, 9, 30}, {1, 9, 100}, {0, 9, 30}}, HELPCODE},
        {"right double click is leave", {{2, 9, 0}, {0, 9, 30}, {2, 9, 100}, {0, 9, 30}},
         LEAVECODE},
        {"left, then left too late", {{1, 9, 0}, {0, 9, 30}, {1, 9, 500}, {0, 9, 30}}, 2},
        // The first report only gives the row to compare with.
        {"down twice then click off the entries",
         {{0, 15, 0}, {0, 16, 10}, {0, 17, 10}, {1, 17, 10}, {0, 17, 10}}, 3},
        {"down twice then click on another entry",
         {{0, 10, 0}, {0, 11, 10}, {0, 12, 10}, {1, 8, 10}, {0, 8, 10}}, 1},
        {"down three, up one", {{0, 4, 0}, {0, 5, 10}, {0, 7, 10}, {0, 9, 10}, {0, 8, 10},
                                 {KEY, 13, 10}}, 3},
        {"sideways moves nothing", {{0, 10, 0}, {0, 10, 10}, {0, 10, 10}, {KEY, 13, 10}}, 1},
        {"up from the first wraps", {{0, 10, 0}, {0, 9, 10}, {KEY, 13, 10}}, 6},
        {"keys still work", {{KEY, PCKEY_DOWN, 0}, {KEY, 'c', 0}}, 'c'},
        {"both buttons do nothing", {{3, 9, 0}, {0, 9, 30}, {KEY, PCKEY_DOWN, 500}, {KEY, 13, 0}},
         2},
        {"key typed while held wins", {{1, 9, 0}, {KEY, 'd', 10}, {0, 9, 10}}, 'd'},
    };
    for (const Case& c : cases) {
        SCREENRESET(1, SHELLCOPY);
        MOUSECLEAR();
        for (int r = 8; r <= 13; ++r) PRINTAT(0x4F, r, 22, "entry");
        SCRIPT(c.steps);
        EXPECT_EQ(MENUBAR(0x4F, 0x74, 6, 36, 8, 22), c.want) << c.what;
        EXPECT_FALSE(headless::exhausted()) << c.what;
        // The shell's bar is taken off the screen before it returns.
        for (int r = 8; r <= 13; ++r) EXPECT_EQ(CELLATTR(r, 22), 0x4F) << c.what << " row " << r;
    }
}

TEST_F(ShellMouse, MenuBarComparesWithTheRowOfTheLastReport) {
    // A report seen at an earlier wait is where the bar starts comparing: the
    // first move below it already moves the bar.
    SCRIPT({{0, 10, 0}, {KEY, 'z', 0}});
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 1), 'z');
    EXPECT_EQ(MOUSEROW(), 10);
    SCRIPT({{0, 11, 0}, {KEY, 13, 0}});
    EXPECT_EQ(MENUBAR(0x4F, 0x74, 6, 36, 8, 22), 2);
}

TEST_F(ShellMouse, NoMouseMeansPlainKeys) {
    // A console without a mouse: the same keys give the same answers and
    // queued mouse reports are passed over.
    static ConsoleBackend nomouse;
    nomouse = *CONSOLE;
    nomouse.mouse = [](bool) { return false; };
    CONSOLE = &nomouse;
    SCRIPT({{1, 9, 0}, {0, 9, 30}, {KEY, PCKEY_F1, 0}, {KEY, PCKEY_DOWN, 0}, {KEY, 13, 0}});
    EXPECT_EQ(STATUSLINE(0x30, 1, 1, 4), PCKEY_F1);
    EXPECT_EQ(MENUBAR(0x4F, 0x74, 6, 36, 8, 22), 2);
    EXPECT_FALSE(headless::exhausted());
}
