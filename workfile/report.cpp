// The report writer: report blocks built in memory and appended whole to
// the work file as DOS text.
#include "workfile/workfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "dostext/dosfile.h"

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

}  // namespace

void (*WFFAILED)(const WFFAILURE& failure) = nullptr;

// Appends text to the block being built.
void WFPRINT(WORKFILE& wf, std::string_view text) { wf.block.append(text); }

// Writes the block whole, with the ending signals held back meanwhile.
bool WFWRITE(WORKFILE& wf) {
    wf.blockstart = -1;
    if (wf.stream == nullptr) {
        wf.block.clear();
        return true;
    }
    const sigset_t hold = endingsignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &hold, &before);
    const char* reason = nullptr;
    bool ok = DOSFOLLOW(wf.stream, wf.path.c_str(), 0, &reason, wf.nofollow);
    if (!ok) {
        wf.reason = std::string(WFREOPENFAILED) + (reason != nullptr ? reason : "unknown error");
    } else {
        // Where the block begins: the file's end now, after any end-of-file
        // marks were taken off by its opening, so that cutting the block
        // back never lengthens the file.
        struct stat st {};
        wf.blockstart = ::fstat(::fileno(wf.stream), &st) == 0 ? st.st_size : -1;
        ok = DOSWRITE(wf.stream, wf.block.data(), wf.block.size(), &reason);
        if (!ok) wf.reason = reason != nullptr ? reason : "write error";
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    wf.block.clear();
    if (!ok) wf.failed = true;
    return ok;
}

// Writes the block whole and then its result's rows, with the ending
// signals held back over both; either that cannot be written goes to
// WFFAILED, and rows that cannot be written take their block back out of the
// work file first, so that the two files never hold different results.
bool WFEND(WORKFILE& wf) {
    const sigset_t hold = endingsignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &hold, &before);
    const bool block = WFWRITE(wf);
    const bool rows = block && RESULTSWRITE(wf.results);
    if (block && !rows && wf.stream != nullptr) {
        const bool known = wf.blockstart >= 0;
        if (!known || ::ftruncate(::fileno(wf.stream), wf.blockstart) != 0)
            wf.results.reason += "; the report block stays in " +
                                 FAILUREDETAIL(wf.path, std::strerror(known ? errno : EIO));
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (block && rows) return true;
    WFFAILURE failure;
    if (!block) {
        wf.results.rows.clear();
        failure = {WFWRITEFAILED, WFDETAIL(wf)};
    } else {
        failure = {wf.results.full ? RESULTSFULL : RESULTSWRITEFAILED, RESULTSDETAIL(wf.results)};
    }
    if (WFFAILED != nullptr) WFFAILED(failure);
    return false;
}

// Forgets the block being built and its result's rows.
void WFDROP(WORKFILE& wf) {
    wf.block.clear();
    wf.results.rows.clear();
}

// The work file's full path and the reason of its last failure.
std::string WFDETAIL(const WORKFILE& wf) { return FAILUREDETAIL(wf.path, wf.reason); }

// A file's full path and the reason of its last failure.
std::string FAILUREDETAIL(const std::string& path, const std::string& reason) {
    std::string shown = path;
    std::error_code ec;
    if (!shown.empty()) {
        const std::filesystem::path full = std::filesystem::absolute(shown, ec);
        if (!ec) shown = full.string();
    }
    return shown + ": " + (reason.empty() ? "unknown error" : reason);
}
