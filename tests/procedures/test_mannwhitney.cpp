// The Mann-Whitney U test through the headless console: entry of both
// groups, ranking with ties, results and report blocks, limits, help and the
// results screen.
#include <cmath>
#include <string>
#include <vector>

#include "tests/procedures/rank_fixture.h"
#include "tests/reference/rank_values.inc"

namespace {

using rank::CHARAT;
using rank::FORMAT;
using rank::HASBOX;
using rank::PART;
using rank::PICTURE;

class MannWhitneyTest : public rank::RankTest {
protected:
    // Queues the typing of one group's values, each ended by Enter, and the
    // key that ends the group: F10, or a key for the case-limit box when the
    // group reaches its limit.
    static void GROUP(const std::vector<std::string>& values, bool atlimit) {
        for (const std::string& v : values) headless::type(v + "\r");
        headless::key(atlimit ? ' ' : PCKEY_F10);
    }

    // Queues a whole analysis, the key for its results screen and F10 in the
    // next analysis's first field.
    static void ANALYSISKEYS(const std::vector<std::string>& one,
                             const std::vector<std::string>& two) {
        GROUP(one, one.size() >= 100);
        GROUP(two, one.size() + two.size() >= 200);
        headless::key(' ');
        headless::key(PCKEY_F10);
    }

    // The image of the last results screen shown.
    static const ScreenImage& RESULTSCREEN() {
        const int at = LASTWAIT(10, 26, " N1 = ");
        EXPECT_GE(at, 0) << "no results screen";
        return WAITS()[static_cast<size_t>(at < 0 ? 0 : at)];
    }

    // Rows 10 to 13 of a results screen from column 26, cut after the text
    // of each line (the box's interior is 28 wide).
    static std::vector<std::string> RESULTS(const ScreenImage& image) {
        std::vector<std::string> rows;
        for (int r = 10; r <= 13; ++r) {
            std::string s = PART(image, r, 26, 28);
            s.erase(s.find_last_not_of(' ') + 1);
            rows.push_back(s);
        }
        return rows;
    }

    // The first three result lines for the given figures (all of them 0 or
    // more), each rounded to a whole number with a half going up.
    static std::vector<std::string> FIGURES(double n1, double n2, double r1, double r2, double u,
                                            double up) {
        const auto whole = [](double v) { return std::floor(v + 0.5); };
        return {FORMAT(" N1 = %-8.0f  N2 = %.0f", whole(n1), whole(n2)),
                FORMAT(" R1 = %-8.0f  R2 = %.0f", whole(r1), whole(r2)),
                FORMAT(" U  = %-8.0f  U' = %.0f", whole(u), whole(up))};
    }
};

// Small groups from the worked examples: the figures and the advice line.
TEST_F(MannWhitneyTest, SmallGroupsConsultTable) {
    const struct {
        const char* name;
        std::vector<std::string> one, two;
        std::vector<std::string> lines;
    } cases[] = {
        {"separated",
         {"1", "2", "3"},
         {"4", "5", "6", "7"},
         {" N1 = 3         N2 = 4", " R1 = 6         R2 = 22", " U  = 0         U' = 12",
          " Consult table of U values."}},
        {"three tied 2s, U and U' exchanged",
         {"1", "2", "2"},
         {"2", "3"},
         {" N1 = 3         N2 = 2", " R1 = 7         R2 = 8", " U  = 1         U' = 5",
          " Consult table of U values."}},
        {"signed decimals",
         {"-2", ".5"},
         {"3", "-1"},
         {" N1 = 2         N2 = 2", " R1 = 4         R2 = 6", " U  = 1         U' = 3",
          " Consult table of U values."}},
        {"rank sums and U ending in .5 round away from 0",  // 3.5 6.5 0.5 3.5
         {"1", "2"},
         {"2", "3"},
         {" N1 = 2         N2 = 2", " R1 = 4         R2 = 7", " U  = 1         U' = 4",
          " Consult table of U values."}},
        {"5 and 5.0 tied",
         {"5", "1"},
         {"5.0", "7", "5"},
         {" N1 = 2         N2 = 3", " R1 = 4         R2 = 11", " U  = 1         U' = 5",
          " Consult table of U values."}},
        {"ten and nine",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         {"11", "12", "13", "14", "15", "16", "17", "18", "19"},
         {" N1 = 10        N2 = 9", " R1 = 55        R2 = 135", " U  = 0         U' = 90",
          " Consult table of U values."}},
        {"every value tied, small groups",
         {"4", "4", "4"},
         {"4", "4"},
         {" N1 = 3         N2 = 2", " R1 = 9         R2 = 6", " U  = 3         U' = 3",
          " Consult table of U values."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        ANALYSISKEYS(c.one, c.two);
        MANNWHITNEY(wf);
        EXPECT_FALSE(headless::exhausted());
        EXPECT_EQ(RESULTS(RESULTSCREEN()), c.lines) << PICTURE(RESULTSCREEN());
        std::string block = "\n\nMANN-WHITNEY U-TEST";
        for (size_t i = 0; i < 3; ++i) block += "\n" + c.lines[i];
        EXPECT_EQ(FILETEXT().substr(before), block + "\nConsult table of U values.");
    }
}

// The worked example's screen and its block byte for byte.
TEST_F(MannWhitneyTest, WorkedExampleScreenAndBlock) {
    ANALYSISKEYS({"1", "2", "3"}, {"4", "5", "6", "7"});
    MANNWHITNEY(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    const ScreenImage& image = RESULTSCREEN();
    EXPECT_PICTURE(image, R"(
Riverside Institute  Department of Psychology

                      ╔═════════════════════════════════╗
                      ║                                 ║
                      ║       MANN-WHITNEY U-TEST       ║
                      ║                                 ║
                      ╚═════════════════════════════════╝

                        ╔════════════════════════════╗
                        ║ N1 = 3         N2 = 4      ║
                        ║ R1 = 6         R2 = 22     ║
                        ║ U  = 0         U' = 12     ║
                        ║ Consult table of U values. ║
                        ╚════════════════════════════╝

                        ╔════════════════════════════╗
                        ║ Exact probability of U:    ║
                        ║ One-tailed p <= 0.0286     ║
                        ║ Two-tailed p <= 0.0571     ║
                        ╚════════════════════════════╝

              H-L shift -3.5, 95% CI -6 to -1 (exact); r = 1.0000

 The ORBA System  4.5                                          Press Space Bar

)", R"(
ccccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    EXPECT_EQ(FILETEXT(),
              "\n\nMANN-WHITNEY U-TEST\n N1 = 3         N2 = 4\n R1 = 6         R2 = 22"
              "\n U  = 0         U' = 12\nConsult table of U values.");
}

// Groups of 10 and more against R: the figures, z corrected for ties and p.
TEST_F(MannWhitneyTest, ReferenceCases) {
    for (const MannWhitneyCase& c : MW_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        std::vector<std::string> one(c.one.begin(), c.one.end()), two(c.two.begin(), c.two.end());
        ANALYSISKEYS(one, two);
        MANNWHITNEY(wf);
        EXPECT_FALSE(headless::exhausted());
        std::vector<std::string> want = FIGURES(c.n1, c.n2, c.r1, c.r2, c.u, c.uprime);
        want.push_back(FORMAT(" z  = %-8.3f  p <= %.4f", c.z, c.p));
        EXPECT_EQ(RESULTS(RESULTSCREEN()), want) << PICTURE(RESULTSCREEN());
        std::string block = "\n\nMANN-WHITNEY U-TEST";
        for (const std::string& line : want) block += "\n" + line;
        EXPECT_EQ(FILETEXT().substr(before), block);
    }
}

// The worked examples with z: separated groups and the tied groups.
TEST_F(MannWhitneyTest, WorkedExamplesWithZ) {
    const struct {
        std::vector<std::string> one, two;
        const char* zline;
    } cases[] = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         {"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"},
         " z  = 3.780     p <= 0.0001"},
        {{"1", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
         " z  = 0.683     p <= 0.2472"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zline);
        RESTART();
        ANALYSISKEYS(c.one, c.two);
        MANNWHITNEY(wf);
        EXPECT_EQ(RESULTS(RESULTSCREEN())[3], c.zline);
    }
}

// z exactly halfway at three decimals (0.0625) shows as 0.063, the half
// rounded away from zero (procedures/reference/halfway.txt): group I 33 to 46
// and 52, group II the other values of 1 to 79.
TEST_F(MannWhitneyTest, HalfwayZRoundsAway) {
    std::vector<std::string> one, two;
    for (int v = 1; v <= 79; ++v)
        ((v >= 33 && v <= 46) || v == 52 ? one : two).push_back(std::to_string(v));
    ANALYSISKEYS(one, two);
    MANNWHITNEY(wf);
    const std::vector<std::string> rows = RESULTS(RESULTSCREEN());
    EXPECT_EQ(rows[2], " U  = 475       U' = 485");
    EXPECT_EQ(rows[3], " z  = 0.063     p <= 0.4751");
}

// Every value equal in groups of 10: no z and p, and no nan anywhere.
TEST_F(MannWhitneyTest, EveryValueTied) {
    const std::vector<std::string> fives(10, "5");
    ANALYSISKEYS(fives, fives);
    MANNWHITNEY(wf);
    const std::vector<std::string> want = {" N1 = 10        N2 = 10", " R1 = 105       R2 = 105",
                                           " U  = 50        U' = 50", " All values are tied."};
    EXPECT_EQ(RESULTS(RESULTSCREEN()), want) << PICTURE(RESULTSCREEN());
    EXPECT_EQ(FILETEXT(),
              "\n\nMANN-WHITNEY U-TEST\n N1 = 10        N2 = 10\n R1 = 105       R2 = 105"
              "\n U  = 50        U' = 50\nAll values are tied.");
}

// Values of 19 characters, the most a field takes, rank like any others; a
// 20th character is refused with the bell.
TEST_F(MannWhitneyTest, HugeValuesRankSoundly) {
    headless::type("99999999999999999999\r1\r");  // 20 nines: the last one is refused
    headless::key(PCKEY_F10);
    headless::type("-9999999999999999999\r2\r");  // the minus and 19 nines: one refused
    headless::key(PCKEY_F10);
    headless::key(' ');
    headless::key(PCKEY_F10);
    MANNWHITNEY(wf);
    EXPECT_EQ(headless::bells(), 2);
    const std::vector<std::string> want = {" N1 = 2         N2 = 2", " R1 = 6         R2 = 4",
                                           " U  = 1         U' = 3", " Consult table of U values."};
    EXPECT_EQ(RESULTS(RESULTSCREEN()), want);
    const std::string text = FILETEXT();
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

// The entry screens: group I alone, then group II beside it on the same
// screen; in run mode 2 the identifier line.
TEST_F(MannWhitneyTest, EntryScreens) {
    RUNMODE = 2;
    std::snprintf(IDENTIFIER, sizeof IDENTIFIER, "%s", "A-17");
    headless::type("8\r");
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);  // first group II field
    headless::key(' ');        // sample too small
    headless::key(PCKEY_F10);
    MANNWHITNEY(wf);
    EXPECT_FALSE(headless::exhausted());

    const ScreenImage& one = WAITS()[0];
    EXPECT_PICTURE(one, R"(
Riverside Institute  Department of Psychology
SSAN: A-17
                      ╔═════════════════════════════════╗
                      ║                                 ║
                      ║       MANN-WHITNEY U-TEST       ║
                      ║                                 ║
                      ╚═════════════════════════════════╝

    ╔════════════════════════════╗
    ║  ENTER VALUES FOR GROUP I  ║
    ║                            ║
    ║ Y = 0.000000               ║
    ║ Group I: 0 values          ║
    ╚════════════════════════════╝








                           Help = F1     Exit = F10
 The ORBA System  4.5                                            Enter a Value

)", R"(
ccccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ggggggyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
    // The typed 8 replaces the field's 0.000000.
    EXPECT_EQ(PART(WAITS()[1], 12, 6, 14), " Y = 8        ");

    const int two = FINDWAIT(10, 46, " ENTER VALUES FOR GROUP II  ");
    ASSERT_GE(two, 0);
    const ScreenImage& both = WAITS()[static_cast<size_t>(two)];
    EXPECT_PICTURE(both, R"(
Riverside Institute  Department of Psychology
SSAN: A-17
                      ╔═════════════════════════════════╗
                      ║                                 ║
                      ║       MANN-WHITNEY U-TEST       ║
                      ║                                 ║
                      ╚═════════════════════════════════╝

    ╔════════════════════════════╗          ╔════════════════════════════╗
    ║  ENTER VALUES FOR GROUP I  ║          ║ ENTER VALUES FOR GROUP II  ║
    ║                            ║          ║                            ║
    ║ Y = 0.000000               ║          ║ Y = 0.000000               ║
    ║ Group I: 1 value           ║          ║ Group II: 0 values         ║
    ╚════════════════════════════╝          ╚════════════════════════════╝








                           Help = F1     Exit = F10
 The ORBA System  4.5                                            Enter a Value

)", R"(
ccccccccccccccccccccccccccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
ggggggyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkk
kkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkkkkkkWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
kkkkkkkkkkkkkkkkkkkkkkkkkkyyyyyyyyyyyyyyyyyyyyyyyyyykkkkkkkkkkkkkkkkkkkkkkkkkkkk
SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS
kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk
)", COLOURS);
}

// While a value is typed the field shows only the typed characters: the
// first one blanks the 0.000000 that stood there, in either group and again
// after a value was taken.
TEST_F(MannWhitneyTest, TypedCharactersReplaceTheShownZero) {
    headless::type("12\b\b-3.5\r");
    headless::key(PCKEY_F10);
    headless::type("7\r");
    headless::key(PCKEY_F10);
    headless::key(' ');
    headless::key(PCKEY_F10);
    MANNWHITNEY(wf);
    EXPECT_FALSE(headless::exhausted());
    const struct {
        size_t wait;
        int col;
        const char* field;
    } cases[] = {
        {0, 6, " Y = 0.000000 "}, {1, 6, " Y = 1        "}, {2, 6, " Y = 12       "},
        {3, 6, " Y = 1        "}, {4, 6, " Y =          "}, {5, 6, " Y = -        "},
        {8, 6, " Y = -3.5     "}, {9, 6, " Y = 0.000000 "}, {10, 46, " Y = 0.000000 "},
        {11, 46, " Y = 7        "},
    };
    ASSERT_GT(WAITS().size(), 11u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        EXPECT_EQ(PART(WAITS()[c.wait], 12, c.col, 14), c.field) << PICTURE(WAITS()[c.wait]);
        EXPECT_EQ(frame::IMAGEATTR(WAITS()[c.wait], 12, c.col + 12), 0x1F);
    }
    EXPECT_NE(FILETEXT().find(" R1 = 1         R2 = 2"), std::string::npos);
}

// F10 in the first field leaves; F10 in the first group II field gives the
// sample-too-small message and a new analysis on a cleared screen.
TEST_F(MannWhitneyTest, LeavingAndEmptyGroupTwo) {
    headless::key(PCKEY_F10);
    MANNWHITNEY(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(WAITS().size(), 1u);

    RESTART();
    headless::type("1\r2\r");
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    headless::key(' ');
    // The new analysis: values typed before are gone (N1 would be 4).
    ANALYSISKEYS({"3", "1"}, {"2"});
    MANNWHITNEY(wf);
    EXPECT_FALSE(headless::exhausted());
    const int at = FINDWAIT(10, 14, "Sample size is too small.");
    ASSERT_GE(at, 0);
    const ScreenImage& message = WAITS()[static_cast<size_t>(at)];
    EXPECT_EQ(frame::IMAGEATTR(message, 10, 14), 0x0E);
    EXPECT_EQ(PART(message, 5, 24, 33), std::string(33, ' '));
    EXPECT_EQ(PART(message, 24, 64, 15), "Press Space Bar");
    const ScreenImage& fresh = WAITS()[static_cast<size_t>(at + 1)];
    EXPECT_EQ(PART(fresh, 10, 6, 28), "  ENTER VALUES FOR GROUP I  ");
    EXPECT_EQ(CHARAT(fresh, 9, 45), ' ');
    const std::vector<std::string> want = {" N1 = 2         N2 = 1", " R1 = 4         R2 = 2",
                                           " U  = 1         U' = 1", " Consult table of U values."};
    EXPECT_EQ(RESULTS(RESULTSCREEN()), want);
    EXPECT_EQ(FILETEXT().find("MANN-WHITNEY"), FILETEXT().rfind("MANN-WHITNEY"));  // one block
}

// Help in either group: four pages over the entry screen, then that group's
// screen on a cleared screen, every value kept.
TEST_F(MannWhitneyTest, HelpKeepsValues) {
    const struct {
        const char* name;
        bool ingroup2;
        int key;
    } cases[] = {{"? in group I", false, '?'}, {"F1 in group II", true, PCKEY_F1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        headless::type("1\r2\r");
        if (!c.ingroup2) {
            headless::key(c.key);
            headless::type("    ");
        }
        headless::type("3\r");
        headless::key(PCKEY_F10);
        headless::type("4\r5\r");
        if (c.ingroup2) {
            headless::key(c.key);
            headless::type("    ");
        }
        headless::type("6\r7\r");
        headless::key(PCKEY_F10);
        headless::key(' ');
        headless::key(PCKEY_F10);
        MANNWHITNEY(wf);
        EXPECT_FALSE(headless::exhausted());

        const int page1 = FINDWAIT(6, 10, "This procedure enables you to");
        ASSERT_GE(page1, 0);
        const ScreenImage& p1 = WAITS()[static_cast<size_t>(page1)];
        EXPECT_TRUE(HASBOX(p1, 5, 8, 11, 43, 0x0B)) << PICTURE(p1);
        EXPECT_EQ(PART(p1, 8, 10, 32), "The program  computes the values");
        EXPECT_EQ(frame::IMAGEATTR(p1, 6, 10), 0x0E);
        EXPECT_EQ(PART(p1, 24, 64, 15), "Press Space Bar");
        const ScreenImage& p2 = WAITS()[static_cast<size_t>(page1 + 1)];
        EXPECT_TRUE(HASBOX(p2, 8, 12, 14, 54, 0x0B)) << PICTURE(p2);
        EXPECT_EQ(PART(p2, 12, 14, 37), "N1 and N2 exceed 10, both z and p are");
        const ScreenImage& p3 = WAITS()[static_cast<size_t>(page1 + 2)];
        EXPECT_TRUE(HASBOX(p3, 11, 16, 16, 52, 0x0B)) << PICTURE(p3);
        EXPECT_EQ(PART(p3, 15, 18, 4), "200.");
        const ScreenImage& p4 = WAITS()[static_cast<size_t>(page1 + 3)];
        EXPECT_TRUE(HASBOX(p4, 14, 20, 18, 51, 0x0B)) << PICTURE(p4);
        EXPECT_EQ(PART(p4, 17, 22, 15), "for each group.");

        const ScreenImage& after = WAITS()[static_cast<size_t>(page1 + 4)];
        if (c.ingroup2) {
            EXPECT_TRUE(HASBOX(after, 9, 45, 14, 74, 0x1F)) << PICTURE(after);
            EXPECT_EQ(CHARAT(after, 9, 5), ' ');  // cleared: group I's box is gone
        } else {
            EXPECT_TRUE(HASBOX(after, 9, 5, 14, 34, 0x1F)) << PICTURE(after);
        }
        EXPECT_EQ(PART(after, 17, 22, 15), std::string(15, ' '));
        const std::vector<std::string> want = {" N1 = 3         N2 = 4", " R1 = 6         R2 = 22",
                                               " U  = 0         U' = 12",
                                               " Consult table of U values."};
        EXPECT_EQ(RESULTS(RESULTSCREEN()), want);
        EXPECT_NE(FILETEXT().substr(before).find(" N1 = 3         N2 = 4"), std::string::npos);
    }
}

// The 100th value of group I and the 200th value in all: the case-limit box
// once each, then group II's screen and the results without F10.
TEST_F(MannWhitneyTest, CaseLimits) {
    std::vector<std::string> one, two;
    for (int i = 1; i <= 100; ++i) one.push_back(std::to_string(i));
    for (int i = 1; i <= 100; ++i) two.push_back(std::to_string(i + 100));
    ANALYSISKEYS(one, two);
    MANNWHITNEY(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);

    const int first = FINDWAIT(11, 22, " You have reached the maximum number ");
    ASSERT_GE(first, 0);
    const ScreenImage& box = WAITS()[static_cast<size_t>(first)];
    EXPECT_TRUE(HASBOX(box, 9, 21, 14, 59, 0x4F)) << PICTURE(box);
    EXPECT_EQ(PART(box, 12, 22, 28), " of cases allowed for input.");
    // After the first box: group II's screen, drawn on the cleared screen.
    const ScreenImage& next = WAITS()[static_cast<size_t>(first + 1)];
    EXPECT_EQ(PART(next, 10, 46, 28), " ENTER VALUES FOR GROUP II  ") << PICTURE(next);
    EXPECT_EQ(CHARAT(next, 9, 5), ' ');

    const int second = FINDWAIT(11, 22, " You have reached the maximum number ", first + 1);
    ASSERT_GT(second, first);
    EXPECT_EQ(COUNTWAITS(11, 22, " You have reached the maximum number "), 2);
    EXPECT_EQ(PART(WAITS()[static_cast<size_t>(second + 1)], 10, 26, 6), " N1 = ");
    // Each value's field opens empty: exactly 100 fields per group.
    EXPECT_EQ(COUNTWAITS(12, 6, " Y = 0.000000"), 100 + 1);  // and the next analysis
    EXPECT_EQ(COUNTWAITS(12, 46, " Y = 0.000000"), 100);
    const std::vector<std::string> want = {" N1 = 100       N2 = 100", " R1 = 5050      R2 = 15050",
                                           " U  = 0         U' = 10000",
                                           " z  = 12.217    p <= 0.0000"};
    EXPECT_EQ(RESULTS(RESULTSCREEN()), want);
}

// Whatever the key on the results screen, F10 included, a new analysis starts.
TEST_F(MannWhitneyTest, ResultsScreenAnyKeyStartsAgain) {
    const struct {
        const char* name;
        int key;
    } cases[] = {{"F10", PCKEY_F10}, {"star", '*'}, {"F1", PCKEY_F1}, {"space", ' '}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        const size_t before = FILETEXT().size();
        GROUP({"1", "2"}, false);
        GROUP({"3"}, false);
        headless::key(c.key);
        ANALYSISKEYS({"9"}, {"4", "5"});
        MANNWHITNEY(wf);
        EXPECT_FALSE(headless::exhausted());
        const std::string blocks = FILETEXT().substr(before);
        EXPECT_EQ(blocks,
                  "\n\nMANN-WHITNEY U-TEST\n N1 = 2         N2 = 1\n R1 = 3         R2 = 3"
                  "\n U  = 0         U' = 2\nConsult table of U values."
                  "\n\nMANN-WHITNEY U-TEST\n N1 = 1         N2 = 2\n R1 = 3         R2 = 3"
                  "\n U  = 0         U' = 2\nConsult table of U values.");
        const int at = FINDWAIT(10, 26, " N1 = 2 ");
        ASSERT_GE(at, 0);
        EXPECT_EQ(PART(WAITS()[static_cast<size_t>(at + 1)], 10, 6, 28),
                  "  ENTER VALUES FOR GROUP I  ");
    }
}

}  // namespace
