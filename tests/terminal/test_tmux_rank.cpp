// Kendall's tau and the Mann-Whitney U test in the real module on a real
// terminal, inside a private tmux server: a worked example typed key by key,
// its result screen read back, and its block in the work file.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

// Entry D: the worked example typed out of order, the results, F10 back to
// the menu and out of the module; the block in the work file.
TEST(TmuxRank, KendallsTau) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("ranktmux");
    ASSERT_TRUE(SETTINGS(w.dir, "--display 1 --output 1"));
    SESSION t(w.dir, "rank-kendall");
    t.startkept(BUILD + "/ordalis 1 1 1");
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("d");
    ASSERT_TRUE(t.waitfor("ENTER THE RANKED VALUES")) << t.capture();
    for (const char* v : {"3", "3", "1", "1", "4", "4", "2", "2"}) t.value(v);
    // An X typed twice: the red box, then a fresh start with nothing kept.
    t.value("2");
    t.value("1");
    ASSERT_TRUE(t.waitfor("You have already entered this")) << t.capture();
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("ENTER THE RANKED VALUES")) << t.capture();
    for (const char* v : {"3", "3", "1", "1", "4", "4", "2", "2"}) t.value(v);
    t.keys("F10");
    ASSERT_TRUE(t.waitfor(" Tau = 1.0000")) << t.capture();
    const std::string screen = t.capture();
    EXPECT_NE(screen.find("KENDALL'S TAU"), std::string::npos) << screen;
    EXPECT_NE(screen.find("   N = 4"), std::string::npos) << screen;
    EXPECT_NE(screen.find("   z = 2.0381"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  p <= 0.0420"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" Exit = F10"), std::string::npos) << screen;
    t.keys("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.keys("F10");
    ASSERT_EQ(t.status(), 0) << t.capture();
    EXPECT_EQ(w.workfile(),
              "\r\n\r\nKENDALL'S TAU\r\n   N = 4\r\n Tau = 1.0000      \r\n   z = 2.0381      "
              "\r\n  p <= 0.0420      ");
}

// Entry J: both groups typed, help in group II keeping the values, the
// results, then a new analysis left with F10 in its first field.
TEST(TmuxRank, MannWhitneyUTest) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("ranktmux");
    ASSERT_TRUE(SETTINGS(w.dir, "--display 1 --output 1"));
    SESSION t(w.dir, "rank-mannwhitney");
    t.startkept(BUILD + "/ordalis 1 1 1");
    ASSERT_TRUE(t.waitfor("Non-Parametric Options")) << t.capture();
    t.type("j");
    ASSERT_TRUE(t.waitfor("ENTER VALUES FOR GROUP I ")) << t.capture();
    for (const char* v : {"1", "2", "3"}) t.value(v);
    t.keys("F10");
    ASSERT_TRUE(t.waitfor("ENTER VALUES FOR GROUP II")) << t.capture();
    t.value("4");
    t.keys("F1");
    ASSERT_TRUE(t.waitfor("This procedure enables you to")) << t.capture();
    for (const char* page : {"When N1 or N2 is less than 10", "You may enter as many values for",
                             "Press the space bar and then"}) {
        t.keys("Space");
        ASSERT_TRUE(t.waitfor(page)) << t.capture();
    }
    t.keys("Space");
    ASSERT_TRUE(t.waitfor("Enter a Value")) << t.capture();
    for (const char* v : {"5", "6", "7"}) t.value(v);
    t.keys("F10");
    ASSERT_TRUE(t.waitfor(" Consult table of U values.")) << t.capture();
    const std::string screen = t.capture();
    EXPECT_NE(screen.find("MANN-WHITNEY U-TEST"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" N1 = 3         N2 = 4"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" R1 = 6         R2 = 22"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" U  = 0         U' = 12"), std::string::npos) << screen;
    // F10 on the results starts a new analysis; F10 there leaves.
    t.keys("F10");
    ASSERT_TRUE(t.waitfor("ENTER VALUES FOR GROUP I ")) << t.capture();
    t.keys("F10");
    ASSERT_TRUE(t.waitfor("Press Letter Beside Choice")) << t.capture();
    t.keys("F10");
    ASSERT_EQ(t.status(), 0) << t.capture();
    EXPECT_EQ(w.workfile(),
              "\r\n\r\nMANN-WHITNEY U-TEST\r\n N1 = 3         N2 = 4\r\n R1 = 6         R2 = 22"
              "\r\n U  = 0         U' = 12\r\nConsult table of U values.");
}
