// The shell's start-up: its copy of the screen library, the display mode,
// the opening screen with the colour / black-and-white toggle, its help box
// and the notice screen, then the master menu.
#include "shell/velmoran.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/mouse.h"
#include "screen/screen.h"

#ifndef VELMORAN_VERSION
#error "VELMORAN_VERSION comes from the build (cmake/versions.cmake)"
#endif

const char SHELLTITLE[] = "The TOBRIN VELMORAN PROGRAM  " VELMORAN_VERSION;
const char PUBLISHERLINE[] = " Copyright 2026-2027 The ORBA developers - MIT - man orba ";
// The year of the first release, which the notice box shows as 2026-2027.
const char NOTICEYEAR[] = "2026";
static_assert(sizeof(PUBLISHERLINE) - 1 == 58);
static_assert(sizeof(NOTICEYEAR) - 1 == 4);

char DISPLAYDIGIT[2] = {'1', '\0'};

namespace {

constexpr const char OPENINGTITLE[] = "    THE TOBRIN VELMORAN PROGRAM    ";
constexpr const char INSTRUCTIONBLANK[] = "                                   ";
static_assert(sizeof(OPENINGTITLE) - 1 == 35 && sizeof(INSTRUCTIONBLANK) - 1 == 35);

// The usage notice: a heading and three lines at the top, one at the foot,
// saying the help and leave keys with what stands in for them; below them,
// in rows the frame leaves empty, the other keys and where results are kept.
constexpr const char NOTICEHEADING[] = "   NOTICE TO EVERY USER   ";
constexpr const char NOTICELINE1[] = "Help: F1, or ? on every screen; Esc 1 in an entry field.";
constexpr const char NOTICELINE2[] = "Leave: F10, or * at a menu or a wait, or Esc 0 in a field.";
constexpr const char NOTICELINE3[] = "Where a terminal keeps F1 or F10 for itself, use the others.";
constexpr const char NOTICELAST[] = "  Press the space bar to continue to the Master Menu.";
constexpr const char* NOTICEKEYS[] = {
    "In an entry field Esc, then a digit within a second, or Alt with the",
    "digit, is the function key of that number: Esc 1 is F1, Esc 0 is F10.",
    "Alt+S adds the screen to screens.kvd (in the module); Ctrl+L redraws.",
    "",
    "Results are added to the work file printer.wrk on drive B, the folder",
    "that ORBA_DRIVE_B names, or in this folder as orba.sys says. Drive B:",
    nullptr,  // the folder
    "The shell deletes this folder's printer.wrk when you leave it.",
};
constexpr int NOTICEKEYSROW = 11;     // the rows of NOTICEKEYS, from column 8
constexpr size_t NOTICEWIDTH = 71;    // columns 8 to 78
static_assert(sizeof(NOTICEHEADING) - 1 == 26);
static_assert(sizeof(NOTICELINE1) - 1 == 56 && sizeof(NOTICELINE2) - 1 == 58 &&
              sizeof(NOTICELINE3) - 1 == 60 && sizeof(NOTICELAST) - 1 == 53);

// True for the shell's help keys and leave keys.
bool ISHELP(int key) { return key == HELPCODE || key == PCKEY_F1; }
bool ISLEAVE(int key) { return key == LEAVECODE || key == PCKEY_F10; }

// The folder of drive B as the notice shows it, indented: ASCII only
// (anything else as '?'), a long one cut at its start to fit.
std::string DRIVEBLINE() {
    const char* driveb = std::getenv("ORBA_DRIVE_B");
    if (driveb == nullptr || *driveb == '\0') return "  (none: ORBA_DRIVE_B is not set)";
    std::string shown;
    for (const char* c = driveb; *c != '\0'; ++c) shown += *c >= 0x20 && *c < 0x7F ? *c : '?';
    constexpr size_t ROOM = NOTICEWIDTH - 2;
    if (shown.size() > ROOM) shown = "..." + shown.substr(shown.size() - (ROOM - 3));
    return "  " + shown;
}

// Draws the opening screen: the title box, the publisher notice and the box
// that points at the prompt line.
void DRAWOPENING() {
    CLS(BLACKONBLACK);
    CLEARLINES();
    SETLINE(3, OPENINGTITLE);
    BOX(DISPLAYMODE == 0 ? 2 : 7, WHITEONBLUE, 1, 80, 5);
    NOTICEBOX(NOTICEYEAR, 14, 1);
    CLEARLINES();
    SETLINE(1, INSTRUCTIONBLANK);
    BOX(2, BLINK + LIGHTCYANONBLUE, 16, 44, 3);
    PRINTAT(LIGHTCYANONBLUE, 17, 45, " Instruction is always available");
    PRINTAT(LIGHTCYANONBLUE, 18, 45, " in the lower right corner of your");
    PRINTAT(LIGHTCYANONBLUE, 19, 45, " screen on the prompt line.");
}

}  // namespace

// Answers --help and --version; -1 when the shell should run.
int VELMORANOPTIONS(int argc, char** argv, FILE* out) {
    if (argc < 2 || argv == nullptr || argv[1] == nullptr) return -1;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs("Usage: velmoran [ANY-ARGUMENT]\n"
                   "The menu shell of the statistics modules. It shows an opening screen\n"
                   "(Esc switches between colour and black-and-white), a notice screen and\n"
                   "the master menu, and starts the chosen module.\n"
                   "Any argument other than --help and --version skips the opening and\n"
                   "notice screens. On leaving, printer.wrk in the current directory is\n"
                   "deleted.\n",
                   out);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("velmoran " VELMORAN_VERSION "\n" ORBA_LICENCE "\n", out);
        return 0;
    }
    return -1;
}

// Sets up the shell's copy of the screen library and the display mode.
void SHELLSTART() {
    LIBRARYCOPY = SHELLCOPY;
    PROGRAMTITLE = SHELLTITLE;
    ROW25TEXT = PUBLISHERLINE;
    MOUSECLEAR();
    CLEARLINES();
    INSTALLCHILDHOOK();
    SETVIDEO();
}

// The opening screen, repeated after each toggle; false when left with F10.
bool OPENINGSCREEN() {
    for (;;) {
        DRAWOPENING();
        int key = STATUSLINE(BLACKONCYAN, HELPEXITLEGEND, KEYWAIT, PRESSSPACEBAR);
        if (ISHELP(key)) {
            SETLINE(1, " Press the space bar to ");
            SETLINE(2, " obtain the menu.");
            SETLINE(3, " Press F10 key to exit.");
            BOX(2, BLACKONGREEN, 25, 80, 3);
            key = STATUSLINE(WHITEONRED, HELPEXITLEGEND, KEYWAIT, PRESSSPACEBAR);
        }
        if (key == 27) {
            ONEMOMENT("");
            if (DISPLAYMODE == 1 || DISPLAYMODE == 2) {
                DISPLAYMODE = DISPLAYMODE == 1 ? 2 : 1;
                continue;
            }
        }
        CLS(LIGHTGREY);
        if (!ISLEAVE(key)) return true;
        SHOWSCREEN();
        return false;
    }
}

// The notice screen: a blue frame, the heading box and the notice lines.
void NOTICESCREEN() {
    BANNERBOX(WHITEONBLUE, 1, 1, 21, 80);
    SETLINE(1, NOTICEHEADING);
    BOX(2, WHITEONRED, 2, 80, 1);
    PRINTAT(WHITEONBLUE, 7, 8, NOTICELINE1);
    PRINTAT(WHITEONBLUE, 8, 8, NOTICELINE2);
    PRINTAT(WHITEONBLUE, 9, 8, NOTICELINE3);
    int row = NOTICEKEYSROW;
    for (const char* line : NOTICEKEYS) PRINTAT(WHITEONBLUE, row++, 8, line != nullptr ? line : DRIVEBLINE());
    PRINTAT(WHITEONBLUE, 20, 3, NOTICELAST);
    STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// The whole shell: start-up, opening screens unless an argument skips them,
// then the master menu and the modules until the user leaves.
int VELMORANMAIN(int argc, char** /*argv*/) {
    SHELLSTART();
    if (argc < 2) {
        if (!OPENINGSCREEN()) return 0;
        NOTICESCREEN();
    }
    const int mode = DISPLAYMODE >= 0 && DISPLAYMODE <= 2 ? DISPLAYMODE : 0;
    DISPLAYDIGIT[0] = static_cast<char>('0' + mode);
    DISPLAYDIGIT[1] = '\0';
    // The modules get the digit on their command line; the instruction
    // program, started by its name alone, finds it here. The settings file
    // would not do: the opening screen may have toggled the mode.
    ::setenv(DISPLAYMODEVARIABLE, DISPLAYDIGIT, 1);
    for (;;) {
        const int index = MASTERMENU();
        if (index < 0) return 0;
        LAUNCHMODULE(index);
    }
}
