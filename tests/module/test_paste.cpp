// Pasted text through the headless console: the entry fields type it with
// whitespace as the end of a value, every wait without a field drops it with
// one bell, and whole tables of the procedures arrive in one paste each.
// Expected figures: tests/procedures/reference/chi_procedures.txt and rank_values.inc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "ordalis/ordalis.h"
#include "module/settings.h"
#include "procedures/procedures.h"
#include "stats/stats.h"
#include "screen/mouse.h"
#include "tests/support/frame_fixture.h"
#include "tests/reference/rank_values.inc"

namespace {

constexpr int BS = 8, ENTER = 13;

using testfiles::FORMAT;
using testfiles::WORKBLOCK;


// Queues keys.
void KEYS(std::initializer_list<int> codes) {
    for (int k : codes) headless::key(k);
}

// How often a text occurs in another.
int OCCURRENCES(const std::string& in, const std::string& what) {
    int n = 0;
    for (size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
    return n;
}

// ---- Entry fields -------------------------------------------------------------

struct FieldCase {
    const char* name;
    EntryFunction entry;
    std::string paste;
    std::vector<int> keys;       // typed after the paste
    int fields;                  // entry calls made
    std::vector<double> values;  // values of the calls that ended with a value
    int lastcode;                // result of the last call
    const char* echo;            // what the first field shows
    int bells;
};

TEST(PasteFields, PastedTextFillsFieldsOneValueEach) {
    const std::string nines(25, '9');
    const FieldCase cases[] = {
        {"tab, CR LF and runs of blanks end values", GETWHOLE, "10\t20\r\n30   40\n", {}, 4,
         {10, 20, 30, 40}, 0, "10 ", 0},
        {"leading and trailing whitespace is no value", GETWHOLE, "\r\n  \t9 \r\n\r\n", {}, 1,
         {9}, 0, "9 ", 0},
        {"the last value waits for a typed Enter", GETWHOLE, "7 8", {ENTER}, 2, {7, 8}, 0, "7",
         0},
        {"typed keys edit the pasted text", GETWHOLE, "12", {BS, '5', ENTER}, 1, {15}, 0, "15",
         0},
        {"F10 typed after a paste leaves", GETWHOLE, "12", {PCKEY_F10}, 1, {}, LEAVECODE, "12",
         0},
        {"a decimal comma refuses the value: the field stays empty, the rest goes", GETREAL,
         "3,5 2\n", {'7', ENTER}, 1, {7}, 0, "7 ", 1},
        {"the values before a refused one stay entered", GETWHOLE, "3 4 4.5 6\n", {'9', ENTER},
         3, {3, 4, 9}, 0, "3 ", 1},
        {"'?' and '*' in a value refuse it", GETSIGNED, "1?2*3\n", {'5', ENTER}, 1, {5}, 0,
         "5 ", 1},
        {"a lone '?' or '*' is passed over: neither help nor leave", GETSIGNED, "? * 4\n", {}, 1,
         {4}, 0, "4 ", 1},
        {"a header line gives no value and one bell", GETWHOLE, "x y\n1 2\n", {}, 2, {1, 2}, 0,
         "1 ", 1},
        {"a backspace or an escape in a value refuses it", GETWHOLE, "12\b3\x1b[A4\n",
         {'1', ENTER}, 1, {1}, 0, "1 ", 1},
        {"NUL and DEL in a value refuse it", GETWHOLE, std::string("1\0" "2\x7f" "3\n", 6),
         {'2', ENTER}, 1, {2}, 0, "2 ", 1},
        {"a character beyond ASCII in a value refuses it", GETSIGNED, "\xE2\x88\x92" "3 4\n",
         {'6', ENTER}, 1, {6}, 0, "6 ", 1},
        {"a character beyond ASCII alone is passed over", GETSIGNED, "\xC2\xB5 7\n", {}, 1, {7},
         0, "7 ", 1},
        {"signs and points as in typing", GETSIGNED, "-4.25 -1 .5 -\n", {}, 4,
         {-4.25, -1, 0.5, 0}, 0, "-4.25 ", 0},
        {"a minus inside a value refuses it", GETSIGNED, "2-3 1\n", {'8', ENTER}, 1, {8}, 0,
         "8 ", 1},
        {"a second point refuses the value", GETREAL, "1.2.3\n", {'4', ENTER}, 1, {4}, 0, "4 ",
         1},
        {"a point in a whole number refuses it", GETWHOLE, "4.5\n", {'4', ENTER}, 1, {4}, 0,
         "4 ", 1},
        {"a minus in an unsigned field refuses the value", GETREAL, "-2\n", {'2', ENTER}, 1, {2},
         0, "2 ", 1},
        {"a value longer than the field", GETWHOLE, nines + "\n", {}, 1,
         {9999999999999999999.0}, 0, "9999999999999999999 ", 1},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        SCREENRESET(1);
        headless::paste(c.paste);
        for (int k : c.keys) headless::key(k);
        std::vector<double> values;
        int code = -1;
        for (int i = 0; i < c.fields; ++i) {
            LOCATE(5 + i, 20);
            double v = -99;
            code = c.entry(v);
            if (code == 0) values.push_back(v);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(code, c.lastcode);
        const std::string echo = c.echo;
        EXPECT_EQ(ROWPART(5, 20, static_cast<int>(echo.size())), echo);
        EXPECT_EQ(headless::bells(), c.bells);
        EXPECT_FALSE(PASTEWAITING()) << "the whole paste was used";
        EXPECT_EQ(headless::pending(), 0);
        EXPECT_FALSE(headless::exhausted());
    }
}

// A refused pasted value is named on row 21, centred in yellow, while the
// field waits; the next key puts back what the row held. Characters typed
// before the paste stay in the field.
TEST(PasteFields, ARefusedValueIsNamedUntilTheNextKey) {
    const struct {
        const char* name;
        EntryFunction entry;
        std::string paste;
        std::string note;
    } cases[] = {
        {"decimal comma", GETREAL, "5,6 1", "5,6 is not a number here"},
        {"point in a whole number", GETWHOLE, "4.5", "4.5 is not a whole number here"},
        {"letter after digits", GETSIGNED, "12a\n", "12a is not a number here"},
        {"PC characters as such, control bytes as '?'", GETWHOLE, "3\xC2\xBD\x01",
         "3\xAB? is not a whole number here"},
        {"a long value cut", GETWHOLE, "1" + std::string(60, 'x'),
         "1" + std::string(36, 'x') + "... is not a whole number here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCREENRESET(1);
        PRINTAT(0x1F, 21, 3, "kept under the note");
        const std::string before = ROWTEXT(21);
        headless::type("1");
        headless::paste(c.paste);
        headless::key('7');
        headless::key(ENTER);
        LOCATE(6, 20);
        double v = 0;
        ASSERT_EQ(c.entry(v), 0);
        EXPECT_EQ(v, 17) << "the typed 1 stays, the pasted value does not go in";
        EXPECT_EQ(headless::bells(), 1);
        EXPECT_FALSE(PASTEWAITING());
        // The frames: the waits for the 1 and for the paste, then the one
        // after the refusal.
        ASSERT_GE(headless::frames().size(), 3u);
        const ScreenImage& waiting = headless::frames()[2];
        const std::string row = frame::IMAGEROW(waiting, 21);
        const size_t col = (80 - c.note.size()) / 2;
        EXPECT_EQ(row, std::string(col, ' ') + c.note + std::string(80 - col - c.note.size(), ' '));
        EXPECT_EQ(frame::IMAGEATTR(waiting, 21, static_cast<int>(col) + 1), 0x0E);
        EXPECT_EQ(frame::IMAGEPART(waiting, 6, 20, 3), "1  ") << "nothing of the value typed";
        EXPECT_EQ(ROWTEXT(21), before);
        EXPECT_EQ(frame::IMAGEATTR(SCREEN, 21, 3), 0x1F);
    }
}

// A point or comma typed in a whole-number field rings the bell and names
// what was typed with it on row 21 until the next key; the field keeps its
// digits. A decimal field takes the point without a note.
TEST(PasteFields, APointTypedInAWholeNumberIsNamed) {
    const struct {
        const char* name;
        EntryFunction entry;
        int key;
        std::string note;  // empty: no note
        double value;
    } cases[] = {
        {"point", GETWHOLE, '.', "4. is not a whole number here", 45},
        {"comma", GETWHOLE, ',', "4, is not a whole number here", 45},
        {"point in a decimal field", GETREAL, '.', "", 4.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCREENRESET(1);
        PRINTAT(0x1F, 21, 3, "kept under the note");
        const std::string before = ROWTEXT(21);
        headless::key('4');
        headless::key(c.key);
        headless::key('5');
        headless::key(ENTER);
        LOCATE(6, 20);
        double v = 0;
        ASSERT_EQ(c.entry(v), 0);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(headless::bells(), c.note.empty() ? 0 : 1);
        // The frames: the waits for the 4, the point and the 5.
        ASSERT_GE(headless::frames().size(), 3u);
        const std::string row = frame::IMAGEROW(headless::frames()[2], 21);
        if (c.note.empty()) {
            EXPECT_EQ(row, before);
        } else {
            const size_t col = (80 - c.note.size()) / 2;
            EXPECT_EQ(row, std::string(col, ' ') + c.note + std::string(80 - col - c.note.size(), ' '));
        }
        EXPECT_EQ(ROWTEXT(21), before);
    }
}

// A paste that reaches a table's cell is laid over the table's rows, one a
// line: a line longer than its row (a Total column, a numbered label), or a
// shorter one before another, would fill the cells shifted and is refused
// whole with one bell and a note on row 21 naming the row and its count;
// the field stays empty for what is typed next. Lines as long as their rows,
// a short last line, one value a line and words without digits go in.
TEST(PasteFields, APasteIsLaidOverTheTableItFills) {
    const struct {
        const char* name;
        PASTETABLE cell;
        std::string paste;
        std::string note;  // empty: the paste goes in
        double first;      // then the first cell's value
        int bells;
    } cases[] = {
        {"a Total column", {1, 1, 2, 3}, "10 20 30 60\n20 20 20 60\n",
         "row 1 has 4 values, the table 3 columns", 0, 1},
        {"a label column of numbers", {1, 1, 2, 3}, "1\t10\t20\t30\r\n2\t20\t20\t20\r\n",
         "row 1 has 4 values, the table 3 columns", 0, 1},
        {"the second row too long", {1, 1, 2, 3}, "10 20 30\n20 20 20 60\n",
         "row 2 has 4 values, the table 3 columns", 0, 1},
        {"a short row before another", {1, 1, 2, 3}, "10 20\n30 20 20\n",
         "row 1 has 2 values, the table 3 columns", 0, 1},
        {"the whole table on one line fills it in turn", {1, 1, 2, 3}, "10 20 30 20 20 20", "",
         10, 0},
        {"one line longer than its row but not the table", {1, 1, 2, 3}, "10 20 30 60",
         "row 1 has 4 values, the table 3 columns", 0, 1},
        {"a refused value still counts in its row", {1, 1, 2, 3}, "10 2,5 30 40\n",
         "row 1 has 4 values, the table 3 columns", 0, 1},
        {"rows named by the row the paste starts at", {2, 1, 3, 3}, "10 20 30 40\n",
         "row 2 has 4 values, the table 3 columns", 0, 1},
        {"from the second cell, with the one typed", {1, 2, 2, 3}, "20 30 40\n20 20 20\n",
         "row 1 has 1 value and 3 pasted, the table 3 columns", 0, 1},
        {"from the second cell, the rest of its row", {1, 2, 2, 3}, "20 30\n20 20 20\n", "",
         20, 0},
        {"rows of the table's length, CR LF", {1, 1, 2, 3}, "10\t20\t30\r\n20\t20\t20\r\n", "",
         10, 0},
        {"a short last line: the rest is typed", {1, 1, 2, 3}, "10 20 30\n20 20\n", "", 10, 0},
        {"one value a line fills cell after cell", {1, 1, 2, 3}, "10\n20\n30\n20\n20\n20\n",
         "", 10, 0},
        {"a header line and label words are passed over", {1, 1, 2, 3},
         "sex A B C\nmale 10 20 30\nfemale 20 20 20\n", "", 10, 1},
        {"lines beyond the table are not looked at", {2, 1, 2, 3}, "20 20 20\n1 2 3 4 5\n", "",
         20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCREENRESET(1);
        PASTEGRID = c.cell;
        headless::paste(c.paste);
        headless::type("7\r");
        LOCATE(16, 41);
        double v = 0;
        const int code = GETWHOLE(v);
        PASTEGRID = {};
        ASSERT_EQ(code, 0);
        EXPECT_EQ(headless::bells(), c.bells);
        if (c.note.empty()) {
            EXPECT_EQ(v, c.first);
            EXPECT_TRUE(PASTEWAITING()) << "the rest goes on into the next cells";
            PASTECLEAR();
            headless::reset();
            continue;
        }
        EXPECT_EQ(v, 7) << "nothing of the paste went in";
        EXPECT_FALSE(PASTEWAITING()) << "refused whole";
        // The frames: the wait for the paste, then the one after the refusal.
        ASSERT_GE(headless::frames().size(), 2u);
        const ScreenImage& waiting = headless::frames()[1];
        const size_t col = (80 - c.note.size()) / 2;
        EXPECT_EQ(frame::IMAGEROW(waiting, 21),
                  std::string(col, ' ') + c.note + std::string(80 - col - c.note.size(), ' '));
        EXPECT_EQ(frame::IMAGEPART(waiting, 16, 41, 2), "  ");
    }
}

// The image is shown when the field first waits, not again for every pasted
// character; once the paste is used up the next wait shows the typed values.
TEST(PasteFields, TheScreenIsShownWhenThePasteIsUsedUp) {
    SCREENRESET(1);
    std::string text;
    for (int i = 1; i <= 50; ++i) text += std::to_string(i) + "\n";
    headless::paste(text + "51");
    headless::key(ENTER);
    double v = 0;
    for (int i = 0; i < 51; ++i) {
        LOCATE(10, 20);
        ASSERT_EQ(GETWHOLE(v), 0);
    }
    EXPECT_EQ(v, 51);
    EXPECT_EQ(headless::presents(), 2);
    EXPECT_EQ(frame::IMAGEPART(headless::shown(), 10, 20, 2), "51");
}

// ---- Waits without an entry field ----------------------------------------------

struct WaitCase {
    const char* name;
    int copy;
    std::string paste;
    std::vector<int> keys;
    int (*wait)();
    int result;
    int bells;
};

TEST(PasteWaits, APasteIsNeverAKeyAtAScreenWithoutAField) {
    const WaitCase cases[] = {
        {"module light bar: no entry picked", MODULECOPY, "b\r", {'c'},
         [] { return MENUBAR(0x1F, 0x71, 10, 30, 5, 9); }, 'c', 1},
        {"module light bar: an empty paste rings nothing", MODULECOPY, "", {13},
         [] { return MENUBAR(0x1F, 0x71, 10, 30, 5, 9); }, 1, 0},
        {"a yes-or-no question is not answered", MODULECOPY, "y", {'n'},
         [] { return STATUSLINE(0x30, 0, 1, 4); }, 'n', 1},
        {"Press Space Bar is not passed", MODULECOPY, " ", {PCKEY_F10},
         [] { return STATUSLINE(0x30, 1, 1, 1); }, LEAVECODE, 1},
        {"the confidence level is not chosen", MODULECOPY, "a", {'c'},
         [] { return CHOOSECI(9, 80); }, 99, 1},
        {"shell light bar", SHELLCOPY, "\r", {PCKEY_DOWN, 13},
         [] { return MENUBAR(0x4F, 0x74, 6, 36, 8, 22); }, 2, 1},
        {"shell status wait", SHELLCOPY, "?", {'q'}, [] { return STATUSLINE(0x30, 1, 1, 1); },
         'q', 1},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SCREENRESET(1, c.copy);
        MOUSECLEAR();
        headless::paste(c.paste);
        for (int k : c.keys) headless::key(k);
        EXPECT_EQ(c.wait(), c.result);
        EXPECT_EQ(headless::bells(), c.bells);
        EXPECT_EQ(headless::pending(), 0);
        EXPECT_FALSE(headless::exhausted());
    }
    SCREENRESET(1, MODULECOPY);
}

// A value ends the field in the middle of a paste; the next wait without a
// field drops the rest with one bell, however much of it there is.
TEST(PasteWaits, TheRestOfAPasteIsDroppedWithOneBell) {
    SCREENRESET(1);
    headless::paste("5 6 x 7 8 9");
    headless::key(' ');
    headless::key(ENTER);
    double v = 0;
    ASSERT_EQ(GETWHOLE(v), 0);
    EXPECT_TRUE(PASTEWAITING());
    EXPECT_EQ(STATUSLINE(0x30, 0, 1, 1), ' ');
    EXPECT_FALSE(PASTEWAITING());
    EXPECT_EQ(headless::bells(), 1);
    EXPECT_EQ(MENUBAR(0x1F, 0x71, 10, 30, 5, 9), 1);
    EXPECT_EQ(headless::bells(), 1) << "dropped once, not again at the next wait";
}

// ---- The module, one paste a table ------------------------------------------------

// One event the module waited for: the image shown then, the presents made
// so far, and what came.
struct WAITED {
    ScreenImage image;
    int presents;
    ConsoleEvent::Kind got;
};

std::vector<WAITED> LOG;
const ConsoleBackend* PASSON = nullptr;

bool LOGGEDNEXT(ConsoleEvent& ev, int timeout_ms) {
    WAITED w{headless::shown(), headless::presents(), ConsoleEvent::NONE};
    const bool got = PASSON->next_event(ev, timeout_ms);
    if (got) w.got = ev.kind;
    LOG.push_back(w);
    return got;
}

// The module run from its command line in a temporary directory with its
// work file there; every wait logged.
class PasteModule : public ::testing::Test {
protected:
    frame::TempDir dir;
    ConsoleBackend spy{};

    void SetUp() override {
        SCREENRESET(1);
        frame::WRITE(SETTINGSFILE, std::string("1 1") + SCRAMBLEFIELD("") +
                                       SCRAMBLEFIELD("Harbour Lane College") +
                                       SCRAMBLEFIELD("Department of Statistics"));
        LOG.clear();
        PASSON = CONSOLE;
        spy = *CONSOLE;
        spy.next_event = LOGGEDNEXT;
        CONSOLE = &spy;
    }
    void TearDown() override { console_use_headless(); }

    // Runs the module to its end with the queued script; true when it ended
    // normally after reading exactly the script.
    static ::testing::AssertionResult RUN() {
        char a0[] = "ordalis", a1[] = "1", a2[] = "1", a3[] = "1";
        char* argv[] = {a0, a1, a2, a3, nullptr};
        const int status = ORDALISMAIN(4, argv, DISPATCHTABLE);
        if (status != 0) return ::testing::AssertionFailure() << "exit status " << status;
        if (headless::exhausted())
            return ::testing::AssertionFailure() << "the module read beyond the script";
        if (headless::pending() != 0)
            return ::testing::AssertionFailure() << headless::pending() << " events unread";
        return ::testing::AssertionSuccess();
    }

    static std::string WORK() { return frame::READ("printer.wrk"); }

    // Whether any wait showed the text somewhere on the screen.
    static bool SHOWED(const std::string& text) {
        for (const WAITED& w : LOG)
            for (int r = 1; r <= 25; ++r)
                if (frame::IMAGEROW(w.image, r).find(text) != std::string::npos) return true;
        return false;
    }

    // Presents made from the wait that got the n-th paste to the next wait.
    static int PRESENTSFORPASTE(int n = 1) {
        for (size_t i = 0; i + 1 < LOG.size(); ++i)
            if (LOG[i].got == ConsoleEvent::PASTE && --n == 0)
                return LOG[i + 1].presents - LOG[i].presents;
        return -1;
    }
};

// Entry B: the four cells copied from a spreadsheet, two rows of two.
TEST_F(PasteModule, TwoByTwoFromOnePaste) {
    headless::type("b");
    headless::paste("10\t5\r\n3\t12\r\n");
    KEYS({'n', ' ', 'b', ' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    EXPECT_EQ(WORK(),
              WORKBLOCK("2x2 CHI-SQUARE",
                    {"        B1         B2", "    _____________________",
                     "   |          |          |", "A1 |  10      |  5       |",
                     "   |          |          |", "   |----------|----------|",
                     "   |          |          |", "A2 |  3       |  12      |",
                     "   |__________|__________|", "", " df    = 1", " Chi^2 = 6.65158     ",
                     "    p <= 0.00991     ", "    Phi   = 0.47087 ", "    Phi^2 = 0.22172 ",
                     "95% Confidence interval", "    0.11652 <= Phi <= 0.71888    "}));
    EXPECT_EQ(headless::bells(), 0);
}

// More values than cells: the Yates question drops the rest with one bell
// and still waits for its own key (the pasted y is not taken: no
// correction); the level chooser does not take a paste either.
TEST_F(PasteModule, TwoByTwoQuestionsAreNotAnsweredByAPaste) {
    headless::type("b");
    headless::paste("10 5 3 12 7 y\n");
    headless::key('n');
    headless::key(' ');
    headless::paste("a");
    KEYS({'c', ' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    const std::string work = WORK();
    EXPECT_EQ(OCCURRENCES(work, "2x2 CHI-SQUARE"), 1);
    EXPECT_EQ(OCCURRENCES(work, "\r\n Chi^2 = 6.65158     \r\n"), 1) << work;
    EXPECT_EQ(OCCURRENCES(work, "Yates"), 0) << work;
    EXPECT_EQ(OCCURRENCES(work, "\r\n99% Confidence interval\r\n"), 1) << work;
    EXPECT_EQ(headless::bells(), 2);
    // Nothing of the paste reached the cells of the next pass, left with F10.
    ASSERT_GE(LOG.size(), 2U);
    const ScreenImage& grid = LOG[LOG.size() - 2].image;
    EXPECT_EQ(frame::IMAGEPART(grid, 8, 28, 16), "    B1        B2");
    EXPECT_EQ(frame::IMAGEPART(grid, 11, 32, 7), std::string(7, ' '));
}

// A refused count (0) starts the table again; the values after it belonged
// to the table given up and are dropped with one bell, not shifted into the
// new one.
TEST_F(PasteModule, ARefusedValueDropsTheRestOfThePaste) {
    headless::type("b");
    headless::paste("0 10 5 3 12\n");
    for (int v : {10, 5, 3, 12}) headless::type(std::to_string(v) + "\r");
    KEYS({'n', ' ', 'b', ' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    EXPECT_EQ(OCCURRENCES(WORK(), "A1 |  10      |  5       |"), 1) << WORK();
    EXPECT_EQ(headless::bells(), 1);
}

// Entry C: the size and the cells row by row in one paste (the row notices
// between rows let it through), and the cells alone after the first notice.
TEST_F(PasteModule, ContingencyTablesFromOnePaste) {
    headless::type("c");
    headless::paste("2 2\n10 5\n3 12\n");
    headless::key(' ');
    headless::type("2\r3\r");
    headless::key(' ');  // the notice of row 1
    headless::paste("10 20 30\n20 20 20\n");
    KEYS({' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    EXPECT_EQ(WORK(), WORKBLOCK("NxM CHI-SQUARE", {" Number of rows    = 2       ",
                                              " Number of columns = 2       ",
                                              " Sample size       = 30      ",
                                              " Chi-square        = 6.65158 ",
                                              " df                = 1       ",
                                              " p                <= 0.00991 ",
                                              " Phi               = 0.47087 ",
                                              " Pearson's C       = 0.42601 ",
                                              " Cramer's V        = 0.47087 ",
                                              " Tschuprow's T     = 0.47087 "}) +
                          WORKBLOCK("NxM CHI-SQUARE", {" Number of rows    = 2       ",
                                                   " Number of columns = 3       ",
                                                   " Sample size       = 120     ",
                                                   " Chi-square        = 5.33333 ",
                                                   " df                = 2       ",
                                                   " p                <= 0.06948 ",
                                                   " Pearson's C       = 0.20628 ",
                                                   " Cramer's V        = 0.21082 ",
                                                   " Tschuprow's T     = 0.17728 "}));
    EXPECT_EQ(headless::bells(), 0);
}

// Entry C: a 2 x 3 table pasted with a Total column, into the first cell
// and with the size from the size field on, is refused whole each time with
// the row named; the same table without it, pasted next, is the one worked
// out. Nothing shifted reaches the work file.
TEST_F(PasteModule, ContingencyRowsLongerThanTheTableAreRefused) {
    const std::string total = "10 20 30 60\n20 20 20 60\n";
    const std::string table = "10 20 30\n20 20 20\n";
    headless::type("c");
    headless::type("2\r3\r");
    headless::key(' ');  // the notice of row 1
    headless::paste(total);
    headless::paste(table);
    headless::key(' ');
    headless::paste("2 3\n" + total);
    headless::paste(table);
    KEYS({' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    const std::string block = WORKBLOCK("NxM CHI-SQUARE", {" Number of rows    = 2       ",
                                                       " Number of columns = 3       ",
                                                       " Sample size       = 120     ",
                                                       " Chi-square        = 5.33333 ",
                                                       " df                = 2       ",
                                                       " p                <= 0.06948 ",
                                                       " Pearson's C       = 0.20628 ",
                                                       " Cramer's V        = 0.21082 ",
                                                       " Tschuprow's T     = 0.17728 "});
    EXPECT_EQ(WORK(), block + block);
    EXPECT_EQ(headless::bells(), 2);
    int notes = 0;
    for (const WAITED& w : LOG)
        notes += frame::IMAGEROW(w.image, 21).find("row 1 has 4 values, the table 3 columns") !=
                 std::string::npos;
    EXPECT_EQ(notes, 2);
}

// A paste that comes while the notice of a row waits is not taken: the
// notice is a wait for a key like any other.
TEST_F(PasteModule, ContingencyRowNoticeTakesNoNewPaste) {
    headless::type("c");
    headless::type("2\r2\r");
    headless::paste("10 5\n3 12\n");
    headless::key(' ');        // the notice goes on to the fields of row 1
    headless::key(PCKEY_F10);  // which start a new pass
    headless::key(PCKEY_F10);  // leaves the procedure from the rows field
    headless::key(PCKEY_F10);
    ASSERT_TRUE(RUN());
    EXPECT_EQ(WORK(), "");
    EXPECT_EQ(headless::bells(), 1);
    EXPECT_TRUE(SHOWED("Col 1  ="));
}

// Entry D: 150 cases with a header line, tab between X and Y; the case-limit
// box ends entry. The screen is shown once while the 300 values go in.
TEST_F(PasteModule, KendallHundredFiftyCasesFromOnePaste) {
    const KendallCase* c = nullptr;
    for (const KendallCase& k : KENDALL_CASES)
        if (k.x.size() == 150) c = &k;
    ASSERT_NE(c, nullptr);
    std::string text = "X\tY\r\n";
    for (size_t i = 0; i < c->x.size(); ++i)
        text += std::to_string(c->x[i]) + "\t" + std::to_string(c->y[i]) + "\r\n";
    headless::type("d");
    headless::paste(text);
    KEYS({' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    EXPECT_EQ(WORK(), WORKBLOCK("KENDALL'S TAU", {"   N = 150", FORMAT(" Tau = %-12.4f", c->tau),
                                             FORMAT("   z = %-12.4f", c->z),
                                             FORMAT("  p <= %-12.4f", c->p)}));
    EXPECT_EQ(headless::bells(), 1) << "one for the header, none for the rest";
    EXPECT_EQ(PRESENTSFORPASTE(), 1) << "shown only when the case-limit box waits";
}

// An error box after a refused rank drops the rest of the paste with one
// bell; nothing reaches the work file and the analysis starts afresh.
TEST_F(PasteModule, KendallErrorBoxDropsTheRest) {
    headless::type("d");
    headless::paste("1 1\n2 0\n3 3\n4 4\n");
    KEYS({' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    EXPECT_TRUE(SHOWED("Rank values cannot equal 0."));
    EXPECT_EQ(WORK(), "");
    EXPECT_EQ(headless::bells(), 1);
}

// Entry J: one paste a group, decimals and minus signs as typed.
TEST_F(PasteModule, MannWhitneyOnePasteAGroup) {
    for (const MannWhitneyCase& c : MW_CASES) {
        SCOPED_TRACE(c.name);
        SCREENRESET(1);
        frame::WRITE("printer.wrk", "");
        LOG.clear();
        CONSOLE = &spy;
        std::string one, two;
        for (const char* v : c.one) one += std::string(v) + "\n";
        for (const char* v : c.two) two += std::string(v) + " ";
        // Three values beyond the limit of group I go with one bell; a
        // value longer than the field rings once for its refused rest.
        if (c.one.size() == 100) one += "1 2 3";
        int bells = c.one.size() == 100 ? 1 : 0;
        for (const auto* group : {&c.one, &c.two})
            for (const char* v : *group) bells += std::string(v).size() > 19 ? 1 : 0;
        headless::type("j");
        headless::paste(one);
        headless::key(c.one.size() == 100 ? ' ' : PCKEY_F10);
        headless::paste(two);
        headless::key(c.one.size() + c.two.size() == 200 ? ' ' : PCKEY_F10);
        KEYS({' ', PCKEY_F10, PCKEY_F10});
        ASSERT_TRUE(RUN());
        std::vector<std::string> lines = {FORMAT(" N1 = %-8.0f  N2 = %.0f", std::round(c.n1), std::round(c.n2)),
                                          FORMAT(" R1 = %-8.0f  R2 = %.0f", std::round(c.r1), std::round(c.r2)),
                                          FORMAT(" U  = %-8.0f  U' = %.0f", std::round(c.u), std::round(c.uprime))};
        lines.push_back(FORMAT(" z  = %-8.3f  p <= %.4f", c.z, c.p));
        EXPECT_EQ(WORK(), WORKBLOCK("MANN-WHITNEY U-TEST", lines));
        EXPECT_EQ(headless::bells(), bells);
    }
}

// Entry J: a value with a decimal comma stops the paste before it with one
// bell and a note; the values before it stay, and the group's count under
// its field shows them as soon as the paste is used up.
TEST_F(PasteModule, MannWhitneyRefusedValueStopsThePaste) {
    headless::type("j");
    headless::paste("1 2 3 5,6 7\n");
    headless::type("4\r");
    headless::key(PCKEY_F10);
    headless::paste("8 9\n");
    KEYS({PCKEY_F10, ' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    EXPECT_EQ(WORK(), WORKBLOCK("MANN-WHITNEY U-TEST",
                                {" N1 = 4         N2 = 2", " R1 = 10        R2 = 11",
                                 " U  = 0         U' = 8", "Consult table of U values."}));
    EXPECT_EQ(headless::bells(), 1);
    size_t at = LOG.size();
    for (size_t i = 0; i < LOG.size() && at == LOG.size(); ++i)
        if (frame::IMAGEROW(LOG[i].image, 21).find("5,6 is not a number here") != std::string::npos)
            at = i;
    ASSERT_LT(at + 1, LOG.size());
    const WAITED* refused = &LOG[at];
    EXPECT_EQ(frame::IMAGEROW(LOG[at + 1].image, 21), std::string(80, ' ')) << "gone with the 4";
    EXPECT_EQ(frame::IMAGEPART(refused->image, 12, 6, 14), " Y = 0.000000 ");
    EXPECT_EQ(frame::IMAGEPART(refused->image, 13, 6, 19), " Group I: 3 values ");
    EXPECT_TRUE(SHOWED(" Group I: 4 values "));
    EXPECT_TRUE(SHOWED(" Group II: 2 values "));
}

// Entry D: four cases in one paste; the one wait it makes shows them
// counted.
TEST_F(PasteModule, KendallCasesCountedAfterAPaste) {
    headless::type("d");
    headless::paste("1 1\n2 2\n3 3\n4 4\n");
    KEYS({PCKEY_F10, PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    EXPECT_EQ(PRESENTSFORPASTE(), 1);
    EXPECT_TRUE(SHOWED(" Cases so far: 4 "));
    EXPECT_FALSE(SHOWED(" Cases so far: 3 ")) << "not shown while the paste was typed";
    EXPECT_EQ(WORK(), WORKBLOCK("KENDALL'S TAU", {"   N = 4", " Tau = 1.0000      ",
                                                  "   z = 2.0381      ", "  p <= 0.0420      "}));
}

// Entry A: the four summary values, and a refused number of rows that drops
// the rest of its paste (one bell) at the box that refuses it.
TEST_F(PasteModule, AssociationFromOnePaste) {
    headless::type("a");
    headless::paste("2.5 2 100 4\n");
    headless::key(' ');
    headless::paste("2 2 100 4\n");
    KEYS({' ', PCKEY_F10, PCKEY_F10});
    ASSERT_TRUE(RUN());
    EXPECT_EQ(WORK(), WORKBLOCK("CHI-SQUARE MEASURES OF ASSOCIATION",
                            {" Number of rows    = 2       ", " Number of columns = 2       ",
                             " Sample size       = 100     ", " Chi-square        = 4.00000 ",
                             " df                = 1       ", " p                <= 0.04550 ",
                             " Phi               = 0.20000 ", " Pearson's C       = 0.19612 ",
                             " Cramer's V        = 0.20000 ", " Tschuprow's T     = 0.20000 "}));
    EXPECT_EQ(headless::bells(), 1);
}

// A paste at the procedure menu picks nothing and does not end the wait.
TEST_F(PasteModule, APasteAtTheMenuDoesNothing) {
    headless::paste("d\r");
    headless::paste("j");
    headless::key(PCKEY_F10);
    ASSERT_TRUE(RUN());
    EXPECT_EQ(WORK(), "");
    EXPECT_EQ(headless::bells(), 2);
    EXPECT_FALSE(SHOWED("ENTER THE RANKED VALUES"));
    EXPECT_FALSE(SHOWED("ENTER VALUES FOR GROUP I"));
}

}  // namespace
