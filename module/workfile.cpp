// The work file: report blocks built in memory and appended whole to
// printer.wrk as DOS text.
#include "module/workfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "screen/screen.h"

namespace {

// A block is written with these signals held back, so that a signal from
// outside ends the program either before the block or after all of it. The
// work file is always a regular file, so the write never waits for long.
sigset_t endingsignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGQUIT);
    return set;
}

// The variable that names the directory of a drive letter, or nullptr.
const char* drivevariable(std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return nullptr;
    if (name[0] == 'a' || name[0] == 'A') return "ORBA_DRIVE_A";
    if (name[0] == 'b' || name[0] == 'B') return "ORBA_DRIVE_B";
    return nullptr;
}

// The work file in the directory that an environment variable names.
std::string indirectory(const char* variable) {
    const char* dir = std::getenv(variable);
    if (dir == nullptr || *dir == '\0') return {};
    struct stat st {};
    if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    std::string path = dir;
    if (path.back() != '/') path.push_back('/');
    return path + "printer.wrk";
}

}  // namespace

// Maps "printer.wrk", "a:printer.wrk" and "b:printer.wrk" to a path.
std::string WFPATH(const char* name) {
    const std::string_view n = name;
    if (n.size() >= 2 && n[1] == ':') {
        if (n.substr(2) != "printer.wrk") return {};
        const char* variable = drivevariable(n);
        return variable != nullptr ? indirectory(variable) : std::string();
    }
    return std::string(n);
}

// Says why a drive's work file has no path.
std::string WFNODRIVE(const char* name) {
    const char* variable = drivevariable(name);
    if (variable == nullptr) return std::string(name) + ": no such drive";
    const char* dir = std::getenv(variable);
    if (dir == nullptr || *dir == '\0') return std::string(name) + ": " + variable + " is not set";
    return std::string(name) + ": " + variable + " (" + dir + ") is not a directory";
}

// Opens the work file for appending as DOS text; a regular file only.
bool WFOPEN(WORKFILE& wf, const char* path) {
    wf.block.clear();
    wf.failed = false;
    wf.path = path != nullptr ? path : "";
    wf.reason.clear();
    const char* reason = nullptr;
    wf.stream = DOSAPPEND(wf.path.c_str(), 0, &reason);
    if (wf.stream == nullptr && reason != nullptr) wf.reason = reason;
    return wf.stream != nullptr;
}

// Appends formatted text to the block being built.
void WFPRINT(WORKFILE& wf, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(n) < sizeof small) {
        wf.block.append(small, static_cast<size_t>(n));
    } else {
        const size_t at = wf.block.size();
        wf.block.resize(at + static_cast<size_t>(n) + 1);
        std::vsnprintf(wf.block.data() + at, static_cast<size_t>(n) + 1, format, again);
        wf.block.resize(at + static_cast<size_t>(n));
    }
    va_end(again);
}

// Writes the block whole, with the ending signals held back meanwhile.
bool WFWRITE(WORKFILE& wf) {
    if (wf.stream == nullptr) {
        wf.block.clear();
        return true;
    }
    const sigset_t hold = endingsignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &hold, &before);
    const char* reason = nullptr;
    const bool ok = DOSWRITE(wf.stream, wf.block.data(), wf.block.size(), &reason);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    wf.block.clear();
    if (!ok) {
        wf.failed = true;
        wf.reason = reason != nullptr ? reason : "write error";
    }
    return ok;
}

// Writes the block whole; a block that cannot be written ends the module.
void WFEND(WORKFILE& wf) {
    if (!WFWRITE(wf)) FATAL(WFWRITEFAILED, 1, WFDETAIL(wf));
}

// Forgets the block being built.
void WFDROP(WORKFILE& wf) { wf.block.clear(); }

// Closes the file; false when a write or the close failed.
bool WFCLOSE(WORKFILE& wf) {
    wf.block.clear();  // an unfinished block never reaches the file
    if (wf.stream == nullptr) return false;
    bool ok = !wf.failed;
    if (std::fflush(wf.stream) != 0 || std::ferror(wf.stream) != 0) {
        ok = false;
        wf.reason = std::strerror(errno != 0 ? errno : EIO);
    }
    if (std::fclose(wf.stream) != 0) {
        ok = false;
        wf.reason = std::strerror(errno);
    }
    wf.stream = nullptr;
    return ok;
}

// The work file's full path and the reason of its last failure.
std::string WFDETAIL(const WORKFILE& wf) {
    std::string path = wf.path;
    if (!path.empty() && path.front() != '/') {
        std::string cwd(4096, '\0');
        if (::getcwd(cwd.data(), cwd.size()) != nullptr) {
            cwd.resize(std::strlen(cwd.c_str()));
            if (cwd.empty() || cwd.back() != '/') cwd.push_back('/');
            path = cwd + path;
        }
    }
    return path + ": " + (wf.reason.empty() ? "unknown error" : wf.reason);
}
