// Starting child programs: the DOS search for a program file (current
// directory, the shell's own directory, the package's folder of module
// programs, then PATH; .com, .exe, .bat for a
// name without extension), batch files through the command interpreter, the
// terminal handed to the child and taken back, the shell's terminating
// signals passed on to a running child, and a child that stops taking the
// shell with it, so that the job-control shell above sees the whole job
// stopped and can continue it. The child's standard error comes through a
// pipe: passed on as it comes, its last line kept for the notice.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "process/process.h"
#include "screen/screen.h"
#include "shell/velmoran.h"

extern char** environ;

LaunchFunction LAUNCH = STARTPROGRAM;

std::string MODULEFOLDER = ORBA_LIBEXECDIR;
std::string OWNFOLDER;

LaunchOutcome LASTLAUNCH;

namespace {

// Pid of the child being waited for; read by the signal hook.
volatile sig_atomic_t CHILDPID = 0;

// True when the text ends in the extension, compared without case.
bool HASEXTENSION(const std::string& name, const char* ext) {
    const std::string e(ext);
    if (name.size() <= e.size()) return false;
    for (size_t i = 0; i < e.size(); ++i) {
        char c = name[name.size() - e.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != e[i]) return false;
    }
    return true;
}

// Position of the extension's point in the last part of a name, or npos.
size_t EXTENSIONAT(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot <= start) return std::string::npos;
    return dot;
}

// The file names tried for a program name, in order.
std::vector<std::string> CANDIDATES(const std::string& name) {
    const size_t dot = EXTENSIONAT(name);
    if (dot != std::string::npos) return {name, name.substr(0, dot)};
    return {name + ".com", name + ".exe", name + ".bat", name};
}

// True when path is a regular file that can be run (or read, for a batch).
bool USABLE(const std::string& path, bool batch) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return access(path.c_str(), batch ? R_OK : X_OK) == 0;
}

// Directory of the running program, empty when it cannot be read.
std::string OWNDIR() { return PROCESSFOLDEROF(PROCESSSELF()); }

// Sleeps for ms milliseconds; safe in a signal handler.
void NAP(long ms) {
    struct timespec ts {};
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = (ms % 1000) * 1000000L;
    nanosleep(&ts, nullptr);
}

// Signal hook: the running child gets the same signal and is waited for;
// one that has not ended after five seconds is killed. A stop is passed on
// without waiting: the child gives the terminal back and stops, and the
// shell stops after it.
void CHILDSIGNAL(int sig) {
    const int saved = errno;
    const pid_t pid = static_cast<pid_t>(CHILDPID);
    if (pid > 0 && sig == SIGTSTP) {
        kill(pid, SIGTSTP);
    } else if (pid > 0) {
        kill(pid, sig);
        kill(pid, SIGCONT);  // a stopped child could not act on it
        int status = 0;
        bool gone = false;
        for (int i = 0; i < 500 && !gone; ++i) {
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid || (r < 0 && errno != EINTR)) gone = true;
            else NAP(10);
        }
        if (!gone) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        CHILDPID = 0;
    }
    errno = saved;
}

// True while the process is stopped ('T' in /proc/PID/stat).
bool STOPPEDNOW(pid_t pid) {
    char state = 0;
    pid_t parent = 0;
    return PROCESSSTATE(pid, &state, &parent) && state == 'T';
}

// The child has stopped (Ctrl+Z in it, or a stop signal): the shell stops
// too, so that the job-control shell it was started from takes the terminal
// back and reports the job stopped. Continued (fg continues the whole job),
// it continues the child if that is still stopped. Where the shell cannot
// stop (no job control above it) it goes on waiting: whoever stopped the
// child continues it.
void STOPWITHCHILD(pid_t pid) {
    // A module that stops itself stops the whole process group, the shell
    // with it: continued by fg, the child runs already and nothing is left
    // to do.
    if (!STOPPEDNOW(pid)) return;
    // SIGCONT is held so that its arrival shows whether the stop happened.
    sigset_t cont, old, pending;
    sigemptyset(&cont);
    sigaddset(&cont, SIGCONT);
    sigprocmask(SIG_BLOCK, &cont, &old);
    raise(SIGTSTP);
    sigemptyset(&pending);
    sigpending(&pending);
    const bool continued = sigismember(&pending, SIGCONT) == 1;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (!continued) return;
    // Nothing to report since the stop was taken: the child is stopped yet.
    siginfo_t info{};
    info.si_pid = 0;
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WSTOPPED | WCONTINUED | WNOHANG | WNOWAIT) ==
            0 &&
        info.si_pid == 0)
        kill(pid, SIGCONT);
}

// The longest line kept of a child's standard error.
constexpr size_t LINELIMIT = 1024;

// Writes all of bytes to the shell's own standard error; gives up when it
// is gone.
void PASSON(const char* bytes, size_t n) {
    while (n > 0) {
        const ssize_t w = write(STDERR_FILENO, bytes, n);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN) {
            struct pollfd p = {STDERR_FILENO, POLLOUT, 0};
            poll(&p, 1, 100);
            continue;
        }
        if (w <= 0) return;
        bytes += w;
        n -= static_cast<size_t>(w);
    }
}

// Reads a child's standard error while it runs, on a thread of its own so
// that a child writing much never waits for the shell: passes every byte on
// and keeps the last line. The thread takes no signals; they stay the
// shell's. Once the child has ended (stop), what is there is read and the
// reading ends, even where another process still holds the pipe.
struct ERRORREADER {
    int fd = -1;             // the read end
    int stop[2] = {-1, -1};  // written when the child has ended
    LASTLINE kept;
    std::thread thread;

    void READ() {
        char buf[4096];
        bool ending = false;
        for (;;) {
            struct pollfd p[2] = {{fd, POLLIN, 0}, {stop[0], POLLIN, 0}};
            if (!ending && poll(p, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (ending || p[0].revents != 0) {
                const ssize_t r = read(fd, buf, sizeof buf);
                if (r > 0) {
                    PASSON(buf, static_cast<size_t>(r));
                    KEEPLASTLINE(kept, buf, static_cast<size_t>(r));
                    continue;
                }
                if (r < 0 && errno == EINTR) continue;
                if (r == 0 || errno != EAGAIN || ending) return;
            }
            if (p[1].revents != 0) ending = true;
        }
    }
};

// Makes the pipe and starts its reader; false (and nothing made) when
// either cannot be had: the child then writes where the shell does.
bool STARTREADER(ERRORREADER& r, int& childend) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    if (pipe2(r.stop, O_CLOEXEC) != 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    r.fd = fds[0];
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    bool started = true;
    try {
        r.thread = std::thread(&ERRORREADER::READ, &r);
    } catch (const std::system_error&) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (!started) {
        for (int fd : {fds[0], fds[1], r.stop[0], r.stop[1]}) close(fd);
        r.fd = r.stop[0] = r.stop[1] = -1;
        return false;
    }
    childend = fds[1];
    return true;
}

// Ends the reader once the child has ended; the last line it kept.
std::string ENDREADER(ERRORREADER& r) {
    if (r.fd < 0) return {};
    const char b = 1;
    while (write(r.stop[1], &b, 1) < 0 && errno == EINTR) {
    }
    r.thread.join();
    for (int fd : {r.fd, r.stop[0], r.stop[1]}) close(fd);
    r.fd = r.stop[0] = r.stop[1] = -1;
    return LASTLINEOF(r.kept);
}

}  // namespace

// Keeps the last line with text of what a program writes.
void KEEPLASTLINE(LASTLINE& kept, const char* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (kept.escape == 1) {  // after ESC: CSI, a string, or one character
            kept.escape = c == '[' ? 2 : c == ']' || c == 'P' || c == '_' || c == '^' ? 3 : 0;
            continue;
        }
        if (kept.escape == 2) {  // CSI: parameters up to a final byte
            if (c >= 0x40 && c <= 0x7E) kept.escape = 0;
            continue;
        }
        if (kept.escape == 3) {  // a string: up to BEL or ESC
            if (c == 0x07) kept.escape = 0;
            if (c == 0x1B) kept.escape = 1;
            continue;
        }
        if (c == 0x1B) {
            kept.escape = 1;
        } else if (c == '\n' || c == '\r') {
            if (kept.line.find_first_not_of(' ') != std::string::npos) kept.last = kept.line;
            kept.line.clear();
        } else if (kept.line.size() >= LINELIMIT) {
            continue;
        } else if (c == '\t') {
            kept.line += ' ';
        } else if (c >= 0xC0) {
            kept.line += '?';  // a character beyond ASCII; its other bytes are dropped
        } else if (c >= 0x20 && c < 0x7F) {
            kept.line += static_cast<char>(c);
        }
    }
}

std::string LASTLINEOF(const LASTLINE& kept) {
    const std::string& line = kept.line.find_first_not_of(' ') != std::string::npos ? kept.line : kept.last;
    const size_t from = line.find_first_not_of(' ');
    if (from == std::string::npos) return {};
    return line.substr(from, line.find_last_not_of(' ') + 1 - from);
}

// The directories searched for a program, in order.
std::vector<std::string> SEARCHDIRS() {
    std::vector<std::string> dirs{"."};
    const std::string own = OWNFOLDER.empty() ? OWNDIR() : OWNFOLDER;
    if (!own.empty()) dirs.push_back(own);
    if (!MODULEFOLDER.empty()) dirs.push_back(MODULEFOLDER);
    const char* path = std::getenv("PATH");
    if (path == nullptr) return dirs;
    for (std::string& dir : PROCESSPATH(path)) dirs.push_back(std::move(dir));
    return dirs;
}

// Looks for a program by the DOS rules; empty path when it is nowhere, or
// when the files of its name there may not be run (refused says so).
FoundProgram FINDPROGRAM(const std::string& name) {
    if (name.empty()) return {};
    const std::vector<std::string> names = CANDIDATES(name);
    std::vector<std::string> dirs;
    if (name.find('/') != std::string::npos)
        dirs.push_back("");
    else
        dirs = SEARCHDIRS();
    FoundProgram none;
    for (const std::string& dir : dirs) {
        for (const std::string& candidate : names) {
            const std::string path =
                dir.empty() ? candidate : (dir.back() == '/' ? dir : dir + "/") + candidate;
            const bool batch = HASEXTENSION(candidate, ".bat");
            if (USABLE(path, batch)) return {path, batch};
            struct stat st {};
            if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) none.refused = EACCES;
        }
    }
    return none;
}

// The argument vector for a found program: a batch file goes to the
// command interpreter named by COMSPEC, /bin/sh when that is unset.
std::vector<std::string> CHILDARGV(const FoundProgram& found,
                                   const std::vector<std::string>& args) {
    std::vector<std::string> argv;
    if (found.batch) {
        const char* comspec = std::getenv("COMSPEC");
        argv.push_back(comspec != nullptr && *comspec != '\0' ? comspec : "/bin/sh");
        argv.push_back(found.path);
    } else {
        argv.push_back(args.empty() ? found.path : args[0]);
    }
    for (size_t i = 1; i < args.size(); ++i) argv.push_back(args[i]);
    return argv;
}

// Runs a program as a child with an argument vector and waits for its end.
int SPAWNWAIT(const std::string& path, const std::vector<std::string>& argv) {
    if (path.empty() || argv.empty()) {
        LASTLAUNCH = {LaunchEnd::NOTFOUND, 0};
        return -1;
    }
    std::vector<char*> cargv;
    for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);

    // The terminating signals are held back until the pid is known, so the
    // signal hook never misses a child that has just started.
    sigset_t held, old, none, defaults;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    sigaddset(&held, SIGINT);
    sigemptyset(&none);
    defaults = held;
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The child's standard error: the pipe the reader reads.
    ERRORREADER errors;
    int childerror = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (STARTREADER(errors, childerror)) posix_spawn_file_actions_adddup2(&actions, childerror, STDERR_FILENO);

    sigprocmask(SIG_BLOCK, &held, &old);
    pid_t pid = 0;
    const bool search = path.find('/') == std::string::npos;
    const int rc = search ? posix_spawnp(&pid, path.c_str(), &actions, &attr, cargv.data(), environ)
                          : posix_spawn(&pid, path.c_str(), &actions, &attr, cargv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (childerror >= 0) close(childerror);
    if (rc != 0) {
        sigprocmask(SIG_SETMASK, &old, nullptr);
        ENDREADER(errors);
        LASTLAUNCH = {LaunchEnd::NOTSTARTED, rc};
        return -1;
    }
    CHILDPID = pid;
    sigprocmask(SIG_SETMASK, &old, nullptr);

    int status = 0;
    const pid_t r = PROCESSFOLLOW(pid, &status, [](pid_t child, int) { STOPWITHCHILD(child); });
    const int waiterror = errno;
    CHILDPID = 0;
    std::string message = ENDREADER(errors);
    if (r != pid) {
        LASTLAUNCH = {LaunchEnd::LOST, waiterror, message};
        return -1;
    }
    if (WIFEXITED(status)) {
        LASTLAUNCH = {LaunchEnd::EXITED, WEXITSTATUS(status), message};
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        LASTLAUNCH = {LaunchEnd::SIGNALLED, WTERMSIG(status), message};
        return 128 + WTERMSIG(status);
    }
    LASTLAUNCH = {LaunchEnd::LOST, 0, message};
    return -1;
}

// Finds a program, gives it the terminal, runs it and takes the terminal back.
int STARTPROGRAM(const std::vector<std::string>& args) {
    const FoundProgram found = args.empty() ? FoundProgram{} : FINDPROGRAM(args[0]);
    if (found.path.empty()) {
        LASTLAUNCH = found.refused != 0 ? LaunchOutcome{LaunchEnd::NOTSTARTED, found.refused}
                                        : LaunchOutcome{LaunchEnd::NOTFOUND, 0};
        return -1;
    }
    const std::vector<std::string> argv = CHILDARGV(found, args);
    std::fflush(nullptr);
    CONSOLE->suspend();
    const int status = SPAWNWAIT(found.batch ? argv[0] : found.path, argv);
    CONSOLE->resume();
    SHOWSCREEN();
    return status;
}

// Sets the console's signal hook to pass signals on to a running child.
void INSTALLCHILDHOOK() { CONSOLE_SIGNAL_HOOK = CHILDSIGNAL; }

// Pid of the running child, 0 when none.
int RUNNINGCHILD() { return static_cast<int>(CHILDPID); }
