// The module's global state, fixed at start-up from the settings file and the
// command line, and read by the screen library, the frame and (the title
// lines, procedures/report.h) the procedures.
#pragma once

#include <cstdint>

#include "module/settings.h"
#include "procedures/report.h"

extern int16_t OUTPUTFLAG;     // 0: work file on drive B; otherwise current directory (or A)
extern char FIELD1[17];        // first settings text field, read and not used
extern char BOTTOMLINE[82];    // bottom line text, at most 81 characters

// Reads the settings file into the module state and the display mode. On a
// missing file, one that is not a regular file, or a display mode outside 0
// to 2 it writes the failure message to the standard output and returns
// false; the caller then ends the program with status 1.
bool LOADSETTINGS(const char* path = SETTINGSFILE);
