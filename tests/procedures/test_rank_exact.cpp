// The box below the results of Kendall's tau and the Mann-Whitney test: the
// two-tailed p, and for a Mann-Whitney group under 10 values the exact p.
// Expected values: reference/exact_values.R in tests/stats and R's
// wilcox.test (noted at each case). The report blocks stay as they were.
#include <string>
#include <vector>

#include "tests/procedures/rank_fixture.h"

namespace {

using rank::FORMAT;
using rank::HASBOX;
using rank::PART;
using rank::PICTURE;

class RankExactTest : public rank::RankTest {
protected:
    // The lines of the note box below a result box, rows from top + 1, text
    // from col + 1, trailing blanks cut.
    static std::vector<std::string> NOTE(const ScreenImage& image, int top, int col, int n,
                                         int width) {
        std::vector<std::string> lines;
        for (int r = top + 1; r <= top + n; ++r) {
            std::string s = PART(image, r, col + 1, width);
            s.erase(s.find_last_not_of(' ') + 1);
            lines.push_back(s);
        }
        return lines;
    }

    // Types two groups, each ended by F10, then a key for the results and F10.
    static void MWKEYS(const std::vector<double>& one, const std::vector<double>& two) {
        for (double v : one) headless::type(FORMAT("%g\r", v));
        headless::key(PCKEY_F10);
        for (double v : two) headless::type(FORMAT("%g\r", v));
        headless::key(PCKEY_F10);
        headless::key(' ');
        headless::key(PCKEY_F10);
    }

    // The last results screen of the Mann-Whitney test.
    static const ScreenImage& MWRESULT() {
        const int at = LASTWAIT(10, 26, " N1 = ");
        EXPECT_GE(at, 0) << "no results screen";
        return WAITS()[static_cast<size_t>(at < 0 ? 0 : at)];
    }
};

// Mann-Whitney: exact p for a small group, with and without ties; the
// two-tailed 2p of z for groups of 10 and more; the block unchanged.
TEST_F(RankExactTest, MannWhitneyBox) {
    const struct {
        const char* name;
        std::vector<double> one, two;
        std::vector<std::string> note;
        const char* last;  // the block's fourth line
    } cases[] = {
        // R: wilcox.test(c(1:6, 13), c(7:12, 14, 15)) p = 0.009324.
        {"seven and eight, U 6",
         {1, 2, 3, 4, 5, 6, 13},
         {7, 8, 9, 10, 11, 12, 14, 15},
         {" Exact probability of U:", " One-tailed p <= 0.0047", " Two-tailed p <= 0.0093"},
         "Consult table of U values."},
        // With ties, by complete enumeration: 0.440559 and 0.715285, not twice.
        {"uneven tails with ties",
         {1, 1, 1, 1, 2},
         {1, 1, 1, 1, 1, 1, 2, 2, 3},
         {" Exact probability of U:", " One-tailed p <= 0.4406", " Two-tailed p <= 0.7153"},
         "Consult table of U values."},
        // Group I 1 to 10, group II 11 to 20: p 0.0000786 one-tailed.
        {"ten and ten",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         {" The p above is one-tailed.", " Two-tailed p <= 0.0002"},
         " z  = 3.780     p <= 0.0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        MWKEYS(c.one, c.two);
        MANNWHITNEY(wf);
        EXPECT_FALSE(headless::exhausted());
        const ScreenImage& image = MWRESULT();
        const int n = static_cast<int>(c.note.size());
        EXPECT_TRUE(HASBOX(image, 16, 25, 17 + n, 54, 0x1F)) << PICTURE(image);
        EXPECT_EQ(NOTE(image, 16, 25, n, 28), c.note) << PICTURE(image);
        const std::string block = FILETEXT().substr(before);
        EXPECT_NE(block.find("\n" + std::string(c.last)), std::string::npos) << block;
        EXPECT_EQ(block.find("tailed"), std::string::npos) << block;
        EXPECT_EQ(block.find("Exact"), std::string::npos) << block;
    }
}

// Every value tied in groups of 10 and more: no z, and no box either.
TEST_F(RankExactTest, MannWhitneyAllTiedHasNoBox) {
    MWKEYS(std::vector<double>(10, 4.0), std::vector<double>(10, 4.0));
    MANNWHITNEY(wf);
    const ScreenImage& image = MWRESULT();
    EXPECT_EQ(PART(image, 13, 26, 21), " All values are tied.");
    EXPECT_EQ(PART(image, 16, 25, 30), std::string(30, ' ')) << PICTURE(image);
}

// Mann-Whitney: the shift's box on rows 21 to 23, centred, for an exact
// interval at the level the smallest groups reach (R: 80 percent), a normal
// one where values tie, no interval where every value does, and values so
// wide that six digits would not fit (four then). Values from R's
// wilcox.test(conf.int = TRUE, tol.root = 1e-15), mwshift_values.R.
TEST_F(RankExactTest, MannWhitneyShiftBox) {
    const struct {
        const char* name;
        std::vector<double> one, two;
        const char* line;
    } cases[] = {
        {"two and three", {1.5, 4}, {2, 3, 7}, " H-L shift -1, 80% CI -5.5 to 2 (exact); r = 0.3333"},
        {"ties", {1, 2, 2}, {2, 3}, " H-L shift -1, 95% CI -2 to 0 (normal); r = 0.6667"},
        {"all tied", std::vector<double>(10, 4.0), std::vector<double>(10, 4.0),
         " H-L shift 0, no interval: all values tied; r = 0.0000"},
        // One value each: the one difference -1234567.5 - 9876543.25 =
        // -11111110.75, the whole interval; R states its level as 0.
        {"wide", {-1234567.5}, {9876543.25},
         " H-L shift -1.111e+07, 0% CI -1.111e+07 to -1.111e+07 (exact); r = 1.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        for (double v : c.one) headless::type(FORMAT("%.10g\r", v));
        headless::key(PCKEY_F10);
        for (double v : c.two) headless::type(FORMAT("%.10g\r", v));
        headless::key(PCKEY_F10);
        headless::key(' ');
        headless::key(PCKEY_F10);
        MANNWHITNEY(wf);
        const ScreenImage& image = MWRESULT();
        const std::string line = std::string(c.line) + " ";
        const int col = static_cast<int>(80 - line.size()) / 2;
        // Row 22 alone, white on blue; rows 21 and 23 stay blank.
        EXPECT_EQ(PART(image, 22, col + 1, static_cast<int>(line.size())), line) << PICTURE(image);
        EXPECT_EQ(frame::IMAGEATTR(image, 22, col + 1), 0x1F) << PICTURE(image);
        EXPECT_EQ(PART(image, 21, 1, 80), std::string(80, ' ')) << PICTURE(image);
        EXPECT_EQ(PART(image, 23, 1, 80), std::string(80, ' ')) << PICTURE(image);
    }
}

// Kendall's tau: the exact two-tailed p for 4 to 10 cases (2/24 for S = 6
// of 4 cases, where the table's one-tailed p reads 0.042), 2p of z above;
// the box goes before the next analysis's entry screen, and the block stays.
TEST_F(RankExactTest, KendallBox) {
    const struct {
        const char* name;
        std::vector<int> y;
        const char* twotailed;
        const char* p;
    } cases[] = {
        {"four in order", {1, 2, 3, 4}, " Two-tailed p <= 0.0833", "  p <= 0.0420      "},
        {"four reversed", {4, 3, 2, 1}, " Two-tailed p <= 0.0833", "  p <= 0.0420      "},
        // S = 0 of 5 cases: every S is at least as far out.
        {"five, S 0", {1, 4, 5, 3, 2}, " Two-tailed p <= 1.0000", "  p <= 0.5920      "},
        // Twelve cases, p 0.000107 (normal tail): 2p.
        {"twelve", {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11}, " Two-tailed p <= 0.0002",
         "  p <= 0.0001      "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        for (size_t i = 0; i < c.y.size(); ++i)
            headless::type(std::to_string(i + 1) + "\r" + std::to_string(c.y[i]) + "\r");
        headless::key(PCKEY_F10);
        headless::key(' ');  // a new analysis: its entry screen without the box
        headless::key(PCKEY_F10);
        KENDALLTAU(wf);
        EXPECT_FALSE(headless::exhausted());
        const int at = LASTWAIT(13, 26, "  p <= ");
        ASSERT_GE(at, 0);
        const ScreenImage& image = WAITS()[static_cast<size_t>(at)];
        EXPECT_EQ(PART(image, 13, 26, 19), c.p);
        EXPECT_TRUE(HASBOX(image, 17, 25, 20, 55, 0x1F)) << PICTURE(image);
        const std::vector<std::string> note = {" The p above is one-tailed.", c.twotailed};
        EXPECT_EQ(NOTE(image, 17, 25, 2, 29), note) << PICTURE(image);
        const std::string block = FILETEXT().substr(before);
        EXPECT_NE(block.find("\n" + std::string(c.p)), std::string::npos);
        EXPECT_EQ(block.find("tailed"), std::string::npos) << block;
        ASSERT_GT(WAITS().size(), static_cast<size_t>(at + 1));
        const ScreenImage& next = WAITS()[static_cast<size_t>(at + 1)];
        for (int r = 17; r <= 20; ++r)
            EXPECT_EQ(PART(next, r, 25, 31), std::string(31, ' ')) << PICTURE(next);
    }
}

// Kendall's tau with tied Y ranks: the box gives the p that allows for the
// ties, exact for up to 10 cases (the enumeration of tauties_values.R: 9
// cases 0.0056878 and 0.011376; 10 cases in five pairs 8.8e-06), the
// tie-corrected normal above (cor.test: z -4.1603, p 1.5895e-05 and
// 3.1790e-05; 15 cases z 2.6955, p 0.0035140 and 0.0070281). Its four
// lines go before the next analysis's entry screen.
TEST_F(RankExactTest, KendallTiedBox) {
    const struct {
        const char* name;
        std::vector<int> y;
        std::vector<std::string> note;
    } cases[] = {
        {"nine, exact",
         {3, 1, 2, 5, 5, 7, 4, 8, 8},
         {" The p above is one-tailed.", " Exact p, given the ties:", " One-tailed p <= 0.0057",
          " Two-tailed p <= 0.0114"}},
        {"ten in pairs, below 0.0001",
         {1, 1, 2, 2, 3, 3, 4, 4, 5, 5},
         {" The p above is one-tailed.", " Exact p, given the ties:", " One-tailed p < 0.0001",
          " Two-tailed p < 0.0001"}},
        {"twelve, normal",
         {12, 10, 10, 9, 7, 8, 6, 6, 6, 3, 2, 1},
         {" The p above is one-tailed.", " Normal with ties z = -4.1603",
          " One-tailed p < 0.0001", " Two-tailed p < 0.0001"}},
        {"fifteen in pairs, normal",
         {2, 2, 1, 1, 3, 3, 8, 8, 4, 4, 5, 6, 7, 6, 5},
         {" The p above is one-tailed.", " Normal with ties z = 2.6955",
          " One-tailed p <= 0.0035", " Two-tailed p <= 0.0070"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        for (size_t i = 0; i < c.y.size(); ++i)
            headless::type(std::to_string(i + 1) + "\r" + std::to_string(c.y[i]) + "\r");
        headless::key(PCKEY_F10);
        headless::key(' ');
        headless::key(PCKEY_F10);
        KENDALLTAU(wf);
        EXPECT_FALSE(headless::exhausted());
        const int at = LASTWAIT(13, 26, "  p <= ");
        ASSERT_GE(at, 0);
        const ScreenImage& image = WAITS()[static_cast<size_t>(at)];
        EXPECT_TRUE(HASBOX(image, 17, 25, 22, 55, 0x1F)) << PICTURE(image);
        EXPECT_EQ(NOTE(image, 17, 25, 4, 29), c.note) << PICTURE(image);
        // The legend's row below stays as it was.
        EXPECT_EQ(PART(image, 23, 35, 10), "Exit = F10") << PICTURE(image);
        ASSERT_GT(WAITS().size(), static_cast<size_t>(at + 1));
        const ScreenImage& next = WAITS()[static_cast<size_t>(at + 1)];
        for (int r = 17; r <= 22; ++r)
            EXPECT_EQ(PART(next, r, 25, 31), std::string(31, ' ')) << PICTURE(next);
    }
}

}  // namespace
