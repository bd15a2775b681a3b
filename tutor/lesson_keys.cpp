// The lesson "The keys": its pages, in order.
#include <array>

#include "tutor/tutor.h"

namespace {

constexpr std::array<const char*, 17> HELP = {
    "Two keys work on every screen of the system:",
    "",
    "  F1    help: the introduction pages at a menu, the help text of an",
    "        entry field",
    "  F10   leave: from a procedure back to its menu, from a menu back to",
    "        the master menu, from the master menu out of the system",
    "",
    "Some terminals keep F1 or F10 for their own menus, so the keys never",
    "arrive. Use the stand-ins instead:",
    "",
    "  ?     for F1, at a menu and where a screen waits for a key",
    "  *     for F10, at a menu and where a screen waits for a key",
    "  Esc 1 for F1 in an entry field: Esc, then the digit within a second",
    "  Esc 0 for F10 in an entry field (Alt+1 and Alt+0 do the same)",
    "",
    "An entry field refuses ? and * as characters, so there only Esc and",
    "the digit stand in for the two keys."};

// The descriptions start at column 16 and wrapped lines are indented to match. A \" takes two
// characters here but one on the screen, so the quoted lines look longer than they are. The quoted
// status line runs over two strings.
constexpr std::array<const char*, 14> MENUS = {
    "Every menu has a light bar on its first entry.",
    "",
    "  Up, Down     move the light bar; Home and End go to the first and",
    "               the last entry",
    "  Enter        chooses the entry under the light bar",
    "  A letter     the letter beside an entry chooses it at once, small",
    "               or capital",
    "  Esc          at a menu shows the credits box; any key goes back",
    "",
    "At the master menu the mouse works too, where the terminal reports",
    "it: a left click on an entry chooses it.",
    "",
    "When a result is on the screen the status line says \"Press Space",
    "Bar\": any key then goes on."};

// The separators named here decide what a user may paste: "3 5" is meant to fill two fields, while
// "3,5" is not split. The text is fixed, row 21 included, so a change in how fields take a paste
// has to be carried over by hand.
constexpr std::array<const char*, 17> FIELDS = {
    "A procedure asks for its values in entry fields.",
    "",
    "  Digits, . and -   type the value (a field for whole numbers takes",
    "                    no point)",
    "  Backspace         takes back the last character",
    "  Enter             ends the value and goes to the next field",
    "",
    "A key the field does not take rings the bell and is not typed.",
    "",
    "Pasting saves typing. Copy a column of numbers, from a spreadsheet or",
    "a text file, and paste it into the first field: each value goes into",
    "a field of its own, one after the other. Blanks, tabs and line breaks",
    "separate the values; a comma does not.",
    "",
    "Into the cells of a table, paste the table itself: each line of the",
    "paste is one row of the table. A line longer than its row is refused",
    "whole, and row 21 says which row did not fit."};

// The file name screens.kvd and the program name kvdview are literals here, so a renaming has to
// reach this page as well. The closing paragraph on turning pages applies to every lesson, not
// only to this one.
constexpr std::array<const char*, 15> SCREENS = {
    "Three more keys work on any screen:",
    "",
    "  Alt+S    keeps a copy of the screen: it is added to the file",
    "           screens.kvd in the current folder, and kvdview shows the",
    "           copies later (a bell means it could not be written)",
    "  Ctrl+L   draws the whole screen again, when another program wrote",
    "           over it",
    "  Ctrl+Z   puts the system aside and gives you the terminal; the",
    "           command fg brings it back",
    "",
    "Ctrl+C ends the program at once. Every result already shown is kept",
    "in the work file, but it is better to leave with F10.",
    "",
    "In these lessons: any key turns to the next page, PgUp turns back,",
    "F10 goes back to the list of lessons, F1 shows these keys again."};

constexpr std::array<TUTORPAGE, 4> PAGES = {{
    {TEXTPAGE, HELP},
    {TEXTPAGE, MENUS},
    {TEXTPAGE, FIELDS},
    {TEXTPAGE, SCREENS},
}};

}  // namespace

// The title shown holds its own letter A, so giving the lesson another letter means editing this
// string.
const TUTORLESSON KEYSLESSON = {"  A  The keys", " THE KEYS ", PAGES};
