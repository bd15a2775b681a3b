// The processes a test started, as /proc shows them: a process with all its
// descendants, whether one has ended, and ending a set of them for certain
// before the test's folder goes. A program that a test leaves running goes
// on writing (a pane's interactive bash saves its history file when tmux
// hangs up on it, an xterm its log), and a file written while the folder is
// being removed keeps the folder there.
//
// A process is known by its id and its start time: an id that has been
// given to a later process is not taken for the one that ended.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace procscan {

namespace fs = std::filesystem;

// One process: its id and its start time in clock ticks after boot.
struct PROCESS {
    long pid = 0;
    unsigned long long start = 0;
};

// The bytes of a file of /proc, read with the system's calls: a process's
// files give a read error once it has gone (which a C++ stream would throw),
// and then what was read is all there is.
inline std::string PROCFILE(long pid, const char* name) {
    std::string bytes;
    const int fd = open(("/proc/" + std::to_string(pid) + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    close(fd);
    return bytes;
}

// What /proc/<pid>/stat says of a process: its state letter, its parent and
// its start time. False when there is no such process.
struct STAT {
    char state = '?';
    long parent = 0;
    unsigned long long start = 0;
};
inline bool STATOF(long pid, STAT& out) {
    const std::string stat = PROCFILE(pid, "stat");
    // The command name in parentheses may hold blanks and parentheses of
    // its own: the fields start after the last ')'.
    const size_t paren = stat.rfind(')');
    if (paren == std::string::npos) return false;
    std::istringstream fields(stat.substr(paren + 1));
    std::string skipped;
    fields >> out.state >> out.parent;
    for (int i = 0; i < 17; ++i) fields >> skipped;  // pgrp ... itrealvalue
    fields >> out.start;
    return !fields.fail();
}

// The ids of every process there is.
inline std::vector<long> ALLPIDS() {
    std::vector<long> pids;
    std::error_code ec;
    for (auto e = fs::directory_iterator("/proc", ec); !ec && e != fs::directory_iterator(); e.increment(ec)) {
        const std::string name = e->path().filename().string();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos)
            pids.push_back(std::atol(name.c_str()));
    }
    return pids;
}

// A process and every one of its descendants, parents before children;
// empty when the process is not there.
inline std::vector<PROCESS> FAMILY(long pid) {
    std::multimap<long, PROCESS> children;
    STAT top;
    if (pid <= 0 || !STATOF(pid, top)) return {};
    for (long p : ALLPIDS()) {
        STAT s;
        if (p != pid && STATOF(p, s)) children.insert({s.parent, PROCESS{p, s.start}});
    }
    std::vector<PROCESS> family{PROCESS{pid, top.start}};
    for (size_t i = 0; i < family.size(); ++i) {
        const auto range = children.equal_range(family[i].pid);
        for (auto c = range.first; c != range.second; ++c) family.push_back(c->second);
    }
    return family;
}

// Whether the process has ended: gone, a zombie that only waits for its
// parent, or its id now another process's.
inline bool ENDED(const PROCESS& p) {
    STAT s;
    return !STATOF(p.pid, s) || s.state == 'Z' || s.state == 'X' || s.start != p.start;
}

// Polls every 10 ms until every one of the processes has ended; false when
// some still run after limit_ms.
inline bool ALLENDED(const std::vector<PROCESS>& processes, int limit_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    for (;;) {
        bool all = true;
        for (const PROCESS& p : processes) all = all && ENDED(p);
        if (all) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Waits up to limit_ms for the processes to end; those still running then
// are killed (SIGKILL cannot be refused) and waited for once more. Returns
// the ones that had to be killed.
inline std::vector<PROCESS> ENDALL(const std::vector<PROCESS>& processes, int limit_ms) {
    std::vector<PROCESS> killed;
    if (ALLENDED(processes, limit_ms)) return killed;
    for (const PROCESS& p : processes)
        if (!ENDED(p)) {
            kill(static_cast<pid_t>(p.pid), SIGKILL);
            killed.push_back(p);
        }
    ALLENDED(killed, 5000);
    return killed;
}

// Sends a signal to a process and waits up to limit_ms for it and all its
// descendants to end, then kills what is left of them.
inline void STOP(long pid, int signal, int limit_ms) {
    const std::vector<PROCESS> family = FAMILY(pid);
    if (family.empty()) return;
    kill(static_cast<pid_t>(pid), signal);
    ENDALL(family, limit_ms);
}

// A child process of the test's, ended and waited for when it goes: when a
// test leaves early (a failed ASSERT) while its child still runs, the child
// and everything it started are killed, and the child is reaped. A child
// the test has already waited for is left alone.
struct CHILD {
    pid_t pid = -1;
    CHILD() = default;
    explicit CHILD(pid_t p) : pid(p) {}
    ~CHILD() {
        if (pid <= 0) return;
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) != 0) return;  // waited for already, or just ended
        const std::vector<PROCESS> family = FAMILY(pid);
        for (const PROCESS& p : family) kill(static_cast<pid_t>(p.pid), SIGKILL);
        waitpid(pid, &raw, 0);
        ALLENDED(family, 5000);
    }
    CHILD(const CHILD&) = delete;
    CHILD& operator=(const CHILD&) = delete;
};

// The processes other than this one whose environment holds the entry
// (NAME=value) as they were started with it.
inline std::vector<PROCESS> WITHENTRY(const std::string& entry) {
    std::vector<PROCESS> found;
    const long self = static_cast<long>(getpid());
    for (long p : ALLPIDS()) {
        if (p == self) continue;
        const std::string environment = PROCFILE(p, "environ");
        STAT s;
        if (environment.find('\0' + entry + '\0') == std::string::npos &&
            environment.rfind(entry + '\0', 0) != 0)
            continue;
        if (STATOF(p, s) && s.state != 'Z') found.push_back(PROCESS{p, s.start});
    }
    return found;
}

// The processes other than this one whose command line holds the two
// arguments one after the other (a tmux server is found by "-L" and the
// name of its socket).
inline std::vector<PROCESS> WITHARGUMENTS(const std::string& first, const std::string& second) {
    std::vector<PROCESS> found;
    const std::string pair = first + '\0' + second + '\0';
    const long self = static_cast<long>(getpid());
    for (long p : ALLPIDS()) {
        if (p == self) continue;
        const std::string line = PROCFILE(p, "cmdline");
        STAT s;
        if ((line.rfind(pair, 0) == 0 || line.find('\0' + pair) != std::string::npos) && STATOF(p, s) &&
            s.state != 'Z')
            found.push_back(PROCESS{p, s.start});
    }
    return found;
}

// A process's command name, for messages.
inline std::string NAMEOF(long pid) {
    const std::string name = PROCFILE(pid, "comm");
    return name.substr(0, name.find('\n'));
}

}  // namespace procscan
