// Journeys through entries E (Kendall's partial tau) and H (Jaspen's M) on
// a real terminal (tmux): from the shell's master menu into the module, the
// procedure's help, values and result, back to the menus; the work file
// then holds exactly the block of the result, with the figures R gives
// (tests/stats/reference/rankm_values.R: "eight with ties" and "three
// categories"), and results.csv its rows.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scripted/workcheck.h"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

const std::initializer_list<std::string> MENU = {"Non-Parametric Options",
                                                 "Press Letter Beside Choice"};

// Types values into entry fields, each ended with Enter.
void ENTER(SESSION& s, std::initializer_list<const char*> values) {
    std::string keys;
    for (const char* v : values) keys += std::string(v) + " Enter ";
    s.keys(keys);
}

// The shell started in a fresh folder, at the module's procedure menu.
void TOMODULE(SESSION& s) {
    ASSERT_TRUE(s.start(BUILD + "/velmoran skip"));
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    s.keys("f");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
}

// Out of the module to the master menu, the work file checked there (the
// shell removes it when it ends), then out of the system.
void OUT(SESSION& s, const frame::TempDir& dir, const std::string& block) {
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    const std::string work = frame::READ(dir.dir / "printer.wrk");
    EXPECT_EQ(work, DOSTEXT(block));
    EXPECT_EQ(workcheck::CHECKWORKFILE(work), "");
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
}

}  // namespace

TEST(TmuxPartialTauAndJaspen, PartialTauFromTheMenuToItsBlock) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"}))
        GTEST_SKIP() << "needs tmux, velmoran, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'"));
    SESSION s(dir.dir);
    TOMODULE(s);
    s.keys("e");
    ASSERT_TRUE(s.waitfor({"KENDALL'S PARTIAL TAU", "ENTER THE RANKED VALUES", "Z = 0"}))
        << s.capture();
    // Help from the X field, four pages, then the entry box again.
    s.keys("F1");
    for (const char* page : {"You may enter 4 to 150 cases of", "The values of X must range",
                             "Up to 9 cases p is exact", "ranked values of X, Y and Z."}) {
        ASSERT_TRUE(s.waitfor(page)) << s.capture();
        s.keys("Space");
    }
    ASSERT_TRUE(s.waitfor("Cases so far: 0")) << s.capture();
    // Eight cases in mixed order: (X, Y, Z).
    ENTER(s, {"5", "3", "5", "1", "2", "1", "8", "6", "6", "3", "4", "2",
              "2", "1", "3", "6", "7", "4", "4", "4", "5", "7", "7", "8"});
    ASSERT_TRUE(s.waitfor("Cases so far: 8")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({" Tau XY.Z  = 0.4032", " p        <= 0.04563",
                           " Exact: all 8! orders of Y", " Two-tailed p <= 0.09266"}))
        << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    const std::string csv = frame::READ(dir.dir / "results.csv");
    EXPECT_NE(csv.find("KENDALL'S PARTIAL TAU"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",result,p_exact_two_tailed,"), std::string::npos) << csv;
    OUT(s, dir,
        "\n\nKENDALL'S PARTIAL TAU\n N         = 8\n Tau XY    = 0.5930\n"
        " Tau XZ    = 0.6910\n Tau YZ    = 0.4907\n Tau XY.Z  = 0.4032\n"
        " z         = 1.3967\n p        <= 0.04563\n Exact: all 8! orders of Y");
}

TEST(TmuxPartialTauAndJaspen, JaspensMFromTheMenuToItsBlock) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"}))
        GTEST_SKIP() << "needs tmux, velmoran, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'"));
    SESSION s(dir.dir);
    TOMODULE(s);
    s.keys("h");
    ASSERT_TRUE(s.waitfor({"JASPEN'S M", "Number of categories ="})) << s.capture();
    // One category only is refused, and the pass starts over.
    ENTER(s, {"1"});
    ASSERT_TRUE(s.waitfor("You must have from 2 to 10")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Number of categories =")) << s.capture();
    ENTER(s, {"3"});
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR CATEGORY 1")) << s.capture();
    ENTER(s, {"3.5", "4.25", "2"});
    ASSERT_TRUE(s.waitfor("Category 1: 3 values")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR CATEGORY 2")) << s.capture();
    // Help from a value field: the page on the standard deviation among them.
    s.keys("F1");
    for (const char* page : {"This procedure computes Jaspen's M", "Category 1 is the lowest.",
                             "M uses the population standard", "the number of categories."}) {
        ASSERT_TRUE(s.waitfor(page)) << s.capture();
        s.keys("Space");
    }
    ASSERT_TRUE(s.waitfor("Category 2: 0 values")) << s.capture();
    ENTER(s, {"5", "6.5", "5.75", "7"});
    ASSERT_TRUE(s.waitfor("Category 2: 4 values")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR CATEGORY 3")) << s.capture();
    ENTER(s, {"6", "8.5", "9", "7.75"});
    ASSERT_TRUE(s.waitfor("In all: 11 of 200")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({"      All     11       5.93182",
                           " M = 0.97705   Population SD = 2.04242"}))
        << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    const std::string csv = frame::READ(dir.dir / "results.csv");
    EXPECT_NE(csv.find(",result,sd_population,"), std::string::npos) << csv;
    OUT(s, dir,
        "\n\nJASPEN'S M\n Category      N          Mean\n        1      3       3.25000\n"
        "        2      4       6.06250\n        3      4       7.81250\n"
        "      All     11       5.93182\n M = 0.97705   Population SD = 2.04242");
}
