// The module on a real terminal, inside a private tmux server, under
// locales whose numbers have a decimal comma, named by LC_ALL, by LANG alone
// or by LC_NUMERIC alone: a value typed with a point is read whole, and the
// pane, the screen image Alt+S keeps, the work file and the values of the
// results file are those of a run in the C locale, byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/locale_fixture.h"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// What one run of entry A left: the pane at its result screen, the image
// of that screen, the work file and the results file without its times.
struct ASSOCRUN {
    std::string pane, image, work, values;
};

// The results file with the first field of each row, its time, taken off,
// and its CR LF line ends as line feeds.
std::string UNTIMED(const std::string& csv) {
    std::istringstream rows(csv);
    std::string out;
    for (std::string row; std::getline(rows, row);) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        out += row.substr(row.find(',') + 1) + "\n";
    }
    return out;
}

// Runs entry A with 2 rows, 3 columns, 120 cases and a chi-square of
// 5.33333 in the module under the environment (variable assignments),
// keeps its result screen with Alt+S and leaves. A pane that should show
// the picture `expected` is read once it does (or at the end of the time
// limit); empty: once it shows the last result line. False when a step of
// the journey did not come.
bool ASSOCIATION(const std::string& environment, const std::string& expected, ASSOCRUN& run) {
    SCRATCH w("orba-locale-");
    if (!SETTINGS(w.dir, "--display 1 --output 1")) return false;
    SESSION t(w.dir, "locale");
    if (!t.start(BUILD + "/ordalis 1 1 1", 80, 25, environment)) return false;
    if (!t.waitfor("Non-Parametric Options")) return false;
    t.type("a");
    if (!t.waitfor("Chi-square        =")) return false;
    for (const char* v : {"2", "3", "120", "5.33333"}) t.value(v);
    if (!t.waitfor("Tschuprow's T     =")) return false;
    if (!expected.empty()) UNTIL([&] { return t.capture() == expected; }, 15000);
    run.pane = t.capture();
    t.keys("M-s");
    const fs::path images = w.dir / "screens.kvd";
    if (!UNTIL([&] { return !READ(images).empty(); }, 15000)) return false;
    t.keys("Space");
    if (!t.waitfor("Enter a Value")) return false;
    t.keys("F10");
    if (!t.waitfor("Press Letter Beside Choice")) return false;
    t.keys("F10");
    if (t.status() != 0) return false;
    run.image = READ(images);
    run.work = w.workfile();
    run.values = UNTIMED(READ(w.dir / "results.csv"));
    return true;
}

struct LOCALECASE {
    const char* name;
    const char* locale;       // the locale with a decimal comma it names
    const char* environment;  // how it names it
};

// A case in the test's output: its environment.
[[maybe_unused]] void PrintTo(const LOCALECASE& c, std::ostream* out) { *out << c.environment; }

class TmuxLocale : public ::testing::TestWithParam<LOCALECASE> {};

}  // namespace

TEST_P(TmuxLocale, NumbersAsInTheCLocale) {
    const LOCALECASE& c = GetParam();
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    const std::string missing = localerun::LOCALEMISSING(c.locale);
    if (!missing.empty()) GTEST_SKIP() << missing;
    ASSOCRUN plain, other;
    ASSERT_TRUE(ASSOCIATION("LC_ALL=C LANG=C", "", plain)) << plain.pane;
    // The reference itself: the chi-square typed whole, and its p at two
    // degrees of freedom, exp(-5.33333 / 2).
    ASSERT_NE(plain.pane.find(" Chi-square        = 5.33333 "), std::string::npos) << plain.pane;
    ASSERT_NE(plain.pane.find(" p                <= 0.06948 "), std::string::npos) << plain.pane;
    ASSERT_NE(plain.values.find(",input,chi_square,5.33333\n"), std::string::npos) << plain.values;
    ASSERT_TRUE(ASSOCIATION(c.environment, plain.pane, other)) << other.pane;
    EXPECT_EQ(other.pane, plain.pane);
    EXPECT_TRUE(other.image == plain.image) << "the screen image differs";
    EXPECT_EQ(other.work, plain.work);
    EXPECT_EQ(other.values, plain.values);
}

// Empty LC_ALL and LC_NUMERIC count as unset, whatever the test's own
// environment holds.
INSTANTIATE_TEST_SUITE_P(
    Locales, TmuxLocale,
    ::testing::Values(LOCALECASE{"German", "de_DE.UTF-8", "LC_ALL=de_DE.UTF-8"},
                      LOCALECASE{"French", "fr_FR.UTF-8", "LC_ALL=fr_FR.UTF-8"},
                      LOCALECASE{"GermanLang", "de_DE.UTF-8", "LC_ALL= LC_NUMERIC= LANG=de_DE.UTF-8"},
                      LOCALECASE{"FrenchNumeric", "fr_FR.UTF-8",
                                 "LC_ALL= LANG=C.UTF-8 LC_NUMERIC=fr_FR.UTF-8"}),
    [](const ::testing::TestParamInfo<LOCALECASE>& info) { return std::string(info.param.name); });
