// The work file: where printer.wrk is, and opening and closing it as a DOS
// text stream. The blocks themselves are built and written in report.cpp.
#include "workfile/workfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "dostext/dosfile.h"

namespace {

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
bool WFOPEN(WORKFILE& wf, const char* path, bool nofollow) {
    wf.block.clear();
    wf.failed = false;
    wf.path = path != nullptr ? path : "";
    wf.reason.clear();
    wf.nofollow = nofollow;
    const char* reason = nullptr;
    wf.stream = DOSAPPEND(wf.path.c_str(), 0, &reason, nofollow);
    if (wf.stream == nullptr && reason != nullptr) wf.reason = reason;
    return wf.stream != nullptr;
}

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
