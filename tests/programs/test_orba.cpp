// The orba command of this build, run without a terminal (the shell then
// refuses to start with status 1, after the folder is prepared, and orba
// adds nothing to its message): which data folder it takes from HOME,
// XDG_DATA_HOME and --folder, that it makes work/, results/ and the
// practice settings there, private to the user, and nothing anywhere else,
// that it keeps a settings file of the user's, one session per folder, and
// how it refuses a bad command line, a missing program or a home it cannot
// write in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "tests/support/tmux_fixture.h"

namespace orbacommand {

using namespace tmuxrun;

// The folder entries of a path relative to a top: "a/", "a/b/", ...
std::set<std::string> FOLDERS(const std::string& relative) {
    std::set<std::string> out;
    for (size_t at = relative.find('/'); at != std::string::npos; at = relative.find('/', at + 1))
        out.insert(relative.substr(0, at + 1));
    out.insert(relative + "/");
    return out;
}

// Runs a command line with nothing of the test's environment but PATH and
// TERM and the given assignments, in the folder cwd, without a terminal
// (in a session of its own: no controlling terminal either), under umask
// 022 as on Debian.
struct RUN {
    int status = -1;
    std::string out, err;
};
RUN ORBA(const fs::path& cwd, const std::string& environment, const std::string& command) {
    RUN r;
    const fs::path o = cwd.parent_path() / "out.txt";
    const fs::path e = cwd.parent_path() / "err.txt";
    OUTPUTOF("cd '" + cwd.string() + "' && umask 022 && setsid -w env -i PATH=/usr/bin:/bin TERM=xterm-256color " +
                 environment + " " + command + " </dev/null >'" + o.string() + "' 2>'" +
                 e.string() + "'",
             &r.status);
    r.out = READ(o);
    r.err = READ(e);
    fs::remove(o);
    fs::remove(e);
    return r;
}

const std::string ORBACMD = "'" + BUILD + "/orba'";

// The permission bits of a path.
unsigned MODE(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The command line that runs a command as a user of its own (no name, no
// groups), as a second user of the machine would.
std::string AS(int uid, const std::string& command) {
    const std::string id = std::to_string(uid);
    return "setpriv --reuid=" + id + " --regid=" + id + " --clear-groups " + command;
}

TEST(Orba, PreparesItsDataFolderAndNothingElse) {
    if (!BUILT("orba") || !BUILT("velmoran") || !BUILT("orbaset"))
        GTEST_SKIP() << "needs orba, velmoran and orbaset";
    // A folder name that makes the bottom line longer than the screen's row.
    const std::string longname(60, 'x');
    struct Case {
        const char* name;
        std::string environment;  // @ stands for the home folder h/
        std::string command;      // @ as above; empty: this build's orba
        std::string base;         // the data folder, relative to the scratch
        bool shortline;           // the bottom line says where results/ lies
    };
    const Case CASES[] = {
        {"HOME alone", "HOME=@", "", "h/.local/share/orba", false},
        {"XDG_DATA_HOME", "HOME=@ XDG_DATA_HOME=@/data", "", "h/data/orba", false},
        {"empty XDG_DATA_HOME", "HOME=@ XDG_DATA_HOME=", "", "h/.local/share/orba", false},
        {"relative XDG_DATA_HOME is ignored", "HOME=@ XDG_DATA_HOME=data", "",
         "h/.local/share/orba", false},
        {"--folder", "HOME=@", ORBACMD + " --folder @/class", "h/class", false},
        {"--folder=", "HOME=@", ORBACMD + " --folder=@/class", "h/class", false},
        {"through a symbolic link", "HOME=@", "@/bin/orba", "h/.local/share/orba", false},
        {"a relative folder named like an option", "HOME=@", ORBACMD + " --folder -x",
         "cwd/-x", false},
        {"a long folder name", "HOME=@", ORBACMD + " --folder @/" + longname,
         "h/" + longname, true},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        // Short names, so that the bottom line names the results file.
        SCRATCH w("ob-");
        const fs::path home = w.dir / "h";
        const fs::path cwd = w.dir / "cwd";
        fs::create_directories(home / "bin");
        fs::create_directories(cwd);
        fs::permissions(home, fs::perms(0755));
        fs::create_symlink(BUILD + "/orba", home / "bin" / "orba");
        auto fill = [&](std::string text) {
            for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@'))
                text.replace(at, 1, home.string());
            return text;
        };
        const RUN r = ORBA(cwd, fill(c.environment), c.command.empty() ? ORBACMD : fill(c.command));
        // The shell refuses to run without a terminal; orba ends with its
        // status and says nothing of results, since no session ran.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "") << r.err;
        EXPECT_EQ(r.err.rfind("velmoran: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;

        const fs::path base = w.dir / c.base;
        const std::string results = (base / "results" / "printer.wrk").string();
        std::set<std::string> expected = FOLDERS(c.base);
        // Every folder orba made is its user's alone; the files inside have
        // the umask's bits; the folders that were there are as they were.
        for (const std::string& made : expected) {
            SCOPED_TRACE(made);
            if (made != "h/" && made != "cwd/") {
                EXPECT_EQ(MODE(w.dir / made), 0700u);
            }
        }
        EXPECT_EQ(MODE(w.dir / "h"), 0755u);
        EXPECT_EQ(MODE(base / "work" / "orba.sys"), 0644u);
        expected.insert(c.base + "/work/");
        expected.insert(c.base + "/work/orba.sys");
        expected.insert(c.base + "/work/orba.lock");
        expected.insert(c.base + "/results/");
        expected.insert("cwd/");
        expected.insert("h/");
        expected.insert("h/bin/");
        expected.insert("h/bin/orba");
        EXPECT_EQ(TREE(w.dir), expected);

        const std::string shown =
            OUTPUTOF(BUILD + "/orbaset --show '" + (base / "work" / "orba.sys").string() + "'");
        EXPECT_NE(shown.find("output flag:  0\n"), std::string::npos) << shown;
        EXPECT_NE(shown.find("top line:     ORBA statistics - practice installation\n"),
                  std::string::npos)
            << shown;
        const std::string bottom =
            c.shortline ? "Results are kept in printer.wrk in results/ beside the work folder"
                        : "Results are kept in " + results;
        EXPECT_NE(shown.find("bottom line:  " + bottom + "\n"), std::string::npos) << shown;
    }
}

// A settings file other than the practice settings orba writes is the
// user's: orba leaves its bytes as they are and says where results of such
// settings go.
TEST(Orba, KeepsTheUsersSettings) {
    if (!BUILT("orba") || !BUILT("velmoran") || !BUILT("orbaset"))
        GTEST_SKIP() << "needs orba, velmoran and orbaset";
    SCRATCH w("orba-command-");
    const fs::path work = w.dir / "class" / "work";
    fs::create_directories(work);
    fs::create_directories(w.dir / "cwd");
    ASSERT_TRUE(SETTINGS(work, "--display 2 --output 1 --top 'County Survey Office'"));
    const std::string before = READ(work / "orba.sys");
    const RUN r = ORBA(w.dir / "cwd", "HOME=" + w.dir.string(),
                       ORBACMD + " --folder '" + (w.dir / "class").string() + "'");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(READ(work / "orba.sys"), before);
    EXPECT_EQ(r.out, "Keeping your own settings in " + (work / "orba.sys").string() + ".\n");

    // orba's own texts with another display mode: the user changed the
    // colours alone, and that change is kept too.
    const std::string results = (w.dir / "class" / "results").string();
    ASSERT_TRUE(SETTINGS(work, "--display 0 --output 0 --top 'ORBA statistics - practice "
                               "installation' --bottom 'Results are kept in " +
                                   results + "/printer.wrk'"));
    const std::string mono = READ(work / "orba.sys");
    const RUN again = ORBA(w.dir / "cwd", "HOME=" + w.dir.string(),
                           ORBACMD + " --folder '" + (w.dir / "class").string() + "'");
    EXPECT_EQ(again.status, 1) << again.err;
    EXPECT_EQ(READ(work / "orba.sys"), mono);
    EXPECT_EQ(again.out, "Keeping your own settings in " + (work / "orba.sys").string() + ".\n");
}

TEST(Orba, RefusesBadCommandLinesAndMissingPrograms) {
    if (!BUILT("orba")) GTEST_SKIP() << "orba is not built yet";
    SCRATCH w("orba-command-");
    const fs::path alone = w.dir / "alone";
    const fs::path cwd = w.dir / "cwd";
    fs::create_directories(alone);
    fs::create_directories(cwd);
    fs::copy_file(BUILD + "/orba", alone / "orba");
    const std::string home = "HOME='" + w.dir.string() + "'";
    struct Case {
        const char* name;
        std::string environment;
        std::string command;
        int status;
        const char* message;  // the start of its standard error
    };
    const Case CASES[] = {
        {"unknown argument", home, ORBACMD + " --folders x", 2,
         "orba: unknown argument '--folders'; see orba --help"},
        {"--folder without a folder", home, ORBACMD + " --folder", 2,
         "orba: --folder needs a folder; see orba --help"},
        {"--folder with an empty name", home, ORBACMD + " --folder ''", 2,
         "orba: --folder needs a folder; see orba --help"},
        {"--folder= with an empty name", home, ORBACMD + " --folder=", 2,
         "orba: --folder needs a folder; see orba --help"},
        {"no HOME", "", ORBACMD, 1, "orba: HOME is not set"},
        {"no programs beside it", home, "'" + (alone / "orba").string() + "'", 1,
         "orba: "},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const RUN r = ORBA(cwd, c.environment, c.command);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        // Nothing is made: no data folder under HOME, nothing in the
        // current folder.
        EXPECT_EQ(TREE(w.dir), (std::set<std::string>{"alone/", "alone/orba", "cwd/"}));
    }
    const RUN missing = ORBA(cwd, home, "'" + (alone / "orba").string() + "'");
    EXPECT_EQ(missing.err, "orba: " + (alone / "velmoran").string() +
                               " is missing; it must lie beside orba\n");
}

// Where /proc is not mounted (a bare chroot), orba finds its folder by its
// name on PATH, as the shell did. The test hides /proc under an empty tmpfs
// in a mount namespace of its own. It changes the propagation of nothing
// but the /proc it covers: `unshare --propagation private` would remount /
// private, which fails where / is no mount point (a chroot, some
// containers), and /proc must leave the host's peer group before anything
// is mounted on it, or the tmpfs would reach the host's /proc too.
TEST(Orba, FindsItsFolderOnPathWithoutProc) {
    if (!BUILT("orba")) GTEST_SKIP() << "orba is not built yet";
    if (::geteuid() != 0 || !TOOL("unshare")) GTEST_SKIP() << "needs root and unshare";
    // A machine that gives no mount namespace (a container without
    // CAP_SYS_ADMIN) cannot hide /proc from one program.
    if (std::system("unshare --mount --propagation unchanged true >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unshare cannot make a mount namespace here";
    SCRATCH w("orba-noproc-");
    const fs::path alone = w.dir / "alone";
    const fs::path cwd = w.dir / "cwd";
    fs::create_directories(alone);
    fs::create_directories(cwd);
    fs::copy_file(BUILD + "/orba", alone / "orba");
    const std::string environment =
        "HOME='" + w.dir.string() + "' PATH='" + alone.string() + ":/usr/bin:/bin'";
    // Without /proc mounted at all the machine is already as the case
    // needs it.
    const std::string command =
        fs::exists("/proc/self")
            ? "unshare --mount --propagation unchanged sh -c "
              "'mount --make-private /proc && mount -t tmpfs none /proc && "
              "test ! -e /proc/self && exec orba'"
            : "orba";
    const RUN noproc = ORBA(cwd, environment, command);
    // (A sanitizer build's runtime adds its own complaints of the missing
    // /proc around the message.)
    EXPECT_NE(noproc.err.find("orba: " + (alone / "velmoran").string() +
                              " is missing; it must lie beside orba\n"),
              std::string::npos)
        << noproc.err;
    EXPECT_EQ(noproc.out, "");
    EXPECT_EQ(TREE(w.dir), (std::set<std::string>{"alone/", "alone/orba", "cwd/"}));
}

// A folder in use by a session (its lock held) refuses a second session,
// naming the folder, the first session's process and --folder; the lock
// is the open file's, so a number left in the file by a session that
// crashed keeps nobody out.
TEST(Orba, OneSessionAtATimeInAFolder) {
    if (!BUILT("orba") || !BUILT("velmoran") || !BUILT("orbaset"))
        GTEST_SKIP() << "needs orba, velmoran and orbaset";
    SCRATCH w("orba-command-");
    const fs::path folder = w.dir / "class";
    fs::create_directories(folder / "work");
    fs::create_directories(w.dir / "cwd");
    const std::string command = ORBACMD + " --folder '" + folder.string() + "'";
    const std::string home = "HOME='" + w.dir.string() + "'";
    const fs::path lock = folder / "work" / "orba.lock";

    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "4242\n", 5), 5);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const RUN busy = ORBA(w.dir / "cwd", home, command);
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.out, "");
    EXPECT_EQ(busy.err, "orba: " + folder.string() +
                            " is in use by another orba session (process 4242)\n"
                            "orba: leave that session first, or start a second one in a "
                            "folder of its own with orba --folder DIR\n");
    EXPECT_FALSE(fs::exists(folder / "work" / "orba.sys")) << "nothing is prepared";
    ::close(fd);

    // The same number left behind, no lock held: orba starts, and writes
    // its own number.
    const RUN after = ORBA(w.dir / "cwd", home, command);
    EXPECT_EQ(after.status, 1) << after.err;
    EXPECT_EQ(after.err.rfind("velmoran: ", 0), 0u) << after.err;
    EXPECT_TRUE(fs::exists(folder / "work" / "orba.sys"));
    EXPECT_NE(READ(lock), "4242\n");
}

// Two users of one machine under umask 022: each user's folder is made
// 0700, so the other user can neither list it nor read a file in it; the
// files keep the umask's 0644. A home the user cannot write in gets one
// message saying what failed and where else the results can go.
TEST(Orba, EachUsersFolderIsPrivateAndAReadOnlyHomeIsNamed) {
    if (!BUILT("orba") || !BUILT("velmoran") || !BUILT("orbaset"))
        GTEST_SKIP() << "needs orba, velmoran and orbaset";
    if (::geteuid() != 0 || !TOOL("setpriv")) GTEST_SKIP() << "needs root and setpriv";
    SCRATCH w("orba-users-");
    fs::permissions(w.dir, fs::perms(0755));
    // The programs as the users run them: copies in the test's own folder,
    // which they can reach wherever the build lies (a checkout in a folder
    // only root may enter, as mktemp -d makes).
    const fs::path bin = w.dir / "bin";
    fs::create_directories(bin);
    for (const char* program : {"orba", "velmoran", "ordalis", "orbaset"})
        fs::copy_file(BUILD + "/" + program, bin / program);
    const std::string orba = "'" + (bin / "orba").string() + "'";
    const int first = 61001, second = 61002;
    for (const int uid : {first, second}) {
        const fs::path home = w.dir / std::to_string(uid);
        fs::create_directories(home / "cwd");
        ASSERT_EQ(::chown(home.c_str(), uid, uid), 0);
        ASSERT_EQ(::chown((home / "cwd").c_str(), uid, uid), 0);
        fs::permissions(home, fs::perms(0755));
        const RUN r = ORBA(home / "cwd", "HOME='" + home.string() + "'", AS(uid, orba));
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err.rfind("velmoran: ", 0), 0u) << r.err;
        for (const char* made : {".local", ".local/share", ".local/share/orba",
                                 ".local/share/orba/work", ".local/share/orba/results"}) {
            SCOPED_TRACE(made);
            EXPECT_EQ(MODE(home / made), 0700u);
        }
        EXPECT_EQ(MODE(home / ".local/share/orba/work/orba.sys"), 0644u);
    }
    const fs::path theirs = w.dir / std::to_string(first) / ".local/share/orba";
    for (const std::string& look : {"ls '" + (theirs / "results").string() + "'",
                                    "cat '" + (theirs / "work/orba.sys").string() + "'"}) {
        SCOPED_TRACE(look);
        int status = 0;
        const std::string said = OUTPUTOF(AS(second, look) + " 2>&1", &status);
        EXPECT_NE(status, 0) << said;
        EXPECT_NE(said.find("Permission denied"), std::string::npos) << said;
    }

    // A home without write permission for its user.
    const fs::path readonly = w.dir / "readonly";
    fs::create_directories(readonly);
    ASSERT_EQ(::chown(readonly.c_str(), first, first), 0);
    fs::permissions(readonly, fs::perms(0555));
    const RUN r = ORBA(w.dir / std::to_string(first) / "cwd", "HOME='" + readonly.string() + "'",
                       AS(first, orba));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "orba: cannot make the folder " + (readonly / ".local").string() +
                         ": Permission denied\n"
                         "orba: use orba --folder DIR to keep work/ and results/ in another "
                         "folder\n");
    EXPECT_EQ(TREE(readonly), std::set<std::string>{});
}

// Everything under a folder as it stands: each entry's owner, mode and, for
// a file, its bytes and for a link, its target.
std::map<std::string, std::string> STATEOF(const fs::path& top) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        std::string what = std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " ";
        if (S_ISLNK(st.st_mode)) what += fs::read_symlink(e.path()).string();
        else if (S_ISREG(st.st_mode)) what += READ(e.path());
        out[e.path().lexically_relative(top).string()] = what;
    }
    return out;
}

// As root, a folder for orba must be root's alone: another user's folder (a
// settings file and links to root's files planted in it), a link to it, a
// folder of root's own with another user's work/ inside, or one that others
// may write (as /tmp, sticky or not), is refused before anything is read,
// made or written, with one line naming the folder, its owner or mode, and
// --folder.
TEST(Orba, RefusesAFolderThatIsNotTheUsersAlone) {
    if (!BUILT("orba") || !BUILT("velmoran") || !BUILT("orbaset"))
        GTEST_SKIP() << "needs orba, velmoran and orbaset";
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give folders to another user";
    const uid_t other = 65534;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;  // given the folder to name
        const char* named;    // --folder, relative to the scratch folder
        const char* refused;  // the folder the message names
        const char* says;     // its owner or mode as the message gives it
    };
    // A folder of another user's with their settings and links to root's
    // files in the places of the work file and results.csv.
    auto theirs = [&](const fs::path& d) {
        fs::create_directories(d / "work");
        fs::create_directories(d / "results");
        ASSERT_TRUE(SETTINGS(d / "work", "--display 2 --output 0 --top 'Planted'"));
        testfiles::WRITE(d.parent_path() / "roots.wrk", "root's own\n");
        fs::create_symlink(d.parent_path() / "roots.wrk", d / "results" / "printer.wrk");
        fs::create_symlink(d.parent_path() / "roots.wrk", d / "results" / "results.csv");
        for (const char* entry : {"", "work", "work/orba.sys", "results"})
            ASSERT_EQ(::chown((d / entry).c_str(), other, other), 0);
        for (const char* entry : {"results/printer.wrk", "results/results.csv"})
            ASSERT_EQ(::lchown((d / entry).c_str(), other, other), 0);
        fs::permissions(d, fs::perms(0755));
    };
    auto mode = [](const char* inside, unsigned bits) {
        return [inside, bits](const fs::path& d) {
            fs::create_directories(d / "work");
            fs::create_directories(d / "results");
            fs::permissions(d / inside, fs::perms(bits));
        };
    };
    const Case CASES[] = {
        {"another user's folder", theirs, "theirs", "theirs", "nobody (uid 65534)"},
        {"a link to another user's folder",
         [&](const fs::path& d) {
             theirs(d.parent_path() / "theirs");
             fs::create_symlink(d.parent_path() / "theirs", d);
         },
         "link", "link", "nobody (uid 65534)"},
        {"another user's work/ in a folder of one's own",
         [&](const fs::path& d) {
             fs::create_directories(d / "work");
             ASSERT_EQ(::chown((d / "work").c_str(), other, other), 0);
         },
         "mine", "mine/work", "nobody (uid 65534)"},
        {"a folder others may write", mode("", 0777), "mine", "mine", "mode 0777"},
        {"a sticky folder others may write", mode("", 01777), "mine", "mine", "mode 1777"},
        {"results/ that the group may write", mode("results", 0775), "mine", "mine/results",
         "mode 0775"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        SCRATCH w("orba-owner-");
        fs::create_directories(w.dir / "cwd");
        c.plant(w.dir / c.named);
        if (HasFatalFailure()) return;
        const auto before = STATEOF(w.dir);
        const RUN r = ORBA(w.dir / "cwd", "HOME='" + w.dir.string() + "'",
                           ORBACMD + " --folder '" + (w.dir / c.named).string() + "'");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        const std::string refused = "orba: " + (w.dir / c.refused).string() + " ";
        EXPECT_EQ(r.err.rfind(refused, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("orba --folder DIR"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_EQ(STATEOF(w.dir), before) << "nothing is made, changed or written";
    }
}

// A folder of the user's own that others may read but not write is used:
// nobody else could have put anything there. work/ and results/ are made
// 0700, and so is the data folder, which is orba's; a folder that --folder
// names keeps the mode its user gave it.
TEST(Orba, MakesTheUsersOwnFoldersPrivate) {
    if (!BUILT("orba") || !BUILT("velmoran") || !BUILT("orbaset"))
        GTEST_SKIP() << "needs orba, velmoran and orbaset";
    struct Case {
        const char* name;
        const char* base;     // relative to the scratch folder
        bool named;           // given with --folder
        unsigned basemode;    // the folder's mode afterwards
    };
    const Case CASES[] = {
        {"a folder --folder names", "class", true, 0755},
        {"the data folder", "h/.local/share/orba", false, 0700},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        SCRATCH w("orba-command-");
        const fs::path base = w.dir / c.base;
        for (const char* inside : {"work", "results"}) {
            fs::create_directories(base / inside);
            fs::permissions(base / inside, fs::perms(0755));
        }
        fs::permissions(base, fs::perms(0755));
        fs::create_directories(w.dir / "cwd");
        const RUN r = ORBA(w.dir / "cwd", "HOME='" + (w.dir / "h").string() + "'",
                           ORBACMD + (c.named ? " --folder '" + base.string() + "'" : ""));
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err.rfind("velmoran: ", 0), 0u) << r.err;
        EXPECT_EQ(MODE(base), c.basemode);
        EXPECT_EQ(MODE(base / "work"), 0700u);
        EXPECT_EQ(MODE(base / "results"), 0700u);
        EXPECT_TRUE(fs::exists(base / "work" / "orba.sys"));
    }
}

}  // namespace orbacommand
