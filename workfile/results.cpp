// The results file: opened beside the work file, the rows of one result
// numbered from the file's last analysis and appended whole.
#include "workfile/results.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "dostext/dosfile.h"
#include "workfile/resultcsv.h"
#include "workfile/workfile.h"

namespace {

// The bytes at the file's end in which the last analysis number is looked
// for: many results' rows, far more than one result of the largest input
// (200 values) takes.
constexpr off_t TAILBYTES = 1 << 20;

// Holds the file's lock while it lives: the reading of the last number and
// the appending of the rows are one step for every module writing to it.
struct FILELOCK {
    int fd;
    explicit FILELOCK(int f) : fd(f) {
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FILELOCK() { ::flock(fd, LOCK_UN); }
    FILELOCK(const FILELOCK&) = delete;
    FILELOCK& operator=(const FILELOCK&) = delete;
};

// The largest analysis number in the rows at the end of the file (0 when
// there is none: a new file, or one whose rows hold no number there), at
// most RESULTMAXANALYSIS: a larger one, however many digits, counts as that.
long long LASTANALYSIS(int fd, off_t size) {
    const off_t from = std::max<off_t>(0, size - TAILBYTES);
    std::string tail(static_cast<size_t>(size - from), '\0');
    size_t got = 0;
    while (got < tail.size()) {
        const ssize_t n = ::pread(fd, tail.data() + got, tail.size() - got,
                                  from + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    tail.resize(got);
    long long last = 0;
    size_t at = from > 0 ? tail.find('\n') : 0;  // a line cut by the tail's start is skipped
    while (at != std::string::npos && at < tail.size()) {
        if (tail[at] == '\n') ++at;
        size_t end = tail.find('\n', at);
        if (end == std::string::npos) end = tail.size();
        std::string_view line(tail.data() + at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string> fields = CSVSPLIT(line);
        if (fields.size() == RCOLUMNS) {
            long long n = RESULTANALYSIS(fields[RANALYSIS]);
            if (n < 0) n = RESULTMAXANALYSIS;
            if (n > last) last = n;
        }
        at = end;
    }
    return last;
}

// The time now as ISO 8601 in local time with its offset from UTC:
// 2027-01-01T10:15:00+01:00.
std::string NOWTEXT() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return "";
    char text[40];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local) == 0) return "";
    std::string t = text;
    if (t.size() >= 5) t.insert(t.size() - 2, ":");  // +0100 as +01:00
    return t;
}

// One row of the analysis being built, from its kind on.
void ADDROW(RESULTS& r, std::string_view kind, std::string_view name, double value) {
    r.rows += kind;
    r.rows += ',';
    r.rows += CSVFIELD(name);
    r.rows += ',';
    r.rows += RESULTNUMBER(value);
    r.rows += '\n';
}

// Writes text whole at the file's end; the reason is kept on failure.
bool APPEND(RESULTS& r, const std::string& text) {
    const char* reason = nullptr;
    if (DOSWRITE(r.stream, text.data(), text.size(), &reason)) return true;
    r.reason = reason != nullptr ? reason : "write error";
    return false;
}

}  // namespace

// results.csv in the folder of the work file.
std::string RESULTSPATH(std::string_view workpath) {
    const size_t slash = workpath.rfind('/');
    if (slash == std::string_view::npos) return "results.csv";
    return std::string(workpath.substr(0, slash + 1)) + "results.csv";
}

// Opens the file for appending as DOS text; an empty one gets the header.
bool RESULTSOPEN(RESULTS& r, const char* path, bool nofollow) {
    r.rows.clear();
    r.procedure.clear();
    r.path = path != nullptr ? path : "";
    r.reason.clear();
    r.seensize = -1;
    r.nofollow = nofollow;
    const char* reason = nullptr;
    r.stream = DOSAPPEND(r.path.c_str(), 0, &reason, nofollow);
    if (r.stream == nullptr) {
        r.reason = reason != nullptr ? reason : "cannot be opened";
        return false;
    }
    const int fd = ::fileno(r.stream);
    const FILELOCK lock(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.reason = std::strerror(errno);
    } else if (st.st_size > 0 || APPEND(r, std::string(RESULTHEADER) + "\n")) {
        return true;
    }
    std::fclose(r.stream);
    r.stream = nullptr;
    return false;
}

// Closes the file.
bool RESULTSCLOSE(RESULTS& r) {
    r.rows.clear();
    if (r.stream == nullptr) return true;
    const bool ok = std::fclose(r.stream) == 0;
    if (!ok) r.reason = std::strerror(errno);
    r.stream = nullptr;
    return ok;
}

// Writes the analysis's rows whole, one number above the file's last.
bool RESULTSWRITE(RESULTS& r) {
    std::string rows;
    rows.swap(r.rows);
    r.full = false;
    if (r.stream == nullptr || rows.empty()) return true;
    const char* reason = nullptr;
    if (!DOSFOLLOW(r.stream, r.path.c_str(), 0, &reason, r.nofollow)) {
        r.reason = std::string(WFREOPENFAILED) + (reason != nullptr ? reason : "unknown error");
        return false;
    }
    const int fd = ::fileno(r.stream);
    const FILELOCK lock(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.reason = std::strerror(errno);
        return false;
    }
    std::string text;
    if (st.st_size == 0) {
        text = std::string(RESULTHEADER) + "\n";  // emptied since it was opened
    } else {
        // A last line without its line end (the file edited elsewhere) is ended first.
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') text = "\n";
    }
    const bool unchanged = st.st_size == r.seensize && st.st_dev == r.seendev &&
                           st.st_ino == r.seenino && st.st_ctim.tv_sec == r.seensec &&
                           st.st_ctim.tv_nsec == r.seennsec;
    const long long last = unchanged ? r.seenlast : LASTANALYSIS(fd, st.st_size);
    if (last >= RESULTMAXANALYSIS) {
        r.full = true;
        r.reason = "its analysis numbers have reached " + std::to_string(RESULTMAXANALYSIS) +
                   ", the largest; go on in a new results.csv";
        return false;
    }
    const long long number = last + 1;
    const std::string lead = CSVFIELD(NOWTEXT()) + "," + CSVFIELD(r.procedure) + "," +
                             std::to_string(number) + ",";
    size_t at = 0;
    while (at < rows.size()) {
        const size_t end = rows.find('\n', at);
        text += lead;
        text.append(rows, at, end + 1 - at);
        at = end + 1;
    }
    r.seensize = -1;
    if (!APPEND(r, text)) return false;
    if (::fstat(fd, &st) == 0) {
        r.seensize = st.st_size;
        r.seendev = st.st_dev;
        r.seenino = st.st_ino;
        r.seensec = st.st_ctim.tv_sec;
        r.seennsec = st.st_ctim.tv_nsec;
        r.seenlast = number;
    }
    return true;
}

// The results file's full path and the reason of its last failure.
std::string RESULTSDETAIL(const RESULTS& r) { return FAILUREDETAIL(r.path, r.reason); }

// Names the procedure of the result being built.
void RESULTSTART(WORKFILE& wf, std::string_view procedure) { wf.results.procedure = procedure; }

// A typed value of the result.
void RESULTINPUT(WORKFILE& wf, std::string_view name, double value) {
    ADDROW(wf.results, "input", name, value);
}

// A quantity of the result.
void RESULTROW(WORKFILE& wf, std::string_view name, double value) {
    ADDROW(wf.results, "result", name, value);
}
