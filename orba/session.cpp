// Running the menu shell as part of orba's own job, and the tools it runs on
// the way.
//
// The shell stays in orba's process group, the job that the job-control
// shell orba was typed into knows. The menu shell stops itself alone on
// Ctrl+Z (and so does a module it runs, with the shell after it); orba waits
// for those stops and then stops the whole group with the same signal, so
// the login shell sees its job stopped and takes the terminal back. fg
// continues the group, orba and the menu shell together, and the menu shell
// takes the terminal again itself; bg continues them without it, and the
// menu shell stops again at its next wait, which orba follows in turn. There
// is nothing to count, so any number of stops works alike. Where the group
// is orphaned (orba is a terminal's own command) the system ignores these
// stops, and Ctrl+Z does nothing, as for the menu shell started the same way.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "orba/orba.h"

namespace {

// The running child, for the signal handler that passes signals on.
volatile sig_atomic_t CHILD = 0;

// A hang-up or termination sent to orba goes to the child, which gives the
// terminal back and ends; orba then ends with its status. A stopped child
// could not act on it: it is continued too.
void PASSON(int sig) {
    if (CHILD > 0) {
        ::kill(static_cast<pid_t>(CHILD), sig);
        ::kill(static_cast<pid_t>(CHILD), SIGCONT);
    }
}

// The exit status that a shell gives for a wait status.
int STATUSOF(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// Whether the process is stopped now (not only when it was reported).
// Where /proc cannot tell (not mounted), the report is taken as it is.
bool STOPPEDNOW(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0) return true;
    const std::string stat(buffer, static_cast<size_t>(n));
    const size_t paren = stat.rfind(')');
    return paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] == 'T';
}

// Starts the program, with the signal dispositions and mask a program
// expects (orba's ignored interrupt is not handed on), its standard error
// to /dev/null when quiet. The child's pid, or -1.
pid_t START(const std::vector<std::string>& argv, bool quiet, const sigset_t& mask) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) ::signal(sig, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    if (quiet) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 2);
    }
    ::execv(args[0], args.data());
    ::_exit(127);
}

}  // namespace

int RUNTOOL(const std::vector<std::string>& argv, bool quiet) {
    sigset_t mask;
    ::sigprocmask(SIG_SETMASK, nullptr, &mask);
    const pid_t pid = START(argv, quiet, mask);
    if (pid < 0) return 127;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 127;
    return STATUSOF(status);
}

int RUNJOB(const std::vector<std::string>& argv) {
    // The terminal's interrupt and quit keys are the shell's to act on; orba
    // stays to report where the results are, as a shell running a command
    // does. A hang-up or termination is passed on.
    struct sigaction ignore {}, passon {}, oldint {}, oldquit {}, oldhup {}, oldterm {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    passon.sa_handler = PASSON;
    sigemptyset(&passon.sa_mask);
    passon.sa_flags = SA_RESTART;
    sigset_t mask, hold;
    ::sigprocmask(SIG_SETMASK, nullptr, &mask);
    // The handler must see the child's pid once it exists: the two signals
    // wait until it is set.
    sigemptyset(&hold);
    sigaddset(&hold, SIGHUP);
    sigaddset(&hold, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &hold, nullptr);
    ::sigaction(SIGINT, &ignore, &oldint);
    ::sigaction(SIGQUIT, &ignore, &oldquit);
    ::sigaction(SIGHUP, &passon, &oldhup);
    ::sigaction(SIGTERM, &passon, &oldterm);
    const pid_t pid = START(argv, false, mask);
    CHILD = pid;
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);

    int result = 127;
    while (pid > 0) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WUNTRACED);
        if (r < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (!WIFSTOPPED(status)) {
            result = STATUSOF(status);
            break;
        }
        // The shell stopped (Ctrl+Z, a stop signal, a read from the
        // background): stop the whole job the same way. A stop from outside
        // (SIGSTOP) stops it as Ctrl+Z would. When the shell was continued
        // already (the terminal's own stop key stopped orba with it, and fg
        // continued both), there is nothing to do.
        const int sig = WSTOPSIG(status) == SIGSTOP ? SIGTSTP : WSTOPSIG(status);
        if (STOPPEDNOW(pid)) ::kill(0, sig);
    }
    CHILD = 0;
    ::sigaction(SIGINT, &oldint, nullptr);
    ::sigaction(SIGQUIT, &oldquit, nullptr);
    ::sigaction(SIGHUP, &oldhup, nullptr);
    ::sigaction(SIGTERM, &oldterm, nullptr);
    return result;
}
