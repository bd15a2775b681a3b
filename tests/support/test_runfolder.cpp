// The run's folder and its check (tests/support/runfolder.h): what a run
// left is named, files, folders and sockets as processes still running,
// and the folder goes whatever it holds.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/process_fixture.h"
#include "tests/support/runfolder.h"

using namespace testrun;

namespace {

// A bound Unix socket at the path, as a tmux server leaves one.
bool SOCKETAT(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

// Starts a command under the run's mark, as a program a test started would
// run; the process is this one's child.
pid_t STARTUNDER(const RUNFOLDER& run, const char* command) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        run.enter();
        execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

}  // namespace

TEST(RunFolder, EveryEntryLeftIsNamedButTheEmptySocketFolderAndTheFolderGoes) {
    const testfiles::PRIVATEFOLDER parent("orba-runs-");
    fs::path top;
    {
        const RUNFOLDER run(parent.dir);
        ASSERT_FALSE(run.top.empty());
        top = run.top;
        EXPECT_EQ(top.parent_path(), parent.dir);
        EXPECT_EQ(top.filename().string().size(), 5u) << "a short name: paths must fit an 80-column line";
        EXPECT_EQ(fs::status(top).permissions(), fs::perms::all | fs::perms::sticky_bit) << "as /tmp is";
        EXPECT_TRUE(LEFTOVERS(run, 0).empty());

        const fs::path sockets = top / ("tmux-" + std::to_string(getuid()));
        fs::create_directory(sockets);
        EXPECT_TRUE(LEFTOVERS(run, 0).empty()) << "tmux leaves its socket folder, empty";

        testfiles::WRITE(top / "history", "fg\n");
        fs::create_directories(top / "orba-test-abc" / "f");
        ASSERT_TRUE(SOCKETAT(sockets / "orba-robust-1-0"));
        std::vector<std::string> left = LEFTOVERS(run, 0);
        std::sort(left.begin(), left.end());
        const std::string uid = std::to_string(getuid());
        EXPECT_EQ(left, (std::vector<std::string>{"history", "orba-test-abc", "orba-test-abc/f",
                                                  "tmux-" + uid, "tmux-" + uid + "/orba-robust-1-0"}));
    }
    EXPECT_FALSE(fs::exists(top)) << "the folder goes with whatever it holds";
}

TEST(RunFolder, AProcessStillRunningAtTheEndIsNamedAndKilled) {
    const testfiles::PRIVATEFOLDER parent("orba-runs-");
    const RUNFOLDER run(parent.dir);
    ASSERT_FALSE(run.top.empty());
    // One that ends within the time the run gives, one that would not.
    const procscan::CHILD quick(STARTUNDER(run, "exec sleep 0.2"));
    const procscan::CHILD stays(STARTUNDER(run, "exec sleep 60"));
    ASSERT_GT(quick.pid, 0);
    ASSERT_GT(stays.pid, 0);
    // Both run the command, with the mark in the environment they started with.
    ASSERT_TRUE(processrun::UNTIL([&] { return run.STARTED().size() == 2; }, 5000));
    const std::vector<std::string> left = LEFTOVERS(run, 1000);
    EXPECT_EQ(left, std::vector<std::string>{"process " + std::to_string(stays.pid) + " (sleep), still running"});
    int raw = 0;
    ASSERT_EQ(waitpid(stays.pid, &raw, 0), stays.pid);
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL);
    ASSERT_EQ(waitpid(quick.pid, &raw, 0), quick.pid);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
}
