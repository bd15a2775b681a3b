// The work file: block layout as DOS text, whole blocks written at their end,
// the end-of-file marks, appending across runs, a block that cannot be
// written, the kinds of file that are opened, and the drive directories; and
// the screen-image file, which takes the same kinds of file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/frame_fixture.h"
#include "module/module.h"
#include "workfile/workfile.h"

using namespace frame;

namespace {

// One report block as a procedure writes it: title, then its lines.
void block(WORKFILE& wf, const char* title, std::initializer_list<const char*> lines) {
    WFPRINT(wf, "\n\n");
    WFPRINT(wf, title);
    for (const char* line : lines) {
        WFPRINT(wf, "\n");
        WFPRINT(wf, line);
    }
    WFEND(wf);
}

// In a child process: no file grows beyond limit bytes, as on a full disk; a
// write past it fails (EFBIG) instead of raising its signal.
void FULLDISK(rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &r);
}

// An image as DOS text: every 0x0A stored as 0x0D 0x0A.
std::string DOSTEXTOF(const ScreenImage& image) {
    std::string out;
    for (uint8_t b : image) {
        if (b == 0x0A) out.push_back('\r');
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// In a child process: a failure at a block's end shows the module's fatal
// box, as in the module, and the fatal line is also kept in fatal.txt,
// written once the disk has room again (as are the images the child hands
// back).
void KEEPFATALTEXT() {
    WFFAILED = MODULEFILEFAILED;
    static void (*inner)(int) = nullptr;
    inner = FATAL_HOOK;
    FATAL_HOOK = [](int code) {
        const rlimit r{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &r);
        WRITE("fatal.txt", FATALTEXT);
        if (inner != nullptr) inner(code);
    };
}

}  // namespace

TEST(WorkFile, BlocksAreDosTextAndReachTheFileWholeAtTheirEnd) {
    TempDir dir;
    WORKFILE wf;
    ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
    WFPRINT(wf, "\n\n2x2 CHI-SQUARE");
    WFPRINT(wf, "\n Chi-square = 3.84146     ");
    EXPECT_EQ(READ("printer.wrk"), "") << "a block being built is not in the file";
    WFEND(wf);
    EXPECT_EQ(READ("printer.wrk"), "\r\n\r\n2x2 CHI-SQUARE\r\n Chi-square = 3.84146     ")
        << "the block is flushed at its end, before the file is closed";
    block(wf, "KENDALL'S TAU", {"", " N = 5"});
    // A block that is never completed is dropped, also at the closing.
    WFPRINT(wf, "\n\nNxM CHI-SQUARE");
    WFDROP(wf);
    WFPRINT(wf, "\n\nMANN-WHITNEY U-TEST");
    EXPECT_TRUE(WFCLOSE(wf));
    EXPECT_EQ(READ("printer.wrk"),
              "\r\n\r\n2x2 CHI-SQUARE\r\n Chi-square = 3.84146     "
              "\r\n\r\nKENDALL'S TAU\r\n\r\n N = 5");
}

// The work file formats nothing: a text is kept byte for byte, a percent
// sign included, so a number reaches the file only as DOSFORMAT wrote it.
TEST(WorkFile, TextIsKeptAsGivenAndLongLinesWhole) {
    TempDir dir;
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"\n Number of rows    = 3       ", " Number of rows    = 3       "},
        {"\n p = %-8.5f", " p = %-8.5f"},
        {"\n%s%d%%", "%s%d%%"},
        {"\n 100% of the values", " 100% of the values"},
    };
    WORKFILE wf;
    ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
    std::string want;
    for (const Case& c : cases) {
        WFPRINT(wf, "\n\nTITLE");
        WFPRINT(wf, c.text);
        WFEND(wf);
        want += std::string("\r\n\r\nTITLE\r\n") + c.line;
    }
    // A line longer than any text buffer still arrives whole.
    const std::string wide(1000, 'w');
    WFPRINT(wf, "\n\nTITLE");
    WFPRINT(wf, "\n" + wide);
    WFEND(wf);
    want += "\r\n\r\nTITLE\r\n" + wide;
    EXPECT_TRUE(WFCLOSE(wf));
    EXPECT_EQ(READ("printer.wrk"), want);
}

TEST(WorkFile, AppendingReplacesEndMarksAndKeepsEarlierRuns) {
    TempDir dir;
    WRITE("printer.wrk", "earlier\r\nreport\x1A\x1A");
    for (int run = 0; run < 2; ++run) {
        WORKFILE wf;
        ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
        block(wf, "2x2 CHI-SQUARE", {run == 0 ? " first" : " second"});
        ASSERT_TRUE(WFCLOSE(wf));
    }
    EXPECT_EQ(READ("printer.wrk"),
              "earlier\r\nreport\r\n\r\n2x2 CHI-SQUARE\r\n first\r\n\r\n2x2 CHI-SQUARE\r\n second");
}

TEST(WorkFile, ABlockThatCannotBeWrittenLeavesTheFileWholeAndEndsTheModule) {
    TempDir dir;
    WRITE("printer.wrk", "earlier");
    RECORD();
    headless::key(' ');
    const CHILDRUN child = RUNCHILD([] {
        // Files of this process cannot grow beyond 60 bytes, as on a full disk.
        FULLDISK(60);
        WORKFILE wf;
        if (!WFOPEN(wf, "printer.wrk")) return 10;
        block(wf, "2x2 CHI-SQUARE", {" fits"});  // 7 + 24 bytes
        WFPRINT(wf, "\n\nKENDALL'S TAU");
        WFPRINT(wf, "\n" + std::string(40, 'k'));
        if (WFWRITE(wf)) return 11;
        WRITE("reason.txt", wf.reason);
        // The same through WFEND: the fatal box, at once.
        KEEPFATALTEXT();
        WFPRINT(wf, "\n\nNxM CHI-SQUARE");
        WFPRINT(wf, "\n" + std::string(40, 'n'));
        WFEND(wf);
        return 12;
    });
    EXPECT_EQ(child.status, 1);
    // The block that did not fit is not in the file, not even in part.
    EXPECT_EQ(READ("printer.wrk"), "earlier\r\n\r\n2x2 CHI-SQUARE\r\n fits");
    EXPECT_EQ(READ("reason.txt"), std::strerror(EFBIG));
    EXPECT_EQ(READ("fatal.txt"), "Can't write the PRINTER.WRK file: " + (dir.dir / "printer.wrk").string() +
                                     ": " + std::strerror(EFBIG));
    ASSERT_FALSE(child.waits.empty());
    EXPECT_EQ(IMAGEPART(child.waits.back(), 10, 8, 27), "A FATAL ERROR HAS OCCURRED!");
    EXPECT_EQ(IMAGEPART(child.waits.back(), 12, 8, 32), "Can't write the PRINTER.WRK file");
}

// The work file draws nothing: WFEND hands a block that cannot be written,
// with the file's full path and the reason, to WFFAILED and returns false;
// unset, it returns false alone and the process goes on.
TEST(WorkFile, ABlockThatCannotBeWrittenIsHandedToWhoeverShowsIt) {
    TempDir dir;
    const CHILDRUN child = RUNCHILD([] {
        FULLDISK(40);
        WORKFILE wf;
        if (!WFOPEN(wf, "printer.wrk")) return 10;
        WFPRINT(wf, "\n\nKENDALL'S TAU\n" + std::string(60, 'k'));
        WFFAILED = nullptr;
        if (WFEND(wf)) return 11;
        static std::string told;
        WFFAILED = [](const WFFAILURE& failure) { told = std::string(failure.message) + "|" + failure.detail; };
        WFPRINT(wf, "\n\nNxM CHI-SQUARE\n" + std::string(60, 'n'));
        if (WFEND(wf)) return 12;
        const rlimit r{RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &r);
        WRITE("told.txt", told);
        return 0;
    });
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(READ("told.txt"), "Can't write the PRINTER.WRK file|" + (dir.dir / "printer.wrk").string() +
                                    ": " + std::strerror(EFBIG));
    EXPECT_EQ(READ("printer.wrk"), "");
}

TEST(WorkFile, OnlyRegularFilesAreOpened) {
    TempDir dir;
    fs::create_directory("sub");
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    fs::create_symlink("/dev/null", "null");
    WRITE("plain", "x");
    fs::create_symlink("plain", "link");
    struct Case {
        const char* path;
        std::string reason;  // empty: opened
    };
    const Case cases[] = {
        {"fifo", "not a regular file"},
        {"null", "not a regular file"},
        {"sub", std::strerror(EISDIR)},
        {"missing/printer.wrk", std::strerror(ENOENT)},
        {"", std::strerror(ENOENT)},
        {"plain", ""},
        {"link", ""},
        {"new.wrk", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WORKFILE wf;
        EXPECT_EQ(WFOPEN(wf, c.path), c.reason.empty());
        EXPECT_EQ(wf.reason, c.reason);
        if (c.reason.empty()) {
            block(wf, "TITLE", {"line"});
            EXPECT_TRUE(WFCLOSE(wf));
        } else {
            EXPECT_EQ(wf.stream, nullptr);
        }
    }
    // The link led to its file, which got both blocks.
    EXPECT_EQ(READ("plain"), "x\r\n\r\nTITLE\r\nline\r\n\r\nTITLE\r\nline");
    EXPECT_TRUE(fs::is_fifo("fifo"));
}

TEST(WorkFile, DrivesAreTheDirectoriesOfTheirVariables) {
    TempDir dir;
    fs::create_directory("diska");
    fs::create_directory("diskb");
    WRITE("plainfile", "x");
    const std::string a = (dir.dir / "diska").string();
    const std::string b = (dir.dir / "diskb").string();
    const std::string bslash = b + "/";
    struct Case {
        const char* name;
        const char* drivea;  // nullptr: unset
        const char* driveb;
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
        if (c.drivea) setenv("ORBA_DRIVE_A", c.drivea, 1); else unsetenv("ORBA_DRIVE_A");
        if (c.driveb) setenv("ORBA_DRIVE_B", c.driveb, 1); else unsetenv("ORBA_DRIVE_B");
        EXPECT_EQ(WFPATH(c.name), c.path);
    }
}

TEST(ScreenImageFile, TakesImagesOnlyAsARegularFileAndRingsOtherwise) {
    TempDir dir;
    RECORD();
    CLS(0x1F);
    PRINTAT(0x4F, 12, 30, "line\nfeed");  // a 0x0A in the image is stored as 0x0D 0x0A
    const std::string image = DOSTEXTOF(SCREEN);
    ASSERT_EQ(image.size(), SCREEN_BYTES + 1u);
    struct Case {
        const char* what;
        void (*make)();
        bool taken;
    };
    const Case cases[] = {
        {"no file yet", [] {}, true},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("screens.kvd", 0600), 0); }, false},
        {"a link to a device", [] { fs::create_symlink("/dev/null", "screens.kvd"); }, false},
        {"a directory", [] { fs::create_directory("screens.kvd"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove_all("screens.kvd", ec);
        c.make();
        const int bells = headless::bells();
        SNAPSHOT();
        SNAPSHOT();
        EXPECT_EQ(headless::bells() - bells, c.taken ? 0 : 2);
        if (c.taken) {
            EXPECT_EQ(READ("screens.kvd"), image + image);
        }
    }
    // On a full disk the image is not taken, nor any part of it.
    fs::remove_all("screens.kvd");
    WRITE("screens.kvd", image);
    const CHILDRUN child = RUNCHILD([] {
        FULLDISK(SCREEN_BYTES + 100);
        const int bells = headless::bells();
        SNAPSHOT();
        return headless::bells() - bells;
    });
    EXPECT_EQ(child.status, 1) << "one bell";
    EXPECT_EQ(READ("screens.kvd"), image);
}
