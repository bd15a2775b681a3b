// The frame every statistics module is built on. A module program is its
// table (MODULETABLE): its name, title, menu heading and entries, the
// procedures of the entries, its introduction pages, credits and --help
// text. The frame does the rest: the start-up from the command line, the
// settings file, the run modes, the output-disk prompts, the work file and
// the results file beside it, the procedure menu with its growing frame,
// the introduction pages (F1), the credits box (Esc), the dispatch to the
// procedures and the closing (F10). The frame knows no procedure: it calls
// the ones the table names through their function pointers, so that the
// procedures of every module may use what the procedure layer shares.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "module/settings.h"
#include "workfile/workfile.h"

#ifndef ORBA_VERSION
#error "ORBA_VERSION comes from the build (cmake/versions.cmake)"
#endif

// A procedure of the menu, handed the open work file.
using PROCEDURE = void (*)(WORKFILE& wf);
// The procedures of the menu entries by menu result: entry A is 1, entry J
// is 10; index 0 (the result after the credits box) calls nothing, and so
// does an entry without a procedure (nullptr).
using PROCEDURETABLE = PROCEDURE[11];

// One framed page of the introduction, drawn over the menu and over the page
// before it without clearing.
struct INTROPAGE {
    int row, col, height, width;  // the frame
    int textrow, textcol;         // the first line of text
    std::span<const char* const> lines;
};

// The part of every module program's --help after its own first lines: its
// command line and the files it reads and writes, the same for every module.
// A string literal, so that a table's text joins it as it is compiled.
#define MODULEHELPTAIL \
    "  DISPLAYMODE  0 monochrome, 1 colour, 2 black and white (other values: 1);\n" \
    "               without it the display mode of the settings file is kept\n" \
    "  IDENTIFIER   shown after \"SSAN: \" in run mode 2 (at most 36 characters)\n" \
    "  RUNMODE      0 or 1 plain, 2 shows the identifier, 3 output to drive A\n\n" \
    "Reads orba.sys from the current directory and appends its reports to\n" \
    "printer.wrk (current directory), or to printer.wrk in the directory named by\n" \
    "ORBA_DRIVE_A or ORBA_DRIVE_B for drives A and B.\n"

// A module program: everything the frame shows and calls that is its own.
struct MODULETABLE {
    const char* program;  // its name in messages on standard error: "ordalis"
    const char* title;    // the program title in the status band
    const char* heading;  // the menu heading, centred in the frame's top edge
    // The menu lines, entry A first, each with its letter as shown; the
    // longest sets the width of the menu box and of its light bar. Entry
    // number n (A is 1) runs procedures[n].
    std::span<const char* const> entries;
    std::span<const PROCEDURE> procedures;
    std::span<const INTROPAGE> intro;      // shown in order after F1
    std::span<const char* const> credits;  // the credits box's lines (Esc)
    const char* help;                      // what --help prints
};

// ---- The procedure menu (menu.cpp) -------------------------------------------

// The procedure menu of a module, drawn anew at every call: returns 1 to 26
// for a letter (or 1 to the number of entries from the light bar), 42 to
// leave, 63 after the introduction pages, 0 after the credits box, any other
// key converted as a letter would be.
int16_t MODULEMENU(const MODULETABLE& module);
// The module's introduction pages, cascading over the menu, one key each.
void MODULEINTRO(const MODULETABLE& module);
// The module's credits box on a cleared screen, one key.
void MODULECREDITS(const MODULETABLE& module);

// ---- Start-up and dispatch (frame.cpp) ---------------------------------------

// Runs a module from its command line to its end and returns the exit
// status: 0 after leaving through the menu or after an unusable run mode, 1
// after the settings failure message or a terminal that cannot be opened. A
// fatal error box ends the process itself with status 1.
int MODULEMAIN(const MODULETABLE& module, int argc, char** argv);

// The fatal box of a report block or its rows that could not be written
// (the work file's WFFAILED, which MODULEMAIN sets before it opens the
// files): the failure's message, with its path and reason on the fatal line;
// ends the module with status 1.
[[noreturn]] void MODULEFILEFAILED(const WFFAILURE& failure);

// Runs the procedure that a menu result names (1 to the number of entries,
// or the code of an entry's small letter); every other result calls nothing.
void MODULEDISPATCH(const MODULETABLE& module, int r, WORKFILE& wf);

// Called once the settings were read and the run mode checked, before the
// first screen is drawn: the program opens the terminal here. False when it
// cannot; the module then ends with status 1. Empty in tests.
extern bool (*MODULE_OPEN_HOOK)();

// Converts a command-line number: leading blanks, an optional sign, digits up
// to the first other character; no digits give 0. Saturates far outside the
// 16-bit range instead of wrapping.
long ARGNUMBER(const char* text);

// ---- The program (program.cpp) -----------------------------------------------

// The main routine of a module program on the terminal: --help and
// --version, the terminal taken after the start-up checks and given back at
// the end, a fatal message and a settings problem repeated on standard error
// once the terminal is given back.
int MODULEPROGRAM(const MODULETABLE& module, int argc, char** argv);

// Takes over the terminal for a program of the family; when it cannot, one
// line on standard error that begins with the program's name, and false.
bool MODULEOPENTERMINAL(const char* program);
// Gives the terminal back, once, after MODULEOPENTERMINAL took it.
void MODULECLOSETERMINAL();

// ---- The settings file (loadsettings.cpp) ------------------------------------

// Reads the settings file into the start-up state (procedures/state.h): the
// display mode, the output flag and the three text fields. On a missing
// file, one that is not a regular file, or a display mode outside 0 to 2 it
// writes the failure message to the standard output and returns false; the
// caller then ends the program with status 1.
bool LOADSETTINGS(const char* path = SETTINGSFILE);

// After a failed LOADSETTINGS: which file was missing, unreadable or invalid,
// in which folder, and how to get one, as one line for standard error
// ("orba.sys is missing in /home/u; run orba, ..."); empty otherwise.
extern std::string SETTINGSPROBLEM;
