// The work file printer.wrk: where it is, and opening and closing it. The
// report blocks a procedure appends to it are written through
// procedures/report.h, which also holds the work file's state, the message
// of a block that cannot be written and the detail of a failure
// (WFWRITEFAILED, WFDETAIL).
#pragma once

#include <string>

#include "procedures/report.h"

// The fatal messages of opening and closing the work file; that of writing a
// block, WFWRITEFAILED, comes with the report writer.
constexpr const char* WFOPENFAILED = "Can't open the PRINTER.WRK file";
constexpr const char* WFCLOSEFAILED = "Can't close the PRINTER.WRK file";

// Opens the work file for appending. False when it cannot be opened, also
// when the path names something other than a regular file (a FIFO, a
// device), which could make a write wait without end.
bool WFOPEN(WORKFILE& wf, const char* path);
// Closes the file. False when a write or the close itself failed.
bool WFCLOSE(WORKFILE& wf);

// Maps a work file name of the module ("printer.wrk", "a:printer.wrk",
// "b:printer.wrk") to a path: drives A and B are the directories named by
// ORBA_DRIVE_A and ORBA_DRIVE_B. Empty when the drive has no usable directory.
std::string WFPATH(const char* name);
// Why a drive's name gave no path, for the fatal line: which variable is
// unset or names no directory.
std::string WFNODRIVE(const char* name);
