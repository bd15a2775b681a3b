// The settings file: the generator and seed, decoding of files written byte
// by byte, and the failure message. The orbaset tool writing files that the
// module reads back: tests/orbaset/test_orbaset.cpp.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/module.h"
#include "module/settings.h"
#include "procedures/state.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/settings_fixture.h"

using namespace frame;
using namespace settingsref;

// Checks the generator on its own, then decodes whole files built in a temporary directory and
// compares the globals that a load leaves with the expected values. READFIELD is also driven
// directly, and the cases that might block run in a child process. Tests whose bytes depend on the
// key word skip themselves when the build uses another one.
TEST(SettingsGenerator, SeedAndOffsetsMatchTheReference) {
    EXPECT_EQ(KEYSEED("lantern"), LANTERNSEED);
    EXPECT_EQ(KEYSEED(""), 0u);
    // The seed is built up in base 8, so the order of the characters counts: "ab" gives 97 * 8 +
    // 98 = 874, while "ba" would give 98 * 8 + 97 = 881.
    EXPECT_EQ(KEYSEED("ab"), 97u * 8 + 98);
    RAND48 g;
    RANDSEED(g, LANTERNSEED);
    // All offsets come from one generator in sequence, so a draw too many or too few shifts the
    // ones after it. The index in the message shows where the sequence first departs.
    for (size_t i = 0; i < OFFSETS.size(); ++i) EXPECT_EQ(SCRAMBLEOFFSET(g), OFFSETS[i]) << i;
    // The draws lie in [0, 1) and the state in 48 bits, from any seed.
    RANDSEED(g, 0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const double u = RANDDRAW(g);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ASSERT_LT(g.x, uint64_t{1} << 48);
    }
}

TEST(SettingsFile, DecodesFilesWrittenByteByByte) {
    if (!lanternbuild()) GTEST_SKIP() << "reference bytes are for the key word lantern";
    struct Case {
        const char* what;
        std::string bytes;
        int mode, flag;
        const char* field1;  // nullptr: not checked (bytes decoded from elsewhere)
        std::string top, bottom;
    };
    // The numbers are read leniently and the fields strictly in order. The output flag takes a
    // single digit: in "1 12" the flag is 1 and the 2 already belongs to field 1. A line break
    // after the flag is likewise part of field 1, not skipped. An over-long field is cut, but its
    // remaining bytes are still consumed, so field 3 of that case starts at TOP.
    const Case cases[] = {
        {"three fields right after the digit", "1 1" + F1 + TOP + BOT, 1, 1, "Field one",
         "County Survey Office", "Department of Statistics"},
        {"line feed after the digit", "1 1\n" + F1 + TOP + BOT, 1, 1, F1AFTERBREAK.c_str(),
         "County Survey Office", "Department of Statistics"},
        {"CR LF after the digit", "1 1\r\n" + F1 + TOP + BOT, 1, 1, F1AFTERBREAK.c_str(),
         "County Survey Office", "Department of Statistics"},
        {"file ends inside field 2", "2\t\n 0" + F1 + TOP.substr(0, 5), 2, 0, "Field one", "Count",
         ""},
        {"empty file", "", 0, 0, "", "", ""},
        {"identical fields 2 and 3", "1 1" + F1 + TOP + TOP, 1, 1, "Field one",
         "County Survey Office", "County Survey Office"},
        {"signs and white space", "  +2 \t 5" + F1 + TOP + BOT, 2, 5, "Field one",
         "County Survey Office", "Department of Statistics"},
        {"minus zero", "-0 1" + F1 + TOP + BOT, 0, 1, "Field one", "County Survey Office",
         "Department of Statistics"},
        {"no digit for the output flag", "1 ," + F1 + TOP + BOT, 1, 0, nullptr,
         "County Survey Office", "Department of Statistics"},
        {"two digits: the second one opens field 1", "1 12" + F1 + TOP + BOT, 1, 1, nullptr,
         "County Survey Office", "Department of Statistics"},
        {"0x1A ends the file", "1 1" + F1 + "\x1A" + TOP + BOT, 1, 1, "Field one", "", ""},
        {"no number at all", "x", 0, 0, nullptr, "", ""},
        {"over-long fields are cut", "0 0" + LONG40 + LONG100 + TOP, 0, 0, "ABCDEFGHIJKLMNOP",
         DIGITS100.substr(0, 81), "County Survey Office"},
        {"bytes after the third field", "1 1" + F1 + TOP + BOT + "1 1" + F1, 1, 1, "Field one",
         "County Survey Office", "Department of Statistics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WRITE("orba.sys", c.bytes);
        std::string out;
        // ASSERT leaves the whole test, not just this case: after a failed load the globals
        // compared below would mean nothing.
        ASSERT_TRUE(loadcaptured(out));
        EXPECT_EQ(out, "");
        EXPECT_EQ(DISPLAYMODE, c.mode);
        EXPECT_EQ(OUTPUTFLAG, c.flag);
        if (c.field1 != nullptr) {
            EXPECT_EQ(std::string(FIELD1), c.field1);
        }
        // Also holds for the cases whose field 1 is not compared.
        EXPECT_LE(std::strlen(FIELD1), 16u);
        EXPECT_EQ(std::string(TOPLINE), c.top);
        EXPECT_EQ(std::string(BOTTOMLINE), c.bottom);
    }
}

// The result is 0 when the field's own end was found and -1 when the file ran out first. The
// characters decoded up to then stay in the buffer as a terminated string.
TEST(SettingsFile, ReadFieldReportsHowTheFieldEnded) {
    if (!lanternbuild()) GTEST_SKIP() << "reference bytes are for the key word lantern";
    TempDir dir;
    WRITE("f", F1 + TOP.substr(0, 3));
    FILE* f = std::fopen("f", "rb");
    ASSERT_NE(f, nullptr);
    SETTINGSREADER r;
    r.f = f;
    // 16 characters and the terminating zero.
    char buffer[17];
    EXPECT_EQ(READFIELD(buffer, 16, r), 0);
    EXPECT_STREQ(buffer, "Field one");
    EXPECT_EQ(READFIELD(buffer, 16, r), -1);
    EXPECT_STREQ(buffer, "Cou");
    // At the end of the file the buffer must be emptied, or "Cou" from the call before would pass
    // for a field.
    EXPECT_EQ(READFIELD(buffer, 16, r), -1);
    EXPECT_STREQ(buffer, "");
    std::fclose(f);
}

// The message on standard output stays the system's own; the line kept for
// standard error says which file, in which folder, and how to get one.
TEST(SettingsFile, MissingOrInvalidFileGivesTheMessage) {
    const std::string missing = "; run orba, or write one there with orbaset";
    const std::string renew = "; run orba, or write a new one with orbaset";
    const std::string invalid = " is not a valid settings file (its display mode is not 0, 1 or 2)";
    struct Case {
        const char* what;
        void (*make)();
        std::string problem;  // after "orba.sys" and the folder
    };
    const Case cases[] = {
        {"missing file", [] {}, missing},
        {"display mode 3", [] { WRITE("orba.sys", "3 1"); }, invalid + renew},
        {"display mode -1", [] { WRITE("orba.sys", "-1 1"); }, invalid + renew},
        {"display mode beyond 32 bits that would wrap to 1", [] { WRITE("orba.sys", "4294967297 1"); },
         invalid + renew},
        {"display mode of many digits", [] { WRITE("orba.sys", "99999999999999999999999 1"); },
         invalid + renew},
        {"a directory", [] { fs::create_directory("orba.sys"); },
         " cannot be read (" + std::string(std::strerror(EISDIR)) + ")" + renew},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("orba.sys", 0600), 0); }, " cannot be read (not a regular file)" + renew},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make();
        std::string out;
        EXPECT_FALSE(loadcaptured(out));
        EXPECT_EQ(out, FAILURE);
        const std::string folder = fs::current_path().string();
        EXPECT_EQ(SETTINGSPROBLEM, c.problem.starts_with(";") ? "orba.sys is missing in " + folder + c.problem
                                                              : "orba.sys in " + folder + c.problem);
    }
    // A path of its own names its own folder; a good file leaves no problem.
    TempDir dir;
    fs::create_directory("sub");
    RESETSTATE();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LOADSETTINGS("sub/other.sys"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(SETTINGSPROBLEM, "other.sys is missing in " + (fs::current_path() / "sub").string() + missing);
    WRITE("orba.sys", "1 1");
    std::string out;
    EXPECT_TRUE(loadcaptured(out));
    EXPECT_EQ(SETTINGSPROBLEM, "");
}

TEST(SettingsFile, OddFilesNeverHangTheStart) {
    // Each case runs in a child process that an alarm ends if it hangs.
    struct Case {
        const char* what;
        void (*make)();
        bool ok;  // the file is read (as an empty file of display mode 0)
    };
    // What lies at the path decides, not what it would deliver: /dev/null reads as empty, yet is
    // refused, whereas an empty regular file is valid. Opening a FIFO for reading would normally
    // block until a writer comes.
    const Case cases[] = {
        {"a FIFO", [] { ASSERT_EQ(mkfifo("orba.sys", 0600), 0); }, false},
        {"a link to a device that reads without end",
         [] { fs::create_symlink("/dev/zero", "orba.sys"); }, false},
        {"a link to an empty device", [] { fs::create_symlink("/dev/null", "orba.sys"); }, false},
        // 64 GB of zero bytes (a sparse file): no number, and field 1 never ends.
        {"a huge file", [] {
             WRITE("orba.sys", "");
             fs::resize_file("orba.sys", uintmax_t{64} << 30);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Must follow TempDir, because the paths are relative to the new directory.
        c.make();
        RECORD();
        const CHILDRUN child = RUNCHILD([] {
            // SIGALRM ends the process by default, so a blocked load is stopped after 20 seconds
            // and the tests go on.
            alarm(20);
            // Standard output goes to a file so that the parent can read the message afterwards.
            // Status 3 keeps a failed redirection apart from the load's own 0 and 1.
            if (std::freopen("out.txt", "w", stdout) == nullptr) return 3;
            RESETSTATE();
            return LOADSETTINGS() ? 0 : 1;
        });
        EXPECT_EQ(child.status, c.ok ? 0 : 1) << "-1: it hung";
        EXPECT_EQ(READ("out.txt"), c.ok ? "" : FAILURE);
    }
}

TEST(SettingsFile, ReadsNoMoreThanTheFieldsCanNeed) {
    if (!lanternbuild()) GTEST_SKIP() << "reference bytes are for the key word lantern";
    TempDir dir;
    // Valid fields, then a sparse tail of 64 GB that is never read.
    WRITE("orba.sys", "1 1" + F1 + TOP + BOT);
    // Growing the file keeps the valid bytes at its start and adds a hole that takes up next to no
    // disk space.
    fs::resize_file("orba.sys", uintmax_t{64} << 30);
    std::string out;
    ASSERT_TRUE(loadcaptured(out));
    EXPECT_EQ(std::string(TOPLINE), "County Survey Office");
    EXPECT_EQ(std::string(BOTTOMLINE), "Department of Statistics");
    // A field 1 that runs past the bound ends there: the later fields are empty.
    WRITE("orba.sys", "1 1" + std::string(SETTINGSLIMIT, 'x') + "\xE3" + TOP + BOT);
    ASSERT_TRUE(loadcaptured(out));
    // Field 1 keeps its first FIELD1SIZE characters although its end byte 0xE3 lies beyond the
    // bound, at offset SETTINGSLIMIT + 3.
    EXPECT_EQ(std::strlen(FIELD1), FIELD1SIZE);
    EXPECT_EQ(std::string(TOPLINE), "");
    // Just inside the bound all three fields are read.
    WRITE("orba.sys", "1 1" + std::string(SETTINGSLIMIT - 3 - 1 - TOP.size() - BOT.size(), 'x') +
                          "\xE3" + TOP + BOT);
    // This file is exactly SETTINGSLIMIT bytes long: 3 for "1 1", the run of x, 1 for 0xE3, then
    // TOP and BOT. One byte less in the bound would cut off the end of field 3.
    ASSERT_TRUE(loadcaptured(out));
    EXPECT_EQ(std::string(TOPLINE), "County Survey Office");
    EXPECT_EQ(std::string(BOTTOMLINE), "Department of Statistics");
}
