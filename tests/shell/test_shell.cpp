// The menu shell through the headless console: the opening screen and its
// toggle, the notice screen, the master menu, the credits and help, leaving,
// and which module is started with which arguments (a test double stands in
// for the child start).
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "console/termwrite.h"
#include "screen/mouse.h"
#include "shell/velmoran.h"
#include "tests/support/frame_fixture.h"

namespace {

using frame::IMAGEATTR;
using frame::IMAGEPART;
using frame::IMAGEROW;
using frame::WAITS;

// What the stand-in for the child start saw.
std::vector<std::vector<std::string>> CALLS;
// Grows in step with CALLS, so entry i of both lists belongs to the same start as long as a test
// clears the two together.
std::vector<ScreenImage> SHOWNATCALL;  // the image on the console at each start
// Used up from the front, one for each start. A test that sets nothing here gets a module that
// ends normally every time.
std::vector<int> ANSWERS;              // statuses to return, in turn; 0 after them
// Consumed independently of ANSWERS. When this list is empty the double leaves LASTLAUNCH as it
// is, so the shell has only the returned status to go by.
std::vector<LaunchOutcome> HOWS;       // how each start ended, in turn; unsaid after them

// Records a start and answers with the next status.
int FAKELAUNCH(const std::vector<std::string>& args) {
    // The arguments and the screen are logged before an answer is chosen, so a start that is
    // answered with a failure is still recorded.
    CALLS.push_back(args);
    SHOWNATCALL.push_back(headless::shown());
    // LASTLAUNCH is written before the function returns, because the caller can look at the cause
    // only after it has the status.
    if (!HOWS.empty()) {
        LASTLAUNCH = HOWS.front();
        HOWS.erase(HOWS.begin());
    }
    // With no answer queued, each further start counts as a normal end, which shows no notice and
    // so needs no extra key in the test's list.
    if (ANSWERS.empty()) return 0;
    const int status = ANSWERS.front();
    ANSWERS.erase(ANSWERS.begin());
    return status;
}

// A shell run in a temporary directory with the child start replaced.
class Shell : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this member gives every test its
    // own directory. The tests name files such as printer.wrk relatively and rely on that.
    frame::TempDir temp;
    void SetUp() override {
        // Both variables change what the shell draws: NO_COLOR turns the display digit from 1 to
        // 2, and ORBA_DRIVE_B replaces the "(none: ...)" text of the notice screen. A value
        // inherited from the caller's environment would make the expectations fail.
        unsetenv("NO_COLOR");
        unsetenv("ORBA_DRIVE_B");
        // Starts a fresh recording. Loops over cases call it again before each run, and only then
        // can they assert an exact number of waits or index WAITS() from 0.
        frame::RECORD(1);
        MOUSECLEAR();
        // The four lists are namespace variables and outlive the fixture object, so whatever the
        // previous test left in them has to go before this one runs.
        CALLS.clear();
        SHOWNATCALL.clear();
        ANSWERS.clear();
        HOWS.clear();
        // From here on no test starts a real program. TearDown must undo this, since LAUNCH is
        // shared by the whole process.
        LAUNCH = FAKELAUNCH;
    }
    void TearDown() override {
        // Puts the real start back, so that a test outside this fixture in the same process does
        // not get the double.
        LAUNCH = STARTPROGRAM;
        CONSOLE_SIGNAL_HOOK = nullptr;
        // An ASSERT that fails returns from the test body at once and skips any clean-up written
        // there. TearDown still runs, so the environment is restored here.
        unsetenv("NO_COLOR");
        MOUSECLEAR();
        SCREENRESET(1, MODULECOPY);
    }
    // Queues the keys and runs the shell, with one argument when skip is set.
    int RUN(const std::vector<int>& keys, bool skip = false) {
        // The whole input is queued before the shell begins, because VELMORANMAIN returns only
        // when the shell has been left. The list must therefore end with a key that leaves.
        for (int k : keys) headless::key(k);
        char name[] = "velmoran";
        char arg[] = "x";
        // The array holds the argument in both cases and only the count differs: with a count of 1
        // the shell must not look at argv[1]. The strings are local arrays because argv takes
        // writable char pointers.
        char* argv[] = {name, arg, nullptr};
        const int status = VELMORANMAIN(skip ? 2 : 1, argv);
        // Catches a list that is too short, for instance when the shell shows a screen the test
        // did not expect. It is an EXPECT, so the status is still returned to the caller.
        EXPECT_FALSE(headless::exhausted()) << "the shell asked for more keys than were given";
        return status;
    }
};

constexpr int ESC = 27, ENTER = 13;

// The cells of a box frame: corners and one cell of each side.
void EXPECTFRAME(const ScreenImage& img, int top, int left, int bottom, int right, int corner,
                 int attr, const char* what) {
    // An image is 25 rows of 80 cells, each cell a character byte followed by an attribute byte,
    // so a row is 160 bytes. Rows and columns count from 1: row 1, column 22 is at 0 * 160 + 21 *
    // 2 = 42.
    EXPECT_EQ(img[(top - 1) * 160 + (left - 1) * 2], corner) << what << " top-left";
    // A double-line box has a different character in each corner, so 0xC9 at the top left goes
    // with 0xBC at the bottom right. A box of full blocks (0xDB) has the same character in both.
    EXPECT_EQ(img[(bottom - 1) * 160 + (right - 1) * 2], corner == 0xC9 ? 0xBC : corner)
        << what << " bottom-right";
    // The attribute is sampled at the two opposite corners only. A test that cares about the
    // inside of a box checks a cell there itself.
    EXPECT_EQ(IMAGEATTR(img, top, left), attr) << what;
    EXPECT_EQ(IMAGEATTR(img, bottom, right), attr) << what;
    // With right at 80 the offset would run over into column 1 of the next row, so boxes that
    // touch the edge skip this check. For right at 58 it looks at column 59.
    if (right < 80) {
        // A blank here shows that the box is not wider than expected, which the corner checks
        // alone could miss.
        EXPECT_EQ(img[(top - 1) * 160 + right * 2], ' ') << what << " right of box";
    }
}

// Index of the first recorded wait whose row shows the text, or -1.
int FINDWAIT(int row, const std::string& text, size_t from = 0) {
    // The text may stand anywhere in the row. Index 0 is a valid result, so callers compare with
    // >= 0 and never use the result as a truth value.
    for (size_t i = from; i < WAITS().size(); ++i)
        if (IMAGEROW(WAITS()[i], row).find(text) != std::string::npos) return static_cast<int>(i);
    // Also the result when nothing was recorded, so a test for "not shown" passes on an empty
    // recording too. Tests that depend on it also check the keys or the starts.
    return -1;
}

// 13 characters with both blanks, exactly what IMAGEPART(img, 7, 32, 13) cuts from the top edge of
// the menu box. Most tests recognise the menu by this.
const std::string MENUTITLE = " Master Menu ";
// 26 characters, the full inside width of the heading box in columns 28 to 53. The padding is part
// of the match.
const std::string NOTICEHEAD = "   NOTICE TO EVERY USER   ";

}  // namespace

// Walks through the three display modes with a run for each. The console's colours and NO_COLOR
// together decide the mode: 16 colours give mode 1, 16 with NO_COLOR set give mode 2, and 0
// colours give mode 0.
TEST_F(Shell, OpeningScreenInEachDisplayMode) {
    struct Case {
        int colours;
        const char* nocolor;
        int mode, corner, titleattr, instrattr, textattr;
    };
    // Mode 2 keeps the full-block title frame and changes only the attributes, while mode 0 also
    // changes to a line frame. Modes 2 and 0 otherwise expect the same attributes, so the corner
    // character is what tells them apart.
    const Case cases[] = {
        {16, nullptr, 1, 0xDB, 0x1F, 0x1B, 0x1B},
        {16, "1", 2, 0xDB, 0x70, 0xF0, 0x70},
        {0, nullptr, 0, 0xC9, 0x70, 0xF0, 0x70},
    };
    for (const Case& c : cases) {
        const std::string what = "display mode " + std::to_string(c.mode);
        // The fixture started a recording once for the test. Each case needs its own, or the count
        // of one wait below would hold only for the first.
        frame::RECORD(1);
        headless::set_colours(c.colours);
        // The variable is removed explicitly in the other cases, because the second case sets it
        // and it would still be there for the third.
        if (c.nocolor != nullptr) setenv("NO_COLOR", c.nocolor, 1);
        else unsetenv("NO_COLOR");
        EXPECT_EQ(RUN({PCKEY_F10}), 0) << what;
        // An ASSERT, because WAITS()[0] below would be out of range on an empty recording. Exactly
        // one wait also shows that F10 leaves at once, with no further question.
        ASSERT_EQ(WAITS().size(), 1u) << what;
        const ScreenImage& img = WAITS()[0];
        // Title box: 37 columns from column 22, rows 1 to 7, the title on row 4.
        EXPECTFRAME(img, 1, 22, 7, 58, c.corner, c.titleattr, what.c_str());
        // The 37 columns of the box less its two sides leave 35, starting at column 23. The
        // expected text carries its padding, so the centring is tested as well.
        EXPECT_EQ(IMAGEPART(img, 4, 23, 35), "    THE TOBRIN VELMORAN PROGRAM    ") << what;
        // Publisher notice at row 14, column 1, the year in its gap.
        EXPECTFRAME(img, 14, 1, 20, 30, 0xC9, c.mode == 1 ? 0x74 : 0x70, what.c_str());
        EXPECT_EQ(IMAGEPART(img, 15, 17, 4), NOTICEYEAR) << what;
        // The box that points at the prompt line, columns 44 to 80, rows 16 to 20.
        EXPECTFRAME(img, 16, 44, 20, 80, 0xC9, c.instrattr, what.c_str());
        EXPECT_EQ(IMAGEPART(img, 17, 45, 32), " Instruction is always available") << what;
        EXPECT_EQ(IMAGEPART(img, 19, 45, 27), " screen on the prompt line.") << what;
        // A cell inside the box, because the frame and the text can differ: in modes 2 and 0 the
        // frame has 0xF0 and the text 0x70.
        EXPECT_EQ(IMAGEATTR(img, 18, 45), c.textattr) << what;
        // Status area: legend, band with title and prompt, publisher line.
        EXPECT_EQ(IMAGEPART(img, 23, 27, 26), " Help = F1     Exit = F10 ") << what;
        EXPECT_EQ(IMAGEPART(img, 24, 2, 32), "The TOBRIN VELMORAN PROGRAM  1.0") << what;
        EXPECT_EQ(IMAGEPART(img, 24, 64, 15), "Press Space Bar") << what;
        EXPECT_EQ(IMAGEPART(img, 25, 1, 58), PUBLISHERLINE) << what;
        EXPECT_EQ(IMAGEATTR(img, 25, 1), c.mode == 1 ? 0x05 : 0x07) << what;
        // The rest of the screen is black.
        EXPECT_EQ(IMAGEATTR(img, 10, 5), 0) << what;
    }
}

// Checks where each key leads. Going on is proved by the notice screen and by a module start,
// which also reveals the display digit; leaving is proved by no start and a cleared screen.
TEST_F(Shell, OpeningScreenKeysDecideTheWayOn) {
    struct Case {
        const char* what;
        std::vector<int> keys;  // up to the master menu or the end
        bool menu;              // the master menu was reached (then F10 there)
        const char* digit;      // display digit handed to the module
    };
    // The Esc cases follow the toggle through its digit: once gives 2, twice gives 1 again, and
    // from inside the help box it also gives 2. In that box F1 counts as any other key and goes
    // on.
    const Case cases[] = {
        {"space", {' '}, true, "1"},
        {"any letter", {'q'}, true, "1"},
        {"F10 leaves", {PCKEY_F10}, false, ""},
        {"star leaves", {'*'}, false, ""},
        {"F1 then F10 leaves", {PCKEY_F1, PCKEY_F10}, false, ""},
        {"? then * leaves", {'?', '*'}, false, ""},
        {"F1 then F1 goes on", {PCKEY_F1, PCKEY_F1}, true, "1"},
        {"Esc toggles to black and white", {ESC, ' '}, true, "2"},
        {"Esc twice is colour again", {ESC, ESC, ' '}, true, "1"},
        {"Esc in the help box toggles", {PCKEY_F1, ESC, ' '}, true, "2"},
    };
    for (const Case& c : cases) {
        frame::RECORD(1);
        // A copy, since the table is constant and the closing keys are added only for the cases
        // that reach the menu.
        std::vector<int> keys = c.keys;
        if (c.menu) {
            keys.push_back(' ');  // notice screen
            keys.push_back('f');  // start the module, to see the digit
            keys.push_back(PCKEY_F10);
        }
        // Empties what the previous case recorded. SetUp did this only once, before the first
        // case.
        CALLS.clear();
        EXPECT_EQ(RUN(keys), 0) << c.what;
        // A comparison of two truth values, so it tests both directions: the notice must appear
        // when the menu is expected and must be absent when the keys leave.
        EXPECT_EQ(FINDWAIT(3, NOTICEHEAD) >= 0, c.menu) << c.what;
        if (c.menu) {
            ASSERT_EQ(CALLS.size(), 1u) << c.what;
            // The first argument is the program name and the second the display digit. The last
            // two are "1" in every module start these tests expect.
            EXPECT_EQ(CALLS[0], (std::vector<std::string>{"ordalis.exe", c.digit, "1", "1"}))
                << c.what;
        } else {
            EXPECT_TRUE(CALLS.empty()) << c.what;
            // Left from the opening screen on a cleared light-grey screen.
            EXPECT_EQ(IMAGEROW(headless::shown(), 4), std::string(80, ' ')) << c.what;
            // The characters alone would be blank on a black screen too. The attribute tells the
            // light-grey screen left at the end from the black one used while the shell runs.
            EXPECT_EQ(IMAGEATTR(headless::shown(), 4, 30), 0x07) << c.what;
        }
    }
}

TEST_F(Shell, EscShowsOneMomentAndRedrawsInTheOtherMode) {
    EXPECT_EQ(RUN({ESC, PCKEY_F10}), 0);
    // Two waits, one for each opening screen: the screen between them reads no key and is not
    // counted.
    ASSERT_EQ(WAITS().size(), 2u);
    // The one-moment screen was shown between the two opening screens.
    bool onemoment = false;
    // WAITS() holds only the screens on which a key was awaited, so a passing screen has to be
    // looked for among all the frames.
    for (const ScreenImage& f : headless::frames())
        if (IMAGEPART(f, 10, 29, 21) == "One Moment Please ...") onemoment = true;
    EXPECT_TRUE(onemoment);
    EXPECT_EQ(IMAGEATTR(WAITS()[0], 1, 22), 0x1F);
    EXPECT_EQ(IMAGEATTR(WAITS()[1], 1, 22), 0x70);  // black and white now
    // Row 1, column 22 once more. 0xDB here shows that the toggle led to mode 2, as mode 0 would
    // have drawn 0xC9.
    EXPECT_EQ(WAITS()[1][0 * 160 + 21 * 2], 0xDB);  // still the full-block frame
}

TEST_F(Shell, HelpBoxOnTheOpeningScreen) {
    EXPECT_EQ(RUN({PCKEY_F1, PCKEY_F10}), 0);
    // The first wait is the plain opening screen and the second the same screen with the box on
    // it.
    ASSERT_EQ(WAITS().size(), 2u);
    const ScreenImage& img = WAITS()[1];
    EXPECTFRAME(img, 10, 28, 14, 53, 0xC9, 0x20, "help box");
    EXPECT_EQ(IMAGEPART(img, 11, 29, 24), " Press the space bar to ");
    EXPECT_EQ(IMAGEPART(img, 13, 29, 23), " Press F10 key to exit.");
    EXPECT_EQ(IMAGEATTR(img, 24, 1), 0x4F);  // the band turns red
    // Row 4 lies above the box, which starts at row 10. Finding the title intact shows that the
    // box is laid over the screen without clearing it.
    EXPECT_EQ(IMAGEPART(img, 4, 23, 35), "    THE TOBRIN VELMORAN PROGRAM    ");  // still there
}

// With no colours Esc is just another key that goes on. The key list proves it: Esc, blank and 'b'
// reach notice, menu and module. If Esc had toggled, 'b' would have been spent on the notice
// screen and no program would have started.
TEST_F(Shell, DisplayModeZeroRefusesTheToggle) {
    headless::set_colours(0);
    EXPECT_EQ(RUN({ESC, ' ', 'b', PCKEY_F10}), 0);
    ASSERT_EQ(CALLS.size(), 1u);
    EXPECT_EQ(CALLS[0][1], "0");
    // Index 0 is the opening screen, so the notice can be found at 1 at the earliest.
    EXPECT_GE(FINDWAIT(3, NOTICEHEAD), 1);  // Esc went on to the notice screen
}

// A double click is two presses with a short gap. Here the second press follows the first release
// by 100, and the release comes 40 after its press.
TEST_F(Shell, OpeningScreenByMouse) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> clicks;  // buttons of each click, delay before it
        bool notice;                           // the notice screen came next
        bool help;                             // the help box came next
    };
    // Both flags false means the shell was left straight from the opening screen, which is what a
    // right double click must do.
    const Case cases[] = {
        {"left click is the space bar", {{1, 0}}, true, false},
        {"left double click is help", {{1, 0}, {1, 100}}, false, true},
        {"right double click leaves", {{2, 0}, {2, 100}}, false, false},
    };
    for (const Case& c : cases) {
        frame::RECORD(1);
        MOUSECLEAR();
        for (const auto& click : c.clicks) {
            // Each click is a press followed by a release (buttons 0) at the same cell. Without
            // the release the second press of a double click would not be a new one.
            headless::mouse(click[0], 12, 40, click[1]);
            headless::mouse(0, 12, 40, 40);
        }
        // A pause after the last click, so that a single click can be recognised as single before
        // a key arrives.
        headless::wait(1000);
        // Three are queued because the cases need different numbers: the notice path uses one to
        // continue and one to leave, the help box uses one, and the right double click none.
        // Leftovers are not checked here.
        headless::key(PCKEY_F10);  // leaves the help box, or the menu after the notice
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);
        char name[] = "velmoran";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(VELMORANMAIN(1, argv), 0) << c.what;
        EXPECT_EQ(FINDWAIT(3, NOTICEHEAD) >= 0, c.notice) << c.what;
        EXPECT_EQ(FINDWAIT(11, " Press the space bar to ") >= 0, c.help) << c.what;
    }
}

TEST_F(Shell, AnyArgumentSkipsTheOpeningScreens) {
    // A value other than "1" is used on purpose: the expected digit 2 shows that the variable
    // works by being set and not by what it says.
    setenv("NO_COLOR", "yes", 1);
    EXPECT_EQ(RUN({'e', PCKEY_F10}, true), 0);
    ASSERT_FALSE(WAITS().empty());
    // The very first wait is already the menu, so neither the opening screen nor the notice asked
    // for a key.
    EXPECT_EQ(IMAGEPART(WAITS()[0], 7, 32, 13), MENUTITLE);
    EXPECT_EQ(FINDWAIT(3, NOTICEHEAD), -1);
    ASSERT_EQ(CALLS.size(), 1u);
    EXPECT_EQ(CALLS[0], (std::vector<std::string>{"means.exe", "2", "1", "1"}));
}

// VELMORANOPTIONS returns 0 when it has answered the option and -1 when the argument is not one of
// its own. In the second case it must print nothing, since the shell then goes on to run.
TEST_F(Shell, OptionsHelpAndVersion) {
    struct Case {
        const char* arg;
        int want;
        const char* shows;
    };
    // "--helpme" shows that the whole argument is compared: a match on the beginning alone would
    // take it for "--help".
    const Case cases[] = {
        {"--help", 0, "Usage: velmoran"}, {"--version", 0, "velmoran 1.0"}, {"-x", -1, ""},
        {"--helpme", -1, ""},
    };
    for (const Case& c : cases) {
        char name[] = "velmoran";
        // A string of its own gives a writable, terminated buffer for argv, which the constant
        // text in the table is not.
        std::string arg = c.arg;
        char* argv[] = {name, arg.data(), nullptr};
        char* buf = nullptr;
        size_t len = 0;
        // Collects the output in memory. The stream allocates the buffer itself, and buf and len
        // can be relied on only after a flush or close.
        FILE* out = open_memstream(&buf, &len);
        EXPECT_EQ(VELMORANOPTIONS(2, argv, out), c.want) << c.arg;
        // Must come before the text is read, because closing sets the final pointer and length.
        // The buffer stays allocated afterwards and is released separately with free.
        std::fclose(out);
        const std::string text(buf, len);
        std::free(buf);
        EXPECT_NE(text.find(c.shows), std::string::npos) << c.arg;
        if (c.want < 0) {
            EXPECT_TRUE(text.empty()) << c.arg;
        }
    }
    char name[] = "velmoran";
    char* argv[] = {name, nullptr};
    // With no argument at all there is nothing to answer, so the result is -1 and argv[1], a null
    // pointer here, must not be used as text.
    EXPECT_EQ(VELMORANOPTIONS(1, argv, stdout), -1);
}

TEST_F(Shell, NoticeScreenAndAnyKeyGoesOn) {
    // F10 on the notice screen does not leave: it only continues.
    EXPECT_EQ(RUN({' ', PCKEY_F10, PCKEY_F10}), 0);
    // Opening screen, notice and menu. The first F10 is spent on the notice, and a second one is
    // needed to leave from the menu.
    ASSERT_EQ(WAITS().size(), 3u);
    const ScreenImage& img = WAITS()[1];
    EXPECTFRAME(img, 1, 1, 23, 80, 0xC9, 0x1F, "blue frame");
    EXPECT_EQ(IMAGEATTR(img, 12, 40), 0x1F);
    EXPECTFRAME(img, 2, 27, 4, 54, 0xC9, 0x4F, "heading box");
    EXPECT_EQ(IMAGEPART(img, 3, 28, 26), NOTICEHEAD);
    // The lengths of the text lines on rows 7 to 9, which start in column 8. The first and last
    // characters must be there and the next cell blank: for 56 the last is in column 63 and the
    // blank in column 64.
    const int lengths[] = {56, 58, 60};
    for (int i = 0; i < 3; ++i) {
        const int r = 7 + i;
        EXPECT_NE(IMAGEPART(img, r, 8, 1), " ") << "row " << r;
        EXPECT_NE(IMAGEPART(img, r, 8 + lengths[i] - 1, 1), " ") << "row " << r;
        EXPECT_EQ(IMAGEPART(img, r, 8 + lengths[i], 1), " ") << "row " << r;
    }
    EXPECT_EQ(IMAGEPART(img, 20, 3, 53), "  Press the space bar to continue to the Master Menu.");
    // The usage notice names the help and leave keys with their stand-ins,
    // the other keys and where results are kept, inside the frame.
    for (const char* key : {"F1", "?", "Esc 1", "F10", "*", "Esc 0"})
        EXPECT_NE((IMAGEROW(img, 7) + IMAGEROW(img, 8)).find(key), std::string::npos) << key;
    // Six margin cells from column 2 and the one in column 79 are joined, so seven blanks mean
    // that no text touches the frame. Row 20 is left out because its text begins in column 3.
    for (int r : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22}) EXPECT_EQ(IMAGEPART(img, r, 2, 6) + IMAGEPART(img, r, 79, 1), "       ") << "row " << r;
    EXPECT_NE(IMAGEROW(img, 13).find("Alt+S"), std::string::npos);
    EXPECT_NE(IMAGEROW(img, 13).find("Ctrl+L"), std::string::npos);
    EXPECT_NE(IMAGEROW(img, 15).find("printer.wrk on drive B"), std::string::npos);
    // SetUp removed ORBA_DRIVE_B, so this is the wording for an unset variable. The next test
    // covers a set one.
    EXPECT_EQ(IMAGEPART(img, 17, 8, 35), "  (none: ORBA_DRIVE_B is not set)  ");
    EXPECT_EQ(IMAGEPART(img, 24, 64, 15), "Press Space Bar");
    // Row 23, column 27, the cell where the key legend begins on other screens. 0xCD is the
    // horizontal double line, so the bottom edge of the frame is unbroken.
    EXPECT_EQ(img[22 * 160 + 26 * 2], 0xCD);  // no legend: row 23 keeps the frame
    EXPECT_EQ(IMAGEPART(WAITS()[2], 7, 32, 13), MENUTITLE);
}

// Shows how a folder name is made to fit 71 columns: short names stand whole, bytes outside ASCII
// become question marks, and a long name loses its beginning.
TEST_F(Shell, NoticeScreenNamesTheFolderOfDriveB) {
    struct Case {
        std::string folder, shown;  // shown: row 17 from column 8 up to column 78
    };
    // 5 + 80 + 8 = 93 characters. With two blanks and "..." in front, 66 of them fit (2 + 3 + 66 =
    // 71), so the first 27 are dropped and the end of the path, which tells folders apart, stays
    // visible.
    const std::string longer = "/srv/" + std::string(80, 'x') + "/results";
    // The accented letter is two bytes in UTF-8 and therefore gives two question marks: the
    // replacement works by byte and not by character.
    const Case cases[] = {
        {"/home/ann/.local/share/orba/results", "  /home/ann/.local/share/orba/results"},
        {"/tmp/r\xc3\xa9sultats", "  /tmp/r??sultats"},
        {longer, "  ..." + longer.substr(longer.size() - 66)},
    };
    for (const Case& c : cases) {
        frame::RECORD(1);
        setenv("ORBA_DRIVE_B", c.folder.c_str(), 1);
        EXPECT_EQ(RUN({' ', ' ', PCKEY_F10}), 0);
        ASSERT_GE(WAITS().size(), 2u);
        const std::string row = IMAGEPART(WAITS()[1], 17, 8, 71);
        // Padded to the full 71 columns, so anything left over behind a short name would be found.
        EXPECT_EQ(row, c.shown + std::string(71 - c.shown.size(), ' '));
    }
    unsetenv("ORBA_DRIVE_B");
}

TEST_F(Shell, MasterMenuPicture) {
    EXPECT_EQ(RUN({PCKEY_F10}, true), 0);
    // One wait only: the menu is drawn, F10 answers it and the shell is left.
    ASSERT_EQ(WAITS().size(), 1u);
    const ScreenImage& img = WAITS()[0];
    // The first block gives the characters of the rows and the second one letter for the colour of
    // each cell, looked up in COLOURS. Row 8 has 'r' between two 'R': the bar lies on entry A and
    // covers the inside of the box, not its sides.
    EXPECT_PICTURE(img, R"(
                  ╔═════════════════════════════════════════╗
                  ║                                         ║
                  ║          YOUR VELMORAN PROGRAM          ║
                  ║                                         ║
                  ╚═════════════════════════════════════════╝

                    ╔══════════ Master Menu ═════════════╗
                    ║ A  Instruction                     ║
                    ║ B  Probability Functions           ║
                    ║ C  Measures of Association         ║
                    ║ D  Elementary Regression           ║
                    ║ E  Parametric Hypothesis Tests     ║
                    ║ F  Non-Parametric Hypothesis Tests ║
                    ╚════════════════════════════════════╝








                           Help = F1     Exit = F10
 The TOBRIN VELMORAN PROGRAM  1.0                       Press a Capital Letter
 Copyright 2026-2027 The ORBA developers - MIT - man orba
)", R"(
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}

TEST_F(Shell, MasterMenuInBlackAndWhite) {
    setenv("NO_COLOR", "1", 1);
    EXPECT_EQ(RUN({PCKEY_F10}, true), 0);
    const ScreenImage& img = WAITS()[0];
    // The box begins in column 21, so this is its corner, while column 22 in the next two checks
    // is the first cell inside.
    EXPECT_EQ(IMAGEATTR(img, 7, 21), 0x70);  // boxes in reverse video
    // Row 8 is entry A, where the bar rests at first. In reverse video the bar has to be the dark
    // row to stand out, and entry B on row 9 keeps the colour of the box.
    EXPECT_EQ(IMAGEATTR(img, 8, 22), 0x0F);  // the bar in white on black
    EXPECT_EQ(IMAGEATTR(img, 9, 22), 0x70);
}

TEST_F(Shell, MenuChoicesStartTheirPrograms) {
    using Args = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<int> keys;  // F10 follows
        std::vector<Args> started;
    };
    // Letters work in either case and do not depend on the bar, whereas Enter takes the entry
    // under it: Down from A gives B, End gives F, and Up from A wraps to F. The instruction
    // program is started by its name alone, without the digit and the two "1"s that modules get.
    const Case cases[] = {
        {"b", {'b'}, {{"odds.exe", "1", "1", "1"}}},
        {"B", {'B'}, {{"odds.exe", "1", "1", "1"}}},
        {"Down, Enter", {PCKEY_DOWN, ENTER}, {{"odds.exe", "1", "1", "1"}}},
        {"c", {'c'}, {{"kinship.exe", "1", "1", "1"}}},
        {"D", {'D'}, {{"slope.exe", "1", "1", "1"}}},
        {"e", {'e'}, {{"means.exe", "1", "1", "1"}}},
        {"End, Enter", {PCKEY_END, ENTER}, {{"ordalis.exe", "1", "1", "1"}}},
        {"Up from A wraps to F", {PCKEY_UP, ENTER}, {{"ordalis.exe", "1", "1", "1"}}},
        {"a starts the instruction", {'a'}, {{"tutor"}}},
        {"Enter on A", {ENTER}, {{"tutor"}}},
        {"x starts nothing", {'x'}, {}},
        {"g starts nothing", {'g'}, {}},
        {"F1 is help", {PCKEY_F1, ' '}, {}},
        {"Esc is the credits", {ESC, ' '}, {}},
        {"two in a row", {'f', 'A'}, {{"ordalis.exe", "1", "1", "1"}, {"tutor"}}},
    };
    for (const Case& c : cases) {
        frame::RECORD(1);
        CALLS.clear();
        // Cleared together with CALLS, or the check of the one-moment screen would look again at
        // the starts of earlier cases.
        SHOWNATCALL.clear();
        std::vector<int> keys = c.keys;
        keys.push_back(PCKEY_F10);
        EXPECT_EQ(RUN(keys, true), 0) << c.what;
        // Comparing the complete lists checks the number of starts, their order and every argument
        // at once. For a key that starts nothing the list must be empty.
        EXPECT_EQ(CALLS, c.started) << c.what;
        // The one-moment screen is up while a program starts.
        for (const ScreenImage& img : SHOWNATCALL)
            EXPECT_EQ(IMAGEPART(img, 10, 29, 21), "One Moment Please ...") << c.what;
        // Every way back ends at the master menu again before F10.
        EXPECT_EQ(IMAGEPART(WAITS().back(), 7, 32, 13), MENUTITLE) << c.what;
    }
}

TEST_F(Shell, UnknownKeyFlashesOneMomentAndRedraws) {
    EXPECT_EQ(RUN({'x', PCKEY_F10}, true), 0);
    // The menu before the key and the menu after it. The screen between them is no wait, so it is
    // looked for among the frames.
    ASSERT_EQ(WAITS().size(), 2u);
    bool onemoment = false;
    for (const ScreenImage& f : headless::frames())
        if (IMAGEPART(f, 10, 29, 21) == "One Moment Please ...") onemoment = true;
    EXPECT_TRUE(onemoment);
    // The complete images are compared, characters and attributes, so a bar that had moved or a
    // remnant of the other screen would show.
    EXPECT_EQ(WAITS()[0], WAITS()[1]);  // the same menu, bar on A again
}

TEST_F(Shell, CreditsAndHelpScreens) {
    EXPECT_EQ(RUN({ESC, PCKEY_F10, '?', 'k', PCKEY_F10}, true), 0);
    // Menu, credits, menu, help, menu: each of the two side screens takes one key to show and one
    // to leave, and the last F10 leaves from the menu.
    ASSERT_EQ(WAITS().size(), 5u);
    // Credits: the notice box at row 1, column 8 and the centred credits box.
    const ScreenImage& credits = WAITS()[1];
    // The credits replace the menu: nothing of it remains, row 23 has no key legend, and the
    // prompt changes from the capital letter to the space bar.
    EXPECT_PICTURE(credits, R"(
       ╔════════════════════════════╗
       ║ Copyright (c) 2026-2027    ║
       ║                            ║
       ║ The ORBA developers        ║
       ║ MIT (Expat) licence        ║
       ║ Manual: man orba           ║
       ╚════════════════════════════╝

                         ╔════════════════════════════╗
                         ║   VELMORAN PROGRAM CREDITS ║
                         ║                            ║
                         ║ Written and maintained by  ║
                         ║ The ORBA developers        ║
                         ║ Free software: MIT (Expat).║
                         ║ The manual: man orba       ║
                         ╚════════════════════════════╝







 The TOBRIN VELMORAN PROGRAM  1.0                              Press Space Bar
 Copyright 2026-2027 The ORBA developers - MIT - man orba
)", R"(
kkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    // F10 on the credits screen only returns to the menu.
    EXPECT_EQ(IMAGEPART(WAITS()[2], 7, 32, 13), MENUTITLE);
    // Help: the assistance box over the menu, the band red.
    const ScreenImage& help = WAITS()[3];
    // The help box covers only part of the menu, so pieces of it show on the right, such as
    // "PROGRAM" and the end of the top edge. The key legend stays, while the prompt and the colour
    // of the band change.
    EXPECT_PICTURE(help, R"(
                  ╔═════════════════════════════════════════╗
                  ║                                         ║
    ╔════════════════════════════════════╗ PROGRAM          ║
    ║   M E N U    A S S I S T A N C E   ║                  ║
    ║                                    ║══════════════════╝
    ║ Press the space bar.  Then press   ║
    ║ one of the capital letters beside  ║u ═════════════╗
    ║ the option you wish to use.        ║               ║
    ╚════════════════════════════════════╝ions           ║
                    ║ C  Measures of Association         ║
                    ║ D  Elementary Regression           ║
                    ║ E  Parametric Hypothesis Tests     ║
                    ║ F  Non-Parametric Hypothesis Tests ║
                    ╚════════════════════════════════════╝








                           Help = F1     Exit = F10
 The TOBRIN VELMORAN PROGRAM  1.0                              Press Space Bar
 Copyright 2026-2027 The ORBA developers - MIT - man orba
)", R"(
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkk
kkkkcccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkccccccccccccccccccccccccccccccccccccccRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR
mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    EXPECT_EQ(IMAGEPART(WAITS()[4], 7, 32, 13), MENUTITLE);
}

// The whole notice screen: the box of ten rows (frame included) at rows 8
// to 17 of a cleared screen, the status band below.
std::string NOTICEPICTURE(const std::string& box) {
    // The first newline stands for the one that opens every picture and the next seven are the
    // empty rows 1 to 7. substr(1) drops the box's own opening newline, so its top edge falls on
    // row 8. Six empty rows follow, which puts the band on row 24: a box of another height would
    // shift it.
    return "\n\n\n\n\n\n\n\n" + box.substr(1) + R"(






 The TOBRIN VELMORAN PROGRAM  1.0                              Press Space Bar
 Copyright 2026-2027 The ORBA developers - MIT - man orba
)";
}

// Each way a start can fail has its own wording and advice. The double gives both the status and
// the cause, as a real start would, and the complete screen is compared.
TEST_F(Shell, NotAvailableNoticeNamesTheCause) {
    struct Case {
        const char* what;
        int key;
        int answer;
        LaunchOutcome how;
        const char* box;  // rows 8 to 17
    };
    // Status and cause agree in each row: -1 when nothing ran, the exit status itself, or 128 plus
    // the signal number. The title and file name are wrapped to the box, so the long name of entry
    // F breaks after "Hypothesis". "Exec format error" is the C library's text for ENOEXEC.
    const Case cases[] = {
        {"not found", 'f', -1, {LaunchEnd::NOTFOUND, 0}, R"(
                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║  The module Non-Parametric Hypothesis    ║
                  ║  Tests (ordalis.exe) is not available.   ║
                  ║                                          ║
                  ║  Its program file was not found here,    ║
                  ║  beside this program or on PATH. Put it  ║
                  ║  in one of them, then choose it again.   ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝)"},
        {"could not be started", 'b', -1, {LaunchEnd::NOTSTARTED, ENOEXEC}, R"(
                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║  The module Probability Functions        ║
                  ║  (odds.exe) is not available.            ║
                  ║                                          ║
                  ║  It was found but could not be started:  ║
                  ║  Exec format error. Check the file,      ║
                  ║  then choose it again.                   ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝)"},
        {"ended with a status", 'c', 1, {LaunchEnd::EXITED, 1}, R"(
                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║  The module Measures of Association      ║
                  ║  (kinship.exe) is not available.         ║
                  ║                                          ║
                  ║  It started but ended with status 1.     ║
                  ║  Put right what it reported, then        ║
                  ║  choose it again.                        ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝)"},
        {"ended by a signal", 'e', 128 + SIGSEGV, {LaunchEnd::SIGNALLED, SIGSEGV}, R"(
                  ╔══════════════════════════════════════════╗
                  ║                                          ║
                  ║  The module Parametric Hypothesis Tests  ║
                  ║  (means.exe) is not available.           ║
                  ║                                          ║
                  ║  It started but was ended by signal      ║
                  ║  SIGSEGV. Choose it again, and report    ║
                  ║  the fault if it recurs.                 ║
                  ║                                          ║
                  ╚══════════════════════════════════════════╝)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame::RECORD(1);
        // One answer and one cause, because each case makes a single start. Assigning replaces
        // whatever an earlier case might have left.
        ANSWERS = {c.answer};
        HOWS = {c.how};
        // The three keys start the module, dismiss the notice and leave from the menu. Without a
        // notice the blank would go to the menu instead.
        EXPECT_EQ(RUN({c.key, ' ', PCKEY_F10}, true), 0);
        // The menu's own prompt is "Press a Capital Letter", so the first wait with this text on
        // row 24 is the notice.
        const int at = FINDWAIT(24, "Press Space Bar");
        // An ASSERT, because -1 turned into a size_t would be an enormous index in the next line.
        ASSERT_GE(at, 0);
        const ScreenImage& img = WAITS()[static_cast<size_t>(at)];
        EXPECT_PICTURE(img, NOTICEPICTURE(c.box), R"(
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
.
.
.
.
.
RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR
.
)", COLOURS);
        // Any key returns to the master menu.
        EXPECT_EQ(IMAGEPART(WAITS()[static_cast<size_t>(at) + 1], 7, 32, 13), MENUTITLE);
    }
}

TEST_F(Shell, NotAvailableNoticeOnlyForAModule) {
    // Status 0 shows nothing; the instruction program's failure is not
    // reported; a launcher that says nothing of the cause still gets a notice
    // from its status.
    struct Case {
        const char* what;
        int answer;
        int key;
        const char* line5;  // the notice's line 5, empty for no notice
    };
    // No cause is queued in any of these cases, so the double leaves LASTLAUNCH alone and the
    // wording has to come from the status: 3 reads as an exit status and -1 as a start that did
    // not succeed. Without an errno the sentence ends with a full stop where a reason would
    // follow.
    const Case cases[] = {
        {"ended normally", 0, 'f', ""},
        {"instruction missing", -1, 'a', ""},
        {"no cause, status 3", 3, 'd', "It started but ended with status 3."},
        {"no cause, not started", -1, 'd', "It was found but could not be started."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame::RECORD(1);
        ANSWERS = {c.answer};
        EXPECT_EQ(RUN({c.key, ' ', PCKEY_F10}, true), 0);
        // The phrase falls on the first or the second text row depending on the length of the
        // title, so both rows are searched.
        const int at = FINDWAIT(10, "is not available");
        const int after = FINDWAIT(11, "is not available");
        if (*c.line5 == '\0') {
            // The larger of the two is negative only when both searches gave -1, that is, when no
            // notice was shown in either form.
            EXPECT_LT(std::max(at, after), 0);
            continue;
        }
        const int shown = std::max(at, after);
        ASSERT_GE(shown, 0);
        EXPECT_EQ(IMAGEPART(WAITS()[static_cast<size_t>(shown)], 13, 22, std::strlen(c.line5)),
                  c.line5);
    }
}

// Tests the wording function alone, without running the shell or needing the fixture. Lines are
// counted from 1 in the messages and from 0 in the code.
TEST(NotAvailableText, LongTextsAreWrappedAndShortenedToFit) {
    // Every line 42 wide, text only from column 3 to 40, paragraphs whole.
    auto check = [](const std::vector<std::string>& lines, const std::string& what) {
        // Eight lines; a long reason of the module's own adds rows, up to 14 for it.
        ASSERT_GE(lines.size(), 8u) << what;
        // Five lines are fixed: the blank first, fourth and last ones and the two that name the
        // module. A cause of 3 lines gives the minimum of 8 and one of 14 lines gives 19.
        ASSERT_LE(lines.size(), 19u) << what;
        const size_t last = lines.size() - 1;
        // The separators are truly empty strings and not rows of blanks, unlike the text lines,
        // which are padded to the full width.
        for (size_t i : {size_t{0}, size_t{3}, last}) EXPECT_EQ(lines[i], "") << what << " line " << i + 1;
        for (size_t i = 1; i < last; ++i) {
            if (i == 3) continue;
            // 42 columns less a margin of two on each side leave 38 for the text, the width that
            // all the wrapping below is reckoned with.
            EXPECT_EQ(lines[i].size(), 42u) << what << " line " << i + 1;
            EXPECT_EQ(lines[i].substr(0, 2), "  ") << what << " line " << i + 1;
            EXPECT_EQ(lines[i].substr(40), "  ") << what << " line " << i + 1;
        }
    };
    auto text = [](const std::vector<std::string>& lines, size_t from, size_t to) {
        std::string all;
        // Undoes the wrapping: from and to are both included and count from 0, margins and padding
        // are removed, and the lines are joined with one blank. A line that is only padding adds
        // nothing, so a short paragraph gives no stray blanks.
        for (size_t i = from; i <= to; ++i) {
            std::string t = lines[i];
            while (!t.empty() && t.back() == ' ') t.pop_back();
            if (t.size() > 2) all += (all.empty() ? "" : " ") + t.substr(2);
        }
        return all;
    };
    // The longest reason the C library gives fits whole or cut at a word.
    size_t longest = 0;
    int longerrno = 0;
    // Runs through the Linux error numbers, 1 to 133, and keeps the one with the longest text. The
    // test thus adapts to the C library in use and does not depend on one message.
    for (int e = 1; e < 134; ++e)
        if (std::strlen(std::strerror(e)) > longest) {
            longest = std::strlen(std::strerror(e));
            longerrno = e;
        }
    const auto started = NOTAVAILABLELINES("Non-Parametric Hypothesis Tests", "ordalis.exe",
                                           {LaunchEnd::NOTSTARTED, longerrno});
    check(started, std::strerror(longerrno));
    // Indexes 4 to 6 are the three lines of the cause in a notice of 8 lines.
    const std::string cause = text(started, 4, 6);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the sentence.
    EXPECT_EQ(cause.rfind("It was found but could not be started: ", 0), 0u) << cause;
    // However long the reason is, the advice must survive whole: only the reason may be shortened.
    EXPECT_NE(cause.find("Check the file, then choose it again."), std::string::npos) << cause;

    struct Case {
        const char* what;
        std::string title, file;
        LaunchOutcome how;
        std::string which, cause;  // lines 2-3 and 5-7, joined with blanks
    };
    // Longer than the 38 columns of a line. "The module " takes 11 and "..." takes 3, which leaves
    // 24 letters of the name.
    const std::string longname(60, 'n');
    // 100 words of four characters, more than the 14 rows of 38 a reason may
    // take: "It ended with status 1: " and 3 words fill the first row (24 + 14
    // columns), 7 words fill each of the 13 after it (34 columns, 37 with
    // the "..." that ends the last one): 94 words are shown.
    std::string longreason;
    // The words run from w100 to w199, all of one length and all different, so the result shows
    // exactly where the text was cut.
    for (int i = 0; i < 100; ++i) longreason += (i == 0 ? "" : " ") + std::string("w") + std::to_string(100 + i);
    std::string longreasoncut = "It ended with status 1:";
    // 3 + 13 * 7 = 94, so the last word shown is w193. An eighth word in a row would need 39
    // columns, one more than there are.
    for (int i = 0; i < 3 + 13 * 7; ++i) longreasoncut += " w" + std::to_string(100 + i);
    // The dots follow the last word directly, without a blank, which is why the last row needs 37
    // columns and still fits.
    longreasoncut += "...";
    // The third member of a cause is the module's own last message. When there is one it replaces
    // the general sentence and its advice, and a leading "ordalis: " or "means: " is removed; one
    // made of blanks counts as none. For LOST the number is an errno, so the expected text is
    // built with strerror.
    const Case cases[] = {
        {"a title too long for two lines gives way to the file name",
         "A Title Long Enough That It And The File Name Cannot Share Two Lines", "odds.exe",
         {LaunchEnd::EXITED, 255}, "The module odds.exe is not available.",
         "It started but ended with status 255. Put right what it reported, then choose it "
         "again."},
        {"a file name longer than a line is cut", "", longname + ".exe", {LaunchEnd::EXITED, 1},
         "The module " + std::string(24, 'n') + "... is not available.",
         ""},
        {"a signal without a name", "Means", "means.exe", {LaunchEnd::SIGNALLED, 77},
         "The module Means (means.exe) is not available.",
         "It started but was ended by signal 77. Choose it again, and report the fault if it "
         "recurs."},
        {"what the module said last, its own name taken off", "Non-Parametric Hypothesis Tests",
         "ordalis.exe",
         {LaunchEnd::EXITED, 1, "ordalis: orba.sys is missing in /root; run orba, or write one there with orbaset"},
         "The module Non-Parametric Hypothesis Tests (ordalis.exe) is not available.",
         "It ended with status 1: orba.sys is missing in /root; run orba, or write one there with orbaset"},
        {"a long message whole on more rows", "Means", "means.exe",
         {LaunchEnd::EXITED, 1,
          "means: Can't open the PRINTER.WRK file: /home/someone/work/printer.wrk: Permission denied"},
         "The module Means (means.exe) is not available.",
         "It ended with status 1: Can't open the PRINTER.WRK file: /home/someone/work/printer.wrk: "
         "Permission denied"},
        {"a message longer than the screen cut at a word", "Means", "means.exe",
         {LaunchEnd::EXITED, 1, "means: " + longreason},
         "The module Means (means.exe) is not available.", longreasoncut},
        {"a message of blanks says nothing", "Means", "means.exe", {LaunchEnd::EXITED, 3, "   "},
         "The module Means (means.exe) is not available.",
         "It started but ended with status 3. Put right what it reported, then choose it again."},
        {"a wait that failed", "Means", "means.exe", {LaunchEnd::LOST, ECHILD},
         "The module Means (means.exe) is not available.",
         "It started, but how it ended could not be learned: " + std::string(std::strerror(ECHILD)) +
             ". Try again."},
    };
    for (const Case& c : cases) {
        const auto lines = NOTAVAILABLELINES(c.title, c.file, c.how);
        check(lines, c.what);
        EXPECT_EQ(text(lines, 1, 2), c.which) << c.what;
        if (!c.cause.empty()) {
            // Goes up to the line before the blank last one, since a long message makes the notice
            // grow and the end is not at a fixed index.
            EXPECT_EQ(text(lines, 4, lines.size() - 2), c.cause) << c.what;
        }
    }
    EXPECT_EQ(SIGNALNAME(SIGSEGV), "SIGSEGV");
    EXPECT_EQ(SIGNALNAME(SIGKILL), "SIGKILL");
    // A number that names no signal is given back as its digits, which is where the "signal 77" of
    // the table comes from.
    EXPECT_EQ(SIGNALNAME(0), "0");
}

TEST_F(Shell, LeavingDeletesOnlyTheWorkFileHere) {
    // Three candidates are laid out: the work file in the current directory, one of the same name
    // in a subfolder, and a backup beside it. Only the first may go when the shell is left from
    // the menu.
    frame::WRITE("printer.wrk", "\r\n\r\nREPORT");
    std::filesystem::create_directory("b");
    frame::WRITE("b/printer.wrk", "kept");
    frame::WRITE("PRINTER.BAK", "kept");
    // Star has the same effect as F10 on the menu, so the deletion is tested with one key here and
    // with the other below.
    EXPECT_EQ(RUN({'*'}, true), 0);
    EXPECT_FALSE(std::filesystem::exists("printer.wrk"));
    EXPECT_EQ(frame::READ("b/printer.wrk"), "kept");
    EXPECT_EQ(frame::READ("PRINTER.BAK"), "kept");
    // The shell ends on a cleared light-grey screen.
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(IMAGEROW(headless::shown(), r), std::string(80, ' ')) << "row " << r;
        // One cell of each row is enough to tell the light grey from the black of the running
        // shell.
        EXPECT_EQ(IMAGEATTR(headless::shown(), r, 1), 0x07) << "row " << r;
    }
    // A missing work file is no error.
    frame::RECORD(1);
    // There is no printer.wrk any more at this point, so the status 0 shows that a failed removal
    // does not turn into an error.
    EXPECT_EQ(RUN({PCKEY_F10}, true), 0);
    // Leaving from the opening screen does not touch the work file.
    frame::WRITE("printer.wrk", "x");
    frame::RECORD(1);
    // Run without the argument, so F10 answers the opening screen. The file must still exist
    // afterwards: the removal belongs to leaving from the menu.
    EXPECT_EQ(RUN({PCKEY_F10}), 0);
    EXPECT_TRUE(std::filesystem::exists("printer.wrk"));
}

TEST_F(Shell, MasterMenuByMouse) {
    // A right click moves the bar to F, a left click off the entries starts
    // what is under the bar.
    headless::mouse(2, 12, 40, 0);
    headless::mouse(0, 12, 40, 40);
    // Row 20 is below the menu box, which ends on row 14. The pause of 800 keeps this click
    // separate from the right click before it.
    headless::mouse(1, 20, 40, 800);
    headless::mouse(0, 20, 40, 40);
    // Lets the single left click take effect before F10 arrives.
    headless::wait(800);
    headless::key(PCKEY_F10);
    char name[] = "velmoran";
    char arg[] = "x";
    char* argv[] = {name, arg, nullptr};
    EXPECT_EQ(VELMORANMAIN(2, argv), 0);
    ASSERT_EQ(CALLS.size(), 1u);
    // ordalis.exe is entry F, although the right click was made on row 12, where E stands: the bar
    // went to the last entry and not to the pointer.
    EXPECT_EQ(CALLS[0][0], "ordalis.exe");

    // Moving the pointer down two rows and clicking there, on entry C, starts
    // it; a right double click then leaves.
    frame::RECORD(1);
    // Mouse state from the first half is dropped, so its last click cannot combine with the first
    // one here.
    MOUSECLEAR();
    CALLS.clear();
    // The file is there to show that a right double click leaves in the same way as F10 on the
    // menu, with the removal of the work file.
    frame::WRITE("printer.wrk", "x");
    // Places the pointer on row 8, entry A, as a starting point. The next two events take it one
    // row at a time to row 10, entry C.
    headless::mouse(0, 8, 40, 0);
    headless::mouse(0, 9, 40, 10);
    headless::mouse(0, 10, 40, 10);
    headless::mouse(1, 10, 40, 10);
    headless::mouse(0, 10, 40, 40);
    // The first press of the double click comes well after the left click. The second follows 100
    // after the release, as in the mouse test of the opening screen.
    headless::mouse(2, 10, 40, 800);
    headless::mouse(0, 10, 40, 40);
    headless::mouse(2, 10, 40, 100);
    headless::mouse(0, 10, 40, 40);
    EXPECT_EQ(VELMORANMAIN(2, argv), 0);
    ASSERT_EQ(CALLS.size(), 1u);
    EXPECT_EQ(CALLS[0][0], "kinship.exe");
    EXPECT_FALSE(std::filesystem::exists("printer.wrk"));
    // No leaving key was queued, so an end with status 0 and nothing pending means that the double
    // click itself left the shell and every event was read.
    EXPECT_EQ(headless::pending(), 0);
}

// Row 25 only ever holds the publisher line, so that a terminal of 24 rows
// loses nothing else: every screen of the shell that waits for a key (the
// opening screen and its help box, the one-moment screen of the toggle, the
// notice, the master menu, its help and credits, the not-available notice)
// has nothing but that line and blanks there.
TEST_F(Shell, EveryScreenLeavesRowTwentyFiveToThePublisherLine) {
    // Both lists begin at the opening screen and end with F10 on the menu. The test below has its
    // own copy, so a change to the journeys has to be made in both.
    const std::vector<std::vector<int>> journeys = {
        {PCKEY_F1, ' ', 27, ' ', ' ', PCKEY_F1, ' ', ' ', '?', ' ', ' ', 27, ' ', 'b', ' ', 'x', PCKEY_F10},
        {' ', ' ', 'f', ' ', 'c', ' ', PCKEY_F10},
    };
    int screens = 0;
    for (const std::vector<int>& keys : journeys) {
        frame::RECORD(1);
        // Answer and cause are paired by position: the first start ends with status 1 and the
        // second is not found, so the notices are among the screens examined. Both lists are set
        // again for each journey.
        ANSWERS = {1, -1};
        HOWS = {{LaunchEnd::EXITED, 1}, {LaunchEnd::NOTFOUND, 0}};
        EXPECT_EQ(RUN(keys), 0);
        for (const ScreenImage& img : WAITS()) {
            const std::string row = IMAGEROW(img, 25);
            const std::string publisher(PUBLISHERLINE);
            // Only two forms pass: a blank row, or the publisher line followed by nothing but
            // blanks up to column 80.
            EXPECT_TRUE(row == std::string(80, ' ') ||
                        row == publisher + std::string(80 - publisher.size(), ' '))
                << "row 25: '" << row << "'\nrow 10: '" << IMAGEROW(img, 10) << "'";
            ++screens;
        }
    }
    // Guards the loop itself: if the journeys ended early, few screens would be examined and the
    // checks above would pass without meaning much.
    EXPECT_GE(screens, 15);
}

// At 23 rows row 23 is left out where it holds only the key legend: of the
// screens of the shell that wait for a key, on the same journeys, only the
// notice screen, whose frame ends on row 23, holds more there (it keeps the
// enlarge request at 23 rows; `velmoran x` skips it).
TEST_F(Shell, EveryScreenLeavesRowTwentyThreeToTheLegend) {
    const std::vector<std::vector<int>> journeys = {
        {PCKEY_F1, ' ', 27, ' ', ' ', PCKEY_F1, ' ', ' ', '?', ' ', ' ', 27, ' ', 'b', ' ', 'x', PCKEY_F10},
        {' ', ' ', 'f', ' ', 'c', ' ', PCKEY_F10},
    };
    // A set, because the notice screen comes up in both journeys and should count once. The
    // entries are readable names, so a failure says which screen is at fault.
    std::set<std::string> more;
    int screens = 0;
    for (const std::vector<int>& keys : journeys) {
        frame::RECORD(1);
        ANSWERS = {1, -1};
        HOWS = {{LaunchEnd::EXITED, 1}, {LaunchEnd::NOTFOUND, 0}};
        EXPECT_EQ(RUN(keys), 0);
        for (const ScreenImage& img : WAITS()) {
            ++screens;
            // The decision is left to the same function of the console code, so this test follows
            // its rule for row 23 and does not repeat it.
            if (termwrite_row23_free(img)) continue;
            const bool notice = IMAGEROW(img, 3).find("NOTICE TO EVERY USER") != std::string::npos;
            // Any other screen is listed with its row 10, enough to recognise it in the failure
            // message.
            more.insert(notice ? "the notice screen" : "row 10 '" + IMAGEROW(img, 10) + "'");
        }
    }
    EXPECT_GE(screens, 15);
    std::string all;
    for (const std::string& m : more) all += m + "\n";
    // Equality works in both directions: no other screen may use row 23, and the notice screen
    // must still be reported as using it.
    EXPECT_EQ(all, "the notice screen\n");
}
