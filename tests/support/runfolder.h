// The folder of one run of a test program (ctest runs one for each test),
// and the check that the run left nothing behind. The run makes a folder
// under $TMPDIR (default /tmp) and points TMPDIR and TMUX_TMPDIR at it, so
// that every test folder, every file a program the tests start puts in the
// temporary folder and every tmux server's socket lie inside it. Its
// environment also carries the mark ORBA_TEST_RUN=<folder>, which every
// process it starts inherits: one still running when the tests are over is
// found by it, even after its parent went.
//
// The folder's name is short (o and four letters or digits, /tmp/o3k9z):
// some tests show paths on an 80-column line and choose short names of their
// own so that a path fits.
//
// When the tests are over the run waits a while for the processes of its
// mark to end, kills those that do not, and names them and every entry left
// in the folder (but the empty socket folder tmux makes for each user) as a
// failure of the run. Then the folder goes, whatever was in it.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/procscan.h"
#include "tests/support/tempdir.h"

namespace testrun {

namespace fs = std::filesystem;

// The variable that marks the environment of a run and of all it starts.
inline constexpr const char* MARK = "ORBA_TEST_RUN";

struct RUNFOLDER {
    fs::path top;  // empty when it could not be made
    // Makes the folder in parent; a name some other run has taken is passed
    // over (mkdir makes a folder only where there is none). It is open to
    // all with the sticky bit, as /tmp is: a test that runs a program as
    // another user gives that user a folder of the test's own inside it.
    explicit RUNFOLDER(const fs::path& parent) {
        static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device seed;
        std::mt19937 pick(seed());
        std::uniform_int_distribution<int> letter(0, 35);
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::string name = "o";
            for (int i = 0; i < 4; ++i) name += LETTERS[letter(pick)];
            const fs::path folder = parent / name;
            if (mkdir(folder.c_str(), 0700) == 0) {
                if (chmod(folder.c_str(), 01777) == 0) top = folder;
                return;
            }
            if (errno != EEXIST) return;
        }
    }
    // Kills what still runs under the mark and removes the folder.
    ~RUNFOLDER() {
        if (top.empty()) return;
        procscan::ENDALL(STARTED(), 0);
        testfiles::REMOVETREE(top);
    }
    RUNFOLDER(const RUNFOLDER&) = delete;
    RUNFOLDER& operator=(const RUNFOLDER&) = delete;

    std::string mark() const { return std::string(MARK) + "=" + top.string(); }

    // Points this process's environment, and so that of everything it
    // starts from now on, at the run's folder.
    void enter() const {
        setenv("TMPDIR", top.c_str(), 1);
        setenv("TMUX_TMPDIR", top.c_str(), 1);
        setenv(MARK, top.c_str(), 1);
    }
    // The processes started under the run's mark that still run.
    std::vector<procscan::PROCESS> STARTED() const { return procscan::WITHENTRY(mark()); }
};

// What a run left: the processes of its mark still running after grace_ms
// (killed then), then the entries of its folder, each as a line.
// Empty when it left nothing.
inline std::vector<std::string> LEFTOVERS(const RUNFOLDER& run, int grace_ms) {
    std::vector<std::string> left;
    const std::vector<procscan::PROCESS> running = run.STARTED();
    std::vector<std::string> names;
    for (const procscan::PROCESS& p : running) names.push_back(procscan::NAMEOF(p.pid));
    const std::vector<procscan::PROCESS> killed = procscan::ENDALL(running, grace_ms);
    for (const procscan::PROCESS& k : killed)
        for (size_t i = 0; i < running.size(); ++i)
            if (running[i].pid == k.pid)
                left.push_back("process " + std::to_string(k.pid) + " (" + names[i] + "), still running");
    // tmux makes tmux-<uid>/ for its sockets and leaves it, empty, when the
    // last server of the run has gone.
    const fs::path sockets = run.top / ("tmux-" + std::to_string(getuid()));
    std::error_code ec;
    for (auto e = fs::recursive_directory_iterator(run.top, ec); !ec && e != fs::recursive_directory_iterator();
         e.increment(ec)) {
        std::error_code unread;
        if (e->path() == sockets && fs::is_empty(sockets, unread)) continue;
        left.push_back(e->path().lexically_relative(run.top).string());
    }
    return left;
}

}  // namespace testrun
