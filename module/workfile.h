// The work file printer.wrk: where it is, and opening and closing it. The
// report blocks a procedure appends to it are written through
// procedures/report.h.
#pragma once

#include <string>

#include "procedures/report.h"

// Opens the work file for appending. False when it cannot be opened.
bool WFOPEN(WORKFILE& wf, const char* path);
// Closes the file. False when any write, flush or the close itself failed.
bool WFCLOSE(WORKFILE& wf);

// Maps a work file name of the module ("printer.wrk", "a:printer.wrk",
// "b:printer.wrk") to a path: drives A and B are the directories named by
// ORBA_DRIVE_A and ORBA_DRIVE_B. Empty when the drive has no usable directory.
std::string WFPATH(const char* name);
