// Key scripts, as the module fuzz target and the scripted runs read them:
// the events a script queues (keys, and pasted text between two '`'), and
// the paste seeds of the fuzz corpus run through the module with the fuzz
// target's own checks, each filling the tables it is named for; and row 25
// of every screen the seeds reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "console/termwrite.h"
#include "module/settings.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/scripted/keyscript.h"
#include "tests/support/scripted/workcheck.h"

namespace {

// One queued event: a key code, or the text of a paste.
struct EVENT {
    bool paste = false;
    int key = 0;
    std::string text;
    bool operator==(const EVENT&) const = default;
};

EVENT K(int key) { return {false, key, ""}; }
EVENT P(const std::string& text) { return {true, 0, text}; }

void PrintTo(const EVENT& e, std::ostream* os) {
    if (e.paste)
        *os << "paste \"" << e.text << '"';
    else
        *os << "key " << e.key;
}

// The events a script queues on the headless console, in order.
std::vector<EVENT> QUEUED(const std::string& script) {
    headless::reset();
    keyscript::QUEUESCRIPT(reinterpret_cast<const uint8_t*>(script.data()), script.size());
    std::vector<EVENT> got;
    while (headless::pending() > 0) {
        ConsoleEvent ev;
        if (!CONSOLE->next_event(ev, -1)) break;
        got.push_back(ev.kind == ConsoleEvent::PASTE ? P(ev.text) : K(ev.key));
    }
    return got;
}

}  // namespace

TEST(KeyScript, PastesLieBetweenTwoMarksAndEverythingElseIsKeys) {
    const std::string longest(keyscript::PASTELIMIT, '7');
    struct CASE {
        const char* name;
        std::string script;
        std::vector<EVENT> events;
    };
    const CASE cases[] = {
        {"keys only, as before", "1b1\n!", {K('b'), K('1'), K(13), K(PCKEY_F10)}},
        {"a paste between keys", "1b`10 5\n3`y", {K('b'), P("10 5\n3"), K('y')}},
        {"key bytes inside a paste are its text", "1`!^<$\x1b?*,`",
         {P("!^<$\x1b?*,")}},
        {"a paste open at the end runs to the end", "1j`1 2\n", {K('j'), P("1 2\n")}},
        {"an empty paste is nothing", "1``a``", {K('a')}},
        {"two pastes in a row", "1`1``2`", {P("1"), P("2")}},
        {"a mark alone at the end is nothing", "1a`", {K('a')}},
        {"the start byte is never a mark", "`a", {K('a')}},
        {"a paste keeps its first bytes up to the limit", "1`" + longest + "89`a",
         {P(longest), K('a')}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QUEUED(c.script), c.events);
    }
}

// The seeds keep meaning what they meant before pastes: none holds the mark
// but the paste seeds, and every-procedure.keys holds none.
TEST(KeyScript, OnlyThePasteSeedsHoldTheMark) {
    namespace fs = std::filesystem;
    const fs::path top(ORBA_SOURCE_DIR);
    std::vector<fs::path> files = {top / "tests" / "support" / "scripted" / "every-procedure.keys"};
    for (const auto& entry : fs::directory_iterator(top / "fuzz" / "corpus" / "module"))
        files.push_back(entry.path());
    int pasteseeds = 0;
    for (const fs::path& f : files) {
        const bool pastes = f.filename().string().starts_with("paste-");
        pasteseeds += pastes ? 1 : 0;
        const std::string script = frame::READ(f);
        ASSERT_FALSE(script.empty()) << f;
        EXPECT_EQ(script.find(static_cast<char>(keyscript::PASTEMARK), 1) != std::string::npos,
                  pastes)
            << f;
    }
    EXPECT_GE(pasteseeds, 3);
}

// The paste seeds through the module as the fuzz target runs them: the
// module ends, every key is used, the work file passes the judge, and the
// tables hold the pasted values (headers and a lone '?' passed over, a value
// with a comma refused whole and typed again, what is left over after a full
// table dropped).
TEST(KeyScript, PasteSeedsFillTheTablesTheyAreNamedFor) {
    struct CASE {
        const char* seed;
        std::vector<std::string> titles;
        std::vector<std::string> lines;  // lines the work file holds, in order
    };
    const CASE cases[] = {
        {"paste-2x2-header-comma-overflow",
         {"2x2 CHI-SQUARE", "2x2 CHI-SQUARE"},
         {"A1 |  10      |  5       |", "A2 |  3       |  12      |", "With Yates Correction",
          "A1 |  1000    |  2       |", "A2 |  3       |  4       |"}},
        {"paste-nxm-one-paste-and-overflow",
         {"NxM CHI-SQUARE", "NxM CHI-SQUARE"},
         {" Number of rows    = 2       ", " Number of columns = 3       ",
          " Sample size       = 120     ", " Number of rows    = 3       ",
          " Number of columns = 3       ", " Sample size       = 45      "}},
        {"paste-kendall-mannwhitney-header-overflow",
         {"KENDALL'S TAU", "KENDALL'S TAU", "MANN-WHITNEY U-TEST", "MANN-WHITNEY U-TEST"},
         {"   N = 4", "   N = 150", " N1 = 4         N2 = 4", " N1 = 100       N2 = 3"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.seed);
        frame::TempDir dir;
        frame::WRITE("orba.sys", "1 1" + SCRAMBLEFIELD("") + SCRAMBLEFIELD("County Survey Office") +
                                     SCRAMBLEFIELD("Department of Statistics"));
        const std::string script =
            frame::READ(std::string(ORBA_SOURCE_DIR) + "/fuzz/corpus/module/" + c.seed);
        ASSERT_FALSE(script.empty());
        const keyscript::RUN run = keyscript::RUNSCRIPT(
            reinterpret_cast<const uint8_t*>(script.data()), script.size());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.wayout, 0) << "the script leads out by itself";
        EXPECT_EQ(headless::pending(), 0) << "every key and paste was asked for";
        EXPECT_FALSE(run.nonnumbershown);
        std::string work = frame::READ(run.workfile);
        std::vector<workcheck::BLOCK> blocks;
        EXPECT_EQ(workcheck::CHECKWORKFILE(work, &blocks), "");
        std::vector<std::string> titles;
        for (const workcheck::BLOCK& b : blocks) titles.push_back(b.title);
        EXPECT_EQ(titles, c.titles);
        size_t at = 0;
        for (const std::string& line : c.lines) {
            const size_t found = work.find("\r\n" + line + "\r\n", at);
            EXPECT_NE(found, std::string::npos) << line;
            if (found != std::string::npos) at = found + line.size();
        }
    }
}

namespace {

// What row 25 of a screen holds besides the bottom line text at column 1
// and blanks; empty when nothing.
std::string ROW25EXTRA(const ScreenImage& shown, const std::string& bottom) {
    std::string extra;
    for (int c = 1; c <= 80; ++c) {
        const uint8_t ch = shown[CELLOFFSET(25, c)];
        if (c <= static_cast<int>(bottom.size()) && ch == static_cast<uint8_t>(bottom[static_cast<size_t>(c) - 1])) continue;
        if (ch == 0x20 || ch == 0x00) continue;
        extra += "column " + std::to_string(c) + " code " + std::to_string(ch) + "; ";
    }
    return extra;
}

std::set<std::string>* ROW25SEEN = nullptr;  // what the screens held on row 25

void CHECKROW25(const ScreenImage& shown) {
    std::string extra = ROW25EXTRA(shown, "Department of Statistics");
    if (extra.empty()) return;
    // The fatal screen paints the whole screen red (full blocks), row 25 too.
    bool fatal = frame::IMAGEROW(shown, 10).find("A FATAL ERROR HAS OCCURRED!") != std::string::npos;
    ROW25SEEN->insert((fatal ? "fatal screen: " : "screen with row 10 '" + frame::IMAGEROW(shown, 10) + "': ") +
                      extra.substr(0, 60));
}

}  // namespace

// Row 25 only ever holds the bottom line of the settings file, so that a
// terminal of 24 rows loses nothing but that line: every screen that waits
// for a key in the runs of every seed of the corpus (every procedure, its
// help pages and errors, the menu's help and credits, drive A) has nothing
// else there. (The fatal screen, which ends the process, paints every row
// red, row 25 too, before it writes the bottom line there.)
TEST(KeyScript, EveryScreenOfTheCorpusLeavesRowTwentyFiveToTheBottomLine) {
    namespace fs = std::filesystem;
    std::set<std::string> seen;
    ROW25SEEN = &seen;
    keyscript::EACHWAIT = CHECKROW25;
    int runs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ORBA_SOURCE_DIR) / "fuzz" / "corpus" / "module")) {
        frame::TempDir dir;
        frame::WRITE("orba.sys", "1 1" + SCRAMBLEFIELD("") + SCRAMBLEFIELD("County Survey Office") +
                                     SCRAMBLEFIELD("Department of Statistics"));
        fs::create_directory("a");
        setenv("ORBA_DRIVE_A", (fs::current_path() / "a").c_str(), 1);
        const std::string script = frame::READ(entry.path());
        keyscript::RUNSCRIPT(reinterpret_cast<const uint8_t*>(script.data()), script.size());
        unsetenv("ORBA_DRIVE_A");
        ++runs;
    }
    keyscript::EACHWAIT = nullptr;
    ROW25SEEN = nullptr;
    EXPECT_GT(runs, 10);
    std::string all;
    for (const std::string& s : seen) all += s + "\n";
    EXPECT_EQ(all, "");
}

namespace {

std::set<std::string>* ROW23SEEN = nullptr;  // the screens whose row 23 holds more than the legend

void CHECKROW23(const ScreenImage& shown) {
    if (termwrite_row23_free(shown)) return;
    bool fatal = frame::IMAGEROW(shown, 10).find("A FATAL ERROR HAS OCCURRED!") != std::string::npos;
    // C's result with its exact p below the box, the one result that uses row 23.
    bool exact = frame::IMAGEROW(shown, 23).rfind("                 Fisher-Freeman-Halton ", 0) == 0 &&
                 frame::IMAGEROW(shown, 10).find("Number of rows") != std::string::npos;
    ROW23SEEN->insert(fatal   ? "fatal screen"
                      : exact ? "contingency table's exact p"
                              : "row 10 '" + frame::IMAGEROW(shown, 10) + "' row 23 '" +
                                    frame::IMAGEROW(shown, 23) + "'");
}

}  // namespace

// At 23 rows row 23 is left out where it holds only the key legend: every
// screen that waits for a key in the runs of the corpus is listed when its
// row 23 holds more (those keep the enlarge request at 23 rows). The one
// such screen of the corpus is C's result with its exact p on row 23.
TEST(KeyScript, EveryScreenOfTheCorpusLeavesRowTwentyThreeToTheLegend) {
    namespace fs = std::filesystem;
    std::set<std::string> seen;
    ROW23SEEN = &seen;
    keyscript::EACHWAIT = CHECKROW23;
    int runs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(ORBA_SOURCE_DIR) / "fuzz" / "corpus" / "module")) {
        frame::TempDir dir;
        frame::WRITE("orba.sys", "1 1" + SCRAMBLEFIELD("") + SCRAMBLEFIELD("County Survey Office") +
                                     SCRAMBLEFIELD("Department of Statistics"));
        fs::create_directory("a");
        setenv("ORBA_DRIVE_A", (fs::current_path() / "a").c_str(), 1);
        const std::string script = frame::READ(entry.path());
        keyscript::RUNSCRIPT(reinterpret_cast<const uint8_t*>(script.data()), script.size());
        unsetenv("ORBA_DRIVE_A");
        ++runs;
    }
    keyscript::EACHWAIT = nullptr;
    ROW23SEEN = nullptr;
    EXPECT_GT(runs, 10);
    std::string all;
    for (const std::string& s : seen) all += s + "\n";
    EXPECT_EQ(all, "contingency table's exact p\n");
}
