// A private tmux server for the end-to-end tests of the real programs: one
// detached session running a command in a directory of the test's own, its
// pane read back with capture-pane, keys sent by name, the exit status and
// the standard error of the command kept in files. Every wait polls for a
// state; the server is killed at the end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/frame_fixture.h"

namespace tmuxrun {

namespace fs = std::filesystem;

inline const std::string BUILD = ORBA_BUILD_DIR;

// The output of a shell command.
inline std::string OUTPUTOF(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}

// Whether tmux and the named programs of the build directory are there.
inline bool HAVE(std::initializer_list<const char*> programs) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) return false;
    for (const char* p : programs)
        if (access((BUILD + "/" + p).c_str(), X_OK) != 0) return false;
    return true;
}

// Writes a settings file with orbaset; true when it worked.
inline bool SETTINGS(const fs::path& dir, const std::string& options) {
    return std::system((BUILD + "/orbaset " + options + " '" + (dir / "orba.sys").string() +
                        "' >/dev/null 2>&1")
                           .c_str()) == 0;
}

// One tmux server with one session.
struct SESSION {
    std::string socket;
    std::string tmux;
    fs::path dir;

    explicit SESSION(const fs::path& where) : dir(where) {
        static int count = 0;
        socket = "orba-robust-" + std::to_string(getpid()) + "-" + std::to_string(++count);
        tmux = "tmux -L " + socket + " -f /dev/null ";
    }
    ~SESSION() { std::system((tmux + "kill-server >/dev/null 2>&1").c_str()); }
    SESSION(const SESSION&) = delete;
    SESSION& operator=(const SESSION&) = delete;

    // Starts a command in a window of the given size; its standard error
    // goes to stderr.txt and its exit status to status.txt. The window keeps
    // the size it is given (resized only by resize-window).
    bool start(const std::string& command, int cols = 80, int rows = 25,
               const std::string& environment = "") {
        const std::string inner = "env -u NO_COLOR TERM=xterm-256color " + environment + " " +
                                  command + " 2>stderr.txt; echo \\$? > status.txt";
        const std::string cmd = tmux + "new-session -d -x " + std::to_string(cols) + " -y " +
                                std::to_string(rows) + " -c '" + dir.string() + "' \"" + inner +
                                "\" \\; set-option -g window-size manual";
        return std::system(cmd.c_str()) == 0;
    }
    // The pane's text.
    std::string capture() { return OUTPUTOF(tmux + "capture-pane -p -t 0 2>/dev/null"); }
    // Sends tmux key names (Space, Enter, F1, F10, Escape, Up, letters).
    void keys(const std::string& names) {
        std::system((tmux + "send-keys -t 0 " + names + " >/dev/null 2>&1").c_str());
    }
    // Types a text literally.
    void type(const std::string& text) {
        std::system((tmux + "send-keys -t 0 -l -- '" + text + "' >/dev/null 2>&1").c_str());
    }
    // Runs tmux commands on this server.
    bool command(const std::string& args) {
        return std::system((tmux + args + " >/dev/null 2>&1").c_str()) == 0;
    }

    // Polls the pane until it shows every one of the texts; false after the
    // time limit.
    bool waitfor(std::initializer_list<std::string> texts, int limit_ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        for (;;) {
            const std::string screen = capture();
            bool all = true;
            for (const std::string& t : texts) all = all && screen.find(t) != std::string::npos;
            if (all) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    bool waitfor(const std::string& text, int limit_ms = 15000) {
        return waitfor({text}, limit_ms);
    }
    // Polls until the pane no longer shows the text.
    bool waitgone(const std::string& text, int limit_ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        for (;;) {
            if (capture().find(text) == std::string::npos) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Waits for the command's exit status; -1 when it did not end in time.
    int status(int limit_ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
        for (;;) {
            const std::string s = frame::READ(dir / "status.txt");
            if (!s.empty() && s.back() == '\n') return std::atoi(s.c_str());
            if (std::chrono::steady_clock::now() >= end) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Whether the command has ended.
    bool ended() { return !frame::READ(dir / "status.txt").empty(); }
    // What the command wrote to its standard error.
    std::string errors() { return frame::READ(dir / "stderr.txt"); }
};

// A work file's bytes with CR LF line ends made from a text with LF ends.
inline std::string DOSTEXT(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace tmuxrun
