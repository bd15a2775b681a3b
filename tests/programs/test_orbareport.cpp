// The report tool as a program: its tables of one result and of all, the
// options, files saved by a spreadsheet, what it refuses, fields that would
// act on a terminal or in a rendered page, lines that are no rows, analysis
// numbers of 64 bits, its memory on a large file, and the file the module
// writes read back.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/frame_fixture.h"
#include "tests/support/locale_fixture.h"

namespace {

using namespace frame;

const std::string ORBAREPORT = std::string(ORBA_BUILD_DIR) + "/orbareport";

// Two results as the module writes them; the procedure names of the second
// need quoting and escaping.
const std::string FILE2 =
    "time,procedure,analysis,kind,quantity,value\r\n"
    "2027-01-01T10:15:00+01:00,KENDALL'S TAU,4,input,x_1,1\r\n"
    "2027-01-01T10:15:00+01:00,KENDALL'S TAU,4,result,tau,0.6666666666666666\r\n"
    "2027-01-01T10:15:00+01:00,KENDALL'S TAU,4,result,p,7.855169509013195e-05\r\n"
    "2027-01-01T10:16:30+01:00,\"A|B, \"\"C\"\"\",5,input,a,2\r\n"
    "2027-01-01T10:16:30+01:00,\"A|B, \"\"C\"\"\",5,result,q,NA\r\n";

// What a run gave.
struct RUNRESULT {
    int status;
    std::string out, err;
};

RUNRESULT REPORT(const std::vector<std::string>& args) {
    RUNRESULT r{};
    r.status = RUNPROGRAM(ORBAREPORT, args, &r.out, &r.err);
    return r;
}

TEST(OrbaReport, TablesOfOneResultAndOfAll) {
    TempDir dir;
    WRITE("results.csv", FILE2);
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{},
         "### Analysis 5: A\\|B, \"C\" (2027-01-01T10:16:30+01:00)\n\n"
         "| Quantity | Value |\n|:---|---:|\n| q | NA |\n"},
        {{"--analysis", "4"},
         "### Analysis 4: KENDALL'S TAU (2027-01-01T10:15:00+01:00)\n\n"
         "| Quantity | Value |\n|:---|---:|\n| tau | 0.6666666666666666 |\n"
         "| p | 7.855169509013195e-05 |\n"},
        {{"--analysis", "4", "--inputs", "--digits", "3", "results.csv"},
         "### Analysis 4: KENDALL'S TAU (2027-01-01T10:15:00+01:00)\n\n"
         "| Kind | Quantity | Value |\n|:---|:---|---:|\n| input | x_1 | 1 |\n"
         "| result | tau | 0.667 |\n| result | p | 7.86e-05 |\n"},
        {{"--all"},
         "| Analysis | Time | Procedure | Quantity | Value |\n|---:|:---|:---|:---|---:|\n"
         "| 4 | 2027-01-01T10:15:00+01:00 | KENDALL'S TAU | tau | 0.6666666666666666 |\n"
         "| 4 | 2027-01-01T10:15:00+01:00 | KENDALL'S TAU | p | 7.855169509013195e-05 |\n"
         "| 5 | 2027-01-01T10:16:30+01:00 | A\\|B, \"C\" | q | NA |\n"},
        {{"--all", "--inputs", "--digits", "2"},
         "| Analysis | Time | Procedure | Kind | Quantity | Value |\n"
         "|---:|:---|:---|:---|:---|---:|\n"
         "| 4 | 2027-01-01T10:15:00+01:00 | KENDALL'S TAU | input | x_1 | 1 |\n"
         "| 4 | 2027-01-01T10:15:00+01:00 | KENDALL'S TAU | result | tau | 0.67 |\n"
         "| 4 | 2027-01-01T10:15:00+01:00 | KENDALL'S TAU | result | p | 7.9e-05 |\n"
         "| 5 | 2027-01-01T10:16:30+01:00 | A\\|B, \"C\" | input | a | 2 |\n"
         "| 5 | 2027-01-01T10:16:30+01:00 | A\\|B, \"C\" | result | q | NA |\n"},
    };
    for (const auto& c : cases) {
        const RUNRESULT r = REPORT(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    // The same from standard input, and from a file a spreadsheet saved:
    // a byte-order mark, every field quoted, LF line ends.
    const int status = std::system((ORBAREPORT + " --analysis 4 - <results.csv >stdin.out").c_str());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(READ("stdin.out"), cases[1].out);
    WRITE("saved.csv",
          "\xEF\xBB\xBF\"time\",\"procedure\",\"analysis\",\"kind\",\"quantity\",\"value\"\n"
          "\"2027-01-01T10:15:00+01:00\",\"KENDALL'S TAU\",\"4\",\"result\",\"tau\",\"0.5\"\n\n");
    const RUNRESULT saved = REPORT({"saved.csv"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "### Analysis 4: KENDALL'S TAU (2027-01-01T10:15:00+01:00)\n\n"
                         "| Quantity | Value |\n|:---|---:|\n| tau | 0.5 |\n");
}

// Under a locale with a decimal comma the values are read and rounded with
// their point as in the C locale.
TEST(OrbaReport, APointWhateverTheLocale) {
    TempDir dir;
    WRITE("results.csv", FILE2);
    for (const char* name : localerun::COMMALOCALES) {
        const std::string missing = localerun::LOCALEMISSING(name);
        if (!missing.empty()) GTEST_SKIP() << missing;
        const int status = std::system(("LC_ALL=" + std::string(name) + " " + ORBAREPORT +
                                        " --analysis 4 --digits 3 results.csv >report.md")
                                           .c_str());
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(READ("report.md"),
                  "### Analysis 4: KENDALL'S TAU (2027-01-01T10:15:00+01:00)\n\n"
                  "| Quantity | Value |\n|:---|---:|\n| tau | 0.667 |\n| p | 7.86e-05 |\n")
            << name;
    }
}

TEST(OrbaReport, RefusalsAndTheirStatus) {
    TempDir dir;
    WRITE("results.csv", FILE2);
    WRITE("header.csv", "time,procedure,analysis,kind,quantity,value\r\n");
    WRITE("other.csv", "a,b,c\r\n1,2,3\r\n");
    WRITE("empty.csv", "");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"missing.csv"}, 1, "orbareport: missing.csv: No such file or directory\n"},
        {{"header.csv"}, 1, "orbareport: header.csv: no result yet\n"},
        {{"empty.csv"}, 1, "orbareport: empty.csv: empty, not a results file\n"},
        {{"other.csv"}, 1,
         "orbareport: other.csv: not a results file (its first line is not "
         "\"time,procedure,analysis,kind,quantity,value\")\n"},
        {{"--analysis", "9"}, 1, "orbareport: results.csv: no result 9\n"},
        {{"--analysis", "0"}, 2,
         "orbareport: --analysis takes a whole number from 1 to 9223372036854775807, not '0'\n"
         "Try 'orbareport --help'.\n"},
        {{"--analysis", "9223372036854775808"}, 2,
         "orbareport: --analysis takes a whole number from 1 to 9223372036854775807, not "
         "'9223372036854775808'\nTry 'orbareport --help'.\n"},
        {{"--digits", "18"}, 2,
         "orbareport: --digits takes 1 to 17, not '18'\nTry 'orbareport --help'.\n"},
        {{"--digits"}, 2, "orbareport: --digits needs a number\nTry 'orbareport --help'.\n"},
        {{"--all", "--analysis", "4"}, 2,
         "orbareport: --all and --analysis exclude each other\nTry 'orbareport --help'.\n"},
        {{"--tex"}, 2, "orbareport: unknown option '--tex'\nTry 'orbareport --help'.\n"},
        {{"a.csv", "b.csv"}, 2, "orbareport: one file only\nTry 'orbareport --help'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
        const RUNRESULT r = REPORT(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
    const RUNRESULT help = REPORT({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: orbareport ", 0), 0u);
    const RUNRESULT version = REPORT({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind(std::string("orbareport ") + ORBA_VERSION + "\n", 0), 0u) << version.out;
    EXPECT_NE(version.out.find("License: MIT (Expat)"), std::string::npos) << version.out;
}

const std::string HEADER = "time,procedure,analysis,kind,quantity,value\r\n";

// A result row of analysis n with these fields, CR LF ended (no field here
// needs quoting).
std::string ROWLINE(const std::string& n, const std::string& quantity, const std::string& value,
                    const std::string& procedure = "P") {
    return "t," + procedure + "," + n + ",result," + quantity + "," + value + "\r\n";
}

// The table of one result of procedure P at time t.
std::string TABLE(const std::string& n, const std::string& rows) {
    return "### Analysis " + n + ": P (t)\n\n| Quantity | Value |\n|:---|---:|\n" + rows;
}

// A field reaches the reader as text that shows what it holds: no byte that
// a terminal acts on, no UTF-8 error, nothing a Markdown renderer turns into
// a tag, a link, emphasis, code or another cell.
TEST(OrbaReport, FieldsShowTheirTextAsItIs) {
    TempDir dir;
    const struct {
        std::string field, cell;
    } cases[] = {
        // A title set and the screen cleared, a bell.
        {"e\x1b]0;pwned\x07\x1b[2J", "e\\x1b\\]0;pwned\\x07\\x1b\\[2J"},
        {std::string("n\0l", 3) + "\t\x7f\x01", "n\\x00l\\x09\\x7f\\x01"},
        {"a\rb", "a b"},
        // C1 controls as characters: NEL and the one-byte CSI.
        {"\xc2\x85\xc2\x9b" "2J", "\\x85\\x9b" "2J"},
        // Bytes that are no UTF-8: a lone CSI byte, a cut sequence, an
        // overlong slash, a surrogate; one U+FFFD for each maximal part.
        {"\x9b" "2J", "\xef\xbf\xbd" "2J"},
        {"x\xe2\x82", "x\xef\xbf\xbd"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        // Text turned around by a bidirectional override.
        {"1\xe2\x80\xae" "0", "1\\u202e0"},
        {"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"&amp; &", "&amp;amp; &amp;"},
        {"a|b \\ `c`", "a\\|b \\\\ \\`c\\`"},
        {"*x* [l](u) ~s~ _y_", "\\*x\\* \\[l\\](u) \\~s\\~ \\_y\\_"},
        {"x_1 u_prime", "x_1 u_prime"},
    };
    std::string file = HEADER, rows;
    for (const auto& c : cases) {
        file += ROWLINE("1", "\"" + c.field + "\"", "1");
        rows += "| " + c.cell + " | 1 |\n";
    }
    WRITE("results.csv", file);
    const RUNRESULT r = REPORT({});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, TABLE("1", rows));
    for (size_t i = 0; i < r.out.size(); ++i) {
        const auto b = static_cast<unsigned char>(r.out[i]);
        EXPECT_TRUE(b >= 0x20 || b == '\n') << "a control byte at " << i;
        EXPECT_NE(b, 0x7F) << i;
        if (b == 0xC2 && i + 1 < r.out.size()) {
            EXPECT_GE(static_cast<unsigned char>(r.out[i + 1]), 0xA0) << "a C1 control at " << i;
        }
    }
}

// The table as a Markdown renderer that passes HTML through shows it: the
// cells hold the text, and the page no tag of the file's.
TEST(OrbaReport, RenderedTableHoldsNoTagOfTheFile) {
    if (std::system("command -v cmark-gfm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "cmark-gfm is missing (tools/setup.sh --tests installs it)";
    TempDir dir;
    WRITE("results.csv", HEADER + ROWLINE("1", "<img src=x onerror=alert(1)>", "a|b`c\\",
                                          "<script>alert(2)</script>"));
    ASSERT_EQ(std::system((ORBAREPORT + " >table.md && cmark-gfm --unsafe -e table <table.md "
                                        ">table.html").c_str()),
              0);
    const std::string html = READ("table.html");
    EXPECT_EQ(html.find("<img"), std::string::npos) << html;
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    EXPECT_NE(html.find("<h3>Analysis 1: &lt;script&gt;alert(2)&lt;/script&gt; (t)</h3>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<tr>\n<td align=\"left\">&lt;img src=x onerror=alert(1)&gt;</td>\n"
                        "<td align=\"right\">a|b`c\\</td>\n</tr>"),
              std::string::npos)
        << html;
}

// A line that is no row is named with its number and skipped; the rest of
// the file reports, with status 0. Only a file without one row gives none.
TEST(OrbaReport, LinesThatAreNoRowsAreNamedAndSkipped) {
    TempDir dir;
    const std::string mib(size_t{1} << 20, '7');
    // The longest line kept: 1 MiB before its CR LF.
    const std::string longest = mib.substr(0, mib.size() - std::string("t,P,2,result,edge,").size());
    const std::string edge = ROWLINE("2", "edge", longest);
    ASSERT_EQ(edge.size(), mib.size() + 2);
    WRITE("results.csv", HEADER + ROWLINE("1", "p", "0.25") +
                             "t,P,x\r\n"                          // 3
                             "t,\"P,1,result,q,2\r\n"             // 4
                             "a stray line\r\n"                   // 5
                             "\r\n"                               // 6: blank, passed over
                             + ROWLINE("0", "q", "1")             // 7
                             + ROWLINE("9223372036854775808", "q", "1")  // 8
                             + ROWLINE("2", "q", mib)             // 9
                             + ROWLINE("2", "tau", "0.5")         // 10
                             + "t,P,2,result,q,1,1\r\n"           // 11
                             + edge                               // 12
                             + ROWLINE("-1", "q", "1"));          // 13, without its line end
    const std::string named =
        "orbareport: results.csv:3: not a row: 3 fields, not 6; skipped\n"
        "orbareport: results.csv:4: not a row: a quote left open; skipped\n"
        "orbareport: results.csv:5: not a row: 1 field, not 6; skipped\n"
        "orbareport: results.csv:7: not a row: no analysis number from 1 to "
        "9223372036854775807; skipped\n"
        "orbareport: results.csv:8: not a row: no analysis number from 1 to "
        "9223372036854775807; skipped\n"
        "orbareport: results.csv:9: not a row: longer than 1 MiB; skipped\n"
        "orbareport: results.csv:11: not a row: 7 fields, not 6; skipped\n"
        "orbareport: results.csv:13: not a row: no analysis number from 1 to "
        "9223372036854775807; skipped\n";
    const RUNRESULT last = REPORT({});
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(last.err, named);
    EXPECT_EQ(last.out, TABLE("2", "| tau | 0.5 |\n| edge | " + longest + " |\n"));
    const RUNRESULT all = REPORT({"--all"});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(all.err, named);
    EXPECT_EQ(all.out.rfind("| Analysis | Time | Procedure | Quantity | Value |\n"
                            "|---:|:---|:---|:---|---:|\n| 1 | t | P | p | 0.25 |\n"
                            "| 2 | t | P | tau | 0.5 |\n| 2 | t | P | edge | ",
                            0),
              0u);

    // Twenty lines are named, the rest counted; without a row, status 1.
    std::string many = HEADER;
    for (int i = 0; i < 25; ++i) many += "t,P,x\r\n";
    WRITE("bad.csv", many);
    const RUNRESULT bad = REPORT({"bad.csv"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.rfind("orbareport: bad.csv:2: not a row: 3 fields, not 6; skipped\n", 0), 0u);
    EXPECT_NE(bad.err.find("orbareport: bad.csv:21: not a row"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.err.find("orbareport: bad.csv:22: not a row"), std::string::npos) << bad.err;
    const std::string tail =
        "orbareport: bad.csv:21: not a row: 3 fields, not 6; skipped\n"
        "orbareport: bad.csv: 25 lines skipped in all, the first 20 named above\n"
        "orbareport: bad.csv: no result: no line after the header is a row\n";
    EXPECT_EQ(bad.err.substr(bad.err.size() - tail.size()), tail);
}

// Analysis numbers go on to the largest 64-bit number; the last result is
// the largest, whatever the order of the file.
TEST(OrbaReport, AnalysisNumbersOfSixtyFourBits) {
    TempDir dir;
    WRITE("results.csv", HEADER + ROWLINE("4294967296", "u", "1") +
                             ROWLINE("9223372036854775807", "u", "3") +
                             ROWLINE("9999999999", "u", "2") + ROWLINE("0009999999999", "v", "4"));
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{}, TABLE("9223372036854775807", "| u | 3 |\n")},
        {{"--analysis", "9999999999"}, TABLE("9999999999", "| u | 2 |\n| v | 4 |\n")},
        {{"--analysis", "4294967296"}, TABLE("4294967296", "| u | 1 |\n")},
    };
    for (const auto& c : cases) {
        const RUNRESULT r = REPORT(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.out);
    }
}

// The largest resident set of a run of the report tool, in KiB, or -1; its
// standard output goes to /dev/null.
long PEAKKIB(const std::vector<std::string>& args) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0) _exit(127);
        // A sanitizer build keeps freed memory back for a while; here it
        // would count as the program's own.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan != nullptr ? asan : "") +
                                    (asan != nullptr && *asan != '\0' ? ":" : "") +
                                    "quarantine_size_mb=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(ORBAREPORT.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ORBAREPORT.c_str(), argv.data());
        _exit(127);
    }
    int raw = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &raw, 0, &usage) != pid || !WIFEXITED(raw) || WEXITSTATUS(raw) != 0)
        return -1;
    return usage.ru_maxrss;
}

// The memory of a run does not grow with the file: the last result keeps
// the rows of one analysis, --all writes each row as it comes. A file of
// about 24 MB against one of a single analysis.
TEST(OrbaReport, MemoryDoesNotGrowWithTheFile) {
    TempDir dir;
    std::string small = HEADER, big = HEADER;
    for (int k = 1; k <= 10; ++k) small += ROWLINE("1", "q_" + std::to_string(k), "0.125");
    big.reserve(size_t{25} << 20);
    std::vector<std::string> tails;  // each row from the comma after its number
    for (int k = 1; k <= 10; ++k) tails.push_back(",result,q_" + std::to_string(k) + ",0.125\r\n");
    for (int n = 1; big.size() < (size_t{24} << 20); ++n) {
        const std::string number = std::to_string(n);
        for (const std::string& tail : tails) big.append("t,P,").append(number).append(tail);
    }
    WRITE("small.csv", small);
    WRITE("big.csv", big);
    big.clear();
    big.shrink_to_fit();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--all", "--inputs"}}) {
        SCOPED_TRACE(args.empty() ? "the last result" : "--all");
        std::vector<std::string> withsmall = args, withbig = args;
        withsmall.emplace_back("small.csv");
        withbig.emplace_back("big.csv");
        const long base = PEAKKIB(withsmall), peak = PEAKKIB(withbig);
        ASSERT_GT(base, 0);
        ASSERT_GT(peak, 0);
        // A table kept whole would take more than the file's 24 MB.
        EXPECT_LT(peak - base, 8 * 1024) << base << " KiB, then " << peak << " KiB";
    }
}

// HOME and XDG_DATA_HOME as a case sets them (null: unset), put back as they
// were when it ends.
struct DATAENV {
    std::string home, data;
    bool hadhome, haddata;
    DATAENV(const char* newhome, const char* newdata)
        : hadhome(std::getenv("HOME") != nullptr), haddata(std::getenv("XDG_DATA_HOME") != nullptr) {
        if (hadhome) home = std::getenv("HOME");
        if (haddata) data = std::getenv("XDG_DATA_HOME");
        SET("HOME", newhome);
        SET("XDG_DATA_HOME", newdata);
    }
    ~DATAENV() {
        SET("HOME", hadhome ? home.c_str() : nullptr);
        SET("XDG_DATA_HOME", haddata ? data.c_str() : nullptr);
    }
    DATAENV(const DATAENV&) = delete;
    DATAENV& operator=(const DATAENV&) = delete;
    static void SET(const char* name, const char* value) {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
};

// Without a file named, the current folder's results.csv, and when it has
// none the one in orba's results folder, found by orba's own rule and named
// on standard error; a named file is never looked for elsewhere.
TEST(OrbaReport, WithoutAFileTheCurrentFolderThenOrbas) {
    TempDir dir;
    const std::string top = dir.dir.string();
    const std::string home = top + "/home/.local/share/orba/results";
    const std::string data = top + "/data/orba/results";
    fs::create_directories(home);
    fs::create_directories(data);
    fs::create_directories("here");
    fs::create_directories("empty");
    WRITE(home + "/results.csv", HEADER + ROWLINE("1", "q", "1", "HOME"));
    WRITE(data + "/results.csv", HEADER + ROWLINE("1", "q", "1", "DATA"));
    WRITE("here/results.csv", HEADER + ROWLINE("1", "q", "1", "HERE"));
    const std::string homevar = top + "/home", datavar = top + "/data";
    const std::string slashed = homevar + "//";
    const struct {
        const char* name;
        const char* folder;  // the current folder, in the test's own
        const char* home;
        const char* data;
        std::vector<std::string> args;
        int status;
        std::string read;  // the procedure of the file read
        std::string err;
    } cases[] = {
        {"the current folder's first", "here", homevar.c_str(), nullptr, {}, 0, "HERE", ""},
        {"none here: orba's under HOME", "empty", homevar.c_str(), nullptr, {}, 0, "HOME",
         "orbareport: reading " + home + "/results.csv\n"},
        {"HOME with a trailing slash", "empty", slashed.c_str(), nullptr, {"--analysis", "1"}, 0,
         "HOME", "orbareport: reading " + home + "/results.csv\n"},
        {"XDG_DATA_HOME before HOME", "empty", homevar.c_str(), datavar.c_str(), {}, 0, "DATA",
         "orbareport: reading " + data + "/results.csv\n"},
        {"a relative XDG_DATA_HOME is ignored", "empty", homevar.c_str(), "data", {}, 0, "HOME",
         "orbareport: reading " + home + "/results.csv\n"},
        {"orba's folder has none either", "empty", top.c_str(), nullptr, {}, 1, "",
         "orbareport: no results.csv here or in " + top +
             "/.local/share/orba/results\n"},
        {"no HOME: the current folder's alone", "empty", nullptr, nullptr, {}, 1, "",
         "orbareport: results.csv: No such file or directory\n"},
        {"a file named is not looked for elsewhere", "empty", homevar.c_str(), nullptr,
         {"results.csv"}, 1, "", "orbareport: results.csv: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DATAENV env(c.home, c.data);
        fs::current_path(dir.dir / c.folder);
        const RUNRESULT r = REPORT(c.args);
        fs::current_path(dir.dir);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        if (c.read.empty())
            EXPECT_EQ(r.out, "");
        else
            EXPECT_EQ(r.out, "### Analysis 1: " + c.read + " (t)\n\n| Quantity | Value |\n|:---|---:|\n| q | 1 |\n");
    }
}

// The module's own file read back: every procedure once, each its own
// number, under the title its block has in printer.wrk.
TEST(OrbaReport, ReadsWhatTheModuleWrote) {
    TempDir dir;
    ASSERT_EQ(RUNPROGRAM(std::string(ORBA_BUILD_DIR) + "/orbaset",
                         {"--display", "1", "--output", "1", "--top", "T", "--bottom", "B",
                          "orba.sys"}),
              0);
    std::string out;
    ASSERT_EQ(RUNPROGRAM(std::string(ORBA_BUILD_DIR) + "/orba_script",
                         {std::string(ORBA_SOURCE_DIR) +
                          "/tests/support/scripted/every-procedure.keys"},
                         &out),
              0)
        << out;
    const RUNRESULT all = REPORT({"--all"});
    ASSERT_EQ(all.status, 0) << all.err;
    for (const char* row :
         {"| 1 | ", " | CHI-SQUARE MEASURES OF ASSOCIATION | cramer_v | 0.2 |\n", "| 2 | ",
          " | 2x2 CHI-SQUARE | ci_upper | ", "| 3 | ", " | NxM CHI-SQUARE | tschuprow_t | ",
          "| 4 | ", " | KENDALL'S TAU | tau | 1 |\n", "| 5 | ", " | MANN-WHITNEY U-TEST | u | 0 |\n"})
        EXPECT_NE(all.out.find(row), std::string::npos) << row << "\n" << all.out;
    const RUNRESULT last = REPORT({});
    EXPECT_EQ(last.out.rfind("### Analysis 5: MANN-WHITNEY U-TEST (", 0), 0u) << last.out;
}

}  // namespace
