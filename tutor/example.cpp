// A worked example's result screen, drawn by the module's own procedure: the
// procedure runs in a child process on the headless console, with the
// example's keys as its keyboard and its files in a folder of its own, and
// the picture at its first wait for a key after the last of them comes back
// through a pipe. The child shares nothing with the program's terminal, its
// screen state or the user's work file.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "procedures/state.h"
#include "screen/screen.h"
#include "tutor/tutor.h"
#include "workfile/results.h"
#include "workfile/workfile.h"

namespace {

// Seconds an example may take before it is given up: the procedures answer
// in milliseconds, so only one that waits for a key it will never get, or
// loops, comes near it.
constexpr unsigned EXAMPLESECONDS = 5;

int reportfd = -1;                   // the child's end of the pipe
const ConsoleBackend* inner = nullptr;  // the headless backend under the watcher
ConsoleBackend watcher;

// Writes all of the bytes, or as many as the pipe takes.
void writeall(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) return;
        p += n;
        size -= static_cast<size_t>(n);
    }
}

// The child's answers: 'R' and the image, or 'E' and the reason.
[[noreturn]] void answer(const ScreenImage& image) {
    writeall(reportfd, "R", 1);
    writeall(reportfd, image.data(), image.size());
    _exit(0);
}
[[noreturn]] void fail(const std::string& why) {
    writeall(reportfd, "E", 1);
    writeall(reportfd, why.data(), why.size());
    _exit(2);
}

// The first wait for a key once the keys ran out is the result screen.
bool watchingnext(ConsoleEvent& ev, int timeout_ms) {
    if (timeout_ms < 0 && headless::pending() == 0) {
        // The fatal box waits for its key too; it is no result.
        if (!FATALTEXT.empty()) fail("the procedure ended with the fatal box: " + FATALTEXT);
        answer(headless::shown());
    }
    return inner->next_event(ev, timeout_ms);
}

void fatalhook(int) { fail("the procedure ended with the fatal box: " + FATALTEXT); }
void filefailed(const WFFAILURE& failure) { fail("the work file failed: " + std::string(failure.message)); }

// The child's whole run; never returns.
[[noreturn]] void child(const TUTOREXAMPLE& example, const std::vector<int>& codes,
                        const std::filesystem::path& folder) {
    // The terminal's handlers are the parent's business: here a signal ends
    // the child, which the parent reports.
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT, SIGTSTP, SIGALRM})
        std::signal(sig, SIG_DFL);
    alarm(EXAMPLESECONDS);
    console_use_headless();
    headless::reset();
    inner = CONSOLE;
    watcher = *CONSOLE;
    watcher.next_event = watchingnext;
    CONSOLE = &watcher;
    for (const int code : codes) headless::key(code);

    LIBRARYCOPY = MODULECOPY;
    PROGRAMTITLE = example.module->title;
    ROW25TEXT = BOTTOMLINE;
    // As the shell starts a module: run mode 1.
    RUNMODE = 1;
    FATALTEXT.clear();
    FATAL_HOOK = fatalhook;
    WFFAILED = filefailed;
    if (chdir(folder.c_str()) != 0) fail(std::string("no folder for the example: ") + std::strerror(errno));
    WORKFILE wf;
    if (!WFOPEN(wf, "printer.wrk")) fail("the example's work file cannot be opened");
    if (!RESULTSOPEN(wf.results, "results.csv")) fail("the example's results file cannot be opened");
    MODULEDISPATCH(*example.module, example.entry, wf);
    fail("the procedure went back to the menu before its keys ran out");
}

}  // namespace

bool TUTORRUN(const TUTOREXAMPLE& example, ScreenImage& screen, std::string& why) {
    std::vector<int> codes;
    if (!TUTORKEYS(example.keys, codes, why)) return false;
    const auto entries = static_cast<int>(example.module->entries.size());
    if (example.entry < 1 || example.entry > entries) {
        why = "the module has no entry " + std::to_string(example.entry);
        return false;
    }

    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : tmp) / "orba-tutor-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        why = std::string("no temporary folder: ") + std::strerror(errno);
        return false;
    }
    const std::filesystem::path folder = pattern;

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        std::filesystem::remove_all(folder, ec);
        return false;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        why = std::string("no child process: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        std::filesystem::remove_all(folder, ec);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        reportfd = fds[1];
        child(example, codes, folder);
    }
    close(fds[1]);
    std::string reply;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            reply.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::filesystem::remove_all(folder, ec);

    if (!reply.empty() && reply[0] == 'R' && reply.size() == 1 + screen.size()) {
        std::memcpy(screen.data(), reply.data() + 1, screen.size());
        return true;
    }
    if (!reply.empty() && reply[0] == 'E') {
        why = reply.substr(1);
    } else if (WIFSIGNALED(status)) {
        why = WTERMSIG(status) == SIGALRM ? "the procedure took longer than " +
                                                std::to_string(EXAMPLESECONDS) + " seconds"
                                          : std::string("the procedure ended by signal ") +
                                                strsignal(WTERMSIG(status));
    } else {
        why = "the procedure ended without a result screen";
    }
    return false;
}
