// The work file: report blocks built in memory and appended whole to
// printer.wrk as DOS text.
#include "module/workfile.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdarg>
#include <cstdlib>

#include "screen/screen.h"

namespace {

// A block is written with these signals held back, so that a signal from
// outside ends the program either before the block or after all of it.
sigset_t endingsignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGQUIT);
    return set;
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

// Writes the block whole and flushes it; a failure is kept for the closing.
void WFEND(WORKFILE& wf) {
    if (wf.stream == nullptr) {
        wf.block.clear();
        return;
    }
    const sigset_t hold = endingsignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &hold, &before);
    if (!DOSWRITE(wf.stream, wf.block.data(), wf.block.size())) wf.failed = true;
    if (std::fflush(wf.stream) != 0) wf.failed = true;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    wf.block.clear();
}

// Forgets the block being built.
void WFDROP(WORKFILE& wf) { wf.block.clear(); }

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
