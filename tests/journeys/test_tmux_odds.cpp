// The probability functions from the master menu on a real terminal
// (tmux): entry B starts odds beside the shell; Student's t from a value
// and the chi-square from a probability, each to its block in printer.wrk,
// then out to the master menu. The blocks hold R's figures (pt(2.3, 7),
// qchisq(0.05, 5, lower.tail = FALSE)) rounded by hand.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

TEST(TmuxOdds, MasterMenuThroughBothDirectionsToTheirBlocks) {
    if (!HAVE({"velmoran", "odds", "orbaset"})) GTEST_SKIP() << "needs tmux, velmoran, odds and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/velmoran skip"));
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor({" Probability Functions ", "Press Letter Beside Choice"})) << s.capture();

    s.keys("b");
    ASSERT_TRUE(s.waitfor("STUDENT'S T DISTRIBUTION")) << s.capture();
    s.keys("7 Enter");
    ASSERT_TRUE(s.waitfor("What do you wish to find?")) << s.capture();
    s.keys("a");
    ASSERT_TRUE(s.waitfor(" t                     =")) << s.capture();
    s.keys("2.3 Enter");
    ASSERT_TRUE(s.waitfor({"P(X > x)  = 0.02750  upper tail", "P(|X| >= |x|) = 0.05499  two-tailed",
                           "shaded: P(X > x), the upper tail"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("0.05499")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Probability Functions ")) << s.capture();

    s.keys("c");
    ASSERT_TRUE(s.waitfor("CHI-SQUARE DISTRIBUTION")) << s.capture();
    s.keys("5 Enter");
    ASSERT_TRUE(s.waitfor("What do you wish to find?")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor("Which tail has the probability?")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor(" Probability p         =")) << s.capture();
    s.keys(".05 Enter");
    ASSERT_TRUE(s.waitfor("Critical value: x = 11.07050")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("11.07050")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Probability Functions ")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    EXPECT_EQ(frame::READ(dir.dir / "printer.wrk"),
              "\r\n\r\nSTUDENT'S T DISTRIBUTION"
              "\r\n Student's t distribution: df = 7"
              "\r\n x = 2.30000     density = 0.04052"
              "\r\n P(X <= x) = 0.97250  lower tail"
              "\r\n P(X > x)  = 0.02750  upper tail"
              "\r\n P(|X| >= |x|) = 0.05499  two-tailed"
              "\r\n\r\nCHI-SQUARE DISTRIBUTION"
              "\r\n Chi-square distribution: df = 5"
              "\r\n p = 0.05000  upper tail: P(X > x) = p"
              "\r\n Critical value: x = 11.07050");
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
}
