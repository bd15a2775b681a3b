// A private tmux server for the end-to-end tests of the real programs: one
// detached session in a window of a fixed size, running a command in a
// directory of the test's own; its pane read back with capture-pane, keys
// sent by name, as literal text or as raw bytes. Every wait polls for a
// state; the server is killed at the end, and waited for with all it ran.
//
// What a test reads must not depend on where the checkout lies or on how a
// line happens to wrap: the pane's command writes its exit status into the
// file status.txt of the test's own directory and status() polls that file;
// the pane's text is read with wrapped rows joined, so a long message (a
// shell's "Killed ... <path>/ordalis" line, say) cannot split a text that a
// test waits for; and press() waits for a screen other than the one before
// its keys, so a text left over from the earlier screen is not taken for the
// new one.
//
// A journey stops at its first failed wait: once a wait of a session ran out
// of time, every later wait of that session fails at once (and press() sends
// no keys), so a test whose steps sit in helper functions, where an ASSERT
// leaves only the helper, does not pay the whole time limit again at each
// step after the fault.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "tests/support/process_fixture.h"
#include "tests/support/procscan.h"

namespace tmuxrun {

using namespace processrun;

// Whether tmux and the named programs of the build directory are there.
inline bool HAVE(std::initializer_list<const char*> programs) {
    if (!TOOL("tmux")) return false;
    for (const char* p : programs)
        if (!BUILT(p)) return false;
    return true;
}

// Every entry under a folder, as paths relative to it; folders end in '/'.
inline std::set<std::string> TREE(const fs::path& top) {
    std::set<std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        std::string name = e.path().lexically_relative(top).string();
        if (e.is_directory() && !e.is_symlink()) name += "/";
        entries.insert(name);
    }
    return entries;
}

// The work-file block of the first worked example of entry A: rows 2,
// columns 2, n = 100, chi-square 4.
inline constexpr const char* ASSOCBLOCK =
    "\r\n\r\nCHI-SQUARE MEASURES OF ASSOCIATION"
    "\r\n Number of rows    = 2       \r\n Number of columns = 2       "
    "\r\n Sample size       = 100     \r\n Chi-square        = 4.00000 "
    "\r\n df                = 1       \r\n p                <= 0.04550 "
    "\r\n Phi               = 0.20000 \r\n Pearson's C       = 0.19612 "
    "\r\n Cramer's V        = 0.20000 \r\n Tschuprow's T     = 0.20000 ";

// Writes a settings file orba.sys into dir with orbaset; true when it worked.
inline bool SETTINGS(const fs::path& dir, const std::string& options) {
    return std::system((BUILD + "/orbaset " + options + " '" + (dir / "orba.sys").string() +
                        "' >/dev/null 2>&1")
                           .c_str()) == 0;
}

// The bytes of a text as the hex words tmux send-keys -H takes.
inline std::string HEX(const std::string& bytes) {
    std::string out;
    char word[4];
    for (unsigned char c : bytes) {
        std::snprintf(word, sizeof word, "%02x ", c);
        out += word;
    }
    return out;
}

// How the status of a command kept on screen is shown: a plain line, or a
// line after a CAN that ends any control sequence a killed program left
// half written. A killed program also leaves the terminal raw and its cursor
// wherever it last wrote, so that line starts with a carriage return.
enum EXITLINE { PLAIN, AFTERCAN };

// Whether a screen's text holds the text whole: where the text begins or
// ends with a letter or digit, the screen has none right before or after it
// there, so that "CONTINGENCY TABLE" is not found in "CONTINGENCY TABLES"
// nor "Col 1" in "Col 10".
inline bool SHOWSWHOLE(const std::string& screen, const std::string& text) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    if (text.empty()) return true;
    for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) {
        const size_t end = at + text.size();
        const bool front = !word(text.front()) || at == 0 || !word(screen[at - 1]);
        const bool back = !word(text.back()) || end == screen.size() || !word(screen[end]);
        if (front && back) return true;
    }
    return false;
}

// Whether a screen's text holds every one of the texts, each whole.
inline bool SHOWS(const std::string& screen, std::initializer_list<std::string> texts) {
    for (const std::string& t : texts)
        if (!SHOWSWHOLE(screen, t)) return false;
    return true;
}

// Servers made so far by this process, from any thread.
inline std::atomic<int> SERVERS{0};

// One tmux server with one session. Every server gets a socket name no
// other one in this process or any other has had: a new server on the name
// of one still shutting down would be taken for it and vanish.
struct SESSION {
    std::string socket;
    std::string tmux;
    fs::path dir;
    // Whether the pane stays open after its command, showing EXIT=<status>.
    bool kept = false;
    // What the first wait that ran out of time waited for; empty while none did.
    std::string missed;
    // How long the end waits for the pane's programs before it kills them.
    int grace_ms = 10000;

    explicit SESSION(const fs::path& where, const std::string& name = "robust")
        : socket("orba-" + name + "-" + std::to_string(getpid()) + "-" +
                 std::to_string(SERVERS.fetch_add(1))),
          tmux("tmux -L " + socket + " -f /dev/null "),
          dir(where) {}
    // Ends the server and removes its socket file, which tmux leaves behind.
    // The programs of its panes end on the hang-up the server sends them as
    // it goes, but in their own time (an interactive bash writes its history
    // file then, into the test's folder): the server and all it runs are
    // waited for, and what still runs after grace_ms is killed, so that
    // nothing writes into the folder once the test goes on to remove it.
    ~SESSION() {
        std::vector<procscan::PROCESS> family;
        for (const procscan::PROCESS& server : procscan::WITHARGUMENTS("-L", socket))
            for (const procscan::PROCESS& p : procscan::FAMILY(server.pid)) family.push_back(p);
        std::system((tmux + "kill-server >/dev/null 2>&1").c_str());
        procscan::ENDALL(family, grace_ms);
        const char* base = std::getenv("TMUX_TMPDIR");
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(base != nullptr && *base != '\0' ? base : "/tmp") /
                                    ("tmux-" + std::to_string(getuid())) / socket,
                                ignored);
    }
    SESSION(const SESSION&) = delete;
    SESSION& operator=(const SESSION&) = delete;

    // Starts a shell command line in dir, in a window of the given size that
    // keeps it (resized only by resize-window).
    bool launch(const std::string& line, int cols = 80, int rows = 25) {
        const std::string cmd = tmux + "new-session -d -x " + std::to_string(cols) + " -y " +
                                std::to_string(rows) + " -c '" + dir.string() + "' \"" + line +
                                "\" \\; set-option -g window-size manual";
        return std::system(cmd.c_str()) == 0;
    }
    // The file the pane's command writes its exit status into, quoted for
    // the pane's shell; a whole path, so that a command which changes its
    // directory still writes it where status() looks.
    std::string statusfile() const { return "'" + (dir / "status.txt").string() + "'"; }

    // Starts a command for xterm-256color with colour allowed; its standard
    // error goes to stderr.txt and its exit status to status.txt, and the
    // pane closes when it ends. The environment is variable assignments for
    // the command.
    bool start(const std::string& command, int cols = 80, int rows = 25,
               const std::string& environment = "") {
        return launch("env -u NO_COLOR TERM=xterm-256color " + environment + " " + command +
                          " 2>stderr.txt; echo \\$? > " + statusfile(),
                      cols, rows);
    }
    // Starts a command for xterm-256color in an 80x25 window that stays open
    // after it ends, so that its last screen stays readable. Its exit status
    // goes to status.txt, and the pane's shell then shows it as a line
    // EXIT=<status> for a person reading the pane.
    bool startkept(const std::string& command, EXITLINE line = PLAIN,
                   const std::string& environment = "") {
        const std::string report = line == AFTERCAN ? "printf '\\030\\r\\nEXIT=%s\\r\\n' \\$s"
                                                    : "echo EXIT=\\$s";
        kept = true;
        return launch(environment + " TERM=xterm-256color " + command + "; s=\\$?; echo \\$s > " +
                      statusfile() + "; " + report + "; sleep 600");
    }

    // The pane's text, or with escapes its attributes too.
    std::string capture(bool escapes = false) {
        return OUTPUTOF(tmux + "capture-pane -p " + (escapes ? "-e " : "") + "-t 0 2>/dev/null");
    }
    // The pane's text with every row that the terminal wrapped joined to the
    // next one: a text is found whole wherever on the row it began.
    std::string joined() { return OUTPUTOF(tmux + "capture-pane -p -J -t 0 2>/dev/null"); }
    // Sends tmux key names (Space, Enter, F1, F10, Escape, Up, letters).
    void keys(const std::string& names) {
        std::system((tmux + "send-keys -t 0 " + names + " >/dev/null 2>&1").c_str());
    }
    // Types a text literally.
    void type(const std::string& text) {
        std::system((tmux + "send-keys -t 0 -l -- '" + text + "' >/dev/null 2>&1").c_str());
    }
    // Types a value and Enter.
    void value(const std::string& v) {
        type(v);
        keys("Enter");
    }
    // Sends raw bytes to the pane.
    void bytes(const std::string& raw) {
        std::system((tmux + "send-keys -t 0 -H " + HEX(raw) + " >/dev/null 2>&1").c_str());
    }
    // Runs tmux commands on this server.
    bool command(const std::string& args) {
        return std::system((tmux + args + " >/dev/null 2>&1").c_str()) == 0;
    }
    // The cursor as "column row", both counted from 0, and a line end.
    std::string cursor() {
        return OUTPUTOF(tmux + "display-message -p -t 0 '#{cursor_x} #{cursor_y}'");
    }
    // The process id of the pane's shell, as text; empty when there is none.
    std::string panepid() {
        return FIRSTLINE(OUTPUTOF(tmux + "display-message -p -t 0 '#{pane_pid}' 2>/dev/null"));
    }
    // The process id of the program the pane's shell runs; 0 when none.
    long program() { return std::atol(CHILDOF(panepid()).c_str()); }

    // Whether a wait may still poll; false once one ran out of time.
    bool going() const { return missed.empty(); }
    // Takes a wait's outcome: the first one that ran out of time stops the
    // session's journey, and says so once in the test's output.
    bool waited(bool came, const std::string& what, int limit_ms) {
        if (!came && going()) {
            missed = what;
            std::printf("[tmux] no %s within %d ms: the session's later waits fail at once\n",
                        what.c_str(), limit_ms);
        }
        return came;
    }
    static std::string QUOTED(std::initializer_list<std::string> texts) {
        std::string q;
        for (const std::string& t : texts) q += (q.empty() ? "\"" : ", \"") + t + "\"";
        return q;
    }

    // Polls the pane until it shows every one of the texts; false after the
    // time limit.
    bool waitfor(std::initializer_list<std::string> texts, int limit_ms = 15000) {
        if (!going()) return false;
        return waited(UNTIL([&] { return SHOWS(joined(), texts); }, limit_ms),
                      "screen with " + QUOTED(texts), limit_ms);
    }
    bool waitfor(const std::string& text, int limit_ms = 15000) {
        return waitfor({text}, limit_ms);
    }
    // Polls until the pane no longer shows the text.
    bool waitgone(const std::string& text, int limit_ms = 15000) {
        if (!going()) return false;
        return waited(UNTIL([&] { return joined().find(text) == std::string::npos; }, limit_ms),
                      "screen without \"" + text + "\"", limit_ms);
    }
    // Sends tmux key names, then polls until the pane shows a screen other
    // than the one it showed before them, holding every one of the texts;
    // false after the time limit. A text that the earlier screen shows too
    // is thus only taken from the new screen.
    bool press(const std::string& names, std::initializer_list<std::string> texts,
               int limit_ms = 15000) {
        if (!going()) return false;
        const std::string before = joined();
        keys(names);
        return waited(UNTIL(
                          [&] {
                              const std::string now = joined();
                              return now != before && SHOWS(now, texts);
                          },
                          limit_ms),
                      "new screen after " + names + " with " + QUOTED(texts), limit_ms);
    }
    bool press(const std::string& names, const std::string& text, int limit_ms = 15000) {
        return press(names, {text}, limit_ms);
    }
    // Waits for the exit status in status.txt; -1 when it did not come in
    // time. In a pane kept open it also waits for the EXIT= line, so that
    // everything the command wrote to the terminal is on the pane by then.
    int status(int limit_ms = 15000) {
        if (!going()) return -1;
        std::string s;
        const bool came = UNTIL(
            [&] {
                s = READ(dir / "status.txt");
                return !s.empty() && s.back() == '\n';
            },
            limit_ms);
        if (!waited(came, "exit status", limit_ms)) return -1;
        const int code = std::atoi(s.c_str());
        if (kept && !waitfor("EXIT=" + std::to_string(code), limit_ms)) return -1;
        return code;
    }
    // Whether the command has ended.
    bool ended() { return !READ(dir / "status.txt").empty(); }
    // What the command wrote to its standard error.
    std::string errors() { return READ(dir / "stderr.txt"); }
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
