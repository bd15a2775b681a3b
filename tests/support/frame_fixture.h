// Helpers for the tests of the module frame: a temporary working directory,
// file contents, the images shown at every key wait, and a run of the module
// in a child process for the paths that end the process.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/screen_picture.h"
#include "tests/support/tempdir.h"

namespace frame {

namespace fs = std::filesystem;

// Files and temporary directories come from the shared test helpers.
using testfiles::BYTES;
using testfiles::READ;
using testfiles::TempDir;
using testfiles::WRITE;

// The image shown at each wait for a key, recorded by wrapping the headless
// backend's event source.
inline std::vector<ScreenImage>& WAITS() {
    static std::vector<ScreenImage> waits;
    return waits;
}

inline const ConsoleBackend*& INNER() {
    static const ConsoleBackend* inner = nullptr;
    return inner;
}

inline bool recordingnext(ConsoleEvent& ev, int timeout_ms) {
    WAITS().push_back(headless::shown());
    return INNER()->next_event(ev, timeout_ms);
}

// Resets the screen library and the headless console and starts recording.
inline void RECORD(int mode = 1) {
    SCREENRESET(mode);
    static ConsoleBackend spy;
    INNER() = CONSOLE;
    spy = *CONSOLE;
    spy.next_event = recordingnext;
    CONSOLE = &spy;
    WAITS().clear();
}

// Characters of row r of an image.
inline std::string IMAGEROW(const ScreenImage& image, int r) {
    std::string s;
    for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(image[(r - 1) * 160 + c * 2]));
    return s;
}

// Attribute of the cell at (r, c) of an image.
inline int IMAGEATTR(const ScreenImage& image, int r, int c) {
    return image[(r - 1) * 160 + (c - 1) * 2 + 1];
}

// Characters of row r from column c, n cells, of an image.
inline std::string IMAGEPART(const ScreenImage& image, int r, int c, int n) {
    return IMAGEROW(image, r).substr(c - 1, n);
}

// What a child process left behind: its exit status and the images it
// showed at its key waits.
struct CHILDRUN {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::vector<ScreenImage> waits;
};

// Runs body in a child process that records its key waits; the waits are
// handed back through a file when the child ends (fatal paths included).
template <typename Body>
CHILDRUN RUNCHILD(Body body) {
    const testfiles::PRIVATEFOLDER handoff("orba-child-");
    const fs::path dump = handoff.dir / "waits.img";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        static std::string dumppath;
        dumppath = dump.string();
        static auto save = [](int) {
            std::ofstream out(dumppath, std::ios::binary);
            for (const ScreenImage& image : WAITS())
                out.write(reinterpret_cast<const char*>(image.data()), SCREEN_BYTES);
        };
        FATAL_HOOK = [](int code) { save(code); };
        const int status = body();
        save(status);
        std::fflush(nullptr);
        _exit(status);
    }
    CHILDRUN run;
    int raw = 0;
    waitpid(pid, &raw, 0);
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    const std::string bytes = READ(dump);
    for (size_t at = 0; at + SCREEN_BYTES <= bytes.size(); at += SCREEN_BYTES) {
        ScreenImage image;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), SCREEN_BYTES, image.begin());
        run.waits.push_back(image);
    }
    return run;
}

// Runs a program with arguments; its standard output is kept in out and its
// standard error in err. Returns the exit status, or -1.
inline int RUNPROGRAM(const std::string& program, const std::vector<std::string>& args,
                      std::string* out = nullptr, std::string* err = nullptr) {
    const testfiles::PRIVATEFOLDER handoff("orba-run-");
    const fs::path outfile = handoff.dir / "stdout";
    const fs::path errfile = handoff.dir / "stderr";
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(outfile.c_str(), "w", stdout)) _exit(127);
        if (!std::freopen(errfile.c_str(), "w", stderr)) _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    if (out != nullptr) *out = READ(outfile);
    if (err != nullptr) *err = READ(errfile);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace frame
