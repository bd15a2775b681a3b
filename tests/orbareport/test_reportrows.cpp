// orbareport's reading and writing in one process: a line of results.csv
// as a row or as the fault that names it, the header, a field as a Markdown
// cell, and the line reader's bound (the command line itself is run whole in
// tests/programs/test_orbareport.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "orbareport/report.h"
#include "tests/support/tempdir.h"

TEST(ReportRows, ALineIsARowOrTheFaultThatNamesIt) {
    struct Case {
        const char* line;
        LINEVERDICT verdict;
        const char* fault;  // LINEFAULT's words, "" for a row
    };
    const Case cases[] = {
        {"2027-01-01T10:15:00+01:00,KENDALL'S TAU,3,input,x_1,1", LINEROW, ""},
        {"t,\"A, B\",12,result,p,0.04", LINEROW, ""},
        {"t,p,1,result,q", LINEFIELDS, "5 fields, not 6"},
        {"lonely", LINEFIELDS, "1 field, not 6"},
        {"t,p,1,result,q,1,extra", LINEFIELDS, "7 fields, not 6"},
        {"t,\"p,1,result,q,1", LINEOPENQUOTE, "a quote left open"},
        {"t,p,0,result,q,1", LINENUMBER, "no analysis number from 1 to 9223372036854775807"},
        {"t,p,-4,result,q,1", LINENUMBER, "no analysis number from 1 to 9223372036854775807"},
        {"t,p,9223372036854775808,result,q,1", LINENUMBER,
         "no analysis number from 1 to 9223372036854775807"},
        {"t,p, 4,result,q,1", LINENUMBER, "no analysis number from 1 to 9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        REPORTROW row;
        size_t fields = 0;
        const LINEVERDICT verdict = READROW(c.line, row, fields);
        EXPECT_EQ(verdict, c.verdict);
        EXPECT_EQ(LINEFAULT(verdict, fields), c.fault);
    }
    REPORTROW row;
    size_t fields = 0;
    ASSERT_EQ(READROW("2027-01-01T10:15:00+01:00,\"A, \"\"B\"\"\",9223372036854775807,input,x_1,7.5e-05",
                      row, fields),
              LINEROW);
    EXPECT_EQ(row.time, "2027-01-01T10:15:00+01:00");
    EXPECT_EQ(row.procedure, "A, \"B\"");
    EXPECT_EQ(row.analysis, 9223372036854775807LL);
    EXPECT_EQ(row.kind, "input");
    EXPECT_EQ(row.quantity, "x_1");
    EXPECT_EQ(row.value, "7.5e-05");
}

TEST(ReportRows, TheHeaderRowWithOrWithoutQuotesAndAByteOrderMark) {
    EXPECT_TRUE(ISRESULTHEADER("time,procedure,analysis,kind,quantity,value"));
    EXPECT_TRUE(ISRESULTHEADER("\xEF\xBB\xBFtime,procedure,analysis,kind,quantity,value"));
    EXPECT_TRUE(ISRESULTHEADER("\"time\",\"procedure\",analysis,kind,quantity,\"value\""));
    EXPECT_FALSE(ISRESULTHEADER("time,procedure,analysis,kind,quantity"));
    EXPECT_FALSE(ISRESULTHEADER("Time,procedure,analysis,kind,quantity,value"));
    EXPECT_FALSE(ISRESULTHEADER(""));
}

// What no terminal or Markdown renderer acts on, written out by hand.
TEST(ReportRows, AFieldIsACellThatShowsItsText) {
    struct Case {
        const char* field;
        const char* cell;
    };
    const Case cases[] = {
        {"KENDALL'S TAU", "KENDALL'S TAU"},
        {"x_1", "x_1"},
        {"a|b", "a\\|b"},
        {"<b>&", "&lt;b&gt;&amp;"},
        {"2*3", "2\\*3"},
        {"[x](y)", "\\[x\\](y)"},
        {"`code`", "\\`code\\`"},
        {"a\\b", "a\\\\b"},
        {"\x1b", "\\x1b"},
        {"\x7f", "\\x7f"},
        {"\xE2\x80\xAE", "\\u202e"},
        {"\xFF", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(REPORTCELL(c.field), c.cell);
    }
}

// A line over the bound is read to its end and dropped; the lines around it
// come whole, CR LF ends taken off.
TEST(ReportRows, TheLineReaderDropsALineOverItsBound) {
    testfiles::TempDir dir;
    testfiles::WRITE("results.csv", "short\r\n" + std::string(100, 'x') + "\r\nlast");
    std::FILE* in = std::fopen("results.csv", "rb");
    ASSERT_NE(in, nullptr);
    LINEREADER reader;
    reader.in = in;
    reader.maxline = 50;
    std::string line;
    EXPECT_EQ(NEXTLINE(reader, line), READLINE);
    EXPECT_EQ(line, "short");
    EXPECT_EQ(NEXTLINE(reader, line), READLONG);
    EXPECT_EQ(line, "");
    EXPECT_EQ(NEXTLINE(reader, line), READLINE);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(reader.number, 3);
    EXPECT_EQ(NEXTLINE(reader, line), READEND);
    std::fclose(in);
}
