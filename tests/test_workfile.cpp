// The work file: block layout as DOS text, whole blocks flushed at their end,
// the end-of-file marks, appending across runs, failures kept for the
// closing, and the drive directories.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "module/workfile.h"
#include "tests/frame_fixture.h"

using namespace frame;

namespace {

// One report block as a procedure writes it: title, then its lines.
void block(WORKFILE& wf, const char* title, std::initializer_list<const char*> lines) {
    // The line breaks come before each text, so a block ends without one. The next block's two
    // breaks end that last line and leave an empty line between the reports.
    WFPRINT(wf, "\n\n%s", title);
    for (const char* line : lines) WFPRINT(wf, "\n%s", line);
    WFEND(wf);
}

}  // namespace

TEST(WorkFile, BlocksAreDosTextAndReachTheFileWholeAtTheirEnd) {
    TempDir dir;
    WORKFILE wf;
    ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
    WFPRINT(wf, "\n\n%s", "2x2 CHI-SQUARE");
    // 3.84146 takes seven characters, and the left-aligned width of 12 pads it with five spaces.
    // The expected text keeps them, so trailing blanks must not be trimmed.
    WFPRINT(wf, "\n Chi-square = %-12.5f", 3.84146);
    EXPECT_EQ(READ("printer.wrk"), "") << "a block being built is not in the file";
    WFEND(wf);
    EXPECT_EQ(READ("printer.wrk"), "\r\n\r\n2x2 CHI-SQUARE\r\n Chi-square = 3.84146     ")
        << "the block is flushed at its end, before the file is closed";
    block(wf, "KENDALL'S TAU", {"", " N = 5"});
    // A block that is never completed is dropped, also at the closing.
    WFPRINT(wf, "\n\nNxM CHI-SQUARE");
    WFDROP(wf);
    // This title gets neither WFEND nor WFDROP, so WFCLOSE itself has to discard it and still
    // return true.
    WFPRINT(wf, "\n\nMANN-WHITNEY U-TEST");
    EXPECT_TRUE(WFCLOSE(wf));
    EXPECT_EQ(READ("printer.wrk"),
              "\r\n\r\n2x2 CHI-SQUARE\r\n Chi-square = 3.84146     "
              "\r\n\r\nKENDALL'S TAU\r\n\r\n N = 5");
}

TEST(WorkFile, NumbersKeepTheirFormatsAndWiderValuesAreWrittenInFull) {
    TempDir dir;
    struct Case {
        const char* format;
        double value;
        const char* line;
    };
    // The width is a minimum: 3 in %-8.0f gets seven trailing spaces, while the nine digits of
    // 123456789 pass the width of 8 and are written uncut. In %-0.4lf the minus flag overrides the
    // zero flag, leaving only the four decimals.
    const Case cases[] = {
        {"\n Number of rows    = %-8.0f", 3, " Number of rows    = 3       "},
        {"\n N = %-8.0f", 123456789, " N = 123456789"},
        {"\n p = %-8.5f", 0.5, " p = 0.50000 "},
        {"\n%11.5f", -0.25, "   -0.25000"},
        {"\n z = %-0.4lf", 1.96, " z = 1.9600"},
    };
    WORKFILE wf;
    ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
    std::string want;
    for (const Case& c : cases) {
        WFPRINT(wf, "\n\nTITLE");
        WFPRINT(wf, c.format, c.value);
        WFEND(wf);
        // The expected text grows with each block and is compared once after the closing, so the
        // order of the blocks is checked too.
        want += std::string("\r\n\r\nTITLE\r\n") + c.line;
    }
    // A line longer than any text buffer still arrives whole.
    const std::string wide(1000, 'w');
    WFPRINT(wf, "\n\n%s", "TITLE");
    WFPRINT(wf, "\n%s", wide.c_str());
    WFEND(wf);
    want += "\r\n\r\nTITLE\r\n" + wide;
    EXPECT_TRUE(WFCLOSE(wf));
    EXPECT_EQ(READ("printer.wrk"), want);
}

TEST(WorkFile, AppendingReplacesEndMarksAndKeepsEarlierRuns) {
    TempDir dir;
    WRITE("printer.wrk", "earlier\r\nreport\x1A\x1A");
    // The first run has to write over both 0x1A marks. The second finds a file without marks,
    // because the closing adds none, and must append straight after " first".
    for (int run = 0; run < 2; ++run) {
        WORKFILE wf;
        ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
        block(wf, "2x2 CHI-SQUARE", {run == 0 ? " first" : " second"});
        ASSERT_TRUE(WFCLOSE(wf));
    }
    EXPECT_EQ(READ("printer.wrk"),
              "earlier\r\nreport\r\n\r\n2x2 CHI-SQUARE\r\n first\r\n\r\n2x2 CHI-SQUARE\r\n second");
}

TEST(WorkFile, WriteFailuresMakeTheClosingFail) {
    // /dev/full can be opened, but writes to it fail for lack of space, so the failure first shows
    // when a block is flushed.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    WORKFILE wf;
    ASSERT_TRUE(WFOPEN(wf, "/dev/full"));
    block(wf, "2x2 CHI-SQUARE", {" Chi-square = 1"});
    // WFEND has already recorded the failure here. A further block must still be accepted, and
    // WFCLOSE reports the failure while also clearing the stream.
    EXPECT_TRUE(wf.failed);
    block(wf, "KENDALL'S TAU", {});
    EXPECT_FALSE(WFCLOSE(wf));
    EXPECT_EQ(wf.stream, nullptr);

    // Opened and closed with nothing written: nothing to fail.
    ASSERT_TRUE(WFOPEN(wf, "/dev/full"));
    // The same WORKFILE failed just before, so a true result also shows that the old failure is
    // not carried into the new opening.
    EXPECT_TRUE(WFCLOSE(wf));
}

TEST(WorkFile, UnopenablePathsAreRefused) {
    TempDir dir;
    fs::create_directory("sub");
    WORKFILE wf;
    EXPECT_FALSE(WFOPEN(wf, ""));
    EXPECT_FALSE(WFOPEN(wf, "sub"));
    EXPECT_FALSE(WFOPEN(wf, "missing/printer.wrk"));
    EXPECT_EQ(wf.stream, nullptr);
}

TEST(WorkFile, DrivesAreTheDirectoriesOfTheirVariables) {
    TempDir dir;
    fs::create_directory("diska");
    fs::create_directory("diskb");
    WRITE("plainfile", "x");
    const std::string a = (dir.dir / "diska").string();
    const std::string b = (dir.dir / "diskb").string();
    // With the slash already at its end, the directory must still give a path with a single slash
    // before the file name.
    const std::string bslash = b + "/";
    struct Case {
        const char* name;
        const char* drivea;  // nullptr: unset
        const char* driveb;
        // Empty when the name is refused: its drive's variable is unset, empty or names no
        // directory, or the drive letter is neither a nor b.
        std::string path;
    };
    const Case cases[] = {
        {"printer.wrk", nullptr, nullptr, "printer.wrk"},
        {"a:printer.wrk", a.c_str(), b.c_str(), a + "/printer.wrk"},
        {"b:printer.wrk", a.c_str(), b.c_str(), b + "/printer.wrk"},
        {"b:printer.wrk", nullptr, bslash.c_str(), b + "/printer.wrk"},
        {"a:printer.wrk", nullptr, b.c_str(), ""},
        {"b:printer.wrk", a.c_str(), "", ""},
        {"b:printer.wrk", nullptr, "plainfile", ""},
        {"a:printer.wrk", "no-such-dir", nullptr, ""},
        {"c:printer.wrk", a.c_str(), b.c_str(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " A=" + (c.drivea ? c.drivea : "(unset)") +
                     " B=" + (c.driveb ? c.driveb : "(unset)"));
        // The environment outlives each round of the loop, so a null entry has to be unset
        // explicitly or the value of an earlier case would remain.
        if (c.drivea) setenv("ORBA_DRIVE_A", c.drivea, 1); else unsetenv("ORBA_DRIVE_A");
        if (c.driveb) setenv("ORBA_DRIVE_B", c.driveb, 1); else unsetenv("ORBA_DRIVE_B");
        EXPECT_EQ(WFPATH(c.name), c.path);
    }
}
