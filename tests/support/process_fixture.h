// Helpers for the tests that run the real programs as processes: a shell
// command's output and status, whether a tool or a built program is there,
// a process's child, a poll for a state with a time limit, and a scratch
// directory of its own that the current directory never moves into (safe
// from several threads at once).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/frame_fixture.h"

namespace processrun {

namespace fs = std::filesystem;

using frame::READ;

inline const std::string BUILD = ORBA_BUILD_DIR;

// The standard output of a shell command; its exit status goes to *status
// (-1 when it did not exit normally).
inline std::string OUTPUTOF(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int raw = pclose(p);
    if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// Whether a tool is on the search path.
inline bool TOOL(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Whether the build directory holds the program, ready to run.
inline bool BUILT(const std::string& program) {
    return access((BUILD + "/" + program).c_str(), X_OK) == 0;
}

// The first line of a text, without its line end.
inline std::string FIRSTLINE(const std::string& text) { return text.substr(0, text.find('\n')); }

// The process id of the first child of a process, as text; empty when it
// has none.
inline std::string CHILDOF(const std::string& pid) {
    if (pid.empty()) return "";
    return FIRSTLINE(OUTPUTOF("pgrep -P " + pid + " 2>/dev/null"));
}

// Polls the state every step_ms until it holds; false when it still does
// not after limit_ms.
template <typename STATE>
bool UNTIL(STATE holds, int limit_ms, int step_ms = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    for (;;) {
        if (holds()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(step_ms));
    }
}

// A directory of its own under $TMPDIR, named after the test, removed with
// all it holds at the end.
using SCRATCH = testfiles::TEMPFOLDER;

}  // namespace processrun
