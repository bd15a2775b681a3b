// The orbaset tool writing and showing settings files that the module reads
// back, replacing them whole, and its messages.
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

#include "module/module.h"
#include "module/settings.h"
#include "procedures/state.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/settings_fixture.h"

using namespace frame;
using namespace settingsref;

// Each case is written by the orbaset program and then read in this process through loadcaptured,
// so the writer is held to what the module's own reader makes of the bytes.
TEST(Orbaset, WritesFilesTheModuleReadsBack) {
    const std::string orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    if (!fs::exists(orbaset)) GTEST_SKIP() << "orbaset not built";
    TempDir dir;
    // The 96 characters are cut below so that two lines cover them all: substr(0, 81) holds codes
    // 32 to 112 and substr(15, 81) holds 47 to 127, ending exactly at the last one since 15 + 81 =
    // 96.
    std::string all;  // every character the fields can hold, 32 to 127
    // The counter is an int because a signed 8-bit char can never exceed 127, and the loop would
    // not end.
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
        // Taken for the case with the same text twice and also for the one where both lines are
        // empty.
        if (c.top == c.bottom) {
            // Every field starts from the same seed: equal texts, equal bytes.
            const size_t end1 = bytes.find('\xE3');
            // The first 0xE3 is taken as the end of field 1 and the second as the end of the top
            // line. The length end2 - end1 takes in the top line's own end byte, and the other
            // side runs to the end of the file, so equality also means that nothing follows the
            // bottom line's end byte.
            const size_t end2 = bytes.find('\xE3', end1 + 1);
            EXPECT_EQ(bytes.substr(end1 + 1, end2 - end1), bytes.substr(end2 + 1));
        }
        std::string out;
        // The globals compared below outlive an iteration, so a failed load must stop the test
        // here; otherwise they could be checked with values from the case before.
        ASSERT_TRUE(loadcaptured(out));
        EXPECT_EQ(DISPLAYMODE, std::stoi(c.display));
        EXPECT_EQ(OUTPUTFLAG, std::stoi(c.output));
        EXPECT_EQ(std::string(FIELD1), c.field1);
        EXPECT_EQ(std::string(TOPLINE), c.top);
        EXPECT_EQ(std::string(BOTTOMLINE), c.bottom);
    }
    // The same values as the first case, now in the --name=value spelling, which must give the
    // same file.
    ASSERT_EQ(RUNPROGRAM(orbaset, {"--display=1", "--output=1", "--field1=Field one",
                                   "--top=County Survey Office",
                                   "--bottom=Department of Statistics", "orba.sys"}),
              0);
    // The exact bytes are compared only where lanternbuild() is true; elsewhere the round trip
    // above and the --show text below are the check.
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
    // Added to 80 other characters below, it makes a bottom line of exactly 81 that ends in the
    // highest code accepted.
    const std::string del(1, '\x7F');
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    // The lengths lie one past the limits, 17 against 16 for field 1 and 82 against 81 for the two
    // lines; the run after the loop shows that the limits themselves pass.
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
        // The folder starts empty and is shared by all cases, so a file wrongly made by one case
        // makes the later ones fail here too: look at the first failure.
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
    EXPECT_EQ(out.substr(0, out.find('\n')), std::string("orbaset ") + ORBA_VERSION);
    // A file that cannot be read gives status 1, apart from the 2 of a command line that is
    // refused.
    EXPECT_EQ(RUNPROGRAM(orbaset, {"--show", "missing.sys"}), 1);
}

TEST(Orbaset, WritesAWholeNewFileAndRenamesItIntoPlace) {
    const std::string orbaset = std::string(ORBA_BUILD_DIR) + "/orbaset";
    if (!fs::exists(orbaset)) GTEST_SKIP() << "orbaset not built";
    TempDir dir;
    const std::vector<std::string> args = {"--display", "1", "--output", "1", "--top", "New"};
    // Copies the common arguments on each call, so that one file name never piles up behind
    // another. The pair holds the exit status and the standard error text.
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
    // Writing through the link would change other.txt and leave orba.sys a link; the two checks
    // after this tell that apart from a rename over the link.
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
    // Each mode of a replaced file differs from what one of the wrong rules would give: a fresh
    // file under umask 0 would be 0666, not 0600, and 0664 cut by umask 077 would be 0600. For new
    // files, 0666 less 027 is 0640 and less 022 is 0644.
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
        // Takes away the previous case's result; on a symbolic link this removes the link and not
        // its target.
        fs::remove("orba.sys");
        if (m.existing >= 0) {
            WRITE("orba.sys", "1 1");
            // Set by chmod because the mode of a file as it is created depends on the umask of the
            // test run.
            ASSERT_EQ(chmod("orba.sys", static_cast<mode_t>(m.existing)), 0);
        } else if (m.existing == -2) {
            // The target's 0600 differs from the wanted 0644, so bits copied from behind the link
            // would show.
            ASSERT_EQ(chmod("other.txt", 0600), 0);
            fs::create_symlink("other.txt", "orba.sys");
        }
        // The child process inherits this umask. It is put back before the status is asserted,
        // since a failed ASSERT leaves the test at once and would pass the changed umask on to
        // later tests.
        const mode_t before = umask(m.mask);
        const int status = write("orba.sys").first;
        umask(before);
        ASSERT_EQ(status, 0);
        struct stat st {};
        // lstat looks at the name itself; stat would follow a link left in place and report a
        // regular file.
        ASSERT_EQ(lstat("orba.sys", &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, m.want);
    }
    EXPECT_EQ(READ("other.txt"), "keep me");

    // A place that cannot take the file: the message names it, and nothing
    // is left behind.
    fs::create_directory("sub");
    // A file cannot be renamed over a directory, so this write has to fail, with status 1 as the
    // command line itself is in order.
    const auto refused = write("sub");
    EXPECT_EQ(refused.first, 1);
    EXPECT_NE(refused.second.find("orbaset: sub: "), std::string::npos) << refused.second;
    EXPECT_TRUE(fs::is_empty("sub"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"orba.sys", "other.txt", "sub"}));
}

// Runs orbaset with the arguments, holds it at the first system call after
// its new file beside orba.sys has appeared (made, not yet renamed), sends
// it the signal there and lets it go on. The child starts with the signal
// ignored when ignored is set. Returns the wait status of its end, or -1
// when this system does not allow tracing.
int SIGNALWHILEWRITING(const std::vector<std::string>& args, int sig, bool ignored) {
    // The pointers lead into the strings of args, which therefore must stay unchanged until execv.
    // The list is built before the fork, so the child has nothing to allocate, and execv needs the
    // null pointer at its end.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Any name but orba.sys counts as the new file, so the current folder must hold nothing else
    // at the start; a stray file would end the loop below at the first system call.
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
        // An ignored signal stays ignored across execv, so what the test run itself inherited
        // (SIGHUP ignored under nohup, for example) would otherwise reach orbaset and change the
        // outcome.
        for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
            action.sa_handler = ignored && s == sig ? SIG_IGN : SIG_DFL;
            sigaction(s, &action, nullptr);
        }
        sigset_t none;
        sigemptyset(&none);
        // The signal mask survives execv as well; a blocked signal would only stay pending and not
        // end the program.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Status 77 tells the parent that tracing was refused, which becomes -1; 78 means that
        // execv failed, which shows up as a child that is not stopped. _exit keeps the child from
        // running the test process's exit handlers.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(77);
        execv(argv[0], argv.data());
        _exit(78);
    }
    int raw = 0;
    // After PTRACE_TRACEME a successful execv stops the child with SIGTRAP before the program runs
    // its first instruction, and this wait collects that stop.
    if (waitpid(pid, &raw, 0) != pid) return -1;
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 77) return -1;
    EXPECT_TRUE(WIFSTOPPED(raw)) << "not stopped at its start";
    // TRACESYSGOOD marks system call stops with an extra bit so that they differ from a real
    // SIGTRAP, and EXITKILL ends the child if the test process dies while holding it.
    const long options = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(options));
    // From system call to system call until the new file is there; other
    // signals are passed on.
    long pass = 0;
    for (;;) {
        // Resumes the child until the next entry to or return from a system call, handing it the
        // signal kept in pass; the first round passes 0 and so drops the SIGTRAP of execv.
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(pass)) != 0) break;
        if (waitpid(pid, &raw, 0) != pid || !WIFSTOPPED(raw)) {
            ADD_FAILURE() << "orbaset ended before its new file was seen";
            return raw;
        }
        // A system call stop reports 5 | 128 = 133 and leaves nothing to deliver; a stop for
        // SIGTERM, say, reports 15, which goes to the child on the next round.
        pass = WSTOPSIG(raw) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(raw);
        // The child stands still while the folder is read, so a new file seen here cannot be
        // renamed before the signal is sent.
        if (pass == 0 && other()) break;
    }
    // Sent while the child is stopped, the signal waits and takes effect when the detach lets it
    // run. Detaching first would let orbaset race on to its rename.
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
    // The program's path comes first because the list serves as the whole argv, with argv[0] also
    // naming the file to execute.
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
        // Both outcomes must end with 0640: the old file left alone, or the new one given the mode
        // of the file it replaces.
        ASSERT_EQ(chmod("orba.sys", 0640), 0);
        const int raw = SIGNALWHILEWRITING(args, c.sig, c.ignored);
        // Skipping leaves the whole test, so the remaining signals are not tried either.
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
            // The wait status must show death by the signal itself; tidying up and then leaving
            // through an ordinary exit would fail here.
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
    // Opening a FIFO for reading normally waits for a writer, and none comes here. timeout passes
    // on the status of a command that ends by itself, so the 1 expected below is orbaset's own.
    ASSERT_EQ(mkfifo("fifo.sys", 0600), 0);
    // Follows the messages about missing or unknown arguments, but not those about a character
    // that cannot be stored.
    const std::string tryhelp = "Try 'orbaset --help' for more information.\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // the whole of standard error
    };
    // Positions count from 1 and only the first offender is named: a text that starts with the
    // euro sign and ends in an emoji reports position 1 alone. The code shown is the decoded
    // character, not its bytes: E2 82 AC gives 0x2000 + 0x80 + 0x2C = U+20AC.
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
    // With 0 as its position rfind can match only at the very start, so this asks whether the
    // output begins with the usage line.
    EXPECT_EQ(out.rfind("Usage: orbaset", 0), 0u) << out;
    EXPECT_EQ(err, "");
}
