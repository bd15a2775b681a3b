// The settings file: the generator and seed, decoding of files written byte
// by byte, the failure message, and the orbaset tool writing and showing
// files that the module reads back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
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

#include "module/ordalis.h"
#include "module/settings.h"
#include "screen/state.h"
#include "tests/frame_fixture.h"

using namespace frame;

namespace {

// Reference values from tests/reference/settings_scramble.R (key word
// "lantern"): the offsets of the first 120 draws and scrambled fields.
constexpr uint32_t LANTERNSEED = 32007486;
constexpr std::array<int, 120> OFFSETS = {
    83, 16, 9,  44, 80, 41, 82, 9,  81, 15, 51, 23, 51, 73, 46, 19, 88, 2,  56, 66,
    94, 57, 73, 19, 92, 73, 95, 60, 30, 94, 91, 19, 31, 0,  36, 90, 45, 36, 76, 54,
    78, 49, 73, 58, 33, 90, 29, 49, 66, 82, 70, 5,  7,  51, 70, 43, 85, 9,  10, 50,
    71, 32, 0,  2,  57, 27, 51, 24, 74, 83, 16, 83, 53, 41, 71, 25, 43, 62, 3,  83,
    59, 3,  18, 61, 63, 14, 40, 50, 10, 59, 36, 85, 7,  57, 13, 12, 16, 88, 49, 68,
    48, 30, 66, 36, 56, 20, 0,  80, 67, 64, 79, 2,  54, 77, 89, 45, 88, 45, 57, 26};

// "Field one"
const std::string F1 = BYTES({0x39, 0x79, 0x6E, 0x38, 0x54, 0x49, 0x61, 0x77, 0x56, 0xE3});
// "County Survey Office"
const std::string TOP = BYTES({0x36, 0x7F, 0x7E, 0x3A, 0x64, 0x42, 0x72, 0x5C, 0x66, 0x21, 0x49,
                               0x7C, 0x4C, 0x69, 0x7D, 0x79, 0x5E, 0x6B, 0x3B, 0x47, 0xE3});
// "Department of Statistics"
const std::string BOT =
    BYTES({0x37, 0x75, 0x79, 0x2D, 0x62, 0x3D, 0x5F, 0x6E, 0x5F, 0x23, 0x53, 0x26, 0x39,
           0x69, 0x21, 0x27, 0x59, 0x76, 0x41, 0x55, 0x72, 0x42, 0x4C, 0x26, 0xE3});
// "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd" (40 characters)
const std::string LONG40 =
    BYTES({0x34, 0x52, 0x4C, 0x70, 0x35, 0x6F, 0x39, 0x51, 0x3A, 0x59, 0x7E, 0x63, 0x20, 0x37,
           0x7D, 0x63, 0x49, 0x54, 0x2B, 0x36, 0x53, 0x2F, 0x40, 0x6B, 0x55, 0x43, 0x2F, 0x6D,
           0x50, 0x31, 0x2F, 0x48, 0x55, 0x37, 0x5C, 0x33, 0x2E, 0x26, 0x4F, 0x3A, 0xE3});
// "0123456789" ten times (100 characters)
const std::string LONG100 = BYTES(
    {0x23, 0x41, 0x3B, 0x5F, 0x24, 0x5E, 0x28, 0x40, 0x29, 0x48, 0x63, 0x48, 0x65, 0x7C, 0x62,
     0x48, 0x2E, 0x39, 0x70, 0x7B, 0x2E, 0x6A, 0x7B, 0x46, 0x30, 0x7E, 0x35, 0x73, 0x56, 0x37,
     0x2B, 0x44, 0x51, 0x33, 0x58, 0x2F, 0x63, 0x5B, 0x24, 0x6F, 0x7E, 0x62, 0x7B, 0x6D, 0x55,
     0x2F, 0x53, 0x68, 0x7A, 0x2B, 0x76, 0x36, 0x39, 0x66, 0x7A, 0x60, 0x2B, 0x40, 0x42, 0x6B,
     0x77, 0x51, 0x32, 0x35, 0x6D, 0x50, 0x69, 0x4F, 0x22, 0x2C, 0x40, 0x24, 0x67, 0x5C, 0x7B,
     0x4E, 0x61, 0x75, 0x3B, 0x2C, 0x6B, 0x34, 0x44, 0x70, 0x73, 0x43, 0x5E, 0x69, 0x42, 0x74,
     0x54, 0x26, 0x39, 0x6C, 0x41, 0x41, 0x46, 0x2F, 0x69, 0x7D, 0xE3});
// Field 1 when a line feed follows the output digit.
const std::string F1AFTERBREAK =
    BYTES({0x17, 0x29, 0x70, 0x42, 0x48, 0x2B, 0x57, 0x58, 0x26, 0x47});

const std::string DIGITS100 = [] {
    std::string s;
    for (int i = 0; i < 10; ++i) s += "0123456789";
    return s;
}();

const std::string FAILURE = std::string(11, '\n') + SETTINGSFAILURE + std::string(10, '\n');

bool lanternbuild() { return std::string_view(ORBA_KEYWORD) == "lantern"; }

// Loads orba.sys from the current directory with standard output captured.
bool loadcaptured(std::string& out) {
    RESETSTATE();
    testing::internal::CaptureStdout();
    const bool ok = LOADSETTINGS();
    out = testing::internal::GetCapturedStdout();
    return ok;
}

}  // namespace

TEST(SettingsGenerator, SeedAndOffsetsMatchTheReference) {
    EXPECT_EQ(KEYSEED("lantern"), LANTERNSEED);
    EXPECT_EQ(KEYSEED(""), 0u);
    EXPECT_EQ(KEYSEED("ab"), 97u * 8 + 98);
    RAND48 g;
    RANDSEED(g, LANTERNSEED);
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
        ASSERT_TRUE(loadcaptured(out));
        EXPECT_EQ(out, "");
        EXPECT_EQ(DISPLAYMODE, c.mode);
        EXPECT_EQ(OUTPUTFLAG, c.flag);
        if (c.field1 != nullptr) {
            EXPECT_EQ(std::string(FIELD1), c.field1);
        }
        EXPECT_LE(std::strlen(FIELD1), 16u);
        EXPECT_EQ(std::string(TOPLINE), c.top);
        EXPECT_EQ(std::string(BOTTOMLINE), c.bottom);
    }
}

TEST(SettingsFile, ReadFieldReportsHowTheFieldEnded) {
    if (!lanternbuild()) GTEST_SKIP() << "reference bytes are for the key word lantern";
    TempDir dir;
    WRITE("f", F1 + TOP.substr(0, 3));
    FILE* f = std::fopen("f", "rb");
    ASSERT_NE(f, nullptr);
    SETTINGSREADER r;
    r.f = f;
    char buffer[17];
    EXPECT_EQ(READFIELD(buffer, 16, r), 0);
    EXPECT_STREQ(buffer, "Field one");
    EXPECT_EQ(READFIELD(buffer, 16, r), -1);
    EXPECT_STREQ(buffer, "Cou");
    EXPECT_EQ(READFIELD(buffer, 16, r), -1);
    EXPECT_STREQ(buffer, "");
    std::fclose(f);
}

TEST(SettingsFile, MissingOrInvalidFileGivesTheMessage) {
    struct Case {
        const char* what;
        const char* bytes;  // nullptr: no file at all
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"display mode 3", "3 1"},
        {"display mode -1", "-1 1"},
        {"display mode beyond 32 bits that would wrap to 1", "4294967297 1"},
        {"display mode of many digits", "99999999999999999999999 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.bytes != nullptr) WRITE("orba.sys", c.bytes);
        std::string out;
        EXPECT_FALSE(loadcaptured(out));
        EXPECT_EQ(out, FAILURE);
    }
    TempDir dir;
    fs::create_directory("orba.sys");
    std::string out;
    EXPECT_FALSE(loadcaptured(out)) << "a directory is no settings file";
    EXPECT_EQ(out, FAILURE);
}

TEST(SettingsFile, OddFilesNeverHangTheStart) {
    // Each case runs in a child process that an alarm ends if it hangs.
    struct Case {
        const char* what;
        void (*make)();
        bool ok;  // the file is read (as an empty file of display mode 0)
    };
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
        c.make();
        RECORD();
        const CHILDRUN child = RUNCHILD([] {
            alarm(20);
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
    fs::resize_file("orba.sys", uintmax_t{64} << 30);
    std::string out;
    ASSERT_TRUE(loadcaptured(out));
    EXPECT_EQ(std::string(TOPLINE), "County Survey Office");
    EXPECT_EQ(std::string(BOTTOMLINE), "Department of Statistics");
    // A field 1 that runs past the bound ends there: the later fields are empty.
    WRITE("orba.sys", "1 1" + std::string(SETTINGSLIMIT, 'x') + "\xE3" + TOP + BOT);
    ASSERT_TRUE(loadcaptured(out));
    EXPECT_EQ(std::strlen(FIELD1), FIELD1SIZE);
    EXPECT_EQ(std::string(TOPLINE), "");
    // Just inside the bound all three fields are read.
    WRITE("orba.sys", "1 1" + std::string(SETTINGSLIMIT - 3 - 1 - TOP.size() - BOT.size(), 'x') +
                          "\xE3" + TOP + BOT);
    ASSERT_TRUE(loadcaptured(out));
    EXPECT_EQ(std::string(TOPLINE), "County Survey Office");
    EXPECT_EQ(std::string(BOTTOMLINE), "Department of Statistics");
}

TEST(Orbaset, WritesFilesTheModuleReadsBack) {
    const std::string orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    if (!fs::exists(orbaset)) GTEST_SKIP() << "orbaset not built";
    TempDir dir;
    std::string all;  // every character the fields can hold, 32 to 127
    for (int c = 32; c <= 127; ++c) all.push_back(static_cast<char>(c));
    struct Case {
        std::string display, output, field1, top, bottom;
    };
    const Case cases[] = {
        {"1", "1", "Field one", "County Survey Office", "Department of Statistics"},
        {"0", "0", "", "", ""},
        {"2", "9", all.substr(0, 16), all.substr(0, 81), all.substr(15, 81)},
        {"1", "1", "same", "Same text twice", "Same text twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        ASSERT_EQ(RUNPROGRAM(orbaset, {"--display", c.display, "--output", c.output, "--field1",
                                       c.field1, "--top", c.top, "--bottom", c.bottom, "orba.sys"}),
                  0);
        const std::string bytes = READ("orba.sys");
        EXPECT_EQ(bytes.substr(0, 3), c.display + " " + c.output);
        if (c.top == c.bottom) {
            // Every field starts from the same seed: equal texts, equal bytes.
            const size_t end1 = bytes.find('\xE3');
            const size_t end2 = bytes.find('\xE3', end1 + 1);
            EXPECT_EQ(bytes.substr(end1 + 1, end2 - end1), bytes.substr(end2 + 1));
        }
        std::string out;
        ASSERT_TRUE(loadcaptured(out));
        EXPECT_EQ(DISPLAYMODE, std::stoi(c.display));
        EXPECT_EQ(OUTPUTFLAG, std::stoi(c.output));
        EXPECT_EQ(std::string(FIELD1), c.field1);
        EXPECT_EQ(std::string(TOPLINE), c.top);
        EXPECT_EQ(std::string(BOTTOMLINE), c.bottom);
    }
    ASSERT_EQ(RUNPROGRAM(orbaset, {"--display=1", "--output=1", "--field1=Field one",
                                   "--top=County Survey Office",
                                   "--bottom=Department of Statistics", "orba.sys"}),
              0);
    if (lanternbuild()) {
        EXPECT_EQ(READ("orba.sys"), "1 1" + F1 + TOP + BOT);
    }
    std::string shown;
    ASSERT_EQ(RUNPROGRAM(orbaset, {"--show", "orba.sys"}, &shown), 0);
    EXPECT_EQ(shown,
              "display mode: 1\noutput flag:  1\nfield 1:      Field one\n"
              "top line:     County Survey Office\nbottom line:  Department of Statistics\n");
}

TEST(Orbaset, RefusesWhatTheModuleCouldNotReadBack) {
    const std::string orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    if (!fs::exists(orbaset)) GTEST_SKIP() << "orbaset not built";
    TempDir dir;
    const std::string del(1, '\x7F');
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"display mode 3", {"--display", "3", "--output", "1", "orba.sys"}},
        {"display mode -1", {"--display", "-1", "--output", "1", "orba.sys"}},
        {"display mode not a number", {"--display", "one", "--output", "1", "orba.sys"}},
        {"output flag of two digits", {"--display", "1", "--output", "10", "orba.sys"}},
        {"output flag not a digit", {"--display", "1", "--output", "x", "orba.sys"}},
        {"empty output flag", {"--display", "1", "--output", "", "orba.sys"}},
        {"field 1 of 17 characters",
         {"--display", "1", "--output", "1", "--field1", std::string(17, 'a'), "orba.sys"}},
        {"top line of 82 characters",
         {"--display", "1", "--output", "1", "--top", std::string(82, 'a'), "orba.sys"}},
        {"bottom line of 82 characters",
         {"--display", "1", "--output", "1", "--bottom", std::string(82, 'a'), "orba.sys"}},
        {"a tab in the top line", {"--display", "1", "--output", "1", "--top", "a\tb", "orba.sys"}},
        {"a byte above 127",
         {"--display", "1", "--output", "1", "--bottom", "caf\xC3\xA9", "orba.sys"}},
        {"no file", {"--display", "1", "--output", "1"}},
        {"no output flag", {"--display", "1", "orba.sys"}},
        {"unknown option", {"--colour", "1", "orba.sys"}},
        {"missing value", {"--display"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string err;
        EXPECT_EQ(RUNPROGRAM(orbaset, c.args, nullptr, &err), 2);
        EXPECT_FALSE(err.empty());
        EXPECT_FALSE(fs::exists("orba.sys"));
    }
    // The limits themselves are accepted, character 127 included.
    EXPECT_EQ(RUNPROGRAM(orbaset, {"--display", "2", "--output", "0", "--field1",
                                   std::string(16, 'a'), "--top", std::string(81, 'b'),
                                   "--bottom", std::string(80, 'c') + del, "orba.sys"}),
              0);
    std::string out;
    EXPECT_EQ(RUNPROGRAM(orbaset, {"--help"}, &out), 0);
    EXPECT_NE(out.find("Usage: orbaset"), std::string::npos);
    EXPECT_EQ(RUNPROGRAM(orbaset, {"--version"}, &out), 0);
    EXPECT_EQ(out, std::string("orbaset ") + ORBA_VERSION + "\n");
    EXPECT_EQ(RUNPROGRAM(orbaset, {"--show", "missing.sys"}), 1);
}

TEST(Orbaset, WritesAWholeNewFileAndRenamesItIntoPlace) {
    const std::string orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    if (!fs::exists(orbaset)) GTEST_SKIP() << "orbaset not built";
    TempDir dir;
    const std::vector<std::string> args = {"--display", "1", "--output", "1", "--top", "New"};
    auto write = [&](const std::string& file) {
        std::vector<std::string> a = args;
        a.push_back(file);
        std::string err;
        const int status = RUNPROGRAM(orbaset, a, nullptr, &err);
        return std::make_pair(status, err);
    };
    // Through a symbolic link: the link is replaced, its target kept.
    WRITE("other.txt", "keep me");
    fs::create_symlink("other.txt", "orba.sys");
    ASSERT_EQ(write("orba.sys").first, 0);
    EXPECT_EQ(READ("other.txt"), "keep me");
    EXPECT_FALSE(fs::is_symlink("orba.sys"));
    RESETSTATE();
    std::string out;
    ASSERT_TRUE(loadcaptured(out));
    EXPECT_EQ(std::string(TOPLINE), "New");

    // A file replaced keeps its permission bits whatever the umask; a new
    // file, and one that replaces a symbolic link, gets 0666 less the umask.
    struct Mode {
        const char* what;
        int existing;  // mode of the file there before, -1 for none, -2 for a link
        mode_t mask, want;
    };
    const Mode modes[] = {
        {"0640 stays 0640", 0640, 022, 0640},
        {"0600 stays 0600 under an empty umask", 0600, 0, 0600},
        {"0664 stays 0664 under umask 077", 0664, 077, 0664},
        {"a new file under umask 027", -1, 027, 0640},
        {"a new file under umask 022", -1, 022, 0644},
        {"a link replaced under umask 022", -2, 022, 0644},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.what);
        fs::remove("orba.sys");
        if (m.existing >= 0) {
            WRITE("orba.sys", "1 1");
            ASSERT_EQ(chmod("orba.sys", static_cast<mode_t>(m.existing)), 0);
        } else if (m.existing == -2) {
            ASSERT_EQ(chmod("other.txt", 0600), 0);
            fs::create_symlink("other.txt", "orba.sys");
        }
        const mode_t before = umask(m.mask);
        const int status = write("orba.sys").first;
        umask(before);
        ASSERT_EQ(status, 0);
        struct stat st {};
        ASSERT_EQ(lstat("orba.sys", &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, m.want);
    }
    EXPECT_EQ(READ("other.txt"), "keep me");

    // A place that cannot take the file: the message names it, and nothing
    // is left behind.
    fs::create_directory("sub");
    const auto refused = write("sub");
    EXPECT_EQ(refused.first, 1);
    EXPECT_NE(refused.second.find("orbaset: sub: "), std::string::npos) << refused.second;
    EXPECT_TRUE(fs::is_empty("sub"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"orba.sys", "other.txt", "sub"}));
}

// Runs orbaset with the arguments, holds it at the first system call after
// its new file beside orba.sys has appeared (made, not yet renamed), sends
// it the signal there and lets it go on. The child starts with the signal
// ignored when ignored is set. Returns the wait status of its end, or -1
// when this system does not allow tracing.
int SIGNALWHILEWRITING(const std::vector<std::string>& args, int sig, bool ignored) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto other = [] {
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().filename() != "orba.sys") return true;
        return false;
    };
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // Dispositions and mask as a fresh login gives them, but for the one
        // signal when it is to be ignored.
        struct sigaction action {};
        for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
            action.sa_handler = ignored && s == sig ? SIG_IGN : SIG_DFL;
            sigaction(s, &action, nullptr);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(77);
        execv(argv[0], argv.data());
        _exit(78);
    }
    int raw = 0;
    if (waitpid(pid, &raw, 0) != pid) return -1;
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 77) return -1;
    EXPECT_TRUE(WIFSTOPPED(raw)) << "not stopped at its start";
    const long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(options));
    // From system call to system call until the new file is there; other
    // signals are passed on.
    long pass = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(pass)) != 0) break;
        if (waitpid(pid, &raw, 0) != pid || !WIFSTOPPED(raw)) {
            ADD_FAILURE() << "orbaset ended before its new file was seen";
            return raw;
        }
        pass = WSTOPSIG(raw) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(raw);
        if (pass == 0 && other()) break;
    }
    kill(pid, sig);
    ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
    waitpid(pid, &raw, 0);
    return raw;
}

TEST(Orbaset, EndedBySignalWhileWritingItLeavesOnlyTheOldFile) {
    // The test holds orbaset between two of its system calls by tracing it,
    // so that the program runs as it ships and the signal arrives at the one
    // moment that matters.
    const std::string orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    if (!fs::exists(orbaset)) GTEST_SKIP() << "orbaset not built";
    TempDir dir;
    const std::vector<std::string> args = {orbaset, "--display", "1",   "--output",
                                           "1",     "--top",     "New", "orba.sys"};
    struct Case {
        int sig;
        bool ignored;  // by whoever started orbaset: then it stays ignored
    };
    const Case cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGHUP, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.ignored ? ", ignored" : ""));
        WRITE("orba.sys", "1 1 old settings");
        ASSERT_EQ(chmod("orba.sys", 0640), 0);
        const int raw = SIGNALWHILEWRITING(args, c.sig, c.ignored);
        if (raw == -1) GTEST_SKIP() << "tracing is not allowed here";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.dir))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"orba.sys"});
        if (c.ignored) {
            EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "wait status " << raw;
            RESETSTATE();
            std::string out;
            ASSERT_TRUE(loadcaptured(out));
            EXPECT_EQ(std::string(TOPLINE), "New");
        } else {
            EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == c.sig) << "wait status " << raw;
            EXPECT_EQ(READ("orba.sys"), "1 1 old settings");
        }
        struct stat st {};
        ASSERT_EQ(stat("orba.sys", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
}

TEST(Orbaset, MessagesNameWhatIsWrong) {
    const std::string orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    if (!fs::exists(orbaset)) GTEST_SKIP() << "orbaset not built";
    TempDir dir;
    ASSERT_EQ(mkfifo("fifo.sys", 0600), 0);
    const std::string tryhelp = "Try 'orbaset --help' for more information.\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the whole of standard error
    };
    const Case cases[] = {
        {{"--output", "1", "orba.sys"}, 2,
         "orbaset: missing --display (the display mode 0, 1 or 2)\n" + tryhelp},
        {{"--display", "1", "orba.sys"}, 2,
         "orbaset: missing --output (the output flag, one digit)\n" + tryhelp},
        {{"--display", "1", "--output", "1"}, 2,
         "orbaset: missing the settings FILE to write\n" + tryhelp},
        {{"--colour", "1", "orba.sys"}, 2, "orbaset: unknown option --colour\n" + tryhelp},
        {{"-x"}, 2, "orbaset: unknown option -x\n" + tryhelp},
        {{"--display", "1", "--top"}, 2, "orbaset: missing value after --top\n" + tryhelp},
        {{"--display", "1", "--output", "1", "--top", "Caf\xC3\xA9 Noir", "orba.sys"}, 2,
         "orbaset: --top holds the character '\xC3\xA9' (U+00E9) at position 4; only the "
         "characters 32 to 127 can be stored\n"},
        {{"--display", "1", "--output", "1", "--bottom", "\xE2\x82\xAC 5 \xF0\x9F\x98\x80",
          "orba.sys"},
         2,
         "orbaset: --bottom holds the character '\xE2\x82\xAC' (U+20AC) at position 1; only the "
         "characters 32 to 127 can be stored\n"},
        {{"--display", "1", "--output", "1", "--field1", "ab\xF0\x9F\x98\x80", "orba.sys"}, 2,
         "orbaset: --field1 holds the character '\xF0\x9F\x98\x80' (U+1F600) at position 3; "
         "only the characters 32 to 127 can be stored\n"},
        {{"--display", "1", "--output", "1", "--top", "a\tb", "orba.sys"}, 2,
         "orbaset: --top holds the control character U+0009 at position 2; only the characters "
         "32 to 127 can be stored\n"},
        {{"--display", "1", "--output", "1", "--top", "\xC3\xA9\xFF", "orba.sys"}, 2,
         "orbaset: --top holds the character '\xC3\xA9' (U+00E9) at position 1; only the "
         "characters 32 to 127 can be stored\n"},
        {{"--display", "1", "--output", "1", "--top", "ab\xFF", "orba.sys"}, 2,
         "orbaset: --top holds the byte 0xFF at position 3, which is not a UTF-8 character; "
         "only the characters 32 to 127 can be stored\n"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& a : c.args) trace += a + " ";
        SCOPED_TRACE(trace);
        std::string err;
        EXPECT_EQ(RUNPROGRAM(orbaset, c.args, nullptr, &err), c.status);
        EXPECT_EQ(err, c.err);
        EXPECT_FALSE(fs::exists("orba.sys"));
    }
    std::string out, err;
    // A FIFO to show is refused at once (timeout ends it with 124 if it waits).
    EXPECT_EQ(RUNPROGRAM("/usr/bin/timeout", {"20", orbaset, "--show", "fifo.sys"}, nullptr, &err),
              1);
    EXPECT_EQ(err, "orbaset: fifo.sys: cannot be opened: not a regular file\n");
    EXPECT_EQ(RUNPROGRAM(orbaset, {"-h"}, &out, &err), 0);
    EXPECT_EQ(out.rfind("Usage: orbaset", 0), 0u) << out;
    EXPECT_EQ(err, "");
}
