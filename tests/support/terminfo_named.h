// A named terminal description for the tests, loaded as the terminal console
// loads the one TERM names.
#pragma once

#include "console/terminfo.h"

// Loads the terminfo entry `name` into caps through terminfo_load, then
// frees the entry and puts back TERM and the entry loaded before. False as
// terminfo_load gives it.
bool terminfo_load_named(const char* name, TerminalCaps& caps);
