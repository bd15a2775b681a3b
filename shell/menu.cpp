// The master menu: six entries (the instruction program and five modules),
// the credits screen, help, leaving the system, and the start of a module
// with the notice shown when it is not available.
#include <cstdio>

#include "screen/screen.h"
#include "shell/velmoran.h"

const char* const MODULEFILES[5] = {"odds.exe", "kinship.exe", "slope.exe", "means.exe",
                                    "ordalis.exe"};

namespace {

constexpr const char MENUHEADING[] = "          YOUR VELMORAN PROGRAM          ";
constexpr const char* const MENULINES[6] = {
    " A  Instruction",
    " B  Probability Functions",
    " C  Measures of Association",
    " D  Elementary Regression",
    " E  Parametric Hypothesis Tests",
    " F  Non-Parametric Hypothesis Tests ",
};

// The instruction program behind entry A.
constexpr const char TUTORFILE[] = "tutor";

// The credits box: who wrote the program and where they are.
constexpr const char* const CREDITLINES[6] = {
    "   VELMORAN PROGRAM CREDITS",
    "",
    " Written and maintained by",
    " the Tobrin statistics staff",
    " 12 Harbour Lane",
    " Northfield  00000",
};
static_assert(sizeof(" the Tobrin statistics staff") - 1 == 28);

// The not-available notice; lines 1, 4 and 8 are empty.
constexpr const char* const MISSINGLINES[8] = {
    "",
    "   The module you have chosen is not",
    "   available: its program file was not",
    "",
    "   found here, beside this program or in",
    "   a PATH directory, or it ended in error.",
    "   Press any key for the Master Menu.",
    "",
};
static_assert(sizeof("   a PATH directory, or it ended in error.") - 1 == 42);

// Draws the master menu with its status area, ready for the light bar.
void DRAWMENU() {
    CLS(BLACKONBLACK);
    SETLINE(1, "");
    SETLINE(2, MENUHEADING);
    SETLINE(3, "");
    BOX(2, WHITEONBLUE, 1, 80, 3);
    for (int i = 0; i < 6; ++i) SETLINE(i + 1, MENULINES[i]);
    BOX(2, WHITEONRED, 7, 21, 6);
    PRINTAT(WHITEONRED, 7, 32, " Master Menu ");
    STATUSLINE(BLACKONCYAN, HELPEXITLEGEND, NOWAIT, PRESSCAPITAL);
}

}  // namespace

// Shows the credits screen until a key is pressed.
void CREDITSSCREEN() {
    CLS(BLACKONBLACK);
    NOTICEBOX(NOTICEYEAR, 1, 8);
    for (int i = 0; i < 6; ++i) SETLINE(i + 1, CREDITLINES[i]);
    BOX(2, BRIGHTWHITE, 25, 80, 6);
    STATUSLINE(BLACKONCYAN, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// Shows that the chosen module cannot be used until a key is pressed.
void NOTAVAILABLE() {
    for (int i = 0; i < 8; ++i) SETLINE(i + 1, MISSINGLINES[i]);
    CLS(BLACKONBLACK);
    BOX(2, REDONGREY, 25, 80, 8);
    STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// Deletes the work file of this visit; its absence is no error.
void REMOVEWORKFILE() { std::remove("printer.wrk"); }

// Runs the master menu until a module is chosen or the user leaves.
int MASTERMENU() {
    for (;;) {
        DRAWMENU();
        int choice = MENUBAR(WHITEONRED, REDONGREY, 6, 36, 8, 22);
        if (choice == 0) {
            CREDITSSCREEN();
            continue;
        }
        if (choice == LEAVECODE || choice == PCKEY_F10) {
            ONEMOMENT("");
            REMOVEWORKFILE();
            CLS(LIGHTGREY);
            SHOWSCREEN();
            return -1;
        }
        if (choice == HELPCODE || choice == PCKEY_F1) {
            MENUHELP();
            continue;
        }
        CLS(BLACKONBLACK);
        if (choice >= 'A' && choice <= 'Z') choice += 'a' - 'A';
        ONEMOMENT("");
        if (choice == 1 || choice == 'a') {
            LAUNCH({TUTORFILE});
            continue;
        }
        if (choice >= 2 && choice <= 6) return choice - 2;
        if (choice >= 'b' && choice <= 'f') return choice - 'b';
    }
}

// Starts a module and shows the notice when it did not end normally.
void LAUNCHMODULE(int index) {
    if (index < 0 || index > 4) return;
    const int status = LAUNCH({MODULEFILES[index], DISPLAYDIGIT, "1", "1"});
    if (status != 0) NOTAVAILABLE();
}
