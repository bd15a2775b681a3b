// The work file: report blocks appended to printer.wrk as DOS text.
//
// A procedure builds its block line by line with WFPRINT; WFEND writes the
// whole block to the file and flushes it, so the file only ever holds whole
// blocks. WFDROP forgets a block that will not be completed.
#pragma once

#include <cstdio>
#include <string>

struct WORKFILE {
    FILE* stream = nullptr;
    std::string block;   // the block being built, not yet in the file
    bool failed = false; // a write or flush failed; closing will report it
};

// Opens the work file for appending. False when it cannot be opened.
bool WFOPEN(WORKFILE& wf, const char* path);
// Appends formatted text to the block being built (printf rules).
void WFPRINT(WORKFILE& wf, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the block being built to the file, whole, and flushes it.
void WFEND(WORKFILE& wf);
// Forgets the block being built.
void WFDROP(WORKFILE& wf);
// Closes the file. False when any write, flush or the close itself failed.
bool WFCLOSE(WORKFILE& wf);

// Maps a work file name of the module ("printer.wrk", "a:printer.wrk",
// "b:printer.wrk") to a path: drives A and B are the directories named by
// ORBA_DRIVE_A and ORBA_DRIVE_B. Empty when the drive has no usable directory.
std::string WFPATH(const char* name);
