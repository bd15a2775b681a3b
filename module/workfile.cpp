// The work file: where printer.wrk is, and opening and closing it as a DOS
// text stream. The blocks themselves are built and written by the
// procedures' report writer.
#include "module/workfile.h"

#include <sys/stat.h>

#include <cstdlib>

#include "image/dosfile.h"

namespace {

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
        const std::string_view rest = n.substr(2);
        if (rest != "printer.wrk") return {};
        if (n[0] == 'a' || n[0] == 'A') return indirectory("ORBA_DRIVE_A");
        if (n[0] == 'b' || n[0] == 'B') return indirectory("ORBA_DRIVE_B");
        return {};
    }
    return std::string(n);
}

// Opens the work file for appending as DOS text.
bool WFOPEN(WORKFILE& wf, const char* path) {
    wf.block.clear();
    wf.failed = false;
    wf.stream = (path != nullptr && *path != '\0') ? DOSAPPEND(path) : nullptr;
    return wf.stream != nullptr;
}

// Closes the file; false when a write, the flush or the close failed.
bool WFCLOSE(WORKFILE& wf) {
    wf.block.clear();  // an unfinished block never reaches the file
    if (wf.stream == nullptr) return false;
    bool ok = !wf.failed;
    if (std::fflush(wf.stream) != 0) ok = false;
    if (std::ferror(wf.stream)) ok = false;
    if (std::fclose(wf.stream) != 0) ok = false;
    wf.stream = nullptr;
    return ok;
}
