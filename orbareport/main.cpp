// orbareport: prints results from results.csv, which the statistics module
// appends beside printer.wrk, as a Markdown table for a report: the last
// result, a chosen one or all of them. The command line; the reading and
// the table are in orbareport.cpp.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "orbareport/report.h"

#ifndef ORBA_VERSION
#error "ORBA_VERSION comes from the build (cmake/versions.cmake)"
#endif

namespace {

// Turns the arguments into one REPORTOPTIONS and one input stream, then passes both to REPORTRUN,
// whose result becomes the exit status. Arguments are taken from left to right, and the whole
// command line is checked before a file is looked for or opened. A refusal ends the run with
// status 2, while a file that cannot be opened gives 1. Refusals and notes go to standard error,
// so that redirected standard output holds the table alone.
constexpr const char* USAGE =
    "Usage: orbareport [--all | --analysis N] [--inputs] [--digits N] [FILE]\n"
    "Prints results of the ORBA statistics module from its results file\n"
    "(results.csv, beside printer.wrk) as a Markdown table.\n\n"
    "  --all          every result, in one table with its analysis number, time\n"
    "                 and procedure\n"
    "  --analysis N   the result numbered N (default: the last one)\n"
    "  --inputs       the values typed for the result as well (rows of kind\n"
    "                 input); without it only the quantities the result shows\n"
    "  --digits N     values to N significant digits, 1 to 17 (default: as the\n"
    "                 file holds them, at full precision)\n"
    "  --help         this text\n"
    "  --version      the program's version\n"
    "FILE is results.csv in the current directory when not given, or when\n"
    "there is none the one orba keeps ($XDG_DATA_HOME/orba/results/results.csv,\n"
    "~/.local/share/orba/results/results.csv without XDG_DATA_HOME), named on\n"
    "standard error; - for standard input.\n"
    "A line that is no row is named on standard error and skipped.\n"
    "Exit status: 0 when the table was printed (lines skipped or not), 1 when\n"
    "the file cannot be read, is not a results file, holds no result or no\n"
    "result N, 2 for a wrong command line.\n";

// Prints a command-line refusal and gives its status.
int refuse(const std::string& what) {
    std::cerr << "orbareport: " << what << "\nTry 'orbareport --help'.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    REPORTOPTIONS options;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Acts as soon as it is reached: a wrong argument before it is refused first, one after it
        // is never looked at.
        if (a == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("orbareport %s\n%s\n", ORBA_VERSION, ORBA_LICENCE);
            return 0;
        }
        if (a == "--all") {
            options.all = true;
        } else if (a == "--inputs") {
            options.inputs = true;
        } else if (a == "--analysis" || a == "--digits") {
            if (i + 1 >= argc) return refuse(std::string(a) + " needs a number");
            // The next argument is taken whatever it looks like, so "--analysis --all" is refused
            // with '--all' as the bad number. Text that is no positive whole number comes back as
            // 0.
            const std::int64_t n = ANALYSISNUMBER(argv[++i]);
            if (a == "--analysis") {
                // 0 must not get through: in options.wanted it means the last result.
                if (n == 0)
                    return refuse("--analysis takes a whole number from 1 to " +
                                  std::to_string(INT64_MAX) + ", not '" + std::string(argv[i]) + "'");
                options.wanted = n;
            } else {
                // Checked while n is still 64 bits wide, so the cast below cannot cut a large
                // number down to one that fits. 0 covers unreadable text too.
                if (n < 1 || n > 17)
                    return refuse("--digits takes 1 to 17, not '" + std::string(argv[i]) + "'");
                options.digits = static_cast<int>(n);
            }
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" has size 1, so it passes this test and is kept as the file name.
            return refuse("unknown option '" + std::string(a) + "'");
        } else if (file != nullptr) {
            return refuse("one file only");
        } else {
            file = argv[i];
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (options.all && options.wanted != 0) return refuse("--all and --analysis exclude each other");

    // Without a file named, the current folder's results.csv, or orba's
    // when the current folder has none, named so that the reader knows
    // whose results the table shows.
    bool elsewhere = false;
    const std::string name = file != nullptr ? std::string(file) : REPORTDEFAULTFILE(elsewhere);
    // Returns before the unique_ptr is made, so its fclose never gets stdin. A file really called
    // "-" can be given as "./-".
    if (name == "-") return REPORTRUN(stdin, "standard input", options, stdout, stderr);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"),
                                                              &std::fclose);
    if (in == nullptr) {
        // Neither place has the file. The name is cut at its last slash to show the folder:
        // "/d/results/results.csv" gives "/d/results".
        if (elsewhere && errno == ENOENT)
            std::fprintf(stderr, "orbareport: no results.csv here or in %s\n",
                         name.substr(0, name.rfind('/')).c_str());
        else
            std::fprintf(stderr, "orbareport: %s: %s\n", name.c_str(), std::strerror(errno));
        return 1;
    }
    // Printed only once the file is open, so a failure gives one message, not two.
    if (elsewhere) std::fprintf(stderr, "orbareport: reading %s\n", name.c_str());
    return REPORTRUN(in.get(), name, options, stdout, stderr);
}
