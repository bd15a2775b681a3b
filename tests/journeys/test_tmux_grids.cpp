// Journeys through the table procedures on a real terminal (tmux): from the
// module's procedure menu into F (Somers' d), G (Guttman's lambda) and I
// (Kendall's W), a table typed in the grid, the result, back to the menu,
// out of the module; the work file holds the three blocks, figures rounded
// by hand from tests/stats/reference/grid_values.R.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scripted/workcheck.h"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

const std::initializer_list<std::string> MENU = {"Non-Parametric Options",
                                                 "Press Letter Beside Choice"};

// A table through the grid: its size, then each row's notice and cells.
void GRID(SESSION& s, const std::vector<std::vector<const char*>>& rows, const char* rowname) {
    s.keys(std::to_string(rows.size()) + " Enter " + std::to_string(rows[0].size()) + " Enter ");
    int i = 0;
    for (const auto& row : rows) {
        ++i;
        ASSERT_TRUE(s.waitfor(std::string(rowname) + " " + std::to_string(i))) << s.capture();
        s.keys("Space");
        std::string keys;
        for (const char* v : row) keys += std::string(v) + " Enter ";
        s.keys(keys);
    }
}

}  // namespace

TEST(TmuxGrids, SomersLambdaAndKendallsWToTheirBlocks) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/ordalis 1 1 1"));
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    s.keys("f");
    ASSERT_TRUE(s.waitfor("SOMERS' D")) << s.capture();
    GRID(s, {{"8", "0", "3"}, {"2", "7", "4"}, {"1", "5", "9"}}, "Row");
    ASSERT_TRUE(s.waitfor({"d(Y|X)    =  0.42744  ASE = 0.14279", "p = 0.00250"})) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Columns =")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    s.keys("g");
    ASSERT_TRUE(s.waitfor("GUTTMAN'S LAMBDA")) << s.capture();
    GRID(s, {{"10", "20", "30"}, {"20", "20", "20"}}, "Row");
    ASSERT_TRUE(s.waitfor({"Lambda(R|C) = 0.16667  ASE = 0.08333"})) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Columns =")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    s.keys("i");
    ASSERT_TRUE(s.waitfor("KENDALL'S W")) << s.capture();
    GRID(s, {{"1", "2", "3", "4", "5"}, {"2.5", "2.5", "1", "4", "5"}, {"1", "2", "4", "4", "4"}},
         "Judge");
    ASSERT_TRUE(s.waitfor({"W                 = 0.74545", "p                 = 0.06248  chi-square"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Objects =")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();

    const std::string work = frame::READ(dir.dir / "printer.wrk");
    std::vector<workcheck::BLOCK> blocks;
    ASSERT_EQ(workcheck::CHECKWORKFILE(work, &blocks), "");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].title, "SOMERS' D");
    EXPECT_EQ(blocks[0].lines[5], " Symmetric =  0.42871  ASE = 0.14178  z =     3.024  p = 0.00250");
    EXPECT_EQ(blocks[1].title, "GUTTMAN'S LAMBDA");
    EXPECT_EQ(blocks[1].lines[5], " Symmetric   = 0.07692  ASE = 0.07828");
    EXPECT_EQ(blocks[2].title, "KENDALL'S W");
    EXPECT_EQ(blocks[2].lines[3], " Chi-square        = 8.94545");
    EXPECT_EQ(blocks[2].lines[7], " Tied ranks: W corrected for ties.");
    EXPECT_EQ(s.errors(), "");
}
