// The lessons as data: every page of every lesson fits its frame, every
// worked example's keys are keys, and every result page is the screen the
// module's procedure draws for the same keys, holding the figures the
// lesson quotes, so that a procedure that changes fails the lesson that no
// longer matches it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "kinship/kinship.h"
#include "means/means.h"
#include "odds/odds.h"
#include "ordalis/ordalis.h"
#include "procedures/state.h"
#include "slope/slope.h"
#include "screen/screen.h"
#include "tests/support/frame_fixture.h"
#include "tutor/tutor.h"
#include "workfile/results.h"
#include "workfile/workfile.h"

namespace {

// Every example of every lesson, once.
std::vector<const TUTOREXAMPLE*> EXAMPLES() {
    std::vector<const TUTOREXAMPLE*> all;
    std::set<const TUTOREXAMPLE*> seen;
    for (const TUTORLESSON* lesson : TUTORLESSONS)
        for (const TUTORPAGE& page : lesson->pages)
            if (page.example != nullptr && seen.insert(page.example).second) all.push_back(page.example);
    return all;
}

// The lesson and page an example first appears on, for messages.
std::string WHERE(const TUTOREXAMPLE* example) {
    for (const TUTORLESSON* lesson : TUTORLESSONS)
        for (size_t i = 0; i < lesson->pages.size(); ++i)
            if (lesson->pages[i].example == example)
                return std::string(lesson->entry) + ", page " + std::to_string(i + 1);
    return "?";
}

// The whole screen as text, one row a line.
std::string TEXTOF(const ScreenImage& image) {
    std::string text;
    for (int r = 1; r <= 25; ++r) text += frame::IMAGEROW(image, r) + "\n";
    return text;
}

// The procedure's own screen at its first wait once the keys ran out: the
// module's dispatch run through the recording headless console in a child
// of this test (frame::RUNCHILD), so that no procedure's kept state (the
// regression's pairs of its last line) reaches the next example. The child
// records that wait and ends there, handing its waits back.
const ConsoleBackend* RECORDER = nullptr;

bool stopatresult(ConsoleEvent& ev, int timeout_ms) {
    if (timeout_ms < 0 && headless::pending() == 0) {
        frame::WAITS().push_back(headless::shown());
        FATAL_HOOK(0);  // the child's hand-back of its waits
        _exit(0);
    }
    return RECORDER->next_event(ev, timeout_ms);
}

ScreenImage OWNRESULT(const TUTOREXAMPLE& example) {
    const frame::TempDir dir{"orba-tutor-own-"};
    std::vector<int> codes;
    std::string why;
    EXPECT_TRUE(TUTORKEYS(example.keys, codes, why)) << why;
    const frame::CHILDRUN run = frame::RUNCHILD([&] {
        frame::RECORD(1);
        static ConsoleBackend stopper;
        RECORDER = CONSOLE;  // the recorder, which the stopper stands on
        stopper = *CONSOLE;
        stopper.next_event = stopatresult;
        CONSOLE = &stopper;
        LIBRARYCOPY = MODULECOPY;
        PROGRAMTITLE = example.module->title;
        ROW25TEXT = BOTTOMLINE;
        RUNMODE = 1;
        for (const int code : codes) headless::key(code);
        WORKFILE wf;
        if (!WFOPEN(wf, "printer.wrk") || !RESULTSOPEN(wf.results, "results.csv")) return 4;
        MODULEDISPATCH(*example.module, example.entry, wf);
        return 5;  // back at the menu before the keys ran out
    });
    if (run.status != 0 || run.waits.empty()) {
        ADD_FAILURE() << WHERE(&example) << ": the procedure showed no result screen (status "
                      << run.status << ")";
        return {};
    }
    return run.waits.back();
}

// The module each module lesson teaches: the one its examples run.
const MODULETABLE* MODULEOF(const TUTORLESSON& lesson) {
    for (const TUTORPAGE& page : lesson.pages)
        if (page.example != nullptr) return page.example->module;
    return nullptr;
}

}  // namespace

TEST(TutorLessons, EveryPageFitsItsFrame) {
    ASSERT_FALSE(TUTORLESSONS.empty());
    std::set<std::string> letters;
    for (const TUTORLESSON* lesson : TUTORLESSONS) {
        SCOPED_TRACE(lesson->entry);
        EXPECT_LE(std::strlen(lesson->heading), static_cast<size_t>(TUTORWIDTH - 4));
        EXPECT_FALSE(lesson->pages.empty());
        for (size_t i = 0; i < lesson->pages.size(); ++i) {
            const TUTORPAGE& page = lesson->pages[i];
            SCOPED_TRACE("page " + std::to_string(i + 1));
            size_t rows = page.lines.size();
            if (page.kind == KEYSPAGE) {
                ASSERT_NE(page.example, nullptr);
                rows += 1 + TUTORKEYTEXT(page.example->keys, TUTORTEXTWIDTH).size();
            }
            if (page.kind == RESULTPAGE) {
                ASSERT_NE(page.example, nullptr);
                continue;
            }
            EXPECT_LE(rows, static_cast<size_t>(TUTORLINES));
            for (const char* line : page.lines) {
                // A table declared longer than its lines holds null ones.
                ASSERT_NE(line, nullptr) << "a line table is longer than its lines";
                EXPECT_LE(std::strlen(line), static_cast<size_t>(TUTORTEXTWIDTH)) << line;
            }
        }
    }
}

// A module lesson teaches every entry of its module's menu that runs a
// procedure: a keys page, the result page and the page after it that reads
// the result, for each; and every module has its lesson.
TEST(TutorLessons, EveryProcedureOfEveryModuleHasItsWorkedExample) {
    std::set<const MODULETABLE*> taught;
    for (const TUTORLESSON* lesson : TUTORLESSONS) {
        const MODULETABLE* module = MODULEOF(*lesson);
        if (module == nullptr) continue;
        SCOPED_TRACE(lesson->entry);
        EXPECT_TRUE(taught.insert(module).second) << "a second lesson of " << module->program;
        std::set<int> withkeys, withresult;
        for (size_t i = 0; i < lesson->pages.size(); ++i) {
            const TUTORPAGE& page = lesson->pages[i];
            if (page.example == nullptr) continue;
            EXPECT_EQ(page.example->module, module) << "page " << i + 1 << " runs another module";
            if (page.kind == KEYSPAGE) withkeys.insert(page.example->entry);
            if (page.kind == RESULTPAGE) {
                withresult.insert(page.example->entry);
                EXPECT_TRUE(i + 1 < lesson->pages.size() && lesson->pages[i + 1].kind == TEXTPAGE)
                    << "page " << i + 1 << ": no page reads the result";
            }
        }
        for (size_t entry = 1; entry < module->procedures.size() && entry <= module->entries.size(); ++entry) {
            if (module->procedures[entry] == nullptr) continue;
            EXPECT_TRUE(withkeys.count(static_cast<int>(entry)) == 1 && withresult.count(static_cast<int>(entry)) == 1)
                << module->program << " entry " << static_cast<char>('A' + entry - 1) << " has no worked example";
        }
    }
    for (const MODULETABLE* module : {&ORDALISMODULE, &ODDSMODULE, &KINSHIPMODULE, &SLOPEMODULE, &MEANSMODULE})
        EXPECT_EQ(taught.count(module), 1U) << module->program << " has no lesson";
}

TEST(TutorKeys, NotationTurnsIntoKeysAndWords) {
    struct CASE {
        const char* keys;
        std::vector<int> codes;
        std::vector<std::string> words;  // at width 12
    };
    const std::vector<CASE> cases = {
        {"2{Enter}3{Enter}", {'2', 13, '3', 13}, {"2  Enter  3", "Enter"}},
        {"{F10}{Down}b", {PCKEY_F10, PCKEY_DOWN, 'b'}, {"F10  Down  b"}},
        {"1.5{Tab}{BackTab}", {'1', '.', '5', 9, PCKEY_BACKTAB}, {"1.5  Tab", "Shift+Tab"}},
        {"{Space}7 8", {' ', '7', ' ', '8'}, {"Space  7 8"}},
        {"a{}130{Enter}", {'a', '1', '3', '0', 13}, {"a  130", "Enter"}},
        {"", {}, {}},
    };
    for (const CASE& c : cases) {
        std::vector<int> codes;
        std::string why;
        EXPECT_TRUE(TUTORKEYS(c.keys, codes, why)) << c.keys << ": " << why;
        EXPECT_EQ(codes, c.codes) << c.keys;
        EXPECT_EQ(TUTORKEYTEXT(c.keys, 12), c.words) << c.keys;
    }
    for (const char* bad : {"{Enter", "{Return}", "2{ }"}) {
        std::vector<int> codes;
        std::string why;
        EXPECT_FALSE(TUTORKEYS(bad, codes, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

// Each example's result screen as the tutor draws it (in a child, in its own
// folder) is the screen the procedure draws here for the same keys, and it
// shows the texts the lesson quotes.
TEST(TutorExamples, ResultScreensAreTheProceduresOwn) {
    const std::vector<const TUTOREXAMPLE*> examples = EXAMPLES();
    ASSERT_FALSE(examples.empty());
    for (const TUTOREXAMPLE* example : examples) {
        SCOPED_TRACE(WHERE(example));
        ScreenImage drawn{};
        std::string why;
        frame::RECORD(1);
        ASSERT_TRUE(TUTORRUN(*example, drawn, why)) << why;
        const ScreenImage own = OWNRESULT(*example);
        EXPECT_EQ(TEXTOF(drawn), TEXTOF(own));
        EXPECT_TRUE(drawn == own) << "the colours differ";
        const std::string text = TEXTOF(drawn);
        for (const char* shown : example->shows)
            EXPECT_NE(text.find(shown), std::string::npos) << "the result screen lacks \"" << shown << "\"\n" << text;
    }
}

// The examples that cannot be drawn say why, and leave no files behind (the
// test program's own check finds any left in its folder).
TEST(TutorExamples, AnExampleThatGoesWrongSaysWhy) {
    constexpr std::array<const char*, 0> none{};
    struct CASE {
        TUTOREXAMPLE example;
        const char* why;
    };
    const std::vector<CASE> cases = {
        {{&ORDALISMODULE, 1, "2{Enter", none}, "brace"},
        {{&ORDALISMODULE, 11, "", none}, "no entry"},
        {{&ORDALISMODULE, 1, "{F10}", none}, "went back to the menu"},
    };
    for (const CASE& c : cases) {
        ScreenImage drawn{};
        std::string why;
        frame::RECORD(1);
        EXPECT_FALSE(TUTORRUN(c.example, drawn, why)) << c.why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}
