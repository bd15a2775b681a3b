// orbareport: prints results from results.csv, which the statistics module
// appends beside printer.wrk, as a Markdown table for a report: the last
// result, a chosen one or all of them.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "workfile/resultcsv.h"

#ifndef ORBA_VERSION
#error "ORBA_VERSION comes from the build (cmake/versions.cmake)"
#endif

namespace {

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
    "FILE is results.csv in the current directory when not given, - for\n"
    "standard input.\n"
    "Exit status: 0 when the table was printed, 1 when the file cannot be read,\n"
    "is not a results file, holds no result or no result N, 2 for a wrong\n"
    "command line.\n";

// One row of the file.
struct ROW {
    std::string time, procedure;
    long analysis = 0;
    std::string kind, quantity, value;
};

// Prints a command-line refusal and gives its status.
int refuse(const std::string& what) {
    std::cerr << "orbareport: " << what << "\nTry 'orbareport --help'.\n";
    return 2;
}

// Prints why the file gives no table and gives its status.
int fail(const std::string& what) {
    std::cerr << "orbareport: " << what << "\n";
    return 1;
}

// A whole number of at most nine digits, 1 or more; 0 when unusable.
long number(std::string_view text) {
    if (text.empty() || text.size() > 9) return 0;
    long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A field as a Markdown table cell: a bar escaped, line ends as blanks.
std::string cell(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '|') out += '\\';
        out += c == '\r' || c == '\n' ? ' ' : c;
    }
    return out;
}

// A value as the table shows it: as in the file, or to digits significant
// digits when it is a number.
std::string shown(const std::string& value, int digits) {
    if (digits == 0) return value;
    double v = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) return value;
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, digits).ptr};
}

// Reads the rows of the file; an empty string, or what is wrong with it.
std::string readrows(std::istream& in, const std::string& name, std::vector<ROW>& rows) {
    std::string line;
    long at = 0;
    while (std::getline(in, line)) {
        ++at;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (at == 1) {
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a spreadsheet's mark
            std::string header;
            for (const std::string& f : CSVSPLIT(line)) header += (header.empty() ? "" : ",") + f;
            if (header != RESULTHEADER)
                return name + ": not a results file (its first line is not \"" +
                       std::string(RESULTHEADER) + "\")";
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> f = CSVSPLIT(line);
        const long analysis = f.size() == RCOLUMNS ? number(f[RANALYSIS]) : 0;
        if (analysis == 0)
            return name + ":" + std::to_string(at) + ": not a row of six fields with an analysis number";
        rows.push_back({f[RTIME], f[RPROCEDURE], analysis, f[RKIND], f[RQUANTITY], f[RVALUE]});
    }
    if (in.bad()) return name + ": " + std::strerror(errno != 0 ? errno : EIO);
    if (at == 0) return name + ": empty, not a results file";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    bool all = false, inputs = false;
    long wanted = 0;  // 0: the last result
    int digits = 0;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("orbareport %s\n%s\n", ORBA_VERSION, ORBA_LICENCE);
            return 0;
        }
        if (a == "--all") {
            all = true;
        } else if (a == "--inputs") {
            inputs = true;
        } else if (a == "--analysis" || a == "--digits") {
            if (i + 1 >= argc) return refuse(std::string(a) + " needs a number");
            const long n = number(argv[++i]);
            if (a == "--analysis") {
                if (n == 0) return refuse("--analysis takes a whole number from 1, not '" +
                                          std::string(argv[i]) + "'");
                wanted = n;
            } else {
                if (n < 1 || n > 17)
                    return refuse("--digits takes 1 to 17, not '" + std::string(argv[i]) + "'");
                digits = static_cast<int>(n);
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return refuse("unknown option '" + std::string(a) + "'");
        } else if (file != nullptr) {
            return refuse("one file only");
        } else {
            file = argv[i];
        }
    }
    if (all && wanted != 0) return refuse("--all and --analysis exclude each other");

    const std::string name = file != nullptr ? file : "results.csv";
    std::vector<ROW> rows;
    std::string wrong;
    if (name == "-") {
        wrong = readrows(std::cin, "standard input", rows);
    } else {
        std::ifstream in(name, std::ios::binary);
        if (!in) return fail(name + ": " + std::strerror(errno));
        wrong = readrows(in, name, rows);
    }
    if (!wrong.empty()) return fail(wrong);
    if (rows.empty()) return fail(name + ": no result yet");

    std::string out;
    if (all) {
        out = inputs ? "| Analysis | Time | Procedure | Kind | Quantity | Value |\n"
                       "|---:|:---|:---|:---|:---|---:|\n"
                     : "| Analysis | Time | Procedure | Quantity | Value |\n"
                       "|---:|:---|:---|:---|---:|\n";
        for (const ROW& r : rows) {
            if (!inputs && r.kind == "input") continue;
            out += "| " + std::to_string(r.analysis) + " | " + cell(r.time) + " | " +
                   cell(r.procedure) + " | " + (inputs ? cell(r.kind) + " | " : "") +
                   cell(r.quantity) + " | " + cell(shown(r.value, digits)) + " |\n";
        }
    } else {
        if (wanted == 0)
            for (const ROW& r : rows) wanted = std::max(wanted, r.analysis);
        const ROW* first = nullptr;
        std::string table = inputs ? "| Kind | Quantity | Value |\n|:---|:---|---:|\n"
                                   : "| Quantity | Value |\n|:---|---:|\n";
        for (const ROW& r : rows) {
            if (r.analysis != wanted) continue;
            if (first == nullptr) first = &r;
            if (!inputs && r.kind == "input") continue;
            table += "| " + (inputs ? cell(r.kind) + " | " : "") + cell(r.quantity) + " | " +
                     cell(shown(r.value, digits)) + " |\n";
        }
        if (first == nullptr) return fail(name + ": no result " + std::to_string(wanted));
        out = "### Analysis " + std::to_string(wanted) + ": " + cell(first->procedure) + " (" +
              cell(first->time) + ")\n\n" + table;
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return fail(std::string("standard output: ") + std::strerror(errno));
    return 0;
}
