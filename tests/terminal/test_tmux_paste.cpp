// Pasting into the real module on a real terminal, inside a private tmux
// server: a tmux buffer pasted with its bracketed-paste markers fills the
// value fields of B, C, D and J; pasted without the markers it is typed
// ahead as keys, as before. Expected figures: tests/procedures/reference/
// chi_procedures.txt and tests/reference/rank_values.inc.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/reference/rank_values.inc"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

using testfiles::FORMAT;
using testfiles::WORKBLOCK;

// The module in a fresh directory with its work file there, waiting at the
// procedure menu.
struct MODULE {
    SCRATCH w{"pastetmux"};
    SESSION t;
    bool ready = false;
    explicit MODULE(const std::string& name) : t(w.dir, name) {
        ready = SETTINGS(w.dir, "--display 1 --output 1") &&
                t.startkept(BUILD + "/ordalis 1 1 1") && t.waitfor("Non-Parametric Options");
    }

    // Pastes text through a tmux buffer: with the terminal's paste markers
    // when bracketed is true (the program has asked for them), else as plain
    // input. tmux turns line feeds into carriage returns, as a terminal does.
    bool paste(const std::string& text, bool bracketed = true) {
        const fs::path file = w.dir / "paste.txt";
        FILE* f = std::fopen(file.c_str(), "wb");
        if (f == nullptr) return false;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return t.command("load-buffer -b paste '" + file.string() + "'") &&
               t.command(std::string("paste-buffer -d -b paste -t 0") + (bracketed ? " -p" : ""));
    }

    // Leaves the procedure's results with the given keys, then the menu.
    bool leave(const std::string& keys) {
        t.keys(keys);
        if (!t.waitfor("Press Letter Beside Choice")) return false;
        t.keys("F10");
        return t.status() == 0;
    }
};


// The work file's block for the table 10 5 / 3 12
// (tests/procedures/reference/chi_procedures.txt).
const std::vector<std::string> TABLE22 = {
    " Number of rows    = 2       ", " Number of columns = 2       ",
    " Sample size       = 30      ", " Chi-square        = 6.65158 ",
    " df                = 1       ", " p                <= 0.00991 ",
    " Phi               = 0.47087 ", " Pearson's C       = 0.42601 ",
    " Cramer's V        = 0.47087 ", " Tschuprow's T     = 0.47087 "};

}  // namespace

// Entry B: two rows of two copied from a spreadsheet; the pasted y after
// them does not answer the Yates question.
TEST(TmuxPaste, TwoByTwo) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    MODULE m("paste-b");
    ASSERT_TRUE(m.ready) << m.t.capture();
    m.t.type("b");
    ASSERT_TRUE(m.t.waitfor({"B1        B2", "Enter a Value"})) << m.t.capture();
    ASSERT_TRUE(m.paste("10\t5\n3\t12\ny\n"));
    ASSERT_TRUE(m.t.waitfor({"Yates correction?", "Press  Y(es) or N(o)"})) << m.t.capture();
    m.t.keys("n");
    ASSERT_TRUE(m.t.waitfor({"Chi^2 = 6.65158", "p <= 0.00991"})) << m.t.capture();
    m.t.keys("Space");
    ASSERT_TRUE(m.t.waitfor("Which confidence interval")) << m.t.capture();
    m.t.keys("b");
    ASSERT_TRUE(m.t.waitfor({"Phi   = 0.47087", "0.11652 <= Phi <= 0.71888"})) << m.t.capture();
    m.t.keys("Space");
    ASSERT_TRUE(m.t.waitfor("Enter a Value")) << m.t.capture();
    ASSERT_TRUE(m.leave("F10")) << m.t.capture();
    const std::string work = m.w.workfile();
    EXPECT_NE(work.find("\r\nA1 |  10      |  5       |\r\n"), std::string::npos) << work;
    EXPECT_NE(work.find("\r\nA2 |  3       |  12      |\r\n"), std::string::npos) << work;
    EXPECT_NE(work.find("\r\n Chi^2 = 6.65158     \r\n"), std::string::npos) << work;
    EXPECT_EQ(work.find("Yates"), std::string::npos) << work;
}

// Entry C: the size and both rows in one paste, the row notices passed; a
// value beyond the table is dropped at the result screen.
TEST(TmuxPaste, ContingencyTable) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    MODULE m("paste-c");
    ASSERT_TRUE(m.ready) << m.t.capture();
    m.t.type("c");
    ASSERT_TRUE(m.t.waitfor({"Rows    =", "Enter a Value"})) << m.t.capture();
    ASSERT_TRUE(m.paste("2 2\n10 5\n3 12\n99\n"));
    ASSERT_TRUE(m.t.waitfor({"Chi-square        = 6.65158", "Tschuprow's T     = 0.47087"}))
        << m.t.capture();
    m.t.keys("Space");
    ASSERT_TRUE(m.t.waitfor({"Rows    =", "Enter a Value"})) << m.t.capture();
    EXPECT_EQ(m.t.capture().find("99"), std::string::npos) << m.t.capture();
    ASSERT_TRUE(m.leave("F10")) << m.t.capture();
    EXPECT_EQ(m.w.workfile(), WORKBLOCK("NxM CHI-SQUARE", TABLE22));
}

// Entry C at its first field: a clipboard report of 70,000 digits, a cursor
// report in 8-bit and in UTF-8 C1 form, and a cursor report inside the
// paste type nothing; the table pasted after them is the one worked out.
TEST(TmuxPaste, ReportsAndC1ControlsTypeNothing) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    MODULE m("paste-reports");
    ASSERT_TRUE(m.ready) << m.t.capture();
    m.t.type("c");
    ASSERT_TRUE(m.t.waitfor({"Rows    =", "Enter a Value"})) << m.t.capture();
    ASSERT_TRUE(m.paste("\x1b]52;c;" + std::string(70000, '1') + "\x07", false));
    m.t.bytes("\x9b" "12;34R\xc2\x9b" "56;78R");
    ASSERT_TRUE(m.paste("2\x1b[12;34R 2\n10 5\n3\x9b" "9;9R 12\n"));
    ASSERT_TRUE(m.t.waitfor({"Chi-square        = 6.65158", "Tschuprow's T     = 0.47087"}))
        << m.t.capture();
    m.t.keys("Space");
    ASSERT_TRUE(m.t.waitfor({"Rows    =", "Enter a Value"})) << m.t.capture();
    ASSERT_TRUE(m.leave("F10")) << m.t.capture();
    EXPECT_EQ(m.w.workfile(), WORKBLOCK("NxM CHI-SQUARE", TABLE22));
}

// Entry D: a header line and 150 cases, tab-separated; the case-limit box
// ends entry.
TEST(TmuxPaste, KendallHundredFiftyCases) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    const KendallCase* c = nullptr;
    for (const KendallCase& k : KENDALL_CASES)
        if (k.x.size() == 150) c = &k;
    ASSERT_NE(c, nullptr);
    std::string text = "X\tY\n";
    for (size_t i = 0; i < c->x.size(); ++i)
        text += std::to_string(c->x[i]) + "\t" + std::to_string(c->y[i]) + "\n";
    MODULE m("paste-d");
    ASSERT_TRUE(m.ready) << m.t.capture();
    m.t.type("d");
    ASSERT_TRUE(m.t.waitfor({"ENTER THE RANKED VALUES", "Enter a Value"})) << m.t.capture();
    ASSERT_TRUE(m.paste(text));
    ASSERT_TRUE(m.t.waitfor("You have reached the maximum number")) << m.t.capture();
    m.t.keys("Space");
    const std::string tau = FORMAT(" Tau = %-12.4f", c->tau);
    ASSERT_TRUE(m.t.waitfor({"   N = 150", tau})) << m.t.capture();
    ASSERT_TRUE(m.leave("F10")) << m.t.capture();
    EXPECT_EQ(m.w.workfile(),
              WORKBLOCK("KENDALL'S TAU", {"   N = 150", tau, FORMAT("   z = %-12.4f", c->z),
                                      FORMAT("  p <= %-12.4f", c->p)}));
}

// Entry J: one paste a group, signed decimals one a line.
TEST(TmuxPaste, MannWhitney) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    const MannWhitneyCase* c = nullptr;
    for (const MannWhitneyCase& k : MW_CASES)
        if (std::string(k.name) == "decimals twelve and eleven") c = &k;
    ASSERT_NE(c, nullptr);
    std::string one, two;
    for (const char* v : c->one) one += std::string(v) + "\n";
    for (const char* v : c->two) two += std::string(v) + "\n";
    MODULE m("paste-j");
    ASSERT_TRUE(m.ready) << m.t.capture();
    m.t.type("j");
    ASSERT_TRUE(m.t.waitfor("ENTER VALUES FOR GROUP I ")) << m.t.capture();
    ASSERT_TRUE(m.paste(one));
    m.t.keys("F10");
    ASSERT_TRUE(m.t.waitfor("ENTER VALUES FOR GROUP II")) << m.t.capture();
    ASSERT_TRUE(m.paste(two));
    m.t.keys("F10");
    const std::vector<std::string> lines = {
        FORMAT(" N1 = %-8.0f  N2 = %.0f", std::round(c->n1), std::round(c->n2)),
        FORMAT(" R1 = %-8.0f  R2 = %.0f", std::round(c->r1), std::round(c->r2)),
        FORMAT(" U  = %-8.0f  U' = %.0f", std::round(c->u), std::round(c->uprime)),
        FORMAT(" z  = %-8.3f  p <= %.4f", c->z, c->p)};
    ASSERT_TRUE(m.t.waitfor({lines[0], lines[3]})) << m.t.capture();
    ASSERT_TRUE(m.leave("Space F10")) << m.t.capture();
    EXPECT_EQ(m.w.workfile(), WORKBLOCK("MANN-WHITNEY U-TEST", lines));
}

// A paste at the menu chooses nothing: the letter typed after it does.
TEST(TmuxPaste, MenuTakesNoPaste) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    MODULE m("paste-menu");
    ASSERT_TRUE(m.ready) << m.t.capture();
    ASSERT_TRUE(m.paste("d\n"));
    m.t.type("j");
    ASSERT_TRUE(m.t.waitfor("ENTER VALUES FOR GROUP I ")) << m.t.capture();
    ASSERT_TRUE(m.leave("F10")) << m.t.capture();
    EXPECT_EQ(m.w.workfile(), "");
}

// Without the markers a paste is typed input, as it always was: each line
// end is Enter, so one value a line still fills the cells.
TEST(TmuxPaste, UnbracketedPasteIsTypedAhead) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    MODULE m("paste-plain");
    ASSERT_TRUE(m.ready) << m.t.capture();
    m.t.type("b");
    ASSERT_TRUE(m.t.waitfor({"B1        B2", "Enter a Value"})) << m.t.capture();
    ASSERT_TRUE(m.paste("10\n5\n3\n12\ny", false));
    ASSERT_TRUE(m.t.waitfor({"Chi^2 = 4.88688", "p <= 0.02706"})) << m.t.capture();
    m.t.keys("Space");
    ASSERT_TRUE(m.t.waitfor("Which confidence interval")) << m.t.capture();
    m.t.keys("b");
    ASSERT_TRUE(m.t.waitfor("0.03380 <= Phi <= 0.67620")) << m.t.capture();
    m.t.keys("Space");
    ASSERT_TRUE(m.t.waitfor("Enter a Value")) << m.t.capture();
    ASSERT_TRUE(m.leave("F10")) << m.t.capture();
    EXPECT_NE(m.w.workfile().find("\r\nWith Yates Correction\r\n"), std::string::npos);
}
