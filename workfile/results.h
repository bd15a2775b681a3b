// The results file results.csv, beside printer.wrk: the same results as
// numbers for other programs (R's read.csv, pandas, a spreadsheet), one row
// per quantity, appended (format: workfile/resultcsv.h). The module opens
// it with the work file and closes it with it; a procedure hands over the
// rows of one result while it builds that result's report block, and WFEND
// writes block and rows together:
//
//   RESULTSTART(wf, "KENDALL'S TAU");   // the procedure of the result
//   RESULTINPUT(wf, "x_1", 1);          // a value the user typed
//   RESULTROW(wf, "tau", k.tau);        // a quantity the result shows
//   ...
//   WFEND(wf);                          // block and rows, whole, or the fatal box
//
// The rows of one result are written whole with the next analysis number,
// read from the file itself under a lock, so that the numbers go on across
// runs of the module (and two modules writing to one file do not share a
// number). Like the block, rows that cannot be written leave the file as
// it was and end the module with the fatal box at once.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

struct WORKFILE;

struct RESULTS {
    FILE* stream = nullptr;  // the open file, nullptr when not open
    std::string procedure;   // the procedure of the analysis being built
    std::string rows;        // its rows from the kind on, not yet in the file
    std::string path;        // the path it was opened with
    std::string reason;      // the system's reason for the last failure
    // The file as this module left it after its last rows: its device and
    // inode, its size, its change time (which every write, truncation or
    // touch sets to now and no one can set back) and its largest analysis
    // number then. While the file is still so, no other program has written
    // to it and the next number follows from these without reading it again.
    long long seensize = -1;
    unsigned long long seendev = 0, seenino = 0;
    long long seensec = 0, seennsec = 0;
    long long seenlast = 0;
    bool full = false;  // the last rows found no analysis number left
    bool nofollow = false;  // opened refusing a symbolic link, and opened again so
};

// The fatal messages of opening, writing and closing the file.
constexpr const char* RESULTSOPENFAILED = "Can't open the RESULTS.CSV file";
constexpr const char* RESULTSWRITEFAILED = "Can't write the RESULTS.CSV file";
constexpr const char* RESULTSCLOSEFAILED = "Can't close the RESULTS.CSV file";
// The file's analysis numbers have reached RESULTMAXANALYSIS (resultcsv.h).
constexpr const char* RESULTSFULL = "RESULTS.CSV has no analysis number left";

// ---- The file (the module) ----------------------------------------------------

// results.csv in the folder of a work file's path.
std::string RESULTSPATH(std::string_view workpath);
// Opens the file for appending, a regular file only, and writes the header
// row into it when it is empty; with nofollow a symbolic link there is
// refused. False when it cannot be opened or the header cannot be written.
bool RESULTSOPEN(RESULTS& r, const char* path, bool nofollow = false);
// Closes the file. False when closing failed.
bool RESULTSCLOSE(RESULTS& r);
// Writes the rows of the analysis being built, whole, numbered one above the
// file's last analysis, all with the time now. True with nothing to write
// or no file open; false (the file as it was) when the write failed, also
// when the file's last number is RESULTMAXANALYSIS or above (full set).
// Like the work file's blocks, the rows go to the file the path names now,
// opened again when it was replaced or removed.
bool RESULTSWRITE(RESULTS& r);
// The detail of the last failure for the fatal line: the full path and the
// system's reason.
std::string RESULTSDETAIL(const RESULTS& r);

// ---- The rows of one result (the procedures) ------------------------------------

// Names the procedure (its report block's title) of the result being built.
// The rows of a result gather from the first handed over after the last
// block was written (WFEND) or dropped (WFDROP), in the order handed over,
// whether before or after this call.
void RESULTSTART(WORKFILE& wf, std::string_view procedure);
// A value the user typed for the result, by name.
void RESULTINPUT(WORKFILE& wf, std::string_view name, double value);
// A quantity of the result, by name, at full precision.
void RESULTROW(WORKFILE& wf, std::string_view name, double value);
