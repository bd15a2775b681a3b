// The results file results.csv: its fields and numbers as text, the header
// of a new file, the rows of one result written whole with the next
// analysis number (read from the file, across runs and between two writers),
// the time, the kinds of file opened, and rows that cannot be written; the
// pair of files while the module runs: replaced or removed under it, both
// written or neither, and the largest number.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/frame_fixture.h"
#include "tests/support/locale_fixture.h"
#include "module/module.h"
#include "workfile/resultcsv.h"
#include "workfile/workfile.h"

using namespace frame;

namespace {

// The lines of a file, CR LF taken off; false in *crlf when a line ends
// otherwise.
std::vector<std::string> LINES(const std::string& text, bool* crlf = nullptr) {
    std::vector<std::string> lines;
    if (crlf != nullptr) *crlf = true;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else if (crlf != nullptr)
            *crlf = false;
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The fields after the time of every row (the header left out): procedure,
// analysis, kind, quantity, value.
std::vector<std::vector<std::string>> ROWS(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = LINES(text);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f = CSVSPLIT(lines[i]);
        f.erase(f.begin());
        rows.push_back(f);
    }
    return rows;
}

// One result of a procedure through the work file: its block and its rows.
void RESULT(WORKFILE& wf, const char* procedure, double value) {
    WFPRINT(wf, "\n\n");
    WFPRINT(wf, procedure);
    RESULTSTART(wf, procedure);
    RESULTINPUT(wf, "x", value);
    RESULTROW(wf, "p", value / 10);
    WFEND(wf);
}

// Opens printer.wrk and results.csv beside it in the current directory.
::testing::AssertionResult OPENBOTH(WORKFILE& wf) {
    if (!WFOPEN(wf, "printer.wrk")) return ::testing::AssertionFailure() << wf.reason;
    if (!RESULTSOPEN(wf.results, RESULTSPATH("printer.wrk").c_str()))
        return ::testing::AssertionFailure() << wf.results.reason;
    return ::testing::AssertionSuccess();
}

}  // namespace

// The analysis field as the module and orbareport read it: plain digits
// only, from 1 to the largest 64-bit number; digits past it stand apart.
TEST(ResultsFormat, TheAnalysisFieldIsReadAsPlainDigits) {
    struct Case {
        const char* field;
        long long number;
    };
    const Case cases[] = {
        {"1", 1},
        {"007", 7},
        {"9223372036854775807", 9223372036854775807LL},
        {"9223372036854775808", -1},
        {"123456789012345678901234567890", -1},
        {"", 0},
        {"0", 0},
        {"+5", 0},
        {"-5", 0},
        {" 5", 0},
        {"5 ", 0},
        {"1e3", 0},
        {"12a", 0},
        {"0x1F", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(RESULTANALYSIS(c.field), c.number);
    }
}

// Quoting as RFC 4180 asks, and splitting back: every field comes back as
// it was.
TEST(ResultsFormat, FieldsAreQuotedOnlyWhereNeededAndSplitBack) {
    const struct {
        std::string field, written;
    } cases[] = {
        {"KENDALL'S TAU", "KENDALL'S TAU"},
        {"cell_1_2", "cell_1_2"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {" padded ", "\" padded \""},
    };
    std::string line;
    std::vector<std::string> fields;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(CSVFIELD(c.field), c.written);
        EXPECT_EQ(CSVSPLIT(c.written), std::vector<std::string>{c.field});
        line += (line.empty() && fields.empty() ? "" : ",") + c.written;
        fields.push_back(c.field);
    }
    EXPECT_EQ(CSVSPLIT(line), fields);
    EXPECT_EQ(CSVSPLIT("a,\"open"), (std::vector<std::string>{"a", "open"}));
}

// Numbers at full precision, in the shortest text that reads back as the
// same double; whole numbers in plain digits.
TEST(ResultsFormat, NumbersReadBackAsTheSameDouble) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {4, "4"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.3333333333333333"},
        {100000, "100000"},
        {0.0455002638963584, "0.0455002638963584"},
        {0.00001, "1e-05"},
        {7.855169509013195e-05, "7.855169509013195e-05"},
        {0.000009, "9e-06"},
        {9007199254740992.0, "9007199254740992"},
        {9007199254740994.0, "9007199254740994"},
        {1e16, "1e+16"},
        {1e-300, "1e-300"},
        {std::numeric_limits<double>::quiet_NaN(), "NA"},
        {std::numeric_limits<double>::infinity(), "NA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RESULTNUMBER(c.value), c.text);
    }
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int i = 0; i < 2000; ++i) {
        const double v = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
        const std::string text = RESULTNUMBER(v);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
}

// A locale with a decimal comma set for the process changes no number of
// the file: each keeps its point.
TEST(ResultsFormat, NumbersKeepTheirPointWhateverTheLocale) {
    for (const char* name : localerun::COMMALOCALES) {
        const std::string missing = localerun::LOCALEMISSING(name);
        if (!missing.empty()) GTEST_SKIP() << missing;
        const localerun::GLOBALLOCALE locale(name);
        ASSERT_TRUE(locale.set) << name;
        EXPECT_EQ(RESULTNUMBER(5.33333), "5.33333") << name;
        EXPECT_EQ(RESULTNUMBER(-2.5), "-2.5") << name;
        EXPECT_EQ(RESULTNUMBER(7.855169509013195e-05), "7.855169509013195e-05") << name;
        EXPECT_EQ(RESULTNUMBER(1234567), "1234567") << name;
    }
}

// A new file gets the header; each result's rows are written whole at its
// block's end with the next number, and the numbers go on in a later run.
TEST(ResultsFile, RowsOfAResultShareTheNextNumberAcrossRuns) {
    TempDir dir;
    {
        WORKFILE wf;
        ASSERT_TRUE(OPENBOTH(wf));
        EXPECT_EQ(READ("results.csv"), "time,procedure,analysis,kind,quantity,value\r\n");
        RESULT(wf, "KENDALL'S TAU", 1);
        // Rows handed over but dropped with their block never reach the file.
        RESULTSTART(wf, "2x2 CHI-SQUARE");
        RESULTROW(wf, "p", 0.5);
        WFDROP(wf);
        // A row handed over before the procedure is named belongs to the result.
        RESULTROW(wf, "early", 7);
        RESULT(wf, "NxM CHI-SQUARE", 2);
        EXPECT_TRUE(WFCLOSE(wf));
        EXPECT_TRUE(RESULTSCLOSE(wf.results));
    }
    {
        WORKFILE wf;
        ASSERT_TRUE(OPENBOTH(wf));
        RESULT(wf, "MANN-WHITNEY U-TEST", 3);
        EXPECT_TRUE(RESULTSCLOSE(wf.results));
        EXPECT_TRUE(WFCLOSE(wf));
    }
    bool crlf = false;
    const std::vector<std::string> lines = LINES(READ("results.csv"), &crlf);
    EXPECT_TRUE(crlf);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], RESULTHEADER);
    EXPECT_EQ(ROWS(READ("results.csv")),
              (std::vector<std::vector<std::string>>{
                  {"KENDALL'S TAU", "1", "input", "x", "1"},
                  {"KENDALL'S TAU", "1", "result", "p", "0.1"},
                  {"NxM CHI-SQUARE", "2", "result", "early", "7"},
                  {"NxM CHI-SQUARE", "2", "input", "x", "2"},
                  {"NxM CHI-SQUARE", "2", "result", "p", "0.2"},
                  {"MANN-WHITNEY U-TEST", "3", "input", "x", "3"},
                  {"MANN-WHITNEY U-TEST", "3", "result", "p", "0.3"}}));
    // One time for all rows of a result.
    EXPECT_EQ(CSVSPLIT(lines[1])[RTIME], CSVSPLIT(lines[2])[RTIME]);
}

// The next number comes from what the file holds when the rows are
// written: the largest number of the rows at its end, in whatever quoting
// they were saved; a last line without its line end is ended first. Two
// modules writing to one file never give two results one number.
TEST(ResultsFile, TheNumberFollowsTheFileAsItIsThen) {
    const struct {
        const char* name;
        std::string before;
        std::string number;
    } cases[] = {
        {"an empty file gets the header", "", "1"},
        {"header only", "time,procedure,analysis,kind,quantity,value\r\n", "1"},
        {"the largest, not the last",
         "time,procedure,analysis,kind,quantity,value\r\nt,A,12,result,p,1\r\nt,A,9,result,p,1\r\n",
         "13"},
        {"saved with every field quoted and LF ends",
         "\"time\",\"procedure\",\"analysis\"\n\"t\",\"KENDALL'S TAU\",\"41\",\"result\",\"p\",\"1\"\n",
         "42"},
        {"a last line without its line end", "t,A,7,result,p,0.5", "8"},
        {"rows of another shape hold no number", "a,b,c\r\n1,2,3\r\n", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WRITE("results.csv", c.before);
        WORKFILE wf;
        ASSERT_TRUE(OPENBOTH(wf));
        RESULT(wf, "KENDALL'S TAU", 1);
        RESULTSCLOSE(wf.results);
        WFCLOSE(wf);
        const std::string after = READ("results.csv");
        const std::string before =
            c.before.empty() ? "time,procedure,analysis,kind,quantity,value\r\n" : c.before;
        ASSERT_EQ(after.substr(0, before.size()), before);
        std::string added = after.substr(before.size());
        if (!before.empty() && before.back() != '\n') {
            ASSERT_EQ(added.substr(0, 2), "\r\n");
            added = added.substr(2);
        }
        const std::vector<std::string> lines = LINES(added);
        ASSERT_EQ(lines.size(), 2u) << after;
        for (const std::string& line : lines) EXPECT_EQ(CSVSPLIT(line)[RANALYSIS], c.number);
    }
    TempDir dir;
    WORKFILE one, two;
    ASSERT_TRUE(OPENBOTH(one));
    ASSERT_TRUE(OPENBOTH(two));
    EXPECT_EQ(READ("results.csv"), "time,procedure,analysis,kind,quantity,value\r\n")
        << "the header once";
    RESULT(one, "KENDALL'S TAU", 1);
    RESULT(two, "KENDALL'S TAU", 2);
    RESULT(one, "KENDALL'S TAU", 3);
    std::vector<std::string> numbers;
    for (const auto& row : ROWS(READ("results.csv"))) numbers.push_back(row[1] + "=" + row[4]);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1=1", "1=0.1", "2=2", "2=0.2", "3=3", "3=0.3"}));
}

// The time of a result: ISO 8601, local time with its offset from UTC.
TEST(ResultsFile, TheTimeIsLocalWithItsOffset) {
    const char* saved = std::getenv("TZ");
    const std::string keep = saved != nullptr ? saved : "";
    for (const auto& [tz, offset] : {std::pair{"UTC0", "+00:00"}, std::pair{"EST5", "-05:00"},
                                     std::pair{"IST-5:30", "+05:30"}}) {
        SCOPED_TRACE(tz);
        setenv("TZ", tz, 1);
        tzset();
        TempDir dir;
        WORKFILE wf;
        ASSERT_TRUE(OPENBOTH(wf));
        const std::time_t before = std::time(nullptr);
        RESULT(wf, "KENDALL'S TAU", 1);
        RESULTSCLOSE(wf.results);
        WFCLOSE(wf);
        const std::string time = CSVSPLIT(LINES(READ("results.csv"))[1])[RTIME];
        std::smatch m;
        ASSERT_TRUE(std::regex_match(
            time, m, std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)([+-]\d\d:\d\d))")))
            << time;
        EXPECT_EQ(m[7].str(), offset);
        std::tm local{};
        localtime_r(&before, &local);
        EXPECT_EQ(std::stoi(m[1].str()), local.tm_year + 1900);
        EXPECT_EQ(std::stoi(m[4].str()), local.tm_hour) << "unless the hour turned just then";
    }
    if (saved != nullptr)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Only a regular file is opened, as for the work file; results.csv lies in
// the work file's folder.
TEST(ResultsFile, OnlyARegularFileBesideTheWorkFile) {
    EXPECT_EQ(RESULTSPATH("printer.wrk"), "results.csv");
    EXPECT_EQ(RESULTSPATH("/data/orba/results/printer.wrk"), "/data/orba/results/results.csv");
    EXPECT_EQ(RESULTSPATH("b/printer.wrk"), "b/results.csv");
    TempDir dir;
    fs::create_directory("sub");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    const struct {
        const char* path;
        std::string reason;
    } cases[] = {
        {"fifo", "not a regular file"},
        {"sub", std::strerror(EISDIR)},
        {"missing/results.csv", std::strerror(ENOENT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        RESULTS r;
        EXPECT_FALSE(RESULTSOPEN(r, c.path));
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(r.stream, nullptr);
        EXPECT_EQ(RESULTSDETAIL(r), (dir.dir / c.path).string() + ": " + c.reason);
    }
    EXPECT_TRUE(fs::is_fifo("fifo"));
}

// Rows that do not fit on the disk leave results.csv as it was, and WFEND
// ends the module with the fatal box there and then; the block the work
// file got first is taken back out of it, so both hold the same results.
TEST(ResultsFile, RowsThatCannotBeWrittenLeaveTheFileWholeAndEndTheModule) {
    TempDir dir;
    RECORD();
    headless::key(' ');
    const CHILDRUN child = RUNCHILD([] {
        // No file of this process grows beyond 110 bytes: the header (46)
        // fits, one result's rows (about 60 bytes each) do not.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{110, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        WORKFILE wf;
        if (!OPENBOTH(wf)) return 10;
        RESULTSTART(wf, "KENDALL'S TAU");
        RESULTROW(wf, "tau", 1);
        RESULTROW(wf, "p", 0.042);
        if (RESULTSWRITE(wf.results)) return 11;
        WRITE("reason.txt", wf.results.reason);
        WFFAILED = MODULEFILEFAILED;
        static void (*inner)(int) = nullptr;
        inner = FATAL_HOOK;
        FATAL_HOOK = [](int code) {
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &none);
            WRITE("fatal.txt", FATALTEXT);
            if (inner != nullptr) inner(code);
        };
        RESULT(wf, "KENDALL'S TAU", 1);
        return 12;
    });
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(READ("results.csv"), "time,procedure,analysis,kind,quantity,value\r\n");
    EXPECT_EQ(READ("printer.wrk"), "");
    EXPECT_EQ(READ("reason.txt"), std::strerror(EFBIG));
    EXPECT_EQ(READ("fatal.txt"), "Can't write the RESULTS.CSV file: " +
                                     (dir.dir / "results.csv").string() + ": " +
                                     std::strerror(EFBIG));
    ASSERT_FALSE(child.waits.empty());
    EXPECT_EQ(IMAGEPART(child.waits.back(), 10, 8, 27), "A FATAL ERROR HAS OCCURRED!");
    EXPECT_EQ(IMAGEPART(child.waits.back(), 12, 8, 32), "Can't write the RESULTS.CSV file");
}

namespace {

// Where an open descriptor of this process leads, as /proc shows it: a file
// removed or renamed over ends in " (deleted)".
std::string FDTARGET(int fd) {
    std::error_code ec;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

// The analysis numbers of a results file's rows, in order.
std::vector<std::string> NUMBERS(const std::string& text) {
    std::vector<std::string> numbers;
    for (const auto& row : ROWS(text)) numbers.push_back(row[1]);
    return numbers;
}

// In a child process: a failure at a block's end shows the module's fatal
// box, as in the module, and the fatal line is also kept in fatal.txt,
// written once the disk has room again.
void KEEPFATALTEXT() {
    WFFAILED = MODULEFILEFAILED;
    static void (*inner)(int) = nullptr;
    inner = FATAL_HOOK;
    FATAL_HOOK = [](int code) {
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
        WRITE("fatal.txt", FATALTEXT);
        if (inner != nullptr) inner(code);
    };
}

}  // namespace

// Both files replaced while the module runs (a copy renamed over each, as an
// editor, a spreadsheet or a backup's restore does), removed or moved away:
// the next block and its rows go to the files the paths name now, through
// the streams the module already holds, and nothing goes to a file no one
// can see any more.
TEST(ResultsFile, BlocksAndRowsFollowTheFilesThePathsNameNow) {
    const std::string block1 = "\r\n\r\nKENDALL'S TAU", block2 = "\r\n\r\nNxM CHI-SQUARE";
    const struct {
        const char* name;
        void (*change)(const char* file);
        std::string work;                  // printer.wrk afterwards
        std::vector<std::string> numbers;  // the analyses of results.csv afterwards
    } cases[] = {
        {"replaced by a copy",
         [](const char* f) {
             fs::copy_file(f, "copy");
             fs::rename("copy", f);
         },
         block1 + block2, {"1", "1", "2", "2"}},
        {"replaced by a copy ending in end-of-file marks",
         [](const char* f) {
             WRITE("copy", READ(f) + (std::string(f) == "printer.wrk" ? "\x1A\x1A" : ""));
             fs::rename("copy", f);
         },
         block1 + block2, {"1", "1", "2", "2"}},
        {"removed", [](const char* f) { fs::remove(f); }, block2, {"1", "1"}},
        {"moved away", [](const char* f) { fs::rename(f, std::string(f) + ".old"); }, block2,
         {"1", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WORKFILE wf;
        ASSERT_TRUE(OPENBOTH(wf));
        RESULT(wf, "KENDALL'S TAU", 1);
        FILE* const streams[] = {wf.stream, wf.results.stream};
        const int fds[] = {fileno(wf.stream), fileno(wf.results.stream)};
        c.change("printer.wrk");
        c.change("results.csv");
        RESULT(wf, "NxM CHI-SQUARE", 2);
        EXPECT_EQ(wf.stream, streams[0]);
        EXPECT_EQ(wf.results.stream, streams[1]);
        const char* paths[] = {"printer.wrk", "results.csv"};
        for (int i = 0; i < 2; ++i) {
            const int fd = fileno(i == 0 ? wf.stream : wf.results.stream);
            EXPECT_EQ(fd, fds[i]) << "the same descriptor, opened again";
            EXPECT_EQ(FDTARGET(fd), (dir.dir / paths[i]).string());
            EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "still closed for other programs";
        }
        EXPECT_EQ(READ("printer.wrk"), c.work);
        const std::string results = READ("results.csv");
        ASSERT_EQ(LINES(results).size(), c.numbers.size() + 1) << results;
        EXPECT_EQ(LINES(results)[0], RESULTHEADER) << "a new file gets its header";
        EXPECT_EQ(NUMBERS(results), c.numbers);
        EXPECT_EQ(ROWS(results).back()[0], "NxM CHI-SQUARE");
        EXPECT_TRUE(WFCLOSE(wf));
        EXPECT_TRUE(RESULTSCLOSE(wf.results));
    }
}

// A path that names no file to write any more ends the module with the fatal
// box naming that file and why, and neither file takes the result.
TEST(ResultsFile, APathThatCannotBeOpenedAgainEndsTheModuleWithNeitherFileWritten) {
    const struct {
        const char* name;
        const char* file;  // the one replaced
        void (*make)(const char* file);
        std::string message, reason;
    } cases[] = {
        {"printer.wrk replaced by a FIFO", "printer.wrk",
         [](const char* f) { ASSERT_EQ(mkfifo(f, 0600), 0); }, "Can't write the PRINTER.WRK file",
         "not a regular file"},
        {"results.csv replaced by a folder", "results.csv",
         [](const char* f) { fs::create_directory(f); }, "Can't write the RESULTS.CSV file",
         std::strerror(EISDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WRITE("printer.wrk", "earlier");
        WRITE("results.csv", std::string(RESULTHEADER) + "\r\nt,A,4,result,p,1\r\n");
        const std::string work = READ("printer.wrk"), results = READ("results.csv");
        RECORD();
        headless::key(' ');
        static const char* file = nullptr;
        static void (*make)(const char*) = nullptr;
        file = c.file;
        make = c.make;
        const CHILDRUN child = RUNCHILD([] {
            WORKFILE wf;
            if (!OPENBOTH(wf)) return 10;
            fs::rename(file, std::string(file) + ".old");
            make(file);
            KEEPFATALTEXT();
            RESULT(wf, "KENDALL'S TAU", 1);
            return 11;
        });
        EXPECT_EQ(child.status, 1);
        EXPECT_EQ(READ("fatal.txt"), c.message + ": " + (dir.dir / c.file).string() +
                                         ": replaced or removed, and opening it again failed: " +
                                         c.reason);
        ASSERT_FALSE(child.waits.empty());
        EXPECT_EQ(IMAGEPART(child.waits.back(), 12, 8, 32), c.message);
        // The file left in place took nothing, and the one moved away nothing either.
        const bool work_moved = std::string(c.file) == "printer.wrk";
        EXPECT_EQ(READ(work_moved ? "printer.wrk.old" : "printer.wrk"), work);
        EXPECT_EQ(READ(work_moved ? "results.csv" : "results.csv.old"), results);
    }
}

// The next number is read from the file again whenever it is not the one
// this module last wrote as it left it: an edit of the same size whose
// modification time was set back still counts, as its change time moved.
TEST(ResultsFile, AnEditOfTheSameSizeWithItsTimeSetBackIsReadAgain) {
    TempDir dir;
    WORKFILE wf;
    ASSERT_TRUE(OPENBOTH(wf));
    RESULT(wf, "KENDALL'S TAU", 1);
    struct stat written {};
    ASSERT_EQ(stat("results.csv", &written), 0);
    // Number 1 made 7 in place: the same inode and the same size.
    std::string text = READ("results.csv");
    for (size_t at = 0; (at = text.find(",1,", at)) != std::string::npos;) text[at + 1] = '7';
    WRITE("results.csv", text);
    const timespec times[2] = {written.st_atim, written.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, "results.csv", times, 0), 0);
    // The change time moves with the clock's tick: touched until it has.
    struct stat edited {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        ASSERT_EQ(stat("results.csv", &edited), 0);
        if (edited.st_ctim.tv_sec != written.st_ctim.tv_sec ||
            edited.st_ctim.tv_nsec != written.st_ctim.tv_nsec)
            break;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the change time never moved";
        ASSERT_EQ(chmod("results.csv", edited.st_mode & 07777), 0);
    }
    ASSERT_EQ(edited.st_size, written.st_size);
    ASSERT_EQ(edited.st_ino, written.st_ino);
    ASSERT_EQ(edited.st_mtim.tv_nsec, written.st_mtim.tv_nsec);
    RESULT(wf, "KENDALL'S TAU", 2);
    EXPECT_EQ(NUMBERS(READ("results.csv")), (std::vector<std::string>{"7", "7", "8", "8"}));
    EXPECT_TRUE(RESULTSCLOSE(wf.results));
    EXPECT_TRUE(WFCLOSE(wf));
}

// Analysis numbers go past nine digits up to the largest 64-bit number, which
// orbareport reads too, and never past it: a file there (or with a number
// beyond it, however long) ends the module with the fatal box, both files as
// they were, rather than wrap to a negative number.
TEST(ResultsFile, NumbersStopAtTheLargestInsteadOfWrapping) {
    const struct {
        const char* last;
        const char* next;  // nullptr: no number left
    } cases[] = {
        {"999999999", "1000000000"},
        {"9223372036854775806", "9223372036854775807"},
        {"9223372036854775807", nullptr},
        {"9223372036854775808", nullptr},
        {"123456789012345678901234567890", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        TempDir dir;
        WRITE("printer.wrk", "earlier");
        WRITE("results.csv", std::string(RESULTHEADER) + "\r\nt,A," + c.last + ",result,p,1\r\n");
        const std::string work = READ("printer.wrk"), results = READ("results.csv");
        RECORD();
        headless::key(' ');
        const CHILDRUN child = RUNCHILD([] {
            WORKFILE wf;
            if (!OPENBOTH(wf)) return 10;
            KEEPFATALTEXT();
            RESULT(wf, "KENDALL'S TAU", 1);
            return WFCLOSE(wf) && RESULTSCLOSE(wf.results) ? 0 : 11;
        });
        if (c.next != nullptr) {
            EXPECT_EQ(child.status, 0);
            EXPECT_EQ(NUMBERS(READ("results.csv")), (std::vector<std::string>{c.last, c.next, c.next}));
            continue;
        }
        EXPECT_EQ(child.status, 1);
        EXPECT_EQ(READ("printer.wrk"), work);
        EXPECT_EQ(READ("results.csv"), results);
        EXPECT_EQ(READ("fatal.txt"), "RESULTS.CSV has no analysis number left: " +
                                         (dir.dir / "results.csv").string() +
                                         ": its analysis numbers have reached 9223372036854775807, the "
                                         "largest; go on in a new results.csv");
        ASSERT_FALSE(child.waits.empty());
        EXPECT_EQ(IMAGEPART(child.waits.back(), 12, 8, 39), "RESULTS.CSV has no analysis number left");
    }
}

// Rows that do not fit take their block back out of the work file, also
// when the work file was replaced just before by a copy that ended in
// end-of-file marks: the block is cut back to where it began, after the
// marks its opening took off, so that nothing of it is left and no byte is
// added in its place.
TEST(ResultsFile, RowsThatDoNotFitTakeTheirBlockBackOutOfAReplacedWorkFile) {
    TempDir dir;
    RECORD();
    headless::key(' ');
    const CHILDRUN child = RUNCHILD([] {
        WORKFILE wf;
        if (!OPENBOTH(wf)) return 10;
        RESULT(wf, "KENDALL'S TAU", 1);
        WRITE("copy", READ("printer.wrk") + "\x1A\x1A\x1A");
        fs::rename("copy", "printer.wrk");
        // The next block fits in the work file, its rows do not fit in results.csv.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(fs::file_size("results.csv")) + 20, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        KEEPFATALTEXT();
        RESULT(wf, "NxM CHI-SQUARE", 2);
        return 11;
    });
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(READ("printer.wrk"), "\r\n\r\nKENDALL'S TAU");
    EXPECT_EQ(NUMBERS(READ("results.csv")), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(READ("fatal.txt"), "Can't write the RESULTS.CSV file: " +
                                     (dir.dir / "results.csv").string() + ": " +
                                     std::strerror(EFBIG));
    ASSERT_FALSE(child.waits.empty());
    EXPECT_EQ(IMAGEPART(child.waits.back(), 12, 8, 32), "Can't write the RESULTS.CSV file");
}

namespace {

// The analysis number the module gives a result added to a results file
// that holds text: the number of the row it appends, or "full" when the
// file has no number left.
std::string NEXTNUMBER(const std::string& text) {
    WRITE("results.csv", text);
    WORKFILE wf;
    if (!RESULTSOPEN(wf.results, "results.csv")) return "not opened: " + wf.results.reason;
    RESULTSTART(wf, "KENDALL'S TAU");
    RESULTROW(wf, "p", 0.5);
    const bool written = RESULTSWRITE(wf.results);
    const bool full = wf.results.full;
    RESULTSCLOSE(wf.results);
    if (!written) return full ? "full" : "not written: " + wf.results.reason;
    const std::string after = READ("results.csv");
    if (after.size() < 2 || after.compare(after.size() - 2, 2, "\r\n") != 0) return "no line end";
    const size_t start = after.rfind('\n', after.size() - 3);
    return CSVSPLIT(after.substr(start + 1, after.size() - start - 3))[RANALYSIS];
}

// Rows of earlier results, numbered 1 to 3, of about bytes in all.
std::string EARLIERROWS(size_t bytes) {
    std::string rows = std::string(RESULTHEADER) + "\r\n";
    for (int i = 0; rows.size() < bytes; ++i)
        rows += "2027-01-01T10:15:00+01:00,KENDALL'S TAU," + std::to_string(1 + i * 3 / 4000 % 3) +
                ",result,p,0.5\r\n";
    return rows;
}

// The bytes this process has read so far (read and pread of every file).
long long BYTESREAD() {
    const std::string io = READ("/proc/self/io");
    const size_t at = io.find("rchar: ");
    return at == std::string::npos ? -1 : std::stoll(io.substr(at + 7));
}

}  // namespace

// The next number comes from the rows at the file's end read backwards; the
// ends where a reader from the end can go wrong, each alone in a file and
// after 64 KiB of earlier rows (the end then read from inside the file): a
// quoted field with line ends in it, a last line cut short or left in an
// open quote, a last line longer than what is read at first, CR LF and LF,
// a last row whose number cannot be read, a stray quote, and a quoted
// stretch longer than is ever read back, whose start is not seen.
TEST(ResultsFile, TheNumberIsReadBackwardsFromTheFilesEnd) {
    const std::string big(100000, 'y');
    std::string lines;  // a quoted note of a thousand lines
    for (int i = 0; i < 1000; ++i) lines += "note " + std::to_string(i) + "\r\n";
    std::string longnote;  // one of 2 MiB, more than is ever read back
    while (longnote.size() < 2u << 20) longnote += lines;
    const struct {
        const char* name;
        std::string end;
        std::string number;
    } cases[] = {
        {"CR LF", "t,A,7,result,p,0.5\r\n", "8"},
        {"LF", "t,A,7,result,p,0.5\n", "8"},
        {"the largest of the last rows, not the last", "t,A,12,result,p,1\r\nt,A,9,result,p,1\r\n", "13"},
        {"a quoted line end in the last row",
         "t,A,7,result,p,1\r\nt,\"KENDALL'S\r\nTAU\",41,result,p,1\r\n", "42"},
        {"two rows with quoted line ends, LF", "t,\"A\nB\",40,result,p,1\nt,\"C\nD\",41,result,\"q\nr\",1\n",
         "42"},
        {"no line end after the last row", "t,A,7,result,p,0.5", "8"},
        {"a last line cut short", "t,A,7,result,p,0.5\r\nt,A,9,res", "8"},
        {"a last line cut in an open quote", "t,A,7,result,p,0.5\r\nt,\"KEN", "8"},
        {"a last line cut in an open quote after a line end", "t,A,7,result,p,0.5\r\nt,\"KEN\r\nDA", "8"},
        {"a last row whose number cannot be read", "t,A,7,result,p,1\r\nt,A,seven,result,p,1\r\n", "8"},
        {"a last line of 100,000 bytes that is no row", "t,A,7,result,p,1\r\nt,A," + big + "\r\n", "8"},
        {"a last row of 100,000 bytes", "t,A,7,result,p,1\r\nt,\"" + big + "\",9,result,p,1\r\n", "10"},
        {"a last row with a quoted note of a thousand lines",
         "t,A,7,result,p,1\r\nt,\"" + lines + "\",9,result,p,1\r\n", "10"},
        {"rows after a quoted note of a thousand lines",
         "t,\"" + lines + "\",9,result,p,1\r\nt,A,10,result,p,1\r\nt,A,10,result,q,1\r\n", "11"},
        {"a row with a quoted line end after a quoted note of 2 MiB",
         "t,\"" + longnote + "\",9,result,p,1\r\nt,\"X\r\nY\",10,result,p,1\r\n", "11"},
        {"a stray quote in a field that is not quoted",
         "t,A,7,result,p,1\r\nt,A\"B,7,result,p,1\r\nt,A,8,result,p,1\r\n", "9"},
        {"the largest number", "t,A,9223372036854775807,result,p,1\r\n", "full"},
        {"past the largest number", "t,A,9223372036854775807,result,p,1\r\nt,A,99999999999999999999,r,p,1\r\n",
         "full"},
    };
    for (const auto& c : cases) {
        for (const size_t earlier : {size_t{0}, size_t{65536}}) {
            SCOPED_TRACE(std::string(c.name) + (earlier > 0 ? ", after earlier rows" : ", alone"));
            TempDir dir;
            const std::string before = earlier > 0 ? EARLIERROWS(earlier) : "";
            EXPECT_EQ(NEXTNUMBER(before + c.end), c.number);
        }
    }
}

// The first result of a session reads a few KiB of a results file of 20 MB,
// no more than of one of 64 KiB: its cost does not grow with the file. The
// bytes are what the process read, as the kernel counts them.
TEST(ResultsFile, TheFirstResultReadsAFewKiBOfALargeFile) {
    ASSERT_GE(BYTESREAD(), 0) << "/proc/self/io";
    long long read[2] = {0, 0};
    const size_t sizes[2] = {65536, 20000000};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        TempDir dir;
        std::string text = EARLIERROWS(sizes[i]) + "t,A,123456,result,p,1\r\n";
        WRITE("results.csv", text);
        text.clear();
        WORKFILE wf;
        ASSERT_TRUE(RESULTSOPEN(wf.results, "results.csv")) << wf.results.reason;
        RESULTSTART(wf, "KENDALL'S TAU");
        RESULTROW(wf, "p", 0.5);
        const long long before = BYTESREAD();
        const bool written = RESULTSWRITE(wf.results);
        read[i] = BYTESREAD() - before;
        EXPECT_TRUE(RESULTSCLOSE(wf.results));
        ASSERT_TRUE(written) << wf.results.reason;
        const std::string after = READ("results.csv");
        EXPECT_NE(after.find(",123457,result,p,0.5\r\n", after.size() - 100), std::string::npos);
        EXPECT_LE(read[i], 16384);
    }
    EXPECT_LE(read[1], read[0] * 12 / 10) << read[0] << " B of 64 KiB, " << read[1] << " B of 20 MB";
}
