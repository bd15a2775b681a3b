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
//
// A stop signal sent to orba alone from outside (kill -TSTP) goes to the
// menu shell, which gives the terminal back and stops with its module as on
// Ctrl+Z; orba then follows it as above. A shell that ends by a signal (kill
// -9, a crash) could not give the terminal back: orba ends what is left of
// its job (a module still running) and puts the terminal back as it found
// it before it says where the results are.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/terminfo.h"
#include "orba/orba.h"
#include "process/process.h"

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

void ONSTOP(int sig, siginfo_t* info, void* context);

// Catches the stop signal with ONSTOP.
void CATCHSTOP() {
    struct sigaction sa {};
    sa.sa_sigaction = ONSTOP;
    sigfillset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    ::sigaction(SIGTSTP, &sa, nullptr);
}

// SIGTSTP. Sent from outside the job to orba alone, it is the shell's to act
// on: the shell gives the terminal back and stops with its module, and orba
// follows that stop as it follows Ctrl+Z. From the job itself (orba's own
// stop of the whole job) or from the terminal, orba stops as it would
// without a handler; where its process group is orphaned the system
// ignores that stop, as it ignores Ctrl+Z there.
void ONSTOP(int, siginfo_t* info, void*) {
    const int saved = errno;
    const bool outside = info != nullptr && info->si_code == SI_USER &&
                         info->si_pid != ::getpid() && ::getpgid(info->si_pid) != ::getpgrp();
    if (outside && CHILD > 0) {
        ::kill(static_cast<pid_t>(CHILD), SIGTSTP);
    } else {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        ::sigaction(SIGTSTP, &dfl, nullptr);
        sigset_t stop;
        sigemptyset(&stop);
        sigaddset(&stop, SIGTSTP);
        ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
        ::raise(SIGTSTP);
        // Continued (or the stop was ignored).
        CATCHSTOP();
    }
    errno = saved;
}

// Whether the process is stopped now (not only when it was reported).
// Where /proc cannot tell (not mounted), the report is taken as it is.
bool STOPPEDNOW(pid_t pid) {
    char state = 0;
    pid_t parent = 0;
    return !PROCESSSTATE(pid, &state, &parent) || state == 'T';
}

// A process of orba's job and whether it is stopped.
struct MEMBER {
    pid_t pid;
    bool stopped;
};

// The programs orba's job runs, as /proc lists them: every process below
// orba that has not ended. orba is their subreaper (RUNJOB), so that a
// module whose shell was killed comes under orba rather than under init and
// is still found here; the shell orba was started from is never one of
// them, even where it shares orba's process group (sh -c orba). False when
// /proc cannot be read.
bool JOBMEMBERS(std::vector<MEMBER>* members) {
    members->clear();
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return false;
    struct PROCESS {
        pid_t pid, parent;
        char state;
    };
    std::vector<PROCESS> all;
    while (const struct dirent* e = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || *end != '\0' || pid <= 0) continue;
        PROCESS p{static_cast<pid_t>(pid), 0, 0};
        if (PROCESSSTATE(p.pid, &p.state, &p.parent)) all.push_back(p);
    }
    ::closedir(proc);
    std::vector<pid_t> below{::getpid()};
    for (size_t i = 0; i < below.size(); ++i)
        for (const PROCESS& p : all)
            if (p.parent == below[i]) {
                below.push_back(p.pid);
                if (p.state != 'Z' && p.state != 'X') members->push_back({p.pid, p.state == 'T'});
            }
    return true;
}

// Sleeps for a hundredth of a second.
void PAUSE() {
    const struct timespec step {0, 10000000L};
    ::nanosleep(&step, nullptr);
}

// Polls the job, every hundredth of a second for at most a second, until
// the state holds for its processes (or /proc cannot tell).
template <typename STATE>
void WAITFORJOB(STATE holds) {
    std::vector<MEMBER> members;
    for (int i = 0; i < 100; ++i) {
        if (!JOBMEMBERS(&members) || holds(members)) return;
        PAUSE();
    }
}

// Collects the programs of the job that have ended and came under orba.
void REAP() {
    int status = 0;
    while (::waitpid(-1, &status, WNOHANG) > 0) {
    }
}

// Ends what is left of the job once the shell has gone without ending it:
// a hang-up, after which each program gives the terminal back and ends, and
// the kill for any still there after a second.
void ENDREST() {
    std::vector<MEMBER> members;
    REAP();
    if (!JOBMEMBERS(&members) || members.empty()) return;
    for (const MEMBER& m : members) {
        ::kill(m.pid, SIGHUP);
        ::kill(m.pid, SIGCONT);  // a stopped program could not act on it
    }
    WAITFORJOB([](const std::vector<MEMBER>& left) {
        REAP();
        return left.empty();
    });
    if (JOBMEMBERS(&members))
        for (const MEMBER& m : members) ::kill(m.pid, SIGKILL);
    for (int i = 0; i < 100 && JOBMEMBERS(&members) && !members.empty(); ++i) {
        REAP();
        PAUSE();
    }
    REAP();
}

// The terminal orba was started on and its modes then, to be put back when
// the shell could not give it back itself.
struct TERMINAL {
    int fd = -1;
    bool saved = false;
    struct termios modes {};
    TERMINAL() : fd(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        saved = fd >= 0 && ::tcgetattr(fd, &modes) == 0;
    }
    ~TERMINAL() {
        if (fd >= 0) ::close(fd);
    }
    TERMINAL(const TERMINAL&) = delete;
    TERMINAL& operator=(const TERMINAL&) = delete;
};

// Writes all of a text to the terminal.
void WRITEALL(int fd, const std::string& text) {
    const char* p = text.data();
    size_t n = text.size();
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

// Puts the terminal back as orba found it: its modes (echo, line editing),
// the programs' modes off (mouse reports, bracketed paste, colours), the
// normal screen and a visible cursor, from the terminal's description or,
// without one, as xterm and its kind take them. Only while orba's job holds
// the terminal: otherwise the job-control shell has it and set it itself.
void GIVEBACK(const TERMINAL& t) {
    if (!t.saved || ::tcgetpgrp(t.fd) != ::getpgrp()) return;
    ::tcsetattr(t.fd, TCSANOW, &t.modes);
    TerminalCaps caps;
    terminfo_load(t.fd, caps);
    const std::string plain = caps.known ? caps.sgr0 : "\033[m";
    const std::string screen = caps.known ? caps.rmcup : "\033[?1049l";
    const std::string cursor = caps.known ? caps.cnorm : "\033[?25h";
    // CAN first: the shell may have been killed in the middle of a sequence.
    WRITEALL(t.fd, "\030\033[?1003l\033[?1006l\033[?2004l" + plain + screen + cursor);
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
    for (const int sig : {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP}) ::signal(sig, SIG_DFL);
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
    if (PROCESSFOLLOW(pid, &status, nullptr) != pid) return 127;
    return PROCESSSTATUS(status);
}

int RUNJOB(const std::vector<std::string>& argv) {
    const TERMINAL terminal;
    // A program that the shell leaves behind when it is killed comes under
    // orba, which can then end it (ENDREST).
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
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
    struct sigaction oldstop {};
    ::sigaction(SIGTSTP, nullptr, &oldstop);
    CATCHSTOP();
    const pid_t pid = START(argv, false, mask);
    CHILD = pid;
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);

    int result = 127;
    int status = 0;
    // The shell stopped (Ctrl+Z, a stop signal, a read from the background):
    // stop the whole job the same way. A stop from outside (SIGSTOP) stops
    // it as Ctrl+Z would. When the shell was continued already (the
    // terminal's own stop key stopped orba with it, and fg continued both),
    // there is nothing to do. The job stops once every program of it has
    // stopped (a module gives the terminal back first), so that no program
    // takes a second stop in the middle of its first.
    if (pid > 0 && PROCESSFOLLOW(pid, &status, [](pid_t child, int stop) {
            const int sig = WSTOPSIG(stop) == SIGSTOP ? SIGTSTP : WSTOPSIG(stop);
            if (!STOPPEDNOW(child)) return;
            WAITFORJOB([](const std::vector<MEMBER>& job) {
                for (const MEMBER& m : job)
                    if (!m.stopped) return false;
                return true;
            });
            if (STOPPEDNOW(child)) ::kill(0, sig);
        }) == pid) {
        result = PROCESSSTATUS(status);
        if (WIFSIGNALED(status)) {
            CHILD = 0;
            ENDREST();
            GIVEBACK(terminal);
        }
    }
    CHILD = 0;
    ::sigaction(SIGINT, &oldint, nullptr);
    ::sigaction(SIGQUIT, &oldquit, nullptr);
    ::sigaction(SIGHUP, &oldhup, nullptr);
    ::sigaction(SIGTERM, &oldterm, nullptr);
    ::sigaction(SIGTSTP, &oldstop, nullptr);
    return result;
}
