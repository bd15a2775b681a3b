// The report tool as a program: its tables of one result and of all, the
// options, files saved by a spreadsheet, what it refuses, and the file the
// module writes read back.
#include <gtest/gtest.h>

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
    WRITE("short.csv", "time,procedure,analysis,kind,quantity,value\r\nt,P,1,result,p,1\r\nt,P,x\r\n");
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
        {{"short.csv"}, 1,
         "orbareport: short.csv:3: not a row of six fields with an analysis number\n"},
        {{"--analysis", "9"}, 1, "orbareport: results.csv: no result 9\n"},
        {{"--analysis", "0"}, 2,
         "orbareport: --analysis takes a whole number from 1, not '0'\nTry 'orbareport --help'.\n"},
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
