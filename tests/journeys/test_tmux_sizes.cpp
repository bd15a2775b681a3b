// The terminals people open by default, in tmux: a window of 80 columns and
// 24 rows shows rows 1 to 24 of the picture through the whole journey (the
// shell's opening screens, the master menu, the module's menu, a result of
// every procedure and out), with the same work file as at 80x25; a larger
// window shows the picture in its middle, also after Ctrl+L and a resize;
// and where the terminal keeps F10, Esc with a digit leaves an entry field.
//
// Each journey runs twice side by side, at 80x25 and at the size under
// test, with the same keys: the 80x25 pane is the picture, and at every step
// the other pane must show exactly its rows (text and colours).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;

namespace {

// One cell of a pane as tmux shows it: its character and how it looks.
// The foreground of a blank is not part of its look.
struct CELL {
    std::string ch;
    std::string look;
};

// The pane's cells row by row, read from a capture with escapes: tmux
// writes a colour change (SGR) where the look changes, from one row to the
// next too.
std::vector<std::vector<CELL>> CELLS(SESSION& s) {
    const std::string text = s.capture(true);
    std::vector<std::vector<CELL>> rows(1);
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        if (c == 0x1B && i + 1 < text.size() && text[i + 1] == '[') {
            const size_t end = text.find('m', i);
            std::vector<int> p;
            std::string number;
            for (size_t j = i + 2; j <= end; ++j) {
                if (j == end || text[j] == ';') {
                    p.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
                    number.clear();
                } else {
                    number += text[j];
                }
            }
            for (size_t k = 0; k < p.size(); ++k) {
                const int n = p[k];
                if (n == 0) fg = bg = -1, bold = blink = reverse = false;
                else if (n == 1) bold = true;
                else if (n == 5) blink = true;
                else if (n == 7) reverse = true;
                else if (n == 22) bold = false;
                else if (n == 25) blink = false;
                else if (n == 27) reverse = false;
                else if (n >= 30 && n <= 37) fg = n - 30;
                else if (n >= 90 && n <= 97) fg = n - 90 + 8;
                else if (n == 39) fg = -1;
                else if (n >= 40 && n <= 47) bg = n - 40;
                else if (n >= 100 && n <= 107) bg = n - 100 + 8;
                else if (n == 49) bg = -1;
                else if ((n == 38 || n == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                    (n == 38 ? fg : bg) = p[k + 2];
                    k += 2;
                }
            }
            i = end + 1;
            continue;
        }
        size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        CELL cell{text.substr(i, len), "bg " + std::to_string(bg) + (reverse ? " reverse" : "")};
        if (cell.ch != " ")
            cell.look += " fg " + std::to_string(fg) + (bold ? " bold" : "") + (blink ? " blink" : "");
        rows.back().push_back(cell);
        i += len;
    }
    return rows;
}

// The picture as a pane shows it at (top, left) with count rows: one text
// line and one line of looks a row. What the surround shows other than
// blanks in the default colours goes into surround.
std::string CUTOUT(SESSION& s, int top, int left, int count, std::string& surround) {
    const std::vector<std::vector<CELL>> rows = CELLS(s);
    std::string out;
    surround.clear();
    for (size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) - top;
        std::string text, looks;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const CELL& cell = rows[r][c];
            const int col = static_cast<int>(c) - left;
            if (row >= 0 && row < count && col >= 0 && col < 80) {
                text += cell.ch;
                looks += "|" + cell.look;
            } else if (cell.ch != " " || cell.look != "bg -1") {
                surround += "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": '" +
                            cell.ch + "' " + cell.look + "\n";
            }
        }
        if (row < 0 || row >= count) continue;
        // tmux leaves out the blanks at the end of a row in the default colours.
        out += text + "\n" + looks + "\n";
    }
    return out;
}

// The first count rows of the 80x25 pane, as CUTOUT gives them.
std::string FIRSTROWS(SESSION& s, int count) {
    std::string ignored;
    return CUTOUT(s, 0, 0, count, ignored);
}

// Rows as CUTOUT gives them (two lines each) without row n.
std::string WITHOUTROW(const std::string& rows, int n) {
    std::string out;
    size_t at = 0;
    for (int line = 1; at < rows.size(); ++line) {
        size_t end = rows.find('\n', at);
        end = end == std::string::npos ? rows.size() : end + 1;
        if ((line + 1) / 2 != n) out += rows.substr(at, end - at);
        at = end;
    }
    return out;
}

// The two panes of a journey: the picture at 80x25, and the pane of the
// size under test.
struct TWIN {
    SESSION& full;
    SESSION& other;
    int top, left, rows;  // where the picture lies on the other pane, rows shown
    int skip = 0;         // a picture row the other pane leaves out (the rows below go up), 0: none

    // Sends the keys to both panes and waits until both show the texts.
    void step(const std::string& keys, std::initializer_list<std::string> texts) {
        if (!keys.empty()) {
            full.keys(keys);
            other.keys(keys);
        }
        ASSERT_TRUE(full.waitfor(texts)) << keys << "\n" << full.capture();
        ASSERT_TRUE(other.waitfor(texts)) << keys << "\n" << other.capture();
        same(keys);
    }
    // The other pane shows the picture's rows, characters and colours, and
    // nothing but the default colours around them.
    void same(const std::string& after) {
        std::string want, got, surround;
        const bool equal = UNTIL(
            [&] {
                want = FIRSTROWS(full, skip > 0 ? rows + 1 : rows);
                if (skip > 0) want = WITHOUTROW(want, skip);
                got = CUTOUT(other, top, left, rows, surround);
                return want == got && surround.empty();
            },
            5000);
        ASSERT_TRUE(equal) << "after " << after << "\npicture:\n"
                           << want << "shown:\n"
                           << got << "surround:\n"
                           << surround;
    }
};

// Values typed into entry fields, each ended with Enter, as tmux key names.
std::string VALUES(std::initializer_list<const char*> values) {
    std::string keys;
    for (const char* v : values) {
        for (const char* c = v; *c != '\0'; ++c) keys += std::string(1, *c) + " ";
        keys += "Enter ";
    }
    return keys;
}

const std::initializer_list<std::string> MENU = {"Non-Parametric Options", "Press Letter Beside Choice"};

// The whole journey, from the opening screen to the master menu after the
// module, on both panes; the work files are then compared.
void JOURNEY(TWIN& t, bool opening = true) {
    if (opening) {
        t.step("", {"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"});
        t.step("Space", {"NOTICE TO EVERY USER"});
        t.step("Space", {" Master Menu "});
    } else {
        t.step("", {" Master Menu "});
    }
    t.step("f", MENU);
    // A
    t.step("a", {"Number of rows    ="});
    t.step(VALUES({"2", "2", "100", "4"}), {"p                <= 0.04550", "Phi               = 0.20000"});
    t.step("Space", {"Number of rows    ="});
    t.step("F10", MENU);
    // B, with Yates' correction and the 95 percent interval
    t.step("b", {"CHI-SQUARE 2x2"});
    t.step(VALUES({"10", "5", "3", "12"}), {"Yates correction?"});
    t.step("y", {"Chi^2 = 4.88688", "p <= 0.02706"});
    t.step("Space", {"Which confidence interval"});
    t.step("b", {"0.03380 <= Phi <= 0.67620"});
    t.step("Space", {"CHI-SQUARE 2x2"});
    t.step("F10", MENU);
    // C
    t.step("c", {"CONTINGENCY TABLE"});
    t.step(VALUES({"2", "3"}), {"enter cell frequencies for:", "Row 1"});
    t.step("Space", {"Col 1"});
    t.step(VALUES({"10", "20", "30"}), {"enter cell frequencies for:", "Row 2"});
    t.step("Space", {"Col 1"});
    t.step(VALUES({"20", "20", "20"}), {"Chi-square        = 5.33333", "Tschuprow's T     = 0.17728"});
    t.step("Space", {"Rows    ="});
    t.step("F10", MENU);
    // D
    t.step("d", {"ENTER THE RANKED VALUES"});
    t.step(VALUES({"3", "3", "1", "1", "4", "4", "2", "2"}), {"ENTER THE RANKED VALUES"});
    t.step("F10", {" Tau = 1.0000", "  p <= 0.0420"});
    t.step("F10", MENU);
    // J
    t.step("j", {"ENTER VALUES FOR GROUP I"});
    t.step(VALUES({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}), {"ENTER VALUES FOR GROUP I"});
    t.step("F10", {"ENTER VALUES FOR GROUP II"});
    t.step(VALUES({"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}), {"ENTER VALUES FOR GROUP II"});
    t.step("F10", {"U  = 0         U' = 100", "z  = 3.780     p <= 0.0001"});
    t.step("Space", {"ENTER VALUES FOR GROUP I"});
    t.step("F10", MENU);
    t.step("F10", {" Master Menu "});
}

}  // namespace

TEST(TmuxSizes, EightyByTwentyFourShowsRowsOneToTwentyFourThroughTheJourney) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux and the programs";
    SCRATCH a("orba-size25-"), b("orba-size24-");
    for (const SCRATCH* d : {&a, &b})
        ASSERT_TRUE(SETTINGS(d->dir, "--display 1 --output 1 --top 'County Survey Office' --bottom 'Row 25 only'"));
    SESSION full(a.dir, "size25"), small(b.dir, "size24");
    ASSERT_TRUE(full.start(BUILD + "/velmoran", 80, 25));
    ASSERT_TRUE(small.start(BUILD + "/velmoran", 80, 24));
    TWIN t{full, small, 0, 0, 24};
    JOURNEY(t);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(READ(b.dir / "printer.wrk").empty());
    EXPECT_EQ(READ(b.dir / "printer.wrk"), READ(a.dir / "printer.wrk"));
    // Into the module again: its row 25 (the settings' bottom line) is left
    // out at 24 rows; a resize to 25 rows and back redraws at once.
    t.step("f", MENU);
    EXPECT_NE(full.capture().find("Row 25 only"), std::string::npos);
    EXPECT_EQ(small.capture().find("Row 25 only"), std::string::npos);
    ASSERT_TRUE(small.command("resize-window -t 0 -x 80 -y 25"));
    ASSERT_TRUE(small.waitfor("Row 25 only")) << small.capture();
    EXPECT_EQ(small.capture(), full.capture());
    ASSERT_TRUE(small.command("resize-window -t 0 -x 80 -y 24"));
    ASSERT_TRUE(small.waitgone("Row 25 only")) << small.capture();
    t.same("a resize to 25 rows and back");
    t.step("F10", {" Master Menu "});
    for (SESSION* s : {&full, &small}) {
        s->keys("F10");
        EXPECT_EQ(s->status(), 0) << s->capture();
        EXPECT_EQ(s->errors(), "");
    }
}

// tmux's status line in a window of 80x24 leaves a pane of 80x23: the
// picture shows without row 23, the key legend, wherever that row holds
// nothing else (row 24 on the pane's last row), through the whole journey
// from the master menu, with the same work file as at 80x25. The notice
// screen, whose frame ends on row 23, shows the enlarge request instead,
// and its picture comes back at 24 rows; the opening screen shows.
TEST(TmuxSizes, EightyByTwentyThreeLeavesOutTheLegendRow) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux and the programs";
    SCRATCH a("orba-size25-"), b("orba-size23-");
    for (const SCRATCH* d : {&a, &b})
        ASSERT_TRUE(SETTINGS(d->dir, "--display 1 --output 1 --top 'County Survey Office' --bottom 'Row 25 only'"));
    SESSION full(a.dir, "size25"), small(b.dir, "size23");
    ASSERT_TRUE(full.start(BUILD + "/velmoran skip", 80, 25));
    ASSERT_TRUE(small.start(BUILD + "/velmoran skip", 80, 23));
    TWIN t{full, small, 0, 0, 23, 23};
    JOURNEY(t, false);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(READ(b.dir / "printer.wrk").empty());
    EXPECT_EQ(READ(b.dir / "printer.wrk"), READ(a.dir / "printer.wrk"));
    for (SESSION* s : {&full, &small}) {
        s->keys("F10");
        EXPECT_EQ(s->status(), 0) << s->capture();
        EXPECT_EQ(s->errors(), "");
    }

    SCRATCH c("orba-size23-");
    SESSION opening(c.dir, "opening23");
    ASSERT_TRUE(opening.start(BUILD + "/velmoran", 80, 23));
    ASSERT_TRUE(opening.waitfor({"THE TOBRIN VELMORAN PROGRAM", "Press Space Bar"})) << opening.capture();
    opening.keys("Space");
    ASSERT_TRUE(opening.waitfor("Please enlarge the terminal")) << opening.capture();
    ASSERT_TRUE(opening.command("resize-window -t 0 -x 80 -y 24"));
    ASSERT_TRUE(opening.waitfor("NOTICE TO EVERY USER")) << opening.capture();
    opening.keys("Space");
    ASSERT_TRUE(opening.waitfor(" Master Menu ")) << opening.capture();
    ASSERT_TRUE(opening.command("resize-window -t 0 -x 80 -y 23"));
    ASSERT_TRUE(opening.waitgone("Exit = F10")) << opening.capture();
    EXPECT_NE(opening.capture().find(" Master Menu "), std::string::npos) << opening.capture();
    opening.keys("F10");
    EXPECT_EQ(opening.status(), 0) << opening.capture();
}

TEST(TmuxSizes, ALargerWindowShowsThePictureInItsMiddle) {
    if (!HAVE({"velmoran", "ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux and the programs";
    SCRATCH a("orba-size25-"), b("orba-size43-");
    for (const SCRATCH* d : {&a, &b}) ASSERT_TRUE(SETTINGS(d->dir, "--display 1 --output 1"));
    SESSION full(a.dir, "size25"), large(b.dir, "size43");
    ASSERT_TRUE(full.start(BUILD + "/velmoran skip", 80, 25));
    ASSERT_TRUE(large.start(BUILD + "/velmoran skip", 132, 43));
    // 132x43: 18 rows and 52 columns to spare, 9 rows above and 26 columns
    // left of the picture.
    TWIN t{full, large, 9, 26, 25};
    t.step("", {" Master Menu "});
    t.step("f", MENU);
    t.step("b", {"CHI-SQUARE 2x2"});
    t.step(VALUES({"10", "5"}), {"CHI-SQUARE 2x2"});
    // Ctrl+L sends the whole picture again, in the middle.
    large.keys("C-l");
    t.same("Ctrl+L");
    // A resize to an odd size: the halves truncated, 7 rows above and 11
    // columns left at 103x40.
    ASSERT_TRUE(large.command("resize-window -t 0 -x 103 -y 40"));
    t.top = 7;
    t.left = 11;
    t.same("a resize to 103x40");
    t.step(VALUES({"3", "12"}), {"Yates correction?"});
    t.step("n", {"p <="});
    t.step("Space", {"Which confidence interval"});
    t.step("b", {"95% Confidence interval"});
    t.step("Space", {"CHI-SQUARE 2x2"});
    t.step("F10", MENU);
    t.step("F10", {" Master Menu "});
    for (SESSION* s : {&full, &large}) {
        s->keys("F10");
        EXPECT_EQ(s->status(), 0) << s->capture();
        EXPECT_EQ(s->errors(), "");
    }
}

// Where the terminal keeps F1 and F10 for itself: in an entry field Esc and
// a digit within a second stand for the function key, Alt+0 too; Esc and a
// digit later than a second types the digit; at the menu a lone Esc still
// shows the credits.
TEST(TmuxSizes, EscWithADigitInAFieldStandsForTheFunctionKey) {
    if (!HAVE({"ordalis", "orbaset"})) GTEST_SKIP() << "needs tmux, ordalis and orbaset";
    SCRATCH w("orba-escdigit-");
    ASSERT_TRUE(SETTINGS(w.dir, "--display 1 --output 1"));
    SESSION s(w.dir, "escdigit");
    ASSERT_TRUE(s.start(BUILD + "/ordalis 1 1 1", 80, 24));
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    // A lone Esc at the menu: the credits.
    ASSERT_TRUE(s.press("Escape", "THE ORBA SYSTEM  4.5")) << s.capture();
    ASSERT_TRUE(s.press("Space", MENU)) << s.capture();
    // Esc 1 in the 2x2 grid: its help; Esc 0: back to the menu.
    ASSERT_TRUE(s.press("b", "CHI-SQUARE 2x2")) << s.capture();
    s.keys("Escape");
    ASSERT_TRUE(s.press("1", "in a four-fold table.  It also provides")) << s.capture();
    ASSERT_TRUE(s.press("Space", "CHI-SQUARE 2x2")) << s.capture();
    s.keys("Escape");
    ASSERT_TRUE(s.press("0", MENU)) << s.capture();
    // Alt+0 (ESC 0 at once, as most terminals send it) leaves as well.
    ASSERT_TRUE(s.press("b", "CHI-SQUARE 2x2")) << s.capture();
    ASSERT_TRUE(s.press("M-0", MENU)) << s.capture();
    // Esc and, more than a second later, a digit: the digit is typed. The
    // four counts 10 5 3 12 then give chi-square, not the menu.
    ASSERT_TRUE(s.press("b", "CHI-SQUARE 2x2")) << s.capture();
    s.keys("Escape");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    s.keys(VALUES({"10", "5", "3", "12"}));
    ASSERT_TRUE(s.waitfor("Yates correction?")) << s.capture();
    s.keys("n");
    ASSERT_TRUE(s.waitfor("p <=")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("a");
    ASSERT_TRUE(s.waitfor("90% Confidence interval")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("CHI-SQUARE 2x2")) << s.capture();
    s.keys("Escape");
    ASSERT_TRUE(s.press("0", MENU)) << s.capture();
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
    const std::string work = READ(w.dir / "printer.wrk");
    EXPECT_EQ(work.find("\r\n\r\n2x2 CHI-SQUARE"), 0u) << work;
    EXPECT_EQ(work.rfind("2x2 CHI-SQUARE"), 4u) << "one block only: " << work;
}
