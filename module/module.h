// The frame of the statistics module: the procedure menu with its
// introduction pages and credits box, and the settings file read into the
// start-up state. The program that runs them is ordalis/.
#pragma once

#include <cstdint>
#include <string>

#include "module/settings.h"

// The procedure menu: returns 1 to 26 for a letter (or 1 to 10 from the light
// bar), 42 to leave, 63 after the introduction pages, 0 after the credits box,
// any other key converted as a letter would be.
int16_t PROCMENU();
// The three cascading introduction pages, one key each.
void INTROSCREEN();
// The credits box, one key.
void CREDITSBOX();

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
