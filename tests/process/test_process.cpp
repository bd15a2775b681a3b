// Starting and following a child: the program's own file, the folders of a
// search list, a process's state, a wait that follows a child's stops and
// the exit status a shell gives, on children of this test program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "process/process.h"

namespace {

// A child that runs body and ends with its status; the child's pid.
pid_t CHILD(int (*body)()) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

// Waits for a child's end through interrupted waits; its wait status.
int ENDOF(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

TEST(Process, TheProgramsOwnFileAndItsFolder) {
    const std::string self = PROCESSSELF();
    ASSERT_FALSE(self.empty()) << "/proc is mounted where the tests run";
    EXPECT_EQ(self.substr(self.rfind('/') + 1), "orba_process_tests");
    EXPECT_EQ(PROCESSFOLDEROF(self) + "/orba_process_tests", self);
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"/usr/bin/orba", "/usr/bin"}, {"/orba", "/"},  {"orba", ""},
        {"", ""},                      {"a/b/", "a/b"}, {"./velmoran", "."},
    };
    for (const Case& c : cases) EXPECT_EQ(PROCESSFOLDEROF(c.path), c.folder) << c.path;
}

TEST(Process, ASearchListSplitsAtItsColonsWithEmptyEntriesTheCurrentFolder) {
    struct Case {
        const char* list;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {"/usr/bin:/bin", {"/usr/bin", "/bin"}},
        {"/bin", {"/bin"}},
        {":/bin", {".", "/bin"}},
        {"/bin:", {"/bin", "."}},
        {"/a::/b", {"/a", ".", "/b"}},
        {"", {"."}},
        {"with space:/x y", {"with space", "/x y"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PROCESSPATH(c.list), c.folders) << c.list;
}

// Statuses of real children, against the numbers a POSIX shell reports:
// the exit code, 128 + the signal.
TEST(Process, TheExitStatusIsTheShells) {
    EXPECT_EQ(PROCESSSTATUS(ENDOF(CHILD([] { return 0; }))), 0);
    EXPECT_EQ(PROCESSSTATUS(ENDOF(CHILD([] { return 3; }))), 3);
    EXPECT_EQ(PROCESSSTATUS(ENDOF(CHILD([] { return 255; }))), 255);
    EXPECT_EQ(PROCESSSTATUS(ENDOF(CHILD([] {
                  ::raise(SIGKILL);
                  return 0;
              }))),
              137);
    EXPECT_EQ(PROCESSSTATUS(ENDOF(CHILD([] {
                  ::signal(SIGTERM, SIG_DFL);
                  ::raise(SIGTERM);
                  return 0;
              }))),
              143);
}

// A child that stops itself twice and then ends: each stop reaches the
// caller, which continues it, and the wait goes on to its end; its state
// in /proc is 'T' while it is stopped, and its parent is this process.
TEST(Process, AFollowedChildsStopsReachTheCallerAndItsEndIsReturned) {
    static int stops = 0;
    static bool stoppedthen = false;
    static pid_t parentthen = 0;
    stops = 0;
    stoppedthen = false;
    const pid_t pid = CHILD([] {
        ::raise(SIGSTOP);
        ::raise(SIGSTOP);
        return 5;
    });
    ASSERT_GT(pid, 0);
    int status = 0;
    const pid_t r = PROCESSFOLLOW(pid, &status, [](pid_t child, int stop) {
        ++stops;
        char state = 0;
        pid_t parent = 0;
        stoppedthen = WIFSTOPPED(stop) && WSTOPSIG(stop) == SIGSTOP &&
                      PROCESSSTATE(child, &state, &parent) && state == 'T';
        parentthen = parent;
        ::kill(child, SIGCONT);
    });
    EXPECT_EQ(r, pid);
    EXPECT_EQ(stops, 2);
    EXPECT_TRUE(stoppedthen);
    EXPECT_EQ(parentthen, ::getpid());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
    // Ended and waited for, it is gone: neither its state nor a second wait.
    char state = 0;
    pid_t parent = 0;
    EXPECT_FALSE(PROCESSSTATE(pid, &state, &parent));
    errno = 0;
    EXPECT_EQ(PROCESSFOLLOW(pid, &status, nullptr), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(Process, ThisProcessRunsUnderItsParent) {
    char state = 0;
    pid_t parent = 0;
    ASSERT_TRUE(PROCESSSTATE(::getpid(), &state, &parent));
    EXPECT_EQ(state, 'R');
    EXPECT_EQ(parent, ::getppid());
}
