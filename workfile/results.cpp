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

// How far back from the file's end the last analysis number is looked for:
// the rows at the end are read in a window of WINDOWBYTES, doubled while it
// holds no row with a number, up to TAILBYTES (many results' rows, far more
// than one result of the largest input takes). A file that holds rows at its
// end is read WINDOWBYTES only, whatever its size.
constexpr off_t WINDOWBYTES = 4096;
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

// The analysis number of one row (its text without the line end that ends
// it, a quoted line end inside it kept), read as CSVSPLIT splits it: 0 when
// the row has not exactly RCOLUMNS fields or its analysis field is no
// number, RESULTMAXANALYSIS for digits past it. The field is taken without
// a copy where it holds no quote.
long long ROWANALYSIS(std::string_view row) {
    if (row.find('"') != std::string_view::npos) {
        const std::vector<std::string> fields = CSVSPLIT(row);
        if (fields.size() != RCOLUMNS) return 0;
        const long long n = RESULTANALYSIS(fields[RANALYSIS]);
        return n < 0 ? RESULTMAXANALYSIS : n;
    }
    size_t commas = 0, from = 0, to = row.size();
    for (size_t at = row.find(','); at != std::string_view::npos; at = row.find(',', at + 1)) {
        ++commas;
        if (commas == RANALYSIS) from = at + 1;
        if (commas == RANALYSIS + 1) to = at;
    }
    const size_t fields = commas + 1;
    if (fields != RCOLUMNS) return 0;
    const long long n = RESULTANALYSIS(row.substr(from, to - from));
    return n < 0 ? RESULTMAXANALYSIS : n;
}

// How the rows of a stretch of the file are told apart: at every line end
// (each line on its own, a quote left open closed at its end, as orbareport
// reads the file), or as RFC 4180 rows, a line end inside quotes belonging
// to its row, from the quoting at the stretch's start (outside or inside
// quotes).
enum ROWREADING { BYLINE, OUTSIDEQUOTES, INSIDEQUOTES };

// The rows of a stretch of the file as a reading tells them: how many hold
// an analysis number and the largest of them. With cut, the stretch begins
// inside the file and the text up to its first row end is the rest of a row
// that began before it, left out. The file's last row counts without its
// line end, as does a row whose quote is left open at the file's end
// (CSVSPLIT closes it there).
struct TAILROWS {
    long long rows = 0;
    long long last = 0;
};
TAILROWS READROWS(std::string_view text, ROWREADING reading, bool cut) {
    TAILROWS found;
    const auto take = [&found](std::string_view row) {
        const long long n = ROWANALYSIS(row);
        if (n > 0) {
            ++found.rows;
            found.last = std::max(found.last, n);
        }
    };
    bool quoted = reading == INSIDEQUOTES;
    size_t start = 0;
    bool skipping = cut;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' && reading != BYLINE) {
            quoted = !quoted;
        } else if (c == '\n' && !quoted) {
            std::string_view row = text.substr(start, at - start);
            if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
            if (!skipping) take(row);
            skipping = false;
            start = at + 1;
        }
    }
    if (!skipping && start < text.size()) take(text.substr(start));
    return found;
}

// The rows at the end of a stretch as the module reads them: each line on
// its own (every row the module writes is one line), and the RFC 4180 rows
// that hold a quoted line end as well. Where the stretch begins inside the
// file its quoting there is not known: of the two, the one under which more
// of its rows read as rows with a number is taken (a quoted stretch taken
// for rows splits into the six fields in few places), and at a tie the one
// that leaves the file's end outside quotes. The largest number of either
// reading; a number only too large leaves a gap, a number too small would
// give two results one number.
TAILROWS TAILNUMBER(std::string_view text, bool cut) {
    TAILROWS rows = READROWS(text, BYLINE, cut);
    if (text.find('"') == std::string_view::npos) return rows;  // every reading the same
    TAILROWS quoted = READROWS(text, OUTSIDEQUOTES, cut);
    if (cut) {
        const TAILROWS inside = READROWS(text, INSIDEQUOTES, cut);
        const bool endoutside = std::count(text.begin(), text.end(), '"') % 2 == 0;
        if (inside.rows > quoted.rows || (inside.rows == quoted.rows && !endoutside))
            quoted = inside;
    }
    return {rows.rows + quoted.rows, std::max(rows.last, quoted.last)};
}

// The largest analysis number of the rows at the end of the file (0 when
// there is none: a new file, or one whose rows hold no number there), at
// most RESULTMAXANALYSIS: a larger one, however many digits, counts as that.
// The end is read backwards in a window that grows while it holds no row
// with a number, so that a last row larger than the window, or one whose
// number cannot be read, falls back on the rows before it.
long long LASTANALYSIS(int fd, off_t size) {
    std::string tail;
    off_t from = size;
    for (off_t window = WINDOWBYTES;; window *= 2) {
        const off_t want = std::max<off_t>(0, size - window);
        std::string more(static_cast<size_t>(from - want), '\0');
        size_t got = 0;
        while (got < more.size()) {
            const ssize_t n = ::pread(fd, more.data() + got, more.size() - got,
                                      want + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (got < more.size()) {
            // The file was cut meanwhile: the rows of what this read found.
            more.resize(got);
            return TAILNUMBER(more, want > 0).last;
        }
        tail.insert(0, more);
        from = want;
        const TAILROWS found = TAILNUMBER(tail, from > 0);
        if (found.rows > 0 || from == 0 || window >= TAILBYTES) return found.last;
    }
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
