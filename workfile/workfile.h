// The work file printer.wrk: where it is, opening and closing it, and the
// report blocks the procedures append to it. The module opens the file at
// start-up and closes it when the user leaves; in between it lends the open
// file to each procedure, which only appends blocks.
//
// A procedure builds its block line by line with WFPRINT, from texts whose
// numbers DOSFORMAT made (the work file formats nothing); WFEND writes the
// whole block to the file at once, so the file only ever holds whole blocks.
// A block that cannot be written is handed on at once, with the file that
// failed and why, to WFFAILED, which the module's frame sets to its fatal box:
// nothing that a result screen shows as saved is lost unseen. The work file
// itself draws nothing. WFDROP
// forgets a block that will not be completed. The file is written as DOS
// text through dostext/dosfile.h.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "workfile/results.h"

struct WORKFILE {
    FILE* stream = nullptr;
    std::string block;   // the block being built, not yet in the file
    RESULTS results;     // results.csv beside it, and the rows of the result being built
    bool failed = false; // a write failed; closing will report it
    std::string path;    // the path it was opened with
    std::string reason;  // the system's reason for the last failure
    long long blockstart = -1;  // the file's length before the last block written
    bool nofollow = false;      // opened refusing a symbolic link, and opened again so
};

// The fatal messages of opening, closing and writing a block.
constexpr const char* WFOPENFAILED = "Can't open the PRINTER.WRK file";
constexpr const char* WFCLOSEFAILED = "Can't close the PRINTER.WRK file";
constexpr const char* WFWRITEFAILED = "Can't write the PRINTER.WRK file";
// The start of the reason when a file the module writes was replaced or
// removed and its path cannot be opened again (the system's reason follows).
constexpr const char* WFREOPENFAILED = "replaced or removed, and opening it again failed: ";

// A failure at a block's end: the fatal message and its detail (the full
// path of the file that failed and the system's reason).
struct WFFAILURE {
    std::string_view message;
    std::string detail;
};
// Who is told of a failure at WFEND: the module's frame sets it to its fatal
// box (MODULEFILEFAILED, module/module.h), which ends the module. Unset,
// WFEND only returns false.
extern void (*WFFAILED)(const WFFAILURE& failure);

// ---- Where the file is --------------------------------------------------------

// Maps a work file name of the module ("printer.wrk", "a:printer.wrk",
// "b:printer.wrk") to a path: drives A and B are the directories named by
// ORBA_DRIVE_A and ORBA_DRIVE_B. Empty when the drive has no usable directory.
std::string WFPATH(const char* name);
// Why a drive's name gave no path, for the fatal line: which variable is
// unset or names no directory.
std::string WFNODRIVE(const char* name);

// The variable the orba command sets for the folders it made private (the
// work folder and drive B): the work file and results.csv there are opened
// only as files of their own, a symbolic link refused (WFOPEN's nofollow).
constexpr const char* WFNOFOLLOWVARIABLE = "ORBA_NOFOLLOW";

// ---- Opening and closing (the module only) ------------------------------------

// Opens the work file for appending. False when it cannot be opened, also
// when the path names something other than a regular file (a FIFO, a
// device), which could make a write wait without end, and with nofollow when
// it is a symbolic link.
bool WFOPEN(WORKFILE& wf, const char* path, bool nofollow = false);
// Closes the file. False when a write or the close itself failed.
bool WFCLOSE(WORKFILE& wf);

// ---- Report blocks (the procedures) -------------------------------------------

// Appends text to the block being built, byte for byte. The text is never
// a format: a number comes already formatted by DOSFORMAT (dostext/), so
// that the file shows the digits the screen shows.
void WFPRINT(WORKFILE& wf, std::string_view text);
// Writes the block being built to the file, whole, and then the rows of its
// result to results.csv (workfile/results.h), whole: both or neither. When
// the block cannot be written the file is as it was and no rows are; when
// the rows cannot be, results.csv is as it was and the block is cut back out
// of the work file again. Either way the failure, naming the file that
// failed, goes to WFFAILED (in the module: the fatal box, status 1) and WFEND
// returns false.
bool WFEND(WORKFILE& wf);
// Writes the block being built; false (and the file as it was) when the
// write failed. Before the block the open file is compared with the path:
// when the path now names another file (the work file was replaced by a
// copy, as an editor or a backup's restore does, or removed) the path is
// opened again and the block goes there; false when that fails. WFEND is
// this with the failure handed to WFFAILED.
bool WFWRITE(WORKFILE& wf);
// Forgets the block being built and the rows of its result.
void WFDROP(WORKFILE& wf);

// The detail of the last failure for the fatal line: the work file's full
// path and the system's reason.
std::string WFDETAIL(const WORKFILE& wf);
// The same for any file of the module: the path made absolute where it can
// be, then the reason ("unknown error" when none was kept).
std::string FAILUREDETAIL(const std::string& path, const std::string& reason);
