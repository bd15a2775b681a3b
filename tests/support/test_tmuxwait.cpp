// What the journeys' waits take for a screen that shows a text: the text
// whole, never the front or back of a longer word or number.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_fixture.h"

using tmuxrun::SHOWS;
using tmuxrun::SHOWSWHOLE;

TEST(TmuxWait, ATextCountsOnlyWhole) {
    struct Case {
        const char* screen;
        const char* text;
        bool shows;
    };
    const Case cases[] = {
        {"  CONTINGENCY TABLE  \n", "CONTINGENCY TABLE", true},
        {"  CONTINGENCY TABLES \n", "CONTINGENCY TABLE", false},
        {"XCONTINGENCY TABLE\n", "CONTINGENCY TABLE", false},
        {"CONTINGENCY TABLE", "CONTINGENCY TABLE", true},           // at both ends of the screen
        {"| Col 10 | Col 1 |", "Col 1", true},                      // the second one is whole
        {"| Col 10 | Col 11 |", "Col 1", false},
        {"Pairs so far: 0 of 200", "Pairs so far: 0", true},
        {"Pairs so far: 05", "Pairs so far: 0", false},
        {"prompt> x", "prompt> ", true},                            // a text ending in a space
        {"\xcd\xcd Master Menu \xcd\xcd", " Master Menu ", true},
        {"p = 0.04550", "p = 0.0455", false},
        {"EXIT=0\n", "EXIT=0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " / " + c.text);
        EXPECT_EQ(SHOWSWHOLE(c.screen, c.text), c.shows);
    }
    EXPECT_TRUE(SHOWS("A 1 B", {"A", "B"}));
    EXPECT_FALSE(SHOWS("A 1 BC", {"A", "B"}));
}
