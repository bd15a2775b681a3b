// What a procedure is handed by the module that runs it: the work file that
// takes its report blocks, and the module's title lines for its title screen.
//
// A procedure builds its block line by line with WFPRINT; WFEND writes the
// whole block to the file at once, so the file only ever holds whole blocks.
// A block that cannot be written ends the module with the fatal box there and
// then: nothing that a result screen shows as saved is lost unseen. WFDROP
// forgets a block that will not be completed. The module opens and closes
// the file (module/workfile.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct WORKFILE {
    FILE* stream = nullptr;
    std::string block;   // the block being built, not yet in the file
    bool failed = false; // a write failed; closing will report it
    std::string path;    // the path it was opened with
    std::string reason;  // the system's reason for the last failure
};

// The fatal message of a block that cannot be written.
constexpr const char* WFWRITEFAILED = "Can't write the PRINTER.WRK file";

// Appends formatted text to the block being built (printf rules).
void WFPRINT(WORKFILE& wf, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the block being built to the file, whole. When the write fails the
// file is cut back to the end of the previous block and the fatal box ends
// the module with status 1.
void WFEND(WORKFILE& wf);
// Writes the block being built; false (and the file as it was) when the
// write failed. WFEND is this with the fatal box.
bool WFWRITE(WORKFILE& wf);
// Forgets the block being built.
void WFDROP(WORKFILE& wf);
// The detail of the last failure for the fatal line: the work file's full
// path and the system's reason.
std::string WFDETAIL(const WORKFILE& wf);

// The title lines, set by the module at start-up from its settings file and
// command line.
extern int16_t RUNMODE;        // 0, 1 or 2 after start-up; 2 shows the identifier
extern char IDENTIFIER[37];    // at most 36 characters
extern char TOPLINE[82];       // top line text, at most 81 characters

// The title-screen lines every procedure shows: the top line text at row 1 in
// the given attribute and, in run mode 2, "SSAN: " and the identifier on row 2.
void SHOWTOPLINES(int attribute);
