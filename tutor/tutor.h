// The instruction program: lessons a first-time user follows to a first
// result. A lesson is data, a table of framed pages; the worked examples'
// result screens are not written into the lessons but drawn by the modules'
// own procedures, run on the headless console with the keys the lesson tells
// the user to type, so that a lesson shows what the module shows today.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/image.h"
#include "module/module.h"

// ---- The lesson page ---------------------------------------------------------

// Every text page is one frame in the same place; its lines start one row
// below its top edge and two columns right of its left edge.
constexpr int TUTORROW = 2;         // the frame's top row
constexpr int TUTORCOL = 3;         // the frame's left column
constexpr int TUTORHEIGHT = 20;     // rows 2 to 21: rows 22 to 25 are the status area's
constexpr int TUTORWIDTH = 76;      // columns 3 to 78
constexpr int TUTORLINES = 18;      // text lines a page holds
constexpr int TUTORTEXTWIDTH = 72;  // characters a text line holds

// A worked example: a module's procedure, the keys a user types into it from
// the moment the menu entry is chosen, and texts its result screen shows (the
// figures the lesson's reading of the result quotes, each checked against the
// screen the procedure draws).
struct TUTOREXAMPLE {
    const MODULETABLE* module;  // the module whose procedure it runs
    int entry;                  // the menu entry, A is 1
    // The keys, as typed: characters stand for themselves, and a name in
    // braces for a key without one (or, for the space bar, one the page
    // would not show): {Enter} {Esc} {Tab} {Space} {BackTab} {Bksp}
    // {Up} {Down} {Left} {Right} {PgUp} {PgDn} {Home} {End} {F1} .. {F10};
    // empty braces are no key, and part what is typed before them from what
    // is typed after them on the page ("a{}130": the letter a, then 130).
    std::string_view keys;
    std::span<const char* const> shows;  // texts the result screen holds
};

enum TUTORPAGEKIND {
    TEXTPAGE,    // the lines in the lesson's frame
    KEYSPAGE,    // the lines, then the example's keys in words below them
    RESULTPAGE,  // the example's result screen as its procedure draws it
};

struct TUTORPAGE {
    TUTORPAGEKIND kind;
    std::span<const char* const> lines;
    const TUTOREXAMPLE* example = nullptr;  // KEYSPAGE and RESULTPAGE
};

struct TUTORLESSON {
    const char* entry;    // the lesson menu's line, with its letter: "  A  The keys"
    const char* heading;  // centred in the top edge of each of its pages
    std::span<const TUTORPAGE> pages;
};

// ---- The lessons (lessons.cpp and one file a lesson) -----------------------------

// In the order of the lesson menu.
constexpr size_t TUTORLESSONCOUNT = 8;
extern const std::span<const TUTORLESSON* const> TUTORLESSONS;

extern const TUTORLESSON KEYSLESSON;      // the keys
extern const TUTORLESSON MENUSLESSON;     // the menus and where results go
extern const TUTORLESSON ORDALISLESSON;   // non-parametric statistics (master menu F)
extern const TUTORLESSON ODDSLESSON;      // probability functions
extern const TUTORLESSON KINSHIPLESSON;   // measures of association
extern const TUTORLESSON SLOPELESSON;     // elementary regression
extern const TUTORLESSON MEANSLESSON;     // parametric hypothesis tests
extern const TUTORLESSON CHOOSINGLESSON;  // choosing a test

// ---- The keys of an example (keys.cpp) ------------------------------------------

// The PC key codes of an example's keys; false (with the reason in why) for
// a name in braces that names no key or a brace left open.
bool TUTORKEYS(std::string_view keys, std::vector<int>& codes, std::string& why);
// The keys in words, for the page that tells the user what to type: each
// run of characters as it is typed, each named key as its name, lines of at
// most width characters (a line break only between two keys).
std::vector<std::string> TUTORKEYTEXT(std::string_view keys, int width);

// ---- Running an example (example.cpp) -------------------------------------------

// Draws the example's result screen: runs its procedure in a child process
// on the headless console, in the display mode in effect, with its work file
// and results file in a temporary folder of their own (removed afterwards,
// the user's files untouched), types its keys and takes the picture shown at
// the first wait for a key after the last of them. False, with the reason in
// why, when the keys do not parse, the procedure ended or failed before its
// keys ran out, or it took longer than a few seconds.
bool TUTORRUN(const TUTOREXAMPLE& example, ScreenImage& screen, std::string& why);

// ---- The program (program.cpp and walk.cpp) -------------------------------------

// The lesson menu as a module's procedure menu draws it: the tutor's title,
// " Lessons ", an entry a lesson, the introduction pages on F1 and the
// credits box on Esc. It has no procedures: a chosen entry opens a lesson.
extern const MODULETABLE TUTORMODULE;

// The display mode the tutor starts in: the shell's, handed down in
// DISPLAYMODEVARIABLE (screen/state.h), where that is 0, 1 or 2, else the settings file's in the current folder where that can
// be read, else colour (1). Reads the settings file's top and bottom lines
// into the start-up state as well, when it can be read.
int16_t TUTORDISPLAYMODE();

// Draws page index (from 0) of a lesson, a text page or a keys page, on a
// cleared screen: the frame, the lesson's heading in its top edge, " Page n
// of m " in its bottom edge, the lines, and a keys page's keys in words
// below them in the highlight. Draws nothing for a result page.
void TUTORDRAWPAGE(const TUTORLESSON& lesson, size_t index);

// Walks a lesson from its first page: any key the next page, PgUp the page
// before (a bell on the first), F1 or ? the help box about these keys, F10
// or * back; after the last page it returns to the lesson menu.
void TUTORWALK(const TUTORLESSON& lesson);

// The tutor from its start-up to its end on the active console: the display
// mode, the terminal opened through TUTOR_OPEN_HOOK, then the lesson menu
// until F10. Returns 0, also when the terminal cannot be opened.
int TUTORMAIN();

// Opens the terminal once the display mode is known; false when it cannot
// (the tutor then ends). Empty in tests.
extern bool (*TUTOR_OPEN_HOOK)();

// The main routine on the terminal: --help and --version, the terminal taken
// and given back, a terminal that cannot be opened reported in one line on
// standard error. Every end is status 0.
int TUTORPROGRAM(int argc, char** argv);
