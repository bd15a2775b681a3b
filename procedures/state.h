// The statistics module's state fixed at start-up: the output flag, run
// mode, identifier and title lines, which its frame and its procedures read
// (the procedures show the top line and, in run mode 2, the identifier).
// The module sets them from its settings file (module/loadsettings.cpp) and
// command line (module/frame.cpp). The display mode, which the screen
// library reads too, is screen/state.h.
#pragma once

#include <cstdint>

#include "screen/state.h"

extern int16_t OUTPUTFLAG;     // 0: work file on drive B; otherwise current directory (or A)
extern int16_t RUNMODE;        // 0, 1 or 2 after start-up; 2 shows the identifier
extern char IDENTIFIER[37];    // at most 36 characters
extern char FIELD1[17];        // first settings text field, read and not used
extern char TOPLINE[82];       // top line text, at most 81 characters
extern char BOTTOMLINE[82];    // bottom line text, at most 81 characters

// Puts the state, the display mode included, back to its values at program
// start, before a start-up sets it afresh (the module's start, and tests
// that start the module again).
void RESETSTATE();
