// The report tool's reading and writing, apart from its command line: the
// lines of results.csv read as a stream, each checked as a row, and the
// Markdown table written as the rows come. A field is shown as text that
// neither a terminal nor a Markdown renderer acts on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The longest line read, without its line end: a longer one is named and
// skipped, so that no line can take the memory of the machine.
constexpr size_t REPORTMAXLINE = size_t{1} << 20;

// How many skipped lines are named one by one; the rest are counted.
constexpr long REPORTNAMEDLINES = 20;

// One row of the file.
struct REPORTROW {
    std::string time, procedure;
    std::int64_t analysis = 0;
    std::string kind, quantity, value;
};

// What a line of the file is, as a row.
enum LINEVERDICT { LINEROW, LINEBLANK, LINEOPENQUOTE, LINEFIELDS, LINENUMBER, LINELONG };

// Why a line that is no row was skipped, for the message naming it.
std::string LINEFAULT(LINEVERDICT verdict, size_t fields);

// An analysis number: a whole number from 1 to INT64_MAX in plain digits;
// 0 for any other text.
std::int64_t ANALYSISNUMBER(std::string_view text);

// Whether the first line of a file is the header row (after a spreadsheet's
// byte-order mark, its fields quoted or not).
bool ISRESULTHEADER(std::string_view line);

// A line (without its line end) as a row; fields is the number of fields
// found, for the message of a line of the wrong count.
LINEVERDICT READROW(std::string_view line, REPORTROW& row, size_t& fields);

// A field as a Markdown table cell that shows its text as it is: control
// characters (C0, DEL, C1) as \x1b, bidirectional controls as \u202e,
// bytes that are not UTF-8 as U+FFFD, line ends as blanks; < > & as
// entities, and the characters that would make a link, emphasis, code or a
// new cell (\ ` * _ [ ] ~ |) after a backslash (an underscore inside a word
// stays as it is: x_1).
std::string REPORTCELL(std::string_view text);
void APPENDCELL(std::string& out, std::string_view text);  // the same, at out's end

// The lines of a file, one at a time, in memory bounded by the longest line
// kept. Owns no file.
struct LINEREADER {
    std::FILE* in = nullptr;
    size_t maxline = REPORTMAXLINE;
    long number = 0;  // of the line last given
    std::vector<char> buffer = std::vector<char>(size_t{1} << 16);
    size_t at = 0, end = 0;
    bool failed = false;
};
enum READVERDICT { READLINE, READLONG, READEND, READFAIL };

// The next line without its LF and a CR before it: READLINE, READLONG for a
// line over maxline (read to its end and dropped: line is empty), READEND,
// or READFAIL when reading failed (errno says why).
READVERDICT NEXTLINE(LINEREADER& reader, std::string& line);

// What to report.
struct REPORTOPTIONS {
    bool all = false;              // every result
    bool inputs = false;           // rows of kind input as well
    std::int64_t wanted = 0;       // the result numbered so; 0: the last one
    int digits = 0;                // significant digits; 0: as the file holds them
    size_t maxline = REPORTMAXLINE;
};

// Reads a results file from in (named name in messages) and writes the
// table to out, each skipped line and each failure to err as
// "orbareport: NAME:LINE: why". Gives the exit status: 0 when a table was
// written (lines skipped or not), 1 when the file gives none (not a results
// file, no result, no result N), could not be read to its end, or out could
// not be written.
int REPORTRUN(std::FILE* in, const std::string& name, const REPORTOPTIONS& options,
              std::FILE* out, std::FILE* err);

// The results file read when the command line names none: results.csv in
// the current folder, or, when there is none there, the one in the results
// folder of orba's data folder (ORBADATAFOLDER()/results/results.csv), with
// elsewhere set. "results.csv" as well when there is no data folder or
// the current folder's cannot be looked at for another reason, so that
// opening it names the fault.
std::string REPORTDEFAULTFILE(bool& elsewhere);
