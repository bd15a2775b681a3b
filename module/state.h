// The module's global state, fixed at start-up and read by the screen
// library and the procedures.
#pragma once

#include <cstdint>

extern int16_t OUTPUTFLAG;     // 0: work file on drive B; otherwise current directory (or A)
extern int16_t RUNMODE;        // 0, 1 or 2 after start-up; 2 shows the identifier
extern char IDENTIFIER[37];    // at most 36 characters
extern char FIELD1[17];        // first settings text field, read and not used
extern char TOPLINE[82];       // top line text, at most 81 characters
extern char BOTTOMLINE[82];    // bottom line text, at most 81 characters

// The title-screen lines every procedure shows: the top line text at row 1 in
// the given attribute and, in run mode 2, "SSAN: " and the identifier on row 2.
void SHOWTOPLINES(int attribute);
