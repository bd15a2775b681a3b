// The parametric module on a real terminal (tmux): from the shell's master
// menu, entry E, into means and through each of its five entries to its
// result and block, back to the master menu; the work file then holds
// those five blocks, sound, with R's figures on their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted/workcheck.h"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// Both strings are awaited together because "Press Letter Beside Choice" is not peculiar to this
// menu; the title tells which menu is up. The list's strings live as long as this namespace-scope
// object, so every wait can share it.
const std::initializer_list<std::string> MENU = {" Parametric Hypothesis Tests ",
                                                 "Press Letter Beside Choice"};

void ENTER(SESSION& s, std::initializer_list<const char*> values) {
    std::string keys;
    for (const char* v : values) keys += std::string(v) + " Enter ";
    s.keys(keys);
}

}  // namespace

TEST(TmuxMeans, MasterMenuEntryEThroughEveryTestToItsBlock) {
    if (!HAVE({"velmoran", "means", "orbaset"})) GTEST_SKIP() << "needs tmux, velmoran, means and orbaset";
    frame::TempDir dir;
    // The settings must be in the folder before the shell starts there.
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/velmoran skip"));
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    s.keys("e");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // A: eight values against mu = 5, 95 percent (R: t.test).
    s.keys("a");
    ASSERT_TRUE(s.waitfor("Its values")) << s.capture();
    s.keys("a");
    ASSERT_TRUE(s.waitfor("ENTER THE SAMPLE'S VALUES")) << s.capture();
    ENTER(s, {"5.1", "4.9", "5.6", "5.8", "6.0", "5.2", "4.7", "5.5"});
    // The running count shows that all eight values were taken before F10 closes the list.
    ASSERT_TRUE(s.waitfor("8 values so far")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("Hypothesised mean mu =")) << s.capture();
    ENTER(s, {"5"});
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("b");
    // The values sum to 42.8, so the mean is 5.35, the middle of the interval; t is 0.35 over a
    // standard error of about 0.15924, with 8 - 1 = 7 degrees of freedom.
    ASSERT_TRUE(s.waitfor({"t = 2.19795   df = 7   (Student's t)", "p = 0.06392   two-tailed",
                           "95% interval of the mean: 4.97346 to 5.72654"}))
        << s.capture();
    // Space leaves the result for the entry's first question, and F10 there goes back to the menu.
    // Each entry ends this way, so the next letter is read by the menu and not by a prompt.
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("How do you give the sample?")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // B: the two groups' summaries, 95 percent.
    s.keys("b");
    ASSERT_TRUE(s.waitfor("Their values")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor("Group I:   standard deviation =")) << s.capture();
    // Size, mean and standard deviation of group I, then the same of group II. The pooled df is 30
    // + 25 - 2 = 53.
    ENTER(s, {"30", "5.2", "1.1", "25", "4.6", "1.9"});
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor({"Pooled t = 1.46197   df = 53   p = 0.14965   two-tailed",
                           "Welch t = 1.39598   df = 36.89730   p = 0.17106   two-tailed"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("How do you give the two samples?")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // C: three pairs, 90 percent.
    s.keys("c");
    ASSERT_TRUE(s.waitfor("ENTER THE PAIRS X, Y")) << s.capture();
    // X and Y alternate, so six values make three pairs with differences 0.5, 1.5 and 2.0; their
    // mean, 1.33333, gives the t below with df = 2.
    ENTER(s, {"1.5", "1.0", "2.5", "1.0", "4.0", "2.0"});
    ASSERT_TRUE(s.waitfor("3 pairs so far")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("a");
    ASSERT_TRUE(s.waitfor({"t = 3.02372   df = 2   (Student's t)", "p = 0.09418   two-tailed"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("ENTER THE PAIRS X, Y")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // D: two groups.
    s.keys("d");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP 1")) << s.capture();
    ENTER(s, {"1.1", "2.3", "1.9"});
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP 2")) << s.capture();
    ENTER(s, {"2.8", "3.5", "2.2", "3.9"});
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP 3")) << s.capture();
    // F10 on a still empty group 3 ends the entry with two groups. Seven values in two groups give
    // df 2 - 1 = 1 and 7 - 2 = 5, and eta squared is 6.22810 / (6.22810 + 5) = 0.55469.
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({"F = 6.22810   df = 1 and 5   p = 0.05478   upper tail",
                           "Eta squared = 0.55469"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP 1")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // E: one proportion, 95 percent.
    s.keys("e");
    ASSERT_TRUE(s.waitfor("One sample against p0")) << s.capture();
    s.keys("a");
    ASSERT_TRUE(s.waitfor("Hypothesised proportion =")) << s.capture();
    // 42 successes in 100 against 0.5: z = (0.42 - 0.5) / 0.05 = -1.6.
    ENTER(s, {"42", "100", ".5"});
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor({"z = -1.60000   (no continuity correction)",
                           "p = 0.13321   two-tailed, exact binomial", "0.32798 to 0.51794"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Which test of proportions?")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    // Read once the module has given way to the master menu, while the shell still runs.
    const std::string work = frame::READ(dir.dir / "printer.wrk");
    std::vector<workcheck::BLOCK> blocks;
    EXPECT_EQ(workcheck::CHECKWORKFILE(work, &blocks), "");
    std::vector<std::string> titles;
    for (const workcheck::BLOCK& b : blocks) titles.push_back(b.title);
    // Comparing the whole list also catches a missing, repeated or extra block and any order other
    // than that of the entries.
    EXPECT_EQ(titles, (std::vector<std::string>{"ONE-SAMPLE T-TEST", "TWO-SAMPLE T-TEST", "PAIRED T-TEST",
                                                "ONE-WAY ANOVA", "ONE-PROPORTION Z-TEST"}));
    // The line breaks on both sides make each match a whole line, leading space included, so none
    // of these may be the last line of the file. The normal approximation's p is checked only
    // here, not on the screen.
    for (const char* line : {" t = 2.19795   df = 7   (Student's t)", " Welch t = 1.39598   df = 36.89730   p = 0.17106   two-tailed",
                             " t = 3.02372   df = 2   (Student's t)", " Eta squared = 0.55469",
                             " p = 0.10960   two-tailed, normal approximation"})
        EXPECT_NE(work.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
}
