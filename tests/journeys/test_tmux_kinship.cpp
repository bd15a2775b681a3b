// Journeys through the association module on a real terminal (tmux): from
// the shell's master menu, entry C, into kinship, each of its five entries
// to its result, back to the menus; the work file then holds exactly the
// blocks of the results, with R's figures (tests/reference/
// kinship_values.R), and results.csv their rows.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scripted/workcheck.h"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// The two texts that together mark the module's own menu. Waiting for them after leaving an entry
// shows that the program is back before the next letter is sent, so a letter can't land in a field
// of the entry being left.
const std::initializer_list<std::string> MENU = {"Measures of Association",
                                                 "Press Letter Beside Choice"};

// Joins the values into one key string, each followed by the key name Enter: {"0.5", "50"} is sent
// as "0.5 Enter 50 Enter ". Nothing is awaited between values, so callers wait for a count, a
// question or a result afterwards.
void ENTER(SESSION& s, std::initializer_list<const char*> values) {
    std::string keys;
    for (const char* v : values) keys += std::string(v) + " Enter ";
    s.keys(keys);
}

}  // namespace

TEST(TmuxKinship, EveryEntryFromTheMasterMenuToItsBlock) {
    if (!HAVE({"velmoran", "kinship", "orbaset"}))
        GTEST_SKIP() << "needs tmux, velmoran, kinship and orbaset";
    // Declared before the session, so it is destroyed after it: the directory outlasts the
    // programs that run in it.
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/velmoran skip"));
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    s.keys("c");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // A: help, then the ten pairs, 95 percent.
    s.keys("a");
    ASSERT_TRUE(s.waitfor({"PEARSON'S r", "ENTER THE PAIRS OF VALUES"})) << s.capture();
    s.keys("F1");
    // Each page is awaited before its Space, so a key can't skip a page unseen. The third Space
    // closes the help, and the count of 0 below shows that reading it entered no pair.
    for (const char* page : {"This procedure computes Pearson's r", "Enter each pair, X then Y",
                             "the pairs of X and Y."}) {
        ASSERT_TRUE(s.waitfor(page)) << s.capture();
        s.keys("Space");
    }
    ASSERT_TRUE(s.waitfor("Pairs so far: 0 of 200")) << s.capture();
    // X and Y alternate, so these twenty values make ten pairs. The count of 10 must show before
    // F10 ends the entry, or the result could rest on fewer pairs.
    ENTER(s, {"2.1", "3.0", "3.4", "4.1", "1.9", "2.2", "5.6", "6.0", "4.2", "4.4",
              "3.3", "3.9", "6.1", "6.8", "5.0", "5.1", "2.8", "3.6", "4.7", "4.0"});
    ASSERT_TRUE(s.waitfor("Pairs so far: 10 of 200")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("b");
    // With Fisher's z, atanh(0.94567) = 1.789 and the half width is 1.960 / sqrt(10 - 3) = 0.741;
    // tanh of 1.048 and 2.530 gives the two limits.
    ASSERT_TRUE(s.waitfor({" r  = 0.94567", " 0.78115 <= r <= 0.98739"})) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // B: nine untied pairs, the exact p.
    s.keys("b");
    ASSERT_TRUE(s.waitfor({"SPEARMAN'S RHO", "Pairs so far: 0"})) << s.capture();
    // The values are already ranks. Eight pairs differ by 1 and the pair 5, 7 by 2, so the squared
    // differences sum to 12 and rho = 1 - 6 * 12 / (9 * 80) = 0.9.
    ENTER(s, {"1", "2", "2", "1", "3", "4", "4", "3", "5", "7", "6", "5", "7", "6", "8", "9", "9", "8"});
    ASSERT_TRUE(s.waitfor("Pairs so far: 9 of 200")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({" rho  = 0.90000", " Exact: all 9! orderings of the ranks"})) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // C: a third group mark is refused, then the ten cases.
    s.keys("c");
    ASSERT_TRUE(s.waitfor({"POINT-BISERIAL r", "How do you give the cases?"})) << s.capture();
    s.keys("a");
    ASSERT_TRUE(s.waitfor("Pairs so far: 0")) << s.capture();
    // Each value is followed by its group mark, so the marks here are 0, 1 and 2. The refusal
    // comes only after F10, and the next attempt must start again from 0 pairs.
    ENTER(s, {"1", "0", "2", "1", "3", "2"});
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("The group mark G takes more")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("How do you give the cases?")) << s.capture();
    s.keys("a");
    ASSERT_TRUE(s.waitfor("Pairs so far: 0")) << s.capture();
    ENTER(s, {"12", "0", "15", "0", "11", "0", "14", "0", "18", "1", "20", "1", "17", "1",
              "22", "1", "19", "1", "13", "0"});
    ASSERT_TRUE(s.waitfor("Pairs so far: 10 of 200")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({" r  = 0.89156", " p = 0.00053  two-tailed"})) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // C again: the same cases as two groups, the same block.
    s.keys("c");
    ASSERT_TRUE(s.waitfor("How do you give the cases?")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor({"ENTER VALUES FOR GROUP I", "Group I: 0 values"})) << s.capture();
    // The values marked 0 above, in the same order, with mean 65 / 5 = 13; those marked 1 follow
    // as group II, with mean 96 / 5 = 19.2. Here the first F10 moves on to group II and the second
    // computes.
    ENTER(s, {"12", "15", "11", "14", "13"});
    ASSERT_TRUE(s.waitfor("Group I: 5 values")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({"Group I: 5 values", "Group II: 0 values"})) << s.capture();
    ENTER(s, {"18", "20", "17", "22", "19"});
    ASSERT_TRUE(s.waitfor("Group II: 5 values")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({" r  = 0.89156", " p = 0.00053  two-tailed"})) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // D: the table 8 0 3 / 2 7 4 / 1 5 9.
    s.keys("d");
    ASSERT_TRUE(s.waitfor({"GOODMAN AND KRUSKAL'S GAMMA", "Rows    ="})) << s.capture();
    ENTER(s, {"3", "3"});
    int i = 0;
    for (const char* row : {"8 Enter 0 Enter 3 Enter", "2 Enter 7 Enter 4 Enter", "1 Enter 5 Enter 9 Enter"}) {
        // The counter rises inside the assertion, which evaluates it once per pass, so the first
        // notice awaited is "Row 1". Space dismisses the notice before the cells are typed.
        ASSERT_TRUE(s.waitfor("Row " + std::to_string(++i))) << s.capture();
        s.keys("Space");
        s.keys(row);
    }
    // Concordant pairs are 8 * 25 + 2 * 14 + 7 * 9 = 291, discordant 3 * 15 + 4 * 6 + 7 * 1 = 76,
    // so gamma = 215 / 367 = 0.58583.
    ASSERT_TRUE(s.waitfor({" Gamma =  0.58583  ASE = 0.17007", " z = 3.445  p = 0.00057  two-tailed"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Rows    =")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // E: 0.5 of 50 against 0.3 of 60, 95 percent.
    s.keys("e");
    ASSERT_TRUE(s.waitfor({"TWO CORRELATIONS COMPARED", "First sample:  r1 ="})) << s.capture();
    // The fourth value brings up the interval question without F10. The expected z is (0.54931 -
    // 0.30952) / sqrt(1/47 + 1/57) = 1.2170.
    ENTER(s, {"0.5", "50", "0.3", "60"});
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor({" z  = 1.2170  (Fisher's z)", " 0.04987 <= r2 <= 0.51472"})) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    const std::string csv = frame::READ(dir.dir / "results.csv");
    for (const char* name : {"PEARSON'S r", "SPEARMAN'S RHO", "POINT-BISERIAL r",
                             "GOODMAN AND KRUSKAL'S GAMMA", "TWO CORRELATIONS COMPARED"})
        EXPECT_NE(csv.find(name), std::string::npos) << name;
    EXPECT_NE(csv.find(",result,p_two_tailed_exact,"), std::string::npos) << csv;
    // The fifth value of each group; the line break in the searched text keeps 13 from matching
    // the start of a longer number.
    EXPECT_NE(csv.find(",input,group1_5,13\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",input,group2_5,19\r\n"), std::string::npos) << csv;

    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    // Read while the shell is still open, since leaving the system removes the work file.
    const std::string work = frame::READ(dir.dir / "printer.wrk");
    // Six blocks for five entries, because C gave a result twice; the refused attempt and the help
    // pages must add nothing. Spearman's exact one-tailed p values sum to slightly more than 1
    // because both tails count the observed rho.
    EXPECT_EQ(work, DOSTEXT(
        "\n\nPEARSON'S r\n N  = 10\n r  = 0.94567\n t  = 8.2266   df = 8\n"
        " p = 0.00004  two-tailed\n p = 0.00002  one-tailed, r > 0\n p = 0.99998  one-tailed, r < 0\n"
        " 95% interval of r (Fisher's z):\n 0.78115 <= r <= 0.98739"
        "\n\nSPEARMAN'S RHO\n N    = 9\n rho  = 0.90000\n Exact: all 9! orderings of the ranks\n"
        " p = 0.00203  two-tailed\n p = 0.00101  one-tailed, rho > 0\n p = 0.99934  one-tailed, rho < 0"
        "\n\nPOINT-BISERIAL r\n Group           N          Mean\n G = 0.0000        5      13.00000\n"
        " G = 1.0000        5      19.20000\n r  = 0.89156\n t  = 5.5678   df = 8\n"
        " p = 0.00053  two-tailed\n p = 0.00026  one-tailed, r > 0\n p = 0.99974  one-tailed, r < 0"
        "\n\nPOINT-BISERIAL r\n Group           N          Mean\n G = 0.0000        5      13.00000\n"
        " G = 1.0000        5      19.20000\n r  = 0.89156\n t  = 5.5678   df = 8\n"
        " p = 0.00053  two-tailed\n p = 0.00026  one-tailed, r > 0\n p = 0.99974  one-tailed, r < 0"
        "\n\nGOODMAN AND KRUSKAL'S GAMMA\n Number of rows    = 3\n Number of columns = 3\n"
        " Sample size       = 39\n Concordant pairs  = 291\n Discordant pairs  = 76\n"
        " Gamma =  0.58583  ASE = 0.17007\n z = 3.445  p = 0.00057  two-tailed\n"
        " z = gamma / ASE, normal approximation."
        "\n\nTWO CORRELATIONS COMPARED\n r1 = 0.50000   n1 = 50\n r2 = 0.30000   n2 = 60\n"
        " z  = 1.2170  (Fisher's z)\n p = 0.22360  two-tailed\n 95% intervals (Fisher's z):\n"
        " 0.25749 <= r1 <= 0.68326\n 0.04987 <= r2 <= 0.51472"));
    EXPECT_EQ(workcheck::CHECKWORKFILE(work), "");
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
}
