// The tutor program in this process on the headless console: every page of
// every lesson walked with the keys that turn it, each page's picture in its
// frame, the lesson menu's keys, and the display mode handed down by the
// shell or read from the settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "module/settings.h"
#include "procedures/state.h"
#include "screen/screen.h"
#include "tests/support/frame_fixture.h"
#include "tutor/tutor.h"

using namespace frame;

namespace {

// The whole screen as text, one row a line.
std::string TEXTOF(const ScreenImage& image) {
    std::string text;
    for (int r = 1; r <= 25; ++r) text += IMAGEROW(image, r) + "\n";
    return text;
}

bool HOLDS(const ScreenImage& image, const std::string& text) {
    return TEXTOF(image).find(text) != std::string::npos;
}

// The cp437 frame characters of the double-line frame.
constexpr char TOPLEFT = '\xC9', TOPRIGHT = '\xBB', BOTTOMLEFT = '\xC8', BOTTOMRIGHT = '\xBC';

// Checks one text or keys page's picture: the frame on rows 2 to 21 and
// columns 3 to 78, the heading and the counter centred in its edges, each
// line from row 3 at column 5, a keys page's keys below a blank row in
// another attribute than the text, blank cells around the frame, and below
// it only the status area's legend and band.
void CHECKPAGE(const ScreenImage& image, const TUTORLESSON& lesson, size_t index) {
    const TUTORPAGE& page = lesson.pages[index];
    EXPECT_EQ(IMAGEPART(image, 2, 3, 1)[0], TOPLEFT);
    EXPECT_EQ(IMAGEPART(image, 2, 78, 1)[0], TOPRIGHT);
    EXPECT_EQ(IMAGEPART(image, 21, 3, 1)[0], BOTTOMLEFT);
    EXPECT_EQ(IMAGEPART(image, 21, 78, 1)[0], BOTTOMRIGHT);
    // A text in an edge is centred: as many edge cells on its left as on its right, or one more.
    const auto centred = [&](int row, const std::string& text) {
        const std::string edge = IMAGEPART(image, row, 4, 74);
        const size_t at = edge.find(text);
        ASSERT_NE(at, std::string::npos) << "row " << row << " lacks \"" << text << "\"\n" << TEXTOF(image);
        const size_t right = edge.size() - at - text.size();
        EXPECT_LE(std::max(at, right) - std::min(at, right), 1u) << text;
        EXPECT_EQ(edge.substr(0, at), std::string(at, '\xCD'));
    };
    centred(2, lesson.heading);
    centred(21, " Page " + std::to_string(index + 1) + " of " + std::to_string(lesson.pages.size()) + " ");
    int row = 3;
    for (const char* line : page.lines) {
        const std::string text(line);
        EXPECT_EQ(IMAGEPART(image, row, 3, 2), std::string("\xBA ")) << "row " << row;
        EXPECT_EQ(IMAGEPART(image, row, 5, static_cast<int>(text.size())), text) << "row " << row;
        EXPECT_EQ(IMAGEPART(image, row, 5 + static_cast<int>(text.size()), 73 - static_cast<int>(text.size())),
                  std::string(73 - text.size(), ' ')) << "row " << row;
        ++row;
    }
    if (page.kind == KEYSPAGE) {
        EXPECT_EQ(IMAGEPART(image, row, 4, 74), std::string(74, ' ')) << "the blank row before the keys";
        ++row;
        const std::vector<std::string> keys = TUTORKEYTEXT(page.example->keys, TUTORTEXTWIDTH);
        ASSERT_FALSE(keys.empty());
        for (const std::string& text : keys) {
            EXPECT_EQ(IMAGEPART(image, row, 5, static_cast<int>(text.size())), text);
            EXPECT_NE(IMAGEATTR(image, row, 5), IMAGEATTR(image, 3, 5)) << "the keys are not highlighted";
            ++row;
        }
    }
    for (; row <= 20; ++row) EXPECT_EQ(IMAGEPART(image, row, 4, 74), std::string(74, ' ')) << "row " << row;
    for (int r = 2; r <= 21; ++r) {
        EXPECT_EQ(IMAGEPART(image, r, 1, 2), "  ") << "row " << r;
        EXPECT_EQ(IMAGEPART(image, r, 79, 2), "  ") << "row " << r;
    }
    EXPECT_EQ(IMAGEROW(image, 1), std::string(80, ' '));
    EXPECT_EQ(IMAGEROW(image, 22), std::string(80, ' '));
    EXPECT_EQ(IMAGEROW(image, 23), std::string(26, ' ') + " Help = F1     Exit = F10 " + std::string(28, ' '));
    EXPECT_EQ(IMAGEROW(image, 24).substr(1, TUTORMODULE.title == nullptr ? 0 : std::strlen(TUTORMODULE.title)),
              TUTORMODULE.title);
    EXPECT_EQ(IMAGEROW(image, 24).substr(63), "Press Space Bar  ");
    EXPECT_EQ(IMAGEROW(image, 25), std::string(80, ' ')) << "row 25 holds only the settings' bottom line, empty here";
}

// Starts a walk: the library reset for the tutor, the keys queued.
void QUEUE(const std::vector<int>& keys) {
    RECORD(1);
    LIBRARYCOPY = MODULECOPY;
    PROGRAMTITLE = TUTORMODULE.title;
    ROW25TEXT = "";
    RUNMODE = 1;
    for (const int key : keys) headless::key(key);
}

// An environment variable set for a test's length and put back afterwards.
struct ENVIRONMENT {
    std::string name;
    std::optional<std::string> old;
    ENVIRONMENT(const char* n, const char* value) : name(n) {
        if (const char* was = std::getenv(n)) old = was;
        if (value != nullptr)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~ENVIRONMENT() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    ENVIRONMENT(const ENVIRONMENT&) = delete;
    ENVIRONMENT& operator=(const ENVIRONMENT&) = delete;
};

// Writes orba.sys with the module's own scrambler.
void WRITESETTINGS(int mode, const std::string& bottom = "") {
    WRITE("orba.sys", std::to_string(mode) + " 1" + SCRAMBLEFIELD("") + SCRAMBLEFIELD("") +
                          SCRAMBLEFIELD(bottom));
}

}  // namespace

// Every page of every lesson: PgUp on the first page rings the bell and stays,
// the space bar turns on, PgUp turns back, and the key on the last page ends
// the walk. Each text page is checked in its frame, each result page is
// the picture the example's procedure draws, shown whole.
TEST(TutorWalk, EveryPageOfEveryLessonTurnsBothWays) {
    const TempDir dir{"orba-tutor-walk-"};
    for (const TUTORLESSON* lesson : TUTORLESSONS) {
        SCOPED_TRACE(lesson->entry);
        const size_t count = lesson->pages.size();
        // PgUp, Space; then for page 2 PgUp and Space back to it; then Space on each page.
        std::vector<int> keys = {PCKEY_PGUP, ' '};
        if (count > 1) keys.insert(keys.end(), {PCKEY_PGUP, ' '});
        for (size_t i = 1; i < count; ++i) keys.push_back(' ');
        QUEUE(keys);
        TUTORWALK(*lesson);
        EXPECT_EQ(headless::bells(), 1) << "PgUp on the first page";
        EXPECT_EQ(headless::pending(), 0) << "the walk ended before its keys ran out";
        const auto& waits = WAITS();
        ASSERT_EQ(waits.size(), keys.size()) << "the last page's key did not end the walk";
        // The page each wait showed.
        std::vector<size_t> shown = {0, 0};
        if (count > 1) shown.insert(shown.end(), {1, 0});
        for (size_t i = 1; i < count; ++i) shown.push_back(i);
        for (size_t w = 0; w < waits.size(); ++w) {
            const size_t index = shown[w];
            SCOPED_TRACE("page " + std::to_string(index + 1) + ", wait " + std::to_string(w + 1));
            const TUTORPAGE& page = lesson->pages[index];
            if (page.kind == RESULTPAGE) {
                ScreenImage drawn{};
                std::string why;
                ASSERT_TRUE(TUTORRUN(*page.example, drawn, why)) << why;
                EXPECT_EQ(TEXTOF(waits[w]), TEXTOF(drawn));
                EXPECT_TRUE(waits[w] == drawn) << "the colours differ";
            } else {
                CHECKPAGE(waits[w], *lesson, index);
            }
        }
    }
}

// F10 and its stand-in * leave a lesson from any page, F1 and ? show the
// help box over the page and then the page again.
TEST(TutorWalk, LeaveAndHelpKeysFromAMiddlePage) {
    const TempDir dir{"orba-tutor-keys-"};
    const TUTORLESSON& lesson = *TUTORLESSONS[0];
    ASSERT_GE(lesson.pages.size(), 3u);
    for (const int leave : {PCKEY_F10, int{'*'}}) {
        SCOPED_TRACE(leave);
        QUEUE({' ', leave});
        TUTORWALK(lesson);
        EXPECT_EQ(WAITS().size(), 2u);
        EXPECT_EQ(headless::pending(), 0);
    }
    for (const int help : {PCKEY_F1, int{'?'}}) {
        SCOPED_TRACE(help);
        QUEUE({' ', help, ' ', PCKEY_F10});
        TUTORWALK(lesson);
        const auto& waits = WAITS();
        ASSERT_EQ(waits.size(), 4u);
        EXPECT_TRUE(HOLDS(waits[2], "PgUp")) << TEXTOF(waits[2]);
        EXPECT_TRUE(HOLDS(waits[2], "F10 or *")) << TEXTOF(waits[2]);
        EXPECT_TRUE(HOLDS(waits[2], "Press Space Bar"));
        EXPECT_TRUE(waits[3] == waits[1]) << "the page after the help box is not the page again";
        CHECKPAGE(waits[3], lesson, 1);
    }
}

// A result page whose example cannot be drawn says so in a box and goes on
// with the key: the walk never ends there.
TEST(TutorWalk, AResultPageThatCannotBeDrawnSaysWhy) {
    const TempDir dir{"orba-tutor-broken-"};
    extern const MODULETABLE ORDALISMODULE;
    constexpr std::array<const char*, 0> none{};
    static constexpr TUTOREXAMPLE broken = {&ORDALISMODULE, 1, "{F10}", none};
    constexpr std::array<const char*, 1> text = {"Before the result."};
    const std::array<TUTORPAGE, 3> pages = {{{TEXTPAGE, text}, {RESULTPAGE, {}, &broken}, {TEXTPAGE, text}}};
    const TUTORLESSON lesson = {"  A  Broken", " BROKEN ", pages};
    QUEUE({' ', ' ', ' '});
    TUTORWALK(lesson);
    const auto& waits = WAITS();
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_TRUE(HOLDS(waits[1], "This example cannot be shown:")) << TEXTOF(waits[1]);
    EXPECT_TRUE(HOLDS(waits[1], "went back to the menu")) << TEXTOF(waits[1]);
    EXPECT_TRUE(HOLDS(waits[1], "Press Space Bar"));
    CHECKPAGE(waits[2], lesson, 2);
}

// The lesson menu: a letter opens its lesson, the light bar with Down and
// Enter too, a letter without a lesson gives the menu again, Esc the
// credits, F1 the introduction pages and the menu help, F10 ends with 0.
TEST(TutorMenu, LettersLightBarCreditsIntroductionAndLeave) {
    const TempDir dir{"orba-tutor-menu-"};
    const ENVIRONMENT mode(DISPLAYMODEVARIABLE, nullptr);
    QUEUE({'a', PCKEY_F10, PCKEY_DOWN, PCKEY_DOWN, 13, '*', 'z', 27, ' ', PCKEY_F1, ' ', ' ', ' ', ' ',
           PCKEY_F10});
    EXPECT_EQ(TUTORMAIN(), 0);
    EXPECT_EQ(headless::pending(), 0);
    const auto& waits = WAITS();
    ASSERT_EQ(waits.size(), 15u);
    const ScreenImage& menu = waits[0];
    EXPECT_TRUE(HOLDS(menu, " Lessons ")) << TEXTOF(menu);
    EXPECT_TRUE(HOLDS(menu, "Press Letter Beside Choice"));
    for (const TUTORLESSON* lesson : TUTORLESSONS) EXPECT_TRUE(HOLDS(menu, lesson->entry)) << lesson->entry;
    EXPECT_TRUE(HOLDS(waits[1], TUTORLESSONS[0]->heading)) << TEXTOF(waits[1]);
    EXPECT_TRUE(waits[2] == menu) << "F10 in a lesson gives the menu again";
    EXPECT_TRUE(HOLDS(waits[5], TUTORLESSONS[2]->heading)) << TEXTOF(waits[5]);
    EXPECT_TRUE(waits[6] == menu) << "* in a lesson gives the menu again";
    EXPECT_TRUE(waits[7] == menu) << "a letter without a lesson gives the menu again";
    EXPECT_TRUE(HOLDS(waits[8], "THE ORBA SYSTEM")) << TEXTOF(waits[8]);
    EXPECT_TRUE(HOLDS(waits[8], "Lessons written for")) << TEXTOF(waits[8]);
    EXPECT_TRUE(HOLDS(waits[10], TUTORMODULE.intro[0].lines[0])) << TEXTOF(waits[10]);
    EXPECT_TRUE(HOLDS(waits[13], "M E N U    A S S I S T A N C E")) << TEXTOF(waits[13]);
    EXPECT_TRUE(waits[14] == menu);
}

// The display mode: the shell's digit in the environment first, then the
// settings file of the current folder, then colour; a terminal without
// colours shows mode 0 whatever they say.
TEST(TutorStart, DisplayModeFromTheShellThenTheSettingsFile) {
    struct CASE {
        const char* handed;  // the environment's value, nullptr: unset
        int file;            // the settings file's mode, -1: no file
        int expected;
    };
    const std::vector<CASE> cases = {
        {"2", 0, 2}, {"0", 1, 0}, {"1", 2, 1}, {nullptr, 2, 2}, {nullptr, 0, 0},
        {nullptr, -1, 1}, {"7", 2, 2}, {"", 0, 0}, {"12", -1, 1}, {"-1", 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.handed != nullptr ? c.handed : "(unset)") + " / " + std::to_string(c.file));
        const TempDir dir{"orba-tutor-mode-"};
        const ENVIRONMENT mode(DISPLAYMODEVARIABLE, c.handed);
        if (c.file >= 0) WRITESETTINGS(c.file);
        RESETSTATE();
        EXPECT_EQ(TUTORDISPLAYMODE(), c.expected);
    }
    {
        SCOPED_TRACE("a settings file that cannot be read");
        const TempDir dir{"orba-tutor-mode-"};
        const ENVIRONMENT mode(DISPLAYMODEVARIABLE, nullptr);
        WRITE("orba.sys", "9 1");
        EXPECT_EQ(TUTORDISPLAYMODE(), 1);
    }
    {
        SCOPED_TRACE("the menu in the mode, and on a terminal without colours");
        const TempDir dir{"orba-tutor-mode-"};
        const ENVIRONMENT mode(DISPLAYMODEVARIABLE, "2");
        WRITESETTINGS(1, "Practice Room 4");
        QUEUE({PCKEY_F10});
        EXPECT_EQ(TUTORMAIN(), 0);
        EXPECT_EQ(DISPLAYMODE, 2);
        ASSERT_EQ(WAITS().size(), 1u);
        EXPECT_EQ(IMAGEROW(WAITS()[0], 25).substr(0, 15), "Practice Room 4") << "the settings' bottom line";
        QUEUE({PCKEY_F10});
        headless::set_colours(0);
        EXPECT_EQ(TUTORMAIN(), 0);
        EXPECT_EQ(DISPLAYMODE, 0);
    }
}
