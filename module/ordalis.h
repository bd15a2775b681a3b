// The frame of the statistics module: start-up, the procedure menu with its
// introduction pages and credits box, and the dispatch loop.
#pragma once

#include <cstdint>
#include <string>

#include "module/settings.h"
#include "workfile/workfile.h"

#ifndef ORBA_VERSION
#error "ORBA_VERSION comes from the build (cmake/versions.cmake)"
#endif

// The module's program title in the status band.
constexpr const char* ORDALISTITLE = "The ORBA System  " ORBA_VERSION;

// A procedure of the menu, handed the open work file.
using PROCEDURE = void (*)(WORKFILE& wf);
// The procedures of the menu entries, by menu result 1 to 10; entries
// without a procedure hold nullptr. The program gives the frame its table.
using PROCEDURETABLE = PROCEDURE[11];

// Runs the module from its command line to its end, choosing from the menu
// among the given procedures, and returns the exit status: 0 after leaving
// through the menu or after an unusable run mode, 1 after the settings
// failure message. A fatal error box ends the process itself with status 1.
int ORDALISMAIN(int argc, char** argv, const PROCEDURETABLE& procedures);

// Called once the settings were read and the run mode checked, before the
// first screen is drawn: the program opens the terminal here. False when it
// cannot; the module then ends with status 1. Empty in tests.
extern bool (*ORDALIS_OPEN_HOOK)();

// Converts a command-line number: leading blanks, an optional sign, digits up
// to the first other character; no digits give 0. Saturates far outside the
// 16-bit range instead of wrapping.
long ARGNUMBER(const char* text);

// The procedure menu: returns 1 to 26 for a letter (or 1 to 10 from the light
// bar), 42 to leave, 63 after the introduction pages, 0 after the credits box,
// any other key converted as a letter would be.
int16_t PROCMENU();
// The three cascading introduction pages, one key each.
void INTROSCREEN();
// The credits box, one key.
void CREDITSBOX();

// Runs the procedure that a menu result names; other results call nothing.
void DISPATCH(const PROCEDURETABLE& procedures, int r, WORKFILE& wf);

// Reads the settings file into the start-up state (screen/state.h): the
// display mode, the output flag and the three text fields. On a missing
// file, one that is not a regular file, or a display mode outside 0 to 2 it
// writes the failure message to the standard output and returns false; the
// caller then ends the program with status 1.
bool LOADSETTINGS(const char* path = SETTINGSFILE);

// After a failed LOADSETTINGS: which file was missing, unreadable or invalid,
// in which folder, and how to get one, as one line for standard error
// ("orba.sys is missing in /home/u; run orba, ..."); empty otherwise.
extern std::string SETTINGSPROBLEM;
