// The ordalis program: the statistics module's start-up from its command
// line, the output-disk prompts, the work file, and the dispatch loop from
// the procedure menu (module/module.h) to the procedures of its entries.
#pragma once

#include "workfile/workfile.h"

#ifndef ORBA_VERSION
#error "ORBA_VERSION comes from the build (cmake/versions.cmake)"
#endif

// The module's program title in the status band.
constexpr const char* ORDALISTITLE = "The ORBA System  " ORBA_VERSION;

// A procedure of the menu, handed the open work file.
using PROCEDURE = void (*)(WORKFILE& wf);
// The procedures of the menu entries, by menu result 1 to 10; entries
// without a procedure hold nullptr.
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

// Runs the procedure that a menu result names; other results call nothing.
void DISPATCH(const PROCEDURETABLE& procedures, int r, WORKFILE& wf);

// The program's procedures by menu result 1 to 10; an entry without one
// holds nullptr.
extern PROCEDURETABLE DISPATCHTABLE;
