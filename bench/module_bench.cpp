// module_bench: times of the statistics module on the headless console.
//   module_bench [RUNS]      (default 20 runs of each measurement)
// - start-up: from the call of the module's main routine to the procedure
//   menu waiting for its first key (settings read, work file opened, menu
//   drawn; the headless pause of the growing frame takes no time);
// - each procedure at its largest input: from the key that ends the input
//   (the last Enter, or the key after the case-limit box) to the result
//   screen waiting for its key, that is the computation, the report block
//   and the drawing of the result screen;
// - the same inputs pasted: from the first paste handed to the module to the
//   result screen waiting, that is the typing of every pasted value as well,
//   with the number of images presented on the way.
// - the first result of a session with a large results file: the same
//   result with results.csv of 20 MB as with an empty one, as the next
//   analysis number is read from the file's end only.
// Each run starts with the results file as its case names it: removed (the
// module writes a new one with its header) or cut back to the 20 MB it was
// made with. Prints the fastest and the median time of each, in
// microseconds, with its goal; the exit status is 1 when a goal is missed.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/benchkit.h"
#include "console/console.h"
#include "ordalis/ordalis.h"
#include "tests/support/leavekeys.h"

namespace {

using Clock = std::chrono::steady_clock;

const ConsoleBackend* inner = nullptr;
const char* marker = nullptr;   // text of the screen whose wait ends the measurement
Clock::time_point started;      // when the measured stretch began
Clock::time_point lastkey;      // when the last key was handed out
double measured = -1;           // microseconds, once the marked screen waited
enum FROM { LASTKEY, CALL, PASTE };
FROM from = LASTKEY;            // where the measured stretch begins
Clock::time_point pasted;       // when the first paste was handed out
bool pastegiven = false;
int pastepresents = 0;          // presents made before the first paste
int presentsafter = -1;         // presents from the first paste to the marked wait

// Whether the image shows a text anywhere in its rows.
bool SHOWS(const ScreenImage& image, const char* text) {
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        char row[SCREEN_COLS + 1];
        for (int c = 0; c < SCREEN_COLS; ++c)
            row[c] = static_cast<char>(image[CELLOFFSET(r + 1, c + 1)]);
        row[SCREEN_COLS] = '\0';
        if (std::strstr(row, text) != nullptr) return true;
    }
    return false;
}

// The key source: the first wait on the marked screen ends the measurement.
bool TIMEDNEXT(ConsoleEvent& ev, int timeout_ms) {
    const Clock::time_point now = Clock::now();
    if (measured < 0 && SHOWS(headless::shown(), marker) && (from != PASTE || pastegiven)) {
        const Clock::time_point begin = from == CALL ? started : from == PASTE ? pasted : lastkey;
        measured = std::chrono::duration<double, std::micro>(now - begin).count();
        presentsafter = headless::presents() - pastepresents;
    }
    const bool got = inner->next_event(ev, timeout_ms);
    lastkey = Clock::now();
    if (got && ev.kind == ConsoleEvent::PASTE && !pastegiven) {
        pastegiven = true;
        pasted = lastkey;
        pastepresents = headless::presents();
    }
    return got;
}

// The size of the large results file, and the size it was made with: 0
// while none is made.
constexpr off_t LARGERESULTS = 20 * 1000 * 1000;
off_t largesize = 0;

// Makes results.large.csv of LARGERESULTS bytes and more: the header and
// the rows of one result after another, as the module writes them (a
// Kendall's tau of 150 cases is 304 rows). False when it cannot be written.
bool MAKELARGERESULTS() {
    FILE* f = std::fopen("results.large.csv", "wb");
    if (f == nullptr) return false;
    std::string text = "time,procedure,analysis,kind,quantity,value\r\n";
    long long analysis = 1;
    off_t size = 0;
    bool ok = true;
    while (ok && size < LARGERESULTS) {
        const std::string lead = "2027-01-01T10:15:00+01:00,KENDALL'S TAU," + std::to_string(analysis++);
        for (int i = 1; i <= 300; ++i)
            text += lead + ",input,x_" + std::to_string(i) + "," + std::to_string(i % 150 + 1) + "\r\n";
        text += lead + ",result,tau,0.2315436241610738\r\n";
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        size += static_cast<off_t>(text.size());
        text.clear();
    }
    ok = std::fclose(f) == 0 && ok;
    largesize = size;
    return ok;
}

// The results file a run starts with.
enum RESULTSFILE { NEWRESULTS, LARGE };

// Puts results.csv as a run starts with it: removed, or the large file cut
// back to the size it was made with (the runs before appended to it).
bool SETRESULTS(RESULTSFILE file) {
    if (file == NEWRESULTS) {
        std::remove("results.csv");
        return true;
    }
    struct stat st {};
    if (stat("results.csv", &st) != 0 || st.st_size < largesize) {
        std::remove("results.csv");
        if (std::rename("results.large.csv", "results.csv") != 0) return false;
    }
    return truncate("results.csv", largesize) == 0;
}

// Runs the module once with the keys queued by script and gives the time
// until the screen showing text waited for a key.
double TIMEDRUN(const std::function<void()>& script, const char* text, FROM start,
                RESULTSFILE file) {
    std::remove("printer.wrk");
    if (!SETRESULTS(file)) return -1;
    headless::reset();
    script();
    static ConsoleBackend spy;
    inner = CONSOLE;
    spy = *CONSOLE;
    spy.next_event = TIMEDNEXT;
    CONSOLE = &spy;
    marker = text;
    measured = -1;
    from = start;
    pastegiven = false;
    presentsafter = -1;
    char a0[] = "ordalis", a1[] = "1", a2[] = "1", a3[] = "1";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    started = lastkey = Clock::now();
    ORDALISMAIN(4, argv, DISPATCHTABLE);
    CONSOLE = inner;
    return measured;
}

// Queues a value and Enter.
void VALUE(int v) {
    headless::type(std::to_string(v));
    headless::key(13);
}

// Kendall's tau with 150 cases, Y ranks with ties; the case-limit box ends
// entry.
void KENDALL150() {
    headless::type("d");
    for (int x = 1; x <= 150; ++x) {
        VALUE(x);
        VALUE((x * 37) % 60 + 1);
    }
    headless::key(' ');  // the case-limit box
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
}

// The Mann-Whitney test with 100 values in each group, ties among them.
void MANNWHITNEY200() {
    headless::type("j");
    for (int i = 0; i < 100; ++i) VALUE((i * 13) % 71);
    headless::key(' ');  // the case-limit box of group I
    for (int i = 0; i < 100; ++i) VALUE((i * 17) % 83 + 5);
    headless::key(' ');  // the case-limit box of the whole sample
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
}

// The same 150 cases in one paste, X and Y on a line, CR LF line ends.
void KENDALL150PASTED() {
    headless::type("d");
    std::string text;
    for (int x = 1; x <= 150; ++x)
        text += std::to_string(x) + "\t" + std::to_string((x * 37) % 60 + 1) + "\r\n";
    headless::paste(text);
    headless::key(' ');  // the case-limit box
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
}

// The same 200 values, one paste a group (a group ends with F10 or its
// limit, which a paste cannot give).
void MANNWHITNEY200PASTED() {
    headless::type("j");
    std::string one, two;
    for (int i = 0; i < 100; ++i) one += std::to_string((i * 13) % 71) + "\n";
    for (int i = 0; i < 100; ++i) two += std::to_string((i * 17) % 83 + 5) + "\n";
    headless::paste(one);
    headless::key(' ');  // the case-limit box of group I
    headless::paste(two);
    headless::key(' ');  // the case-limit box of the whole sample
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
}

// A 49 by 49 contingency table, every count from 1 to 13.
void TABLE49() {
    headless::type("c");
    VALUE(49);
    VALUE(49);
    for (int i = 0; i < 49; ++i) {
        headless::key(' ');  // the row prompt
        for (int j = 0; j < 49; ++j) VALUE((i * 7 + j * 3) % 13 + 1);
    }
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
}

// The same table in one paste: its size and its rows, one line a row.
void TABLE49PASTED() {
    headless::type("c");
    std::string text = "49 49\n";
    for (int i = 0; i < 49; ++i) {
        for (int j = 0; j < 49; ++j) text += std::to_string((i * 7 + j * 3) % 13 + 1) + "\t";
        text += "\n";
    }
    headless::paste(text);
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
}

// The summary-value measures at 31 degrees of freedom and more (the normal
// approximation) and the two-by-two table with its interval.
void ASSOCIATION() {
    headless::type("a");
    for (int v : {5, 10, 500, 30}) VALUE(v);
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
}

void TWOBYTWO() {
    headless::type("b");
    for (int v : {10000, 20000, 15000, 5000}) VALUE(v);
    headless::type("y");
    headless::key(' ');
    headless::type("b");
    headless::key(' ');
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
}

// Fastest and median of a set of times, and whether the median meets its
// goal (in microseconds); -1 when a run did not reach its screen.
double REPORT(const char* name, std::vector<double> t, int presents, double goal) {
    std::sort(t.begin(), t.end());
    if (t.empty() || t.front() < 0) {
        std::printf("%-46s did not reach its screen: goal NOT met\n", name);
        return -1;
    }
    const double median = t[t.size() / 2];
    std::printf("%-46s fastest %9.1f us   median %9.1f us   goal <= %.0f us: %s", name, t.front(),
                median, goal, median <= goal ? "met" : "NOT met");
    if (presents >= 0) std::printf("   %d images shown", presents);
    std::printf("\n");
    return median;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const BENCHFOLDER folder("orba-module-bench");
    if (folder.dir.empty()) return 1;
    const std::string& dir = folder.dir;
    if (chdir(dir.c_str()) != 0) return 1;
    if (!WRITEBENCHSETTINGS()) return 1;
    if (!MAKELARGERESULTS()) {
        std::printf("module_bench: the large results file cannot be written\n");
        return 1;
    }

    // The goals, in microseconds, for the median. C's table has expected
    // counts below 5, so its result includes the Fisher-Freeman-Halton
    // enumeration, which runs to its reach of about a second there and
    // shows "beyond exact reach".
    struct CASE {
        const char* name;
        void (*script)();
        const char* screen;
        FROM start;
        RESULTSFILE file;
        double goal;
    };
    const CASE cases[] = {
        {"start-up to the procedure menu", [] { headless::key(PCKEY_F10); },
         "Non-Parametric Options", CALL, NEWRESULTS, 150},
        {"A  association, 36 df", ASSOCIATION, "Tschuprow's T", LASTKEY, NEWRESULTS, 200},
        {"B  2x2, n = 50000, Yates (chi-square screen)", TWOBYTWO, "Chi^2 =", LASTKEY, NEWRESULTS, 250},
        {"C  NxM, 49 x 49 table (exact p to its reach)", TABLE49, "Tschuprow's T", LASTKEY, NEWRESULTS,
         1500000},
        {"D  Kendall's tau, 150 cases", KENDALL150, " Tau = ", LASTKEY, NEWRESULTS, 300},
        {"J  Mann-Whitney U, 200 values", MANNWHITNEY200, " U  = ", LASTKEY, NEWRESULTS, 1500},
        {"C  pasted, 2 + 2401 values", TABLE49PASTED, "Tschuprow's T", PASTE, NEWRESULTS, 1500000},
        {"D  pasted, 300 values", KENDALL150PASTED, " Tau = ", PASTE, NEWRESULTS, 600},
        {"J  pasted, 100 + 100 values", MANNWHITNEY200PASTED, " U  = ", PASTE, NEWRESULTS, 3500},
        {"D  with a 20 MB results.csv", KENDALL150, " Tau = ", LASTKEY, LARGE, 300},
    };
    std::printf("module_bench: %d runs each, headless console\n", runs);
    bool met = true;
    double empty = -1, large = -1;
    for (const CASE& c : cases) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) times.push_back(TIMEDRUN(c.script, c.screen, c.start, c.file));
        const double median = REPORT(c.name, times, c.start == PASTE ? presentsafter : -1, c.goal);
        met = met && median >= 0 && median <= c.goal;
        if (c.script == KENDALL150) (c.file == LARGE ? large : empty) = median;
    }
    // The first result costs the same whatever the size of the file it adds to.
    const double ratio = empty > 0 && large >= 0 ? large / empty : -1;
    const bool same = ratio >= 0 && ratio <= 1.2;
    std::printf("%-46s %.2f times the empty file's   goal <= 1.2: %s\n",
                "D  with a 20 MB results.csv / a new one", ratio, same ? "met" : "NOT met");
    met = met && same;
    std::printf("goals: %s\n", met ? "all met" : "NOT all met");
    return met ? 0 : 1;
}
