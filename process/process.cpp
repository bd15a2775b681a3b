// Child programs as the shell and the orba command start and follow them
// (process.h).
#include "process/process.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

std::string PROCESSSELF() {
    char path[PATH_MAX + 1] = {};
    // readlink adds no terminating zero, so the string is built from the returned length n.
    const ssize_t n = ::readlink("/proc/self/exe", path, PATH_MAX);
    if (n <= 0) return {};
    return {path, static_cast<size_t>(n)};
}

std::string PROCESSFOLDEROF(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // For "/orba" the slash is at 0, and substr(0, 0) would give the empty string that stands for
    // no folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::vector<std::string> PROCESSPATH(std::string_view list) {
    std::vector<std::string> folders;
    for (;;) {
        const size_t colon = list.find(':');
        const std::string_view folder = list.substr(0, colon);
        folders.emplace_back(folder.empty() ? "." : std::string(folder));
        // The last entry must leave the loop here: npos + 1 wraps to 0, so remove_prefix would
        // take nothing off and the loop would never end. "a::b" gives "a", ".", "b".
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return folders;
}

bool PROCESSSTATE(pid_t pid, char* state, pid_t* parent) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (n <= 0) return false;
    const std::string stat(buffer, static_cast<size_t>(n));
    // After the name in parentheses (which may hold any character, a ')'
    // too, hence the last one): the state, then the parent.
    const size_t paren = stat.rfind(')');
    // In "7 (a) b) S 1" the last ')' is at 7, the state at 9, and the parent is read from 10,
    // sscanf skipping the space. Both outputs are set only once the parent has parsed, so a false
    // return leaves them untouched.
    if (paren == std::string::npos || paren + 2 >= stat.size()) return false;
    long up = 0;
    if (std::sscanf(stat.c_str() + paren + 3, "%ld", &up) != 1) return false;
    *state = stat[paren + 2];
    *parent = static_cast<pid_t>(up);
    return true;
}

pid_t PROCESSFOLLOW(pid_t pid, int* status, PROCESSSTOP onstop) {
    for (;;) {
        // Without WUNTRACED, waitpid would not report stops and onstop would never run.
        const pid_t r = ::waitpid(pid, status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r == pid && WIFSTOPPED(*status)) {
            if (onstop != nullptr) onstop(pid, *status);
            continue;
        }
        return r;
    }
}

int PROCESSSTATUS(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by signal 9 gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}
