// The display mode that the screen library maps every attribute through,
// in both programs: set at start-up (the module from its settings file and
// command line, the shell from its own), toggled by the shell on its opening
// screen. The module's other start-up state is procedures/state.h.
#pragma once

#include <cstdint>

extern int16_t DISPLAYMODE;  // 0 monochrome, 1 colour, 2 black and white on colour

// The environment variable in which the shell hands its display mode, one
// digit, to every program it starts: a program started without the mode on
// its command line (the instruction program) takes it from here, since the
// shell may have toggled the mode away from the settings file's.
constexpr const char DISPLAYMODEVARIABLE[] = "ORBA_DISPLAYMODE";
