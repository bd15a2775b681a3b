// Starting child programs: where a program file is looked for and in which
// order, the DOS name rules, batch files through the command interpreter,
// exit statuses, the terminal handed over and back, and a terminating
// signal passed on to a running child.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shell/velmoran.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/procscan.h"

namespace fs = std::filesystem;

namespace {

// Keeps an environment variable and puts it back afterwards.
struct SavedEnv {
    std::string name;
    std::optional<std::string> value;
    explicit SavedEnv(const char* n) : name(n) {
        if (const char* v = std::getenv(n)) value = v;
    }
    ~SavedEnv() {
        if (value) setenv(name.c_str(), value->c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// Writes a file with the given mode bits.
void MAKEFILE(const fs::path& p, const std::string& text, mode_t mode) {
    frame::WRITE(p, text);
    chmod(p.c_str(), mode);
}

// A script that records its arguments in args.txt of the test directory and
// ends with the given status.
std::string RECORDER(const fs::path& dir, const std::string& tag, int status) {
    return "#!/bin/sh\necho \"" + tag + " $*\" >> '" + (dir / "args.txt").string() +
           "'\nexit " + std::to_string(status) + "\n";
}

// A temporary directory as current directory, with two PATH directories
// and a folder of module programs in place of the package's. A test whose
// stand-ins carry the names of programs the build makes (tutor) points the
// shell's own folder at the empty folder own, so that the programs built
// beside the test program are not found before them.
class Launch : public ::testing::Test {
protected:
    SavedEnv path{"PATH"}, comspec{"COMSPEC"};
    frame::TempDir temp;
    testfiles::PRIVATEFOLDER own{"orba-own-"};
    fs::path here, p1, p2, libexec;
    std::string builtfolder = MODULEFOLDER;
    std::string ownfolder = OWNFOLDER;
    void SetUp() override {
        here = fs::current_path();
        p1 = here / "p1";
        p2 = here / "p2";
        libexec = here / "libexec";
        fs::create_directory(p1);
        fs::create_directory(p2);
        fs::create_directory(libexec);
        MODULEFOLDER = libexec.string();
        setenv("PATH", (p1.string() + ":" + p2.string() + ":/usr/bin:/bin").c_str(), 1);
        unsetenv("COMSPEC");
        SCREENRESET(1, SHELLCOPY);
    }
    void TearDown() override {
        MODULEFOLDER = builtfolder;
        OWNFOLDER = ownfolder;
        SCREENRESET(1, MODULECOPY);
    }
    // The directory part of a found program's path, relative to here.
    std::string WHERE(const FoundProgram& f) {
        if (f.path.empty()) return "nowhere";
        return fs::relative(fs::absolute(f.path), here).string();
    }
};

}  // namespace

TEST_F(Launch, SearchOrderAndNameRules) {
    struct File {
        const char* path;  // relative to the test directory
        mode_t mode;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        const char* name;
        const char* found;  // relative path, or "nowhere"
        bool batch;
    };
    const mode_t X = 0755, R = 0644;
    const Case cases[] = {
        {"current directory first", {{"prog.exe", X}, {"p1/prog.exe", X}}, "prog.exe", "prog.exe",
         false},
        {"PATH in its order", {{"p2/prog.exe", X}, {"p1/prog.exe", X}}, "prog.exe", "p1/prog.exe",
         false},
        {"the module folder before PATH", {{"p1/chance", X}, {"libexec/chance", X}}, "chance.exe",
         "libexec/chance", false},
        {"the current directory before the module folder", {{"chance", X}, {"libexec/chance", X}},
         "chance.exe", "chance", false},
        {"the module folder by the DOS name rules", {{"libexec/tutor.bat", R}, {"p1/tutor.com", X}},
         "tutor", "libexec/tutor.bat", true},
        {"not executable in the module folder is passed over",
         {{"libexec/chance", R}, {"p2/chance", X}}, "chance.exe", "p2/chance", false},
        {"the native name without .exe", {{"p2/prog", X}}, "prog.exe", "p2/prog", false},
        {"as given before the bare name", {{"p1/prog", X}, {"p1/prog.exe", X}}, "prog.exe",
         "p1/prog.exe", false},
        {"a directory earlier wins over the form", {{"prog", X}, {"p1/prog.exe", X}}, "prog.exe",
         "prog", false},
        {"not executable is passed over", {{"prog.exe", R}, {"p1/prog.exe", X}}, "prog.exe",
         "p1/prog.exe", false},
        {"a directory of that name is passed over", {{"p1/prog.exe/", X}, {"p2/prog.exe", X}},
         "prog.exe", "p2/prog.exe", false},
        {".com before .exe", {{"p1/tut.exe", X}, {"p1/tut.com", X}, {"p1/tut.bat", R}}, "tut",
         "p1/tut.com", false},
        {".exe before .bat", {{"p1/tut.exe", X}, {"p1/tut.bat", R}, {"p1/tut", X}}, "tut",
         "p1/tut.exe", false},
        {".bat before the bare name", {{"p1/tut.bat", R}, {"p1/tut", X}}, "tut", "p1/tut.bat",
         true},
        {"the bare name last", {{"p2/tut", X}}, "tut", "p2/tut", false},
        {"a batch file need not be executable", {{"p2/go.bat", R}}, "go.bat", "p2/go.bat", true},
        {"upper-case batch extension", {{"p2/GO.BAT", R}}, "GO.BAT", "p2/GO.BAT", true},
        {"missing everywhere", {{"p1/other.exe", X}}, "prog.exe", "nowhere", false},
        {"an empty name", {}, "", "nowhere", false},
    };
    OWNFOLDER = own.dir.string();
    for (const Case& c : cases) {
        const std::vector<std::string> kept = {"p1", "p2", "libexec"};
        for (const std::string& d : kept) {
            fs::remove_all(here / d);
            fs::create_directory(here / d);
        }
        for (const auto& e : fs::directory_iterator(here))
            if (std::find(kept.begin(), kept.end(), e.path().filename()) == kept.end())
                fs::remove_all(e.path());
        for (const File& f : c.files) {
            std::string p = f.path;
            if (p.back() == '/') {
                fs::create_directories(here / p);
                continue;
            }
            MAKEFILE(here / p, "#!/bin/sh\nexit 0\n", f.mode);
        }
        const FoundProgram found = FINDPROGRAM(c.name);
        EXPECT_EQ(WHERE(found), c.found) << c.what;
        if (!found.path.empty()) {
            EXPECT_EQ(found.batch, c.batch) << c.what;
        }
    }
}

TEST_F(Launch, TheShellsOwnDirectoryComesBeforeTheModuleFolderAndPath) {
    // This test program's own directory holds it; a copy in the module
    // folder or earlier in PATH must not be taken.
    const std::string self = fs::read_symlink("/proc/self/exe").filename().string();
    MAKEFILE(libexec / self, "#!/bin/sh\nexit 0\n", 0755);
    MAKEFILE(p1 / self, "#!/bin/sh\nexit 0\n", 0755);
    const FoundProgram found = FINDPROGRAM(self + ".exe");
    ASSERT_FALSE(found.path.empty());
    EXPECT_TRUE(fs::equivalent(found.path, "/proc/self/exe"));
    const std::vector<std::string> dirs = SEARCHDIRS();
    ASSERT_GE(dirs.size(), 5u);
    EXPECT_EQ(dirs[0], ".");
    EXPECT_TRUE(fs::equivalent(dirs[1], fs::read_symlink("/proc/self/exe").parent_path()));
    EXPECT_EQ(dirs[2], libexec.string());
    EXPECT_EQ(dirs[3], p1.string());
    EXPECT_EQ(dirs[4], p2.string());
    // Without a module folder the search is the DOS one: PATH follows at once.
    MODULEFOLDER.clear();
    EXPECT_EQ(SEARCHDIRS()[2], p1.string());
}

TEST_F(Launch, ChildArgumentVectors) {
    using Args = std::vector<std::string>;
    const Args module = {"ordalis.exe", "1", "1", "1"};
    EXPECT_EQ(CHILDARGV({"./ordalis", false}, module), module);
    EXPECT_EQ(CHILDARGV({"p1/tutor.bat", true}, {"tutor"}), (Args{"/bin/sh", "p1/tutor.bat"}));
    setenv("COMSPEC", "/usr/bin/env", 1);
    EXPECT_EQ(CHILDARGV({"go.bat", true}, {"go", "a b", "c"}),
              (Args{"/usr/bin/env", "go.bat", "a b", "c"}));
    setenv("COMSPEC", "", 1);
    EXPECT_EQ(CHILDARGV({"go.bat", true}, {"go"}), (Args{"/bin/sh", "go.bat"}));
}

    // Stand-ins on PATH: the shell's own folder is an empty one here, so
    // that the build's tutor beside the test program is not found first.
TEST_F(Launch, ExitStatusesAndArguments) {
    OWNFOLDER = own.dir.string();
    MAKEFILE(p1 / "chance", RECORDER(here, "chance", 0), 0755);
    MAKEFILE(p1 / "ledger.exe", RECORDER(here, "ledger", 1), 0755);
    MAKEFILE(p2 / "sample", RECORDER(here, "sample", 7), 0755);
    // No interpreter line and no execute bit: runs only through the interpreter.
    MAKEFILE(p2 / "tutor.bat", "echo \"tutor $0\" >> '" + (here / "args.txt").string() +
                                   "'\nexit 4\n", 0644);
    MAKEFILE(p2 / "killed", "#!/bin/sh\nkill -TERM $$\nsleep 5\n", 0755);
    MAKEFILE(p2 / "garbage.exe", std::string("\x01\x02\x03 not a program\n"), 0755);
    MAKEFILE(p2 / "lexicon", "#!/bin/sh\nexit 143\n", 0755);
    MAKEFILE(p2 / "noshell", "#!/nonexistent/interpreter\n", 0755);
    // There, but not to be run: found, and refused by the system, as execvp
    // and the shells report it; not "not found".
    MAKEFILE(p1 / "locked.exe", "#!/bin/sh\nexit 0\n", 0644);
    struct Case {
        std::vector<std::string> args;
        int want;
        LaunchOutcome how;  // what the notice is told
    };
    const Case cases[] = {
        {{"chance.exe", "2", "1", "1"}, 0, {LaunchEnd::EXITED, 0}},
        {{"ledger.exe", "1", "1", "1"}, 1, {LaunchEnd::EXITED, 1}},
        {{"sample.exe", "0", "1", "1"}, 7, {LaunchEnd::EXITED, 7}},
        {{"tutor"}, 4, {LaunchEnd::EXITED, 4}},
        {{"killed.exe"}, 128 + SIGTERM, {LaunchEnd::SIGNALLED, SIGTERM}},
        // The same status from an exit is told apart from the signal.
        {{"lexicon.exe"}, 128 + SIGTERM, {LaunchEnd::EXITED, 128 + SIGTERM}},
        {{"garbage.exe"}, -1, {LaunchEnd::NOTSTARTED, ENOEXEC}},
        {{"noshell.exe"}, -1, {LaunchEnd::NOTSTARTED, ENOENT}},
        {{"locked.exe"}, -1, {LaunchEnd::NOTSTARTED, EACCES}},
        {{"absent.exe", "1", "1", "1"}, -1, {LaunchEnd::NOTFOUND, 0}},
        {{}, -1, {LaunchEnd::NOTFOUND, 0}},
    };
    for (const Case& c : cases) {
        const std::string what = c.args.empty() ? "no arguments" : c.args[0];
        LASTLAUNCH = {};
        EXPECT_EQ(STARTPROGRAM(c.args), c.want) << what;
        EXPECT_EQ(LASTLAUNCH.end, c.how.end) << what;
        EXPECT_EQ(LASTLAUNCH.code, c.how.code) << what;
        EXPECT_FALSE(headless::suspended()) << what;  // the terminal was taken back
    }
    // Children reaped by the system (SIGCHLD ignored): the end is lost.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGCHLD, &ignore, &old);
    LASTLAUNCH = {};
    EXPECT_EQ(STARTPROGRAM({"chance.exe"}), -1);
    sigaction(SIGCHLD, &old, nullptr);
    EXPECT_EQ(LASTLAUNCH.end, LaunchEnd::LOST);
    EXPECT_EQ(LASTLAUNCH.code, ECHILD);
    EXPECT_EQ(frame::READ(here / "args.txt"),
              "chance 2 1 1\nledger 1 1 1\nsample 0 1 1\ntutor " + (p2 / "tutor.bat").string() +
                  "\nchance \n");
}

TEST_F(Launch, BatchFilesRunThroughComspecWithAnArgumentVector) {
    // The interpreter records what it was given; a command string would have
    // split the argument with the blank or run the ';'.
    MAKEFILE(here / "interp", RECORDER(here, "interp", 3), 0755);
    MAKEFILE(p1 / "lexicon.bat", "exit 0\n", 0644);
    setenv("COMSPEC", (here / "interp").c_str(), 1);
    EXPECT_EQ(STARTPROGRAM({"lexicon", "a b;false", "1"}), 3);
    EXPECT_EQ(frame::READ(here / "args.txt"), "interp " + (p1 / "lexicon.bat").string() +
                                                  " a b;false 1\n");
}

TEST_F(Launch, TheTerminalIsHandedOverOnlyForARunningChild) {
    // A backend that notes suspend and resume around the child.
    static std::string trail;
    static ConsoleBackend noting;
    trail.clear();
    noting = *CONSOLE;
    noting.suspend = [] { trail += "S"; };
    noting.resume = [] { trail += "R"; };
    noting.present = [](const ScreenImage&, int, int, int) { trail += "P"; };
    CONSOLE = &noting;
    MAKEFILE(here / "means", "#!/bin/sh\nexit 0\n", 0755);
    EXPECT_EQ(STARTPROGRAM({"means.exe"}), 0);
    EXPECT_EQ(trail, "SRP");  // suspended, resumed, then the screen redrawn
    trail.clear();
    EXPECT_EQ(STARTPROGRAM({"absent.exe"}), -1);
    EXPECT_EQ(trail, "");  // nothing to run: the screen stays as it is
    console_use_headless();
}

TEST_F(Launch, MissingModuleThroughTheRealLauncherShowsTheNotice) {
    // Neither the shell's folder nor the module folder holds the modules
    // built beside the test program; PATH holds none either.
    OWNFOLDER = here.string();
    const std::string modules = MODULEFOLDER;
    MODULEFOLDER.clear();
    frame::RECORD(1);
    headless::key('c');   // kinship.exe is nowhere
    headless::key(' ');   // leaves the notice
    headless::key(PCKEY_F10);
    char name[] = "velmoran";
    char arg[] = "x";
    char* argv[] = {name, arg, nullptr};
    EXPECT_EQ(VELMORANMAIN(2, argv), 0);
    bool notice = false;
    for (const ScreenImage& img : frame::WAITS())
        if (frame::IMAGEPART(img, 10, 22, 34) == "The module Measures of Association" &&
            frame::IMAGEPART(img, 13, 22, 36) == "Its program file was not found here,")
            notice = true;
    EXPECT_TRUE(notice);
    EXPECT_FALSE(headless::exhausted());
    CONSOLE_SIGNAL_HOOK = nullptr;
    OWNFOLDER.clear();
    MODULEFOLDER = modules;
}

TEST_F(Launch, TerminatingSignalIsPassedOnAndTheChildWaitedFor) {
    // A stand-in shell process: its SIGTERM handler runs the console's hook
    // and then ends, as the terminal backend's handler does. The child notes
    // the signal, takes a moment, and notes its end; both notes must be there
    // when the shell process has ended.
    const fs::path notes = here / "notes.txt";
    MAKEFILE(here / "slow", "#!/bin/sh\ntrap 'echo got-term >> \"" + notes.string() +
                                "\"; sleep 0.3; echo ended >> \"" + notes.string() +
                                "\"; exit 9' TERM\necho started >> \"" + notes.string() +
                                "\"\nwhile :; do sleep 0.05; done\n",
             0755);
    std::fflush(nullptr);
    const pid_t shell = fork();
    if (shell == 0) {
        INSTALLCHILDHOOK();
        struct sigaction sa {};
        sa.sa_handler = [](int sig) {
            if (CONSOLE_SIGNAL_HOOK != nullptr) CONSOLE_SIGNAL_HOOK(sig);
            _exit(RUNNINGCHILD() == 0 ? 40 : 41);
        };
        sigaction(SIGTERM, &sa, nullptr);
        STARTPROGRAM({"slow.exe"});
        _exit(42);  // the child ended without the signal
    }
    const procscan::CHILD running(shell);  // ended if an ASSERT below leaves early
    for (int i = 0; i < 400 && frame::READ(notes).find("started") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(frame::READ(notes).find("started"), std::string::npos);
    kill(shell, SIGTERM);
    int raw = 0;
    ASSERT_EQ(waitpid(shell, &raw, 0), shell);
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 40);
    EXPECT_EQ(frame::READ(notes), "started\ngot-term\nended\n");
}

TEST(LastLine, TheLastLineWithTextAsTheNoticeCanShowIt) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;  // fed one after another
        std::string want;
    };
    const Case cases[] = {
        {"nothing", {}, ""},
        {"one line", {"ordalis: it failed\n"}, "ordalis: it failed"},
        {"the last of several, blank lines after it", {"first\nsecond\n\n  \n"}, "second"},
        {"a line without its line end", {"first\nlast"}, "last"},
        {"split across pieces", {"fir", "st\nla", "st words", "\n"}, "last words"},
        {"a carriage return ends a line", {"10%\r20%\rdone\r\n"}, "done"},
        {"colours and a title dropped", {"\x1b[1;31merror\x1b[0m: \x1b]0;title\x07" "bad\n"}, "error: bad"},
        {"a sequence split across pieces", {"a\x1b[3", "1mb\n"}, "ab"},
        {"controls dropped, a tab a blank", {"a\tb\x01\x7f" "c\n"}, "a bc"},
        {"characters beyond ASCII one '?' each", {"caf\xc3\xa9 \xe2\x82\xac\n"}, "caf? ?"},
        {"blanks around taken off", {"   padded   \n"}, "padded"},
    };
    for (const Case& c : cases) {
        LASTLINE kept;
        for (const std::string& p : c.pieces) KEEPLASTLINE(kept, p.data(), p.size());
        EXPECT_EQ(LASTLINEOF(kept), c.want) << c.what;
    }
    // A line longer than any notice is kept up to 1024 characters.
    LASTLINE kept;
    const std::string huge(5000, 'x');
    KEEPLASTLINE(kept, huge.data(), huge.size());
    EXPECT_EQ(LASTLINEOF(kept), std::string(1024, 'x'));
}

// The child's standard error comes through the shell: passed on byte for
// byte, its last line kept for the notice. Much of it never makes the child
// wait, and a process left behind holding the pipe does not keep the shell
// waiting once the child has ended.
TEST_F(Launch, TheChildsStandardErrorIsPassedOnAndItsLastLineKept) {
    const std::string said = "first line\nchance: \x1b[31mthe last\x1b[0m words\n\n";
    MAKEFILE(p1 / "chance", "#!/bin/sh\nprintf 'first line\\nchance: \\033[31mthe last\\033[0m words\\n\\n' >&2\n"
                          "echo out\nexit 1\n",
             0755);
    MAKEFILE(p1 / "lexicon", "#!/bin/sh\nhead -c 3000000 /dev/zero | tr '\\0' 'k' >&2\necho ' end' >&2\n", 0755);
    MAKEFILE(p1 / "ledger", "#!/bin/sh\nsleep 30 </dev/null >/dev/null &\necho $! > sleeper.pid\n"
                           "echo 'left behind' >&2\nexit 2\n",
             0755);
    MAKEFILE(p1 / "quiet", "#!/bin/sh\nexit 0\n", 0755);
    testing::internal::CaptureStderr();
    LASTLAUNCH = {};
    EXPECT_EQ(STARTPROGRAM({"chance.exe"}), 1);
    const std::string passed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(passed, said);
    EXPECT_EQ(LASTLAUNCH.end, LaunchEnd::EXITED);
    EXPECT_EQ(LASTLAUNCH.message, "chance: the last words");

    testing::internal::CaptureStderr();
    EXPECT_EQ(STARTPROGRAM({"lexicon.exe"}), 0);
    const std::string much = testing::internal::GetCapturedStderr();
    EXPECT_EQ(much.size(), 3000000u + 5u);
    EXPECT_EQ(LASTLAUNCH.message, std::string(1024, 'k'));

    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(STARTPROGRAM({"ledger.exe"}), 2);
    const auto took = std::chrono::steady_clock::now() - start;
    testing::internal::GetCapturedStderr();
    EXPECT_LT(took, std::chrono::seconds(20)) << "waited for the process left behind";
    EXPECT_EQ(LASTLAUNCH.message, "left behind");
    const int sleeper = std::atoi(frame::READ(here / "sleeper.pid").c_str());
    ASSERT_GT(sleeper, 1);
    kill(sleeper, SIGTERM);

    testing::internal::CaptureStderr();
    EXPECT_EQ(STARTPROGRAM({"quiet.exe"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(LASTLAUNCH.message, "");
}
