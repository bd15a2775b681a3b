// Start-up of the module through the headless console: the command line, the
// output-disk prompts, which work file is opened, the top rows of the menu,
// the dispatch of menu results, exit statuses and the fatal boxes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "module/settings.h"
#include "ordalis/ordalis.h"
#include "procedures/state.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/scripted/keyscript.h"
#include "workfile/resultcsv.h"

using namespace frame;

namespace {

// Writes orba.sys with the module's own scrambler.
void settings(int mode, int flag, const std::string& top, const std::string& bottom) {
    WRITE("orba.sys", std::to_string(mode) + " " + std::to_string(flag) + SCRAMBLEFIELD("") +
                          SCRAMBLEFIELD(top) + SCRAMBLEFIELD(bottom));
}

// Runs the module with the given arguments after the program name.
int run(const std::vector<std::string>& args) {
    std::vector<std::string> storage = {"ordalis"};
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    return ORDALISMAIN(static_cast<int>(storage.size()), argv.data(), DISPATCHTABLE);
}

// Queues keys for the headless console.
void keys(std::initializer_list<int> codes) {
    for (int k : codes) headless::key(k);
}

// True when the image shows the procedure menu.
bool ismenu(const ScreenImage& image) {
    return IMAGEPART(image, 4, 12, 24) == " Non-Parametric Options ";
}

const std::string FAILURE = std::string(11, '\n') + SETTINGSFAILURE + std::string(10, '\n');

std::vector<int> CALLS;
void fakea(WORKFILE& wf) {
    CALLS.push_back(1);
    WFPRINT(wf, "\n\nFAKE A");
    WFPRINT(wf, "\n line");
    WFEND(wf);
}
void fakeb(WORKFILE&) { CALLS.push_back(2); }
void fakec(WORKFILE&) { CALLS.push_back(3); }
void faked(WORKFILE&) { CALLS.push_back(4); }
void fakee(WORKFILE&) { CALLS.push_back(5); }
void fakeh(WORKFILE&) { CALLS.push_back(8); }
void fakej(WORKFILE&) { CALLS.push_back(10); }

// Closes the work file's descriptor under its stream, so that closing fails.
void fakebreak(WORKFILE& wf) {
    CALLS.push_back(5);
    close(fileno(wf.stream));
}

// What a run of the module in a child process left: its exit status, its
// key waits and the fatal line it would write to standard error.
struct FATALRUN {
    CHILDRUN child;
    std::string line;
};

// Runs the module in a child process; with limit > 0 no file grows beyond
// limit bytes there, as on a full disk (a write past it fails with EFBIG).
FATALRUN runchild(const std::vector<std::string>& args, rlim_t limit = 0) {
    static std::vector<std::string> kept;
    static rlim_t keptlimit = 0;
    kept = args;
    keptlimit = limit;
    fs::remove("fatal.txt");
    FATALRUN r;
    r.child = RUNCHILD([] {
        static void (*inner)(int) = nullptr;
        inner = FATAL_HOOK;
        FATAL_HOOK = [](int code) {
            const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &none);
            WRITE("fatal.txt", FATALTEXT);
            inner(code);
        };
        if (keptlimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit full{keptlimit, RLIM_INFINITY};
            setrlimit(RLIMIT_FSIZE, &full);
        }
        return run(kept);
    });
    r.line = READ("fatal.txt");
    return r;
}

// Puts fake procedures into the dispatch table for one test.
struct FakeProcedures {
    PROCEDURE saved[11];
    FakeProcedures() {
        std::memcpy(saved, DISPATCHTABLE, sizeof saved);
        DISPATCHTABLE[1] = fakea;
        DISPATCHTABLE[2] = fakeb;
        DISPATCHTABLE[3] = fakec;
        DISPATCHTABLE[4] = faked;
        DISPATCHTABLE[5] = fakee;
        DISPATCHTABLE[8] = fakeh;
        DISPATCHTABLE[10] = fakej;
        // F, G and I stay without a procedure here, whatever the module's
        // table holds, so that they show how an empty entry returns.
        for (const int r : {6, 7, 9}) DISPATCHTABLE[r] = nullptr;
        CALLS.clear();
    }
    ~FakeProcedures() { std::memcpy(DISPATCHTABLE, saved, sizeof saved); }
};

}  // namespace

TEST(Startup, RunModeAndOutputFlagChooseThePromptAndTheWorkFile) {
    TempDir dir;
    fs::create_directory("diska");
    fs::create_directory("diskb");
    setenv("ORBA_DRIVE_A", "diska", 1);
    setenv("ORBA_DRIVE_B", "diskb", 1);
    enum Prompt { NONE, DRIVEA, DRIVEB };
    struct Case {
        const char* what;
        int flag;
        Prompt prompt;
        std::string runmode;
        const char* workfile;
        std::string row1, row2;  // first 26 characters of the menu's rows 1 and 2
    };
    const std::string blank(26, ' ');
    const Case cases[] = {
        {"run mode 1, output flag 1", 1, NONE, "1", "printer.wrk", "County Survey Office      ",
         blank},
        {"run mode 0, output flag 7", 7, NONE, "0", "printer.wrk", "County Survey Office      ",
         blank},
        {"run mode 2, output flag 0", 0, DRIVEB, "2", "diskb/printer.wrk",
         "County Survey Office      ", "SSAN: 123-45-6789         "},
        {"run mode 3, output flag 0", 0, DRIVEA, "3", "diska/printer.wrk", blank,
         "SSAN: 123-45-6789         "},
        {"run mode 3, output flag 1", 1, DRIVEA, "3", "diska/printer.wrk", blank,
         "SSAN: 123-45-6789         "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* f : {"printer.wrk", "diska/printer.wrk", "diskb/printer.wrk"})
            fs::remove(f);
        settings(1, c.flag, "County Survey Office", "Department of Statistics");
        RECORD();
        // The prompt's key is not examined: F10 there goes on like any key.
        if (c.prompt != NONE) keys({PCKEY_F10});
        keys({PCKEY_F10});
        EXPECT_EQ(run({"1", "123-45-6789", c.runmode}), 0);
        EXPECT_EQ(headless::pending(), 0);
        EXPECT_FALSE(headless::exhausted());
        const size_t prompts = c.prompt == NONE ? 0 : 1;
        ASSERT_EQ(WAITS().size(), prompts + 1);
        if (c.prompt == DRIVEA) {
            const ScreenImage& p = WAITS()[0];
            EXPECT_EQ(IMAGEPART(p, 10, 19, 39), "Insert your ORBA OUTPUT DISK in Drive A");
            EXPECT_EQ(IMAGEATTR(p, 10, 19), 0x0E);
            EXPECT_EQ(IMAGEROW(p, 12), std::string(80, ' ')) << "no box around it";
        }
        if (c.prompt == DRIVEB) {
            const ScreenImage& p = WAITS()[0];
            EXPECT_EQ(p[(10 - 1) * 160 + (19 - 1) * 2], 0xC9);
            EXPECT_EQ(p[(14 - 1) * 160 + (61 - 1) * 2], 0xBC);
            EXPECT_EQ(IMAGEATTR(p, 10, 19), 0x4F);
            EXPECT_EQ(IMAGEPART(p, 12, 20, 41), " Insert your ORBA OUTPUT DISK in Drive B ");
            EXPECT_EQ(IMAGEPART(p, 11, 20, 41), std::string(41, ' '));
        }
        if (c.prompt != NONE) {
            EXPECT_EQ(IMAGEPART(WAITS()[0], 24, 64, 15), "Press Space Bar");
            EXPECT_EQ(IMAGEATTR(WAITS()[0], 24, 1), 0x4F);
        }
        const ScreenImage& menu = WAITS()[prompts];
        ASSERT_TRUE(ismenu(menu));
        EXPECT_EQ(IMAGEPART(menu, 1, 1, 26), c.row1);
        EXPECT_EQ(IMAGEPART(menu, 2, 1, 26), c.row2);
        EXPECT_EQ(IMAGEPART(menu, 25, 1, 24), "Department of Statistics");
        // The work file exists where it should, and nowhere else.
        for (const char* f : {"printer.wrk", "diska/printer.wrk", "diskb/printer.wrk"})
            EXPECT_EQ(fs::exists(f), std::string(f) == c.workfile) << f;
        // Leaving shows the one-moment screen last.
        EXPECT_EQ(IMAGEPART(headless::shown(), 10, 29, 21), "One Moment Please ...");
    }
}

TEST(Startup, CommandLineValuesAreConvertedAndLimited) {
    TempDir dir;
    struct Case {
        const char* what;
        int filemode;
        std::vector<std::string> args;
        int display, runmode;
        std::string identifier;
    };
    const std::string id40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789wxyz";
    const Case cases[] = {
        {"argument replaces the file's display mode", 2, {"1", "1", "1"}, 1, 1, "1"},
        {"no arguments keep the file's mode", 2, {}, 2, 0, ""},
        {"no identifier, no run mode", 1, {"0"}, 0, 0, ""},
        {"display mode 7 is taken as 1", 0, {"7", "x", "1"}, 1, 1, "x"},
        {"display mode -1 is taken as 1", 2, {"-1", "x", "1"}, 1, 1, "x"},
        {"display mode that would wrap to 2", 0, {"65538", "x", "1"}, 1, 1, "x"},
        {"leading blanks and trailing text", 1, {" 2x", "", " +2"}, 2, 2, ""},
        {"no digits give 0", 1, {"mono", "x", "run"}, 0, 0, "x"},
        {"identifier cut at 36 characters", 1, {"1", id40, "2"}, 1, 2, id40.substr(0, 36)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings(c.filemode, 1, "Top", "Bottom");
        RECORD();
        keys({PCKEY_F10});
        EXPECT_EQ(run(c.args), 0);
        EXPECT_EQ(DISPLAYMODE, c.display);
        EXPECT_EQ(RUNMODE, c.runmode);
        EXPECT_EQ(std::string(IDENTIFIER), c.identifier);
        ASSERT_EQ(WAITS().size(), 1u);
        // The display mode colours the menu: 0x1F stays in colour, 0x70 otherwise.
        EXPECT_EQ(IMAGEATTR(WAITS()[0], 4, 8), c.display == 1 ? 0x1F : 0x70);
        if (c.runmode == 2) {
            EXPECT_EQ(IMAGEPART(WAITS()[0], 2, 7, 37),
                      c.identifier + std::string(37 - c.identifier.size(), ' '));
        }
    }
}

TEST(Startup, UnusableRunModeEndsAtOnceWithoutDrawing) {
    TempDir dir;
    settings(1, 1, "Top", "Bottom");
    for (const char* runmode : {"4", "-1", "65539", "99999999999999999999"}) {
        SCOPED_TRACE(runmode);
        RECORD();
        EXPECT_EQ(run({"1", "1", runmode}), 0);
        EXPECT_EQ(headless::presents(), 0);
        EXPECT_FALSE(fs::exists("printer.wrk"));
    }
    // The settings file is read first: its message comes even so.
    fs::remove("orba.sys");
    RECORD();
    testing::internal::CaptureStdout();
    EXPECT_EQ(run({"1", "1", "4"}), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), FAILURE);
    EXPECT_EQ(headless::presents(), 0);
}

TEST(Startup, SettingsFailureEndsWithStatusOneBeforeAnythingIsDrawn) {
    TempDir dir;
    for (const char* bytes : {static_cast<const char*>(nullptr), "3 1", "-1 1"}) {
        SCOPED_TRACE(bytes ? bytes : "no file");
        if (bytes) WRITE("orba.sys", bytes);
        RECORD();
        testing::internal::CaptureStdout();
        EXPECT_EQ(run({"1", "1", "1"}), 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), FAILURE);
        EXPECT_EQ(headless::presents(), 0);
        EXPECT_FALSE(fs::exists("printer.wrk"));
    }
    // An empty settings file is valid: output flag 0 asks for drive B.
    WRITE("orba.sys", "");
    fs::create_directory("diskb");
    setenv("ORBA_DRIVE_B", "diskb", 1);
    RECORD();
    keys({' ', '*'});
    EXPECT_EQ(run({}), 0);
    ASSERT_EQ(WAITS().size(), 2u);
    EXPECT_EQ(IMAGEPART(WAITS()[0], 12, 20, 41), " Insert your ORBA OUTPUT DISK in Drive B ");
    EXPECT_EQ(IMAGEROW(WAITS()[1], 1), std::string(80, ' '));
    EXPECT_TRUE(fs::exists("diskb/printer.wrk"));
}

TEST(Startup, MenuResultsDispatchTheirProceduresAndOthersReturnToTheMenu) {
    TempDir dir;
    FakeProcedures fakes;
    settings(1, 1, "Top", "Bottom");
    WRITE("printer.wrk", "old\r\n\x1A");
    RECORD();
    keys({'a', 'b', 'C', 'd', 'e', 'f', 'g', 'h', 'i', 'J', 'k', 'z', '1', 27, ' ', PCKEY_F2});
    keys({PCKEY_F1, ' ', ' ', ' ', ' '});
    keys({PCKEY_DOWN, PCKEY_DOWN, 13, PCKEY_UP, 13});
    keys({'*'});
    EXPECT_EQ(run({"1", "1", "1"}), 0);
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(CALLS, (std::vector<int>{1, 2, 3, 4, 5, 8, 10, 3, 10}));
    // The procedures write through the open work file.
    EXPECT_EQ(READ("printer.wrk"), "old\r\n\r\n\r\nFAKE A\r\n line");
    // Every key that names nothing brings the menu back with the bar on A:
    // 16 single-key calls, then calls of 3, 2 and 1 key waits.
    int menus = 0;
    for (const ScreenImage& image : WAITS())
        if (ismenu(image) && IMAGEPART(image, 24, 53, 26) == "Press Letter Beside Choice") {
            ++menus;
        }
    EXPECT_EQ(menus, 22);
    EXPECT_EQ(IMAGEATTR(WAITS().back(), 5, 9), 0x71);
}

TEST(Startup, UnopenableWorkFileShowsTheFatalBox) {
    TempDir dir;
    WRITE("plainfile", "x");
    const std::string here = dir.dir.string() + "/printer.wrk: ";
    enum Kind { NOTHING, DIRECTORY, FIFO, FULLDEVICE };
    struct Case {
        const char* what;
        int flag;
        Kind atpath;         // what lies at printer.wrk in the current directory
        const char* driveb;  // nullptr: unset
        std::string detail;  // of the fatal line
    };
    const Case cases[] = {
        {"drive B unset", 0, NOTHING, nullptr, "b:printer.wrk: ORBA_DRIVE_B is not set"},
        {"drive B empty", 0, NOTHING, "", "b:printer.wrk: ORBA_DRIVE_B is not set"},
        {"drive B not a directory", 0, NOTHING, "plainfile",
         "b:printer.wrk: ORBA_DRIVE_B (plainfile) is not a directory"},
        {"drive B missing", 0, NOTHING, "no-such-dir",
         "b:printer.wrk: ORBA_DRIVE_B (no-such-dir) is not a directory"},
        {"a directory named printer.wrk", 1, DIRECTORY, nullptr, here + std::strerror(EISDIR)},
        {"a FIFO named printer.wrk", 1, FIFO, nullptr, here + "not a regular file"},
        {"printer.wrk a link to a device", 1, FULLDEVICE, nullptr, here + "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings(1, c.flag, "Top", "Bottom");
        if (c.driveb) setenv("ORBA_DRIVE_B", c.driveb, 1); else unsetenv("ORBA_DRIVE_B");
        if (c.atpath == DIRECTORY) {
            fs::create_directory("printer.wrk");
        } else if (c.atpath == FIFO) {
            ASSERT_EQ(mkfifo("printer.wrk", 0600), 0);
        } else if (c.atpath == FULLDEVICE) {
            fs::create_symlink("/dev/full", "printer.wrk");
        }
        RECORD();
        keys({' ', ' ', ' '});
        const FATALRUN r = runchild({"1", "1", "1"});
        EXPECT_EQ(r.child.status, 1);
        ASSERT_FALSE(r.child.waits.empty());
        const ScreenImage& box = r.child.waits.back();
        EXPECT_EQ(IMAGEPART(box, 10, 8, 27), "A FATAL ERROR HAS OCCURRED!");
        EXPECT_EQ(IMAGEPART(box, 12, 8, 31), "Can't open the PRINTER.WRK file");
        EXPECT_EQ(IMAGEATTR(box, 12, 8), 0x4F);
        EXPECT_FALSE(ismenu(box));
        EXPECT_EQ(r.line, "Can't open the PRINTER.WRK file: " + c.detail);
        std::error_code ec;
        fs::remove("printer.wrk", ec);
    }
}

// results.csv is opened with the work file, in its folder: one that cannot
// be opened ends the module with the fatal box before the menu.
TEST(Startup, UnopenableResultsFileShowsTheFatalBox) {
    TempDir dir;
    settings(1, 1, "Top", "Bottom");
    const struct {
        const char* what;
        bool directory;
        std::string detail;
    } cases[] = {
        {"a directory named results.csv", true, std::strerror(EISDIR)},
        {"a FIFO named results.csv", false, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.directory)
            fs::create_directory("results.csv");
        else
            ASSERT_EQ(mkfifo("results.csv", 0600), 0);
        RECORD();
        keys({' '});
        const FATALRUN r = runchild({"1", "1", "1"});
        EXPECT_EQ(r.child.status, 1);
        ASSERT_EQ(r.child.waits.size(), 1u) << "the fatal box before the menu";
        EXPECT_EQ(IMAGEPART(r.child.waits[0], 10, 8, 27), "A FATAL ERROR HAS OCCURRED!");
        EXPECT_EQ(IMAGEPART(r.child.waits[0], 12, 8, 31), "Can't open the RESULTS.CSV file");
        EXPECT_EQ(r.line, "Can't open the RESULTS.CSV file: " + dir.dir.string() +
                              "/results.csv: " + c.detail);
        fs::remove("results.csv");
    }
}

// On drive B the results file lies beside b:printer.wrk; a second run of
// the module numbers its results on from the first run's.
TEST(Startup, TheResultsFileLiesBesideTheWorkFileAndNumbersGoOnAcrossRuns) {
    TempDir dir;
    fs::create_directory("driveb");
    setenv("ORBA_DRIVE_B", (dir.dir / "driveb").c_str(), 1);
    settings(1, 0, "Top", "Bottom");
    for (int runs = 0; runs < 2; ++runs) {
        RECORD();
        keys({' ', 'd'});
        headless::type("1\r2\r2\r1\r3\r3\r4\r4\r");
        keys({PCKEY_F10, ' ', PCKEY_F10, PCKEY_F10});
        EXPECT_EQ(run({"1", "1", "1"}), 0);
        EXPECT_FALSE(headless::exhausted());
        EXPECT_EQ(headless::pending(), 0);
    }
    unsetenv("ORBA_DRIVE_B");
    EXPECT_FALSE(fs::exists("results.csv"));
    const std::string text = READ("driveb/results.csv");
    EXPECT_EQ(text.substr(0, 45), "time,procedure,analysis,kind,quantity,value\r\n");
    std::vector<std::string> numbers;
    for (size_t at = text.find("\r\n") + 2; at < text.size(); at = text.find("\r\n", at) + 2) {
        const std::vector<std::string> f = CSVSPLIT(text.substr(at, text.find("\r\n", at) - at));
        ASSERT_EQ(f.size(), 6u);
        if (f[4] == "tau") numbers.push_back(f[2] + " " + f[5]);
    }
    // One analysis a run: (1,2) (2,1) (3,3) (4,4) gives S = 4, tau 4/6.
    const std::string tau = RESULTNUMBER(4.0 / 6.0);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1 " + tau, "2 " + tau}));
}

TEST(Startup, ABlockThatCannotBeWrittenEndsTheModuleAtOnce) {
    TempDir dir;
    FakeProcedures fakes;
    settings(1, 1, "Top", "Bottom");
    const std::string earlier(100, 'e');
    WRITE("printer.wrk", earlier);
    RECORD();
    // The fake procedure's block (16 bytes) does not fit into the 110 bytes
    // the disk has room for; the keys after the fatal box's are never asked for.
    keys({'a', ' ', 'b', PCKEY_F10});
    const FATALRUN r = runchild({"1", "1", "1"}, 110);
    EXPECT_EQ(r.child.status, 1);
    ASSERT_EQ(r.child.waits.size(), 2u) << "the menu, then at once the fatal box";
    EXPECT_TRUE(ismenu(r.child.waits[0]));
    EXPECT_EQ(IMAGEPART(r.child.waits[1], 10, 8, 27), "A FATAL ERROR HAS OCCURRED!");
    EXPECT_EQ(IMAGEPART(r.child.waits[1], 12, 8, 32), "Can't write the PRINTER.WRK file");
    EXPECT_EQ(r.line, "Can't write the PRINTER.WRK file: " + dir.dir.string() +
                          "/printer.wrk: " + std::strerror(EFBIG));
    EXPECT_EQ(READ("printer.wrk"), earlier) << "no part of the block stays";

    // With room for the block the same run goes on to the menu and ends well.
    RECORD();
    keys({'a', PCKEY_F10});
    const FATALRUN roomy = runchild({"1", "1", "1"}, 200);
    EXPECT_EQ(roomy.child.status, 0);
    EXPECT_EQ(READ("printer.wrk"), earlier + "\r\n\r\nFAKE A\r\n line");
}

TEST(Startup, FailingCloseShowsTheFatalBox) {
    TempDir dir;
    FakeProcedures fakes;
    DISPATCHTABLE[5] = fakebreak;
    settings(1, 1, "Top", "Bottom");
    RECORD();
    keys({'e', PCKEY_F10, ' '});
    const FATALRUN r = runchild({"1", "1", "1"});
    EXPECT_EQ(r.child.status, 1);
    ASSERT_FALSE(r.child.waits.empty());
    EXPECT_EQ(IMAGEPART(r.child.waits.back(), 12, 8, 32), "Can't close the PRINTER.WRK file");
    EXPECT_EQ(IMAGEPART(r.child.waits.back(), 10, 8, 27), "A FATAL ERROR HAS OCCURRED!");
    EXPECT_EQ(r.line, "Can't close the PRINTER.WRK file: " + dir.dir.string() +
                          "/printer.wrk: " + std::strerror(EBADF));
}

TEST(Startup, TerminalWithoutColoursShowsEveryScreenAsMonochrome) {
    TempDir dir;
    settings(1, 1, "Top", "Bottom");
    // Every procedure to its results, their helps and error screens, the
    // introduction pages, the credits and Alt+S, as the scripted runs use it.
    const std::string script =
        READ(fs::path(ORBA_SOURCE_DIR) / "tests" / "support" / "scripted" / "every-procedure.keys");
    ASSERT_GT(script.size(), 100u);
    // The screens of one run, with the terminal's number of colours.
    auto screens = [&](const char* mode, int colours) {
        RECORD();
        headless::set_colours(colours);
        keyscript::QUEUESCRIPT(reinterpret_cast<const uint8_t*>(script.data()), script.size());
        EXPECT_EQ(run({mode, "123-45-6789", "2"}), 0);
        return WAITS();
    };
    const std::vector<ScreenImage> mono = screens("0", 16);
    ASSERT_GT(mono.size(), 60u);
    // On the monochrome screens the light bar is the one entry that is not
    // in reverse video (a background other than black is reverse video on a
    // terminal without colours).
    ASSERT_TRUE(ismenu(mono[0]));
    EXPECT_EQ(IMAGEATTR(mono[0], 5, 9) >> 4, 0) << "bar on A";
    for (int row = 6; row <= 14; ++row) EXPECT_NE(IMAGEATTR(mono[0], row, 9) >> 4, 0) << row;
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(std::string("display mode ") + mode);
        const std::vector<ScreenImage> shown = screens(mode, 0);
        ASSERT_EQ(shown.size(), mono.size());
        for (size_t i = 0; i < mono.size(); ++i) {
            if (shown[i] == mono[i]) continue;
            ADD_FAILURE() << "screen " << i << " differs from the monochrome one:\n"
                          << IMAGEROW(shown[i], 4) << "\n" << IMAGEROW(mono[i], 4);
            break;
        }
    }
}
