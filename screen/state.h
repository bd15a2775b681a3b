// The global state of the program, fixed at start-up and read everywhere
// else: the display mode that the screen library maps every attribute
// through (both programs), and the statistics module's output flag, run
// mode, identifier and title lines, which its frame and its procedures read.
// The module sets them from its settings file (module/loadsettings.cpp) and
// command line (module/ordalis.cpp); the shell sets only the display mode,
// and toggles it on its opening screen.
#pragma once

#include <cstdint>

extern int16_t DISPLAYMODE;    // 0 monochrome, 1 colour, 2 black and white on colour
extern int16_t OUTPUTFLAG;     // 0: work file on drive B; otherwise current directory (or A)
extern int16_t RUNMODE;        // 0, 1 or 2 after start-up; 2 shows the identifier
extern char IDENTIFIER[37];    // at most 36 characters
extern char FIELD1[17];        // first settings text field, read and not used
extern char TOPLINE[82];       // top line text, at most 81 characters
extern char BOTTOMLINE[82];    // bottom line text, at most 81 characters

// Puts the state back to its values at program start, before a start-up sets
// it afresh (the module's start, and tests that start the module again).
void RESETSTATE();
