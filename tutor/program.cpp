// The tutor's start-up, its lesson menu and its main routine on the
// terminal. The menu is a module's procedure menu, drawn by the module frame
// from the tutor's own table; its entries open lessons instead of
// procedures. The tutor writes no work file: every end is status 0, so that
// the shell goes back to its master menu without a notice.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "module/module.h"
#include "module/settings.h"
#include "procedures/state.h"
#include "screen/screen.h"
#include "tutor/tutor.h"

bool (*TUTOR_OPEN_HOOK)() = nullptr;

namespace {

// The menu's lines are the lessons' own entries, in the lessons' order,
// the first one blank-padded to two columns past the longest, so that the
// light bar reaches beyond every text as in the modules' menus.
// (TUTORLESSONS is constant-initialised, so it is there before this table.)
const std::string FIRSTENTRY = [] {
    size_t longest = 0;
    for (const TUTORLESSON* lesson : TUTORLESSONS) longest = std::max(longest, std::strlen(lesson->entry));
    std::string first = TUTORLESSONS[0]->entry;
    first.resize(longest + 2, ' ');
    return first;
}();
const std::array<const char*, TUTORLESSONCOUNT> ENTRIES = [] {
    std::array<const char*, TUTORLESSONCOUNT> entries{};
    for (size_t i = 0; i < TUTORLESSONCOUNT; ++i) entries[i] = TUTORLESSONS[i]->entry;
    entries[0] = FIRSTENTRY.c_str();
    return entries;
}();

constexpr std::array<const char*, 5> CREDITS = {
    "         THE ORBA SYSTEM  " ORBA_VERSION "          ", "",
    " Lessons written for the ORBA          ", " statistics package by its             ",
    " developers.  MIT (Expat) licence.     "};

constexpr std::array<const char*, 5> PAGE1 = {
    "These lessons show you the keys, the", "menus and each module of the system,",
    "with a worked example for every", "procedure: what to type, the result you",
    "will see, and how to read it."};
constexpr std::array<const char*, 3> PAGE2 = {"Choose a lesson by pressing the letter",
                                              "beside it.  In a lesson any key turns",
                                              "the page, PgUp turns back, F10 leaves."};
constexpr std::array<const char*, 2> PAGE3 = {"Nothing you do here is kept: the lessons",
                                              "write no work file and no results."};

constexpr std::array<INTROPAGE, 3> INTROPAGES = {{
    {5, 8, 7, 44, 6, 10, PAGE1},
    {8, 12, 5, 46, 9, 14, PAGE2},
    {11, 16, 4, 46, 12, 18, PAGE3},
}};

constexpr const char* HELP =
    "Usage: tutor\n"
    "The ORBA instruction program: lessons on the keys, the menus, each module\n"
    "with a worked example for every procedure, and choosing a test.\n\n"
    "The display mode is the one the shell hands down in ORBA_DISPLAYMODE (0\n"
    "monochrome, 1 colour, 2 black and white), else the one of orba.sys in the\n"
    "current directory, else colour. Nothing is written: the worked examples\n"
    "run in a temporary directory of their own. The exit status is always 0.\n";

// Takes over the terminal once the display mode is known.
bool openterminal() { return MODULEOPENTERMINAL("tutor"); }

// The screen library's fatal box ends the tutor as every other end does:
// the terminal restored, the message on standard error, status 0.
void fatalclose(int) {
    MODULECLOSETERMINAL();
    std::fprintf(stderr, "tutor: %s\n", FATALTEXT.c_str());
    std::fflush(stderr);
    std::exit(0);
}

}  // namespace

const MODULETABLE TUTORMODULE = {
    "tutor", "The ORBA System  " ORBA_VERSION "  Instruction", " Lessons ", ENTRIES, {},
    INTROPAGES, CREDITS, HELP,
};

int16_t TUTORDISPLAYMODE() {
    SETTINGS s;
    const bool read = READSETTINGSFILE(SETTINGSFILE, s);
    if (read) {
        std::memcpy(TOPLINE, s.top, sizeof TOPLINE);
        std::memcpy(BOTTOMLINE, s.bottom, sizeof BOTTOMLINE);
    }
    const char* handed = std::getenv(DISPLAYMODEVARIABLE);
    if (handed != nullptr && handed[0] >= '0' && handed[0] <= '2' && handed[1] == '\0')
        return static_cast<int16_t>(handed[0] - '0');
    return read ? s.displaymode : int16_t{1};
}

int TUTORMAIN() {
    RESETSTATE();
    LIBRARYCOPY = MODULECOPY;
    PROGRAMTITLE = TUTORMODULE.title;
    ROW25TEXT = BOTTOMLINE;
    CLEARLINES();
    DISPLAYMODE = TUTORDISPLAYMODE();
    // The worked examples run as the shell starts a module: run mode 1.
    RUNMODE = 1;
    if (TUTOR_OPEN_HOOK != nullptr && !TUTOR_OPEN_HOOK()) return 0;
    // A terminal without colours shows the colour modes as the monochrome
    // adapter does, as in the modules.
    if (CONSOLE->colours() == 0) DISPLAYMODE = 0;
    const auto lessons = static_cast<int>(TUTORLESSONS.size());
    for (;;) {
        const int r = MODULEMENU(TUTORMODULE);
        if (r == LEAVECODE) return 0;
        // A letter without a lesson, the help and the credits give the menu again.
        if (r >= 1 && r <= lessons) TUTORWALK(*TUTORLESSONS[static_cast<size_t>(r - 1)]);
    }
}

int TUTORPROGRAM(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(TUTORMODULE.help, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tutor %s\n%s\n", ORBA_VERSION, ORBA_LICENCE);
        return 0;
    }
    TUTOR_OPEN_HOOK = openterminal;
    FATAL_HOOK = fatalclose;
    TUTORMAIN();
    MODULECLOSETERMINAL();
    return 0;
}
