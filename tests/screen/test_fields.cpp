// Value entry fields: accepted and refused keys, echo, help and leave codes,
// the field driver with its help and redraw routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/locale_fixture.h"
#include "tests/support/screen_picture.h"

namespace {

constexpr int BS = 8, ENTER = 13, ESC = 27;

// One scripted entry. The keys are queued, the entry function is run once, and its result is
// compared with the fields below.
struct FieldCase {
    const char* name;
    EntryFunction entry;
    std::vector<int> keys;
    int code;          // result of the entry
    double value;      // value stored (unchanged marker -99 when none)
    const char* echo;  // what the field shows from the cursor start
    int bells;
};

}  // namespace

TEST(EntryFields, KeySequences) {
    const double NONE = -99;
    const FieldCase cases[] = {
        {"whole 1 2 bs 5", GETWHOLE, {'1', '2', BS, '5', ENTER}, 0, 15.0, "15 ", 0},
        {"whole enter first ignored", GETWHOLE, {ENTER, '7', ENTER}, 0, 7.0, "7", 0},
        {"whole point and minus ring", GETWHOLE, {'.', '-', '4', ENTER}, 0, 4.0, "4", 2},
        {"real 3.5", GETREAL, {'3', '.', '5', ENTER}, 0, 3.5, "3.5", 0},
        {"real second point rings", GETREAL, {'3', '.', '5', '.', ENTER}, 0, 3.5, "3.5", 1},
        {"real 3.", GETREAL, {'3', '.', ENTER}, 0, 3.0, "3.", 0},
        {"real lone point", GETREAL, {'.', ENTER}, 0, 0.0, ".", 0},
        {"real point first", GETREAL, {'.', '2', '5', ENTER}, 0, 0.25, ".25", 0},
        {"real leading zeros", GETREAL, {'0', '0', '7', '.', '5', '0', ENTER}, 0, 7.5, "007.50", 0},
        {"real point first twice", GETREAL, {'.', '.', ENTER}, 0, 0.0, ".", 1},
        {"real point again after bs", GETREAL, {'2', '.', BS, '.', '5', ENTER}, 0, 2.5, "2.5", 0},
        {"real minus rings", GETREAL, {'-', '1', ENTER}, 0, 1.0, "1", 1},
        {"signed -4.25", GETSIGNED, {'-', '4', '.', '2', '5', ENTER}, 0, -4.25, "-4.25", 0},
        {"signed minus after digit", GETSIGNED, {'-', '4', '-', ENTER}, 0, -4.0, "-4", 1},
        {"signed minus bs minus", GETSIGNED, {'-', BS, '-', '3', ENTER}, 0, -3.0, "-3", 0},
        {"signed lone minus", GETSIGNED, {'-', ENTER}, 0, 0.0, "-", 0},
        {"signed minus point", GETSIGNED, {'-', '.', ENTER}, 0, 0.0, "-.", 0},
        {"signed minus point first", GETSIGNED, {'-', '.', '5', ENTER}, 0, -0.5, "-.5", 0},
        {"help after typing", GETSIGNED, {'1', '2', '?'}, HELPCODE, NONE, "12", 0},
        {"F1", GETREAL, {PCKEY_F1}, HELPCODE, NONE, "", 0},
        {"F10 after typing", GETWHOLE, {'9', PCKEY_F10}, LEAVECODE, NONE, "9", 0},
        {"silent keys", GETWHOLE, {ESC, PCKEY_UP, 9, PCKEY_ALT_S, PCKEY_DEL, '5', ENTER}, 0, 5.0, "5", 0},
        {"letters and space ring", GETWHOLE, {'a', ' ', '*', '6', ENTER}, 0, 6.0, "6", 3},
        {"backspace on empty", GETWHOLE, {BS, BS, '8', ENTER}, 0, 8.0, "8", 0},
    };
    for (const FieldCase& c : cases) {
        SCREENRESET(1);
        FILLAT(0x1F, 10, 20, 30, ' ');
        LOCATE(10, 20);
        for (int k : c.keys) headless::key(k);
        double value = NONE;
        EXPECT_EQ(c.entry(value), c.code) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(ROWPART(10, 20, static_cast<int>(std::string(c.echo).size())), c.echo) << c.name;
        EXPECT_EQ(headless::bells(), c.bells) << c.name;
        EXPECT_EQ(CELLATTR(10, 20), 0x1F) << c.name << ": echo keeps the colours there";
        EXPECT_FALSE(headless::exhausted()) << c.name;
    }
}

// A value is read with its point whatever locale the process has set: one
// with a decimal comma neither cuts it at the point nor changes its digits.
TEST(EntryFields, APointWhateverTheLocale) {
    const struct {
        EntryFunction entry;
        const char* typed;
        double value;
    } CASES[] = {
        {GETREAL, "5.33333", 5.33333},
        {GETREAL, ".5", 0.5},
        {GETSIGNED, "-4.25", -4.25},
        {GETSIGNED, "-.", 0.0},
        {GETWHOLE, "120", 120.0},
        {GETREAL, "1234567.125", 1234567.125},
    };
    for (const char* name : localerun::COMMALOCALES) {
        const std::string missing = localerun::LOCALEMISSING(name);
        if (!missing.empty()) GTEST_SKIP() << missing;
        const localerun::GLOBALLOCALE locale(name);
        ASSERT_TRUE(locale.set) << name;
        for (const auto& c : CASES) {
            SCREENRESET(1);
            LOCATE(10, 20);
            for (const char* k = c.typed; *k != '\0'; ++k) headless::key(*k);
            headless::key(ENTER);
            double value = -99;
            EXPECT_EQ(c.entry(value), 0) << name << " " << c.typed;
            EXPECT_EQ(value, c.value) << name << " " << c.typed;
            EXPECT_EQ(FIELDTEXT(), c.typed) << name;
            EXPECT_EQ(headless::bells(), 0) << name << " " << c.typed;
        }
    }
}

TEST(EntryFields, NineteenCharacterLimit) {
    SCREENRESET(1);
    LOCATE(5, 1);
    for (int i = 0; i < 19; ++i) headless::key('9');
    headless::key('1');  // the 20th character is refused with the bell
    headless::key('.');
    headless::key(BS);
    headless::key('.');  // room again for one character
    headless::key('5');
    headless::key(ENTER);
    // The 1 and the first point ring at 19 characters; after the backspace the second point is the
    // 19th again, so the 5 rings as the third.
    double value = 0;
    EXPECT_EQ(GETREAL(value), 0);
    EXPECT_EQ(headless::bells(), 3);
    // Twenty columns are read so that the last one, still blank, shows that no refused key was
    // echoed.
    EXPECT_EQ(ROWPART(5, 1, 20), std::string(18, '9') + ". ");
    // A double cannot hold eighteen nines exactly; both sides round to the same neighbour.
    EXPECT_DOUBLE_EQ(value, 999999999999999999.0);
}

namespace {
// ASKFIELD takes plain routines without arguments, so they can only report through these counters,
// which the test sets to zero first.
int helps = 0, redraws = 0;
void COUNTHELP() { ++helps; }
void COUNTREDRAW() {
    ++redraws;
    PRINTAT(0x1F, 1, 1, "redrawn");
}
}  // namespace

TEST(EntryFields, AskfieldServesHelpAndLeave) {
    SCREENRESET(1);
    helps = redraws = 0;
    // The question mark ends the first entry after its 1. ASKFIELD then calls both routines and
    // starts a new entry, so 42 is stored and not 142.
    headless::type("1?");
    headless::type("42\r");
    double value = 0;
    EXPECT_EQ(ASKFIELD(12, 11, value, GETSIGNED, COUNTREDRAW, COUNTHELP), 0);
    EXPECT_EQ(value, 42.0);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(ROWPART(1, 1, 7), "redrawn");
    EXPECT_EQ(ROWPART(12, 11, 2), "42");  // read again at the same place

    // Leaving gives -1 and must keep the caller's number, here the 5 set just before the call.
    headless::key(PCKEY_F10);
    value = 5;
    EXPECT_EQ(ASKFIELD(12, 11, value, GETSIGNED, COUNTREDRAW, COUNTHELP), -1);
    EXPECT_EQ(value, 5.0);
}

// Where the terminal keeps F1 or F10 for itself: in a field Esc and then a
// digit within a second stand for the function key of that number, Alt with
// a digit too; Esc alone is nothing, and a digit after more than a second
// is typed. Times are the headless console's virtual milliseconds.
TEST(EntryFields, EscOrAltWithADigitStandsForTheFunctionKey) {
    constexpr int ALT0 = 256 + 129, ALT1 = 256 + 120, ALT5 = 256 + 124;
    const double NONE = -99;
    struct Timed {
        int key, after_ms;
    };
    struct TimedCase {
        const char* name;
        std::vector<Timed> keys;
        int code;
        double value;
        const char* echo;
    };
    const TimedCase cases[] = {
        {"Esc 0 leaves", {{'7', 0}, {ESC, 0}, {'0', 0}}, LEAVECODE, NONE, "7"},
        {"Esc 0 at 999 ms leaves", {{ESC, 0}, {'0', 999}}, LEAVECODE, NONE, ""},
        {"Esc 1 asks for help", {{ESC, 0}, {'1', 300}}, HELPCODE, NONE, ""},
        {"Alt+0 leaves", {{'3', 0}, {ALT0, 0}}, LEAVECODE, NONE, "3"},
        {"Alt+1 asks for help", {{ALT1, 0}}, HELPCODE, NONE, ""},
        {"Esc Alt+0 leaves", {{ESC, 0}, {ALT0, 0}}, LEAVECODE, NONE, ""},
        // The other function keys do nothing in a field, as F5 does.
        {"Esc 5 and Alt+5 are F5", {{ESC, 0}, {'5', 0}, {ALT5, 0}, {'2', 0}, {ENTER, 0}}, 0, 2.0, "2"},
        {"digit after more than a second is typed", {{ESC, 0}, {'0', 1001}, {ENTER, 0}}, 0, 0.0, "0"},
        {"Esc, a letter, then 0 is typed", {{ESC, 0}, {'a', 0}, {'0', 0}, {ENTER, 0}}, 0, 0.0, "0"},
        {"Esc Esc 1: the second Esc waits", {{ESC, 0}, {ESC, 900}, {'1', 900}}, HELPCODE, NONE, ""},
        {"Esc then a paste: the paste is typed", {{ESC, 0}, {-1, 0}}, 0, 12.0, "12"},
    };
    for (const TimedCase& c : cases) {
        SCREENRESET(1);
        LOCATE(10, 20);
        for (const Timed& k : c.keys) {
            headless::wait(k.after_ms);
            if (k.key < 0)
                headless::paste("12\n");
            else
                headless::key(k.key);
        }
        double value = NONE;
        EXPECT_EQ(GETWHOLE(value), c.code) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(ROWPART(10, 20, static_cast<int>(std::string(c.echo).size()) + 1), std::string(c.echo) + " ")
            << c.name;
        EXPECT_EQ(headless::pending(), 0) << c.name;
        EXPECT_FALSE(headless::exhausted()) << c.name;
    }
}
