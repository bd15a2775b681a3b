// Whole user journeys through the real programs on a real terminal (tmux):
// from the shell's master menu into the statistics module, every procedure
// to its result and back, out to the shell and out of the system; the
// errors and help pages of every procedure, which write nothing; and a run
// with the work file on drive B and the identifier shown, twice, appending.
// The work file is compared byte for byte with the blocks worked out in
// tests/reference/robust_journey.R.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scripted/workcheck.h"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

const std::initializer_list<std::string> MENU = {"Non-Parametric Options",
                                                 "Press Letter Beside Choice"};

// The work file of the journey through every procedure, CR LF line ends.
std::string JOURNEYFILE() {
    return DOSTEXT(
        frame::READ(std::string(ORBA_SOURCE_DIR) + "/tests/reference/robust_journey.txt"));
}

// One block of the journey's work file, from its two line breaks to the
// next block.
std::string JOURNEYBLOCK(const std::string& title) {
    const std::string all = JOURNEYFILE();
    const size_t at = all.find("\r\n\r\n" + title);
    const size_t end = all.find("\r\n\r\n", at + 4 + title.size());
    return all.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Types values into entry fields, each ended with Enter.
void ENTER(SESSION& s, std::initializer_list<const char*> values) {
    std::string keys;
    for (const char* v : values) keys += std::string(v) + " Enter ";
    s.keys(keys);
}

// Kendall's tau with four cases typed in mixed order: X = Y = 1 to 4.
void KENDALLFOUR(SESSION& s) {
    s.keys("d");
    ASSERT_TRUE(s.waitfor("ENTER THE RANKED VALUES")) << s.capture();
    ENTER(s, {"3", "3", "1", "1", "4", "4", "2", "2"});
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({"   N = 4", " Tau = 1.0000", "   z = 2.0381", "  p <= 0.0420"}))
        << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
}

}  // namespace

TEST(TmuxJourneys, ShellThroughEveryProcedureAndOutOfTheSystem) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"}))
        GTEST_SKIP() << "needs tmux, velmoran, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/velmoran skip"));
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    s.keys("f");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    EXPECT_NE(s.capture().find("County Survey Office"), std::string::npos) << s.capture();

    // A: summary values of a two-by-two table.
    s.keys("a");
    ASSERT_TRUE(s.waitfor("Number of rows    =")) << s.capture();
    ENTER(s, {"2", "2", "100", "4"});
    ASSERT_TRUE(s.waitfor({"p                <= 0.04550", "Phi               = 0.20000"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("0.04550")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // B: with Yates' correction, the 95 percent interval.
    s.keys("b");
    ASSERT_TRUE(s.waitfor("CHI-SQUARE 2x2")) << s.capture();
    ENTER(s, {"10", "5", "3", "12"});
    ASSERT_TRUE(s.waitfor("Yates correction?")) << s.capture();
    s.keys("y");
    ASSERT_TRUE(s.waitfor({"Chi^2 = 4.88688", "p <= 0.02706"})) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor({"95% Confidence interval", "0.03380 <= Phi <= 0.67620"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("0.67620")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // C: a two-by-three table, one row prompt per row.
    s.keys("c");
    ASSERT_TRUE(s.waitfor("CONTINGENCY TABLE")) << s.capture();
    ENTER(s, {"2", "3"});
    for (const char* row : {"Row 1", "Row 2"}) {
        ASSERT_TRUE(s.waitfor({"enter cell frequencies for:", row})) << s.capture();
        s.keys("Space");
        ASSERT_TRUE(s.waitfor("Col 1")) << s.capture();
        if (std::string(row) == "Row 1")
            ENTER(s, {"10", "20", "30"});
        else
            ENTER(s, {"20", "20", "20"});
    }
    ASSERT_TRUE(s.waitfor({"Chi-square        = 5.33333", "Tschuprow's T     = 0.17728"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("5.33333")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // D: Kendall's tau.
    KENDALLFOUR(s);

    // J: two groups of ten.
    s.keys("j");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP I")) << s.capture();
    ENTER(s, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP II")) << s.capture();
    ENTER(s, {"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"});
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({"U  = 0         U' = 100", "z  = 3.780     p <= 0.0001"}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP I")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // Out of the module: the shell's menu again, the work file complete.
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(" Master Menu ")) << s.capture();
    EXPECT_EQ(frame::READ(dir.dir / "printer.wrk"), JOURNEYFILE());
    // Out of the system: status 0 and the work file removed.
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_FALSE(fs::exists(dir.dir / "printer.wrk"));
    EXPECT_EQ(s.errors(), "");
}

TEST(TmuxJourneys, ErrorsAndHelpOfEveryProcedureWriteNothing) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 1"));
    SESSION s(dir.dir);
    ASSERT_TRUE(s.start(BUILD + "/ordalis 1 1 1"));
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // The introduction pages and the menu assistance, then the credits.
    s.keys("F1");
    for (const char* page : {"This program enables you to compute", "option you wish to use.",
                             "printed copy if desired.", "M E N U    A S S I S T A N C E"}) {
        ASSERT_TRUE(s.waitfor(page)) << s.capture();
        s.keys("Space");
    }
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    s.keys("Escape");
    ASSERT_TRUE(s.waitfor("THE ORBA SYSTEM  4.5")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // A: rows of 1.5 are refused and typed again; F1 shows the help frame.
    s.keys("a");
    ASSERT_TRUE(s.waitfor("Number of rows    =")) << s.capture();
    ENTER(s, {"1.5"});
    ASSERT_TRUE(s.waitfor("The number of rows must be a whole")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("The number of rows must be")) << s.capture();
    s.keys("F1");
    ASSERT_TRUE(s.waitfor("Enter rows = Number of rows in contingency table.")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("Enter rows = Number")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // B: a zero cell starts over; help; F10 in a cell leaves.
    s.keys("b");
    ASSERT_TRUE(s.waitfor("CHI-SQUARE 2x2")) << s.capture();
    ENTER(s, {"4", "0"});
    s.keys("F1");
    ASSERT_TRUE(s.waitfor("in a four-fold table.  It also provides")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("four-fold")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // C: 49 by 50 is too big; one row by two columns has too few degrees of
    // freedom once its cells are typed.
    s.keys("c");
    ASSERT_TRUE(s.waitfor("CONTINGENCY TABLE")) << s.capture();
    ENTER(s, {"49", "50"});
    ASSERT_TRUE(s.waitfor("Your table is too big!")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Rows    =")) << s.capture();
    ENTER(s, {"1", "2"});
    ASSERT_TRUE(s.waitfor("Row 1")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Col 1")) << s.capture();
    ENTER(s, {"5", "6"});
    ASSERT_TRUE(s.waitfor("Your degrees of freedom are too small.")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Rows    =")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // D: a zero rank, a repeated X, too few cases, help.
    s.keys("d");
    ASSERT_TRUE(s.waitfor("ENTER THE RANKED VALUES")) << s.capture();
    ENTER(s, {"0", "1"});
    ASSERT_TRUE(s.waitfor("Rank values cannot equal 0.")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("ENTER THE RANKED VALUES")) << s.capture();
    ENTER(s, {"3", "3", "3", "1"});
    ASSERT_TRUE(s.waitfor("You have already entered this")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("ENTER THE RANKED VALUES")) << s.capture();
    ENTER(s, {"1", "1"});
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("Your sample size is too small.")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("ENTER THE RANKED VALUES")) << s.capture();
    s.keys("F1");
    ASSERT_TRUE(s.waitfor("You may enter up to 150 values of")) << s.capture();
    for (const char* page :
         {"This procedure allows for tied ranks.", "ranked values of X and Y."}) {
        s.keys("Space");
        ASSERT_TRUE(s.waitfor(page)) << s.capture();
    }
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("ranked values of X and Y.")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // J: an empty group II is too small a sample.
    s.keys("j");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP I")) << s.capture();
    s.type("-2.5");
    s.keys("Enter");
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP II")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("Sample size is too small.")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("ENTER VALUES FOR GROUP I")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();

    // '*' leaves like F10: status 0, and not one byte in the work file.
    s.keys("'*'");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_TRUE(fs::exists(dir.dir / "printer.wrk"));
    EXPECT_EQ(frame::READ(dir.dir / "printer.wrk"), "");
    EXPECT_EQ(s.errors(), "");
}

TEST(TmuxJourneys, DriveBWithIdentifierTwiceAppends) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    frame::TempDir dir;
    ASSERT_TRUE(SETTINGS(dir.dir, "--display 1 --output 0"));
    fs::create_directory(dir.dir / "b");
    const std::string drive = "ORBA_DRIVE_B='" + (dir.dir / "b").string() + "'";
    for (int run = 1; run <= 2; ++run) {
        SESSION s(dir.dir);
        ASSERT_TRUE(s.start(BUILD + "/ordalis 2 123-45-6789 2", 80, 25, drive));
        ASSERT_TRUE(s.waitfor("Insert your ORBA OUTPUT DISK in Drive B")) << s.capture();
        s.keys("Space");
        ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
        EXPECT_NE(s.capture().find("SSAN: 123-45-6789"), std::string::npos) << s.capture();
        KENDALLFOUR(s);
        s.keys("F10");
        EXPECT_EQ(s.status(), 0) << s.capture();
        EXPECT_EQ(s.errors(), "");
    }
    EXPECT_FALSE(fs::exists(dir.dir / "printer.wrk"));
    const std::string kendall = JOURNEYBLOCK("KENDALL'S TAU");
    ASSERT_FALSE(kendall.empty());
    EXPECT_EQ(frame::READ(dir.dir / "b" / "printer.wrk"), kendall + kendall);
}
