// The judge of work files that the module fuzz target, the scripted runs and
// the terminal journeys rely on: it takes the journey's reference file, and
// it refuses every kind of damage the module must never leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/frame_fixture.h"
#include "tests/support/scripted/workcheck.h"

namespace {

// The reference work file of the journey through every procedure.
std::string REFERENCE() {
    std::string out;
    const std::string path = std::string(ORBA_SOURCE_DIR) + "/tests/reference/robust_journey.txt";
    for (char c : frame::READ(path)) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The reference with its first occurrence of one text replaced.
std::string CHANGED(const std::string& from, const std::string& to) {
    std::string s = REFERENCE();
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

TEST(WorkCheck, TakesWholeBlocksAndNamesThemInOrder) {
    std::vector<workcheck::BLOCK> blocks;
    ASSERT_EQ(workcheck::CHECKWORKFILE(REFERENCE(), &blocks), "");
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[0].title, "CHI-SQUARE MEASURES OF ASSOCIATION");
    EXPECT_EQ(blocks[0].lines.size(), 10u);  // with the Phi line
    EXPECT_EQ(blocks[1].lines.size(), 18u);  // with the Yates note
    EXPECT_EQ(blocks[2].lines.size(), 9u);   // no Phi line
    EXPECT_EQ(blocks[4].title, "MANN-WHITNEY U-TEST");
    EXPECT_EQ(workcheck::CHECKWORKFILE(""), "");
}

TEST(WorkCheck, RefusesEveryKindOfDamage) {
    const std::string ref = REFERENCE();
    struct CASE {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut inside a block", ref.substr(0, ref.find("    Phi   ="))},
        {"cut inside a line", ref.substr(0, ref.size() - 3)},
        {"line break at the end", ref + "\r\n"},
        {"bare line feed", CHANGED("\r\n df                = 1", "\n df                = 1")},
        {"bare carriage return", CHANGED("\r\n   N = 4", "\r   N = 4")},
        {"end-of-file mark", ref + "\x1a"},
        {"text before the first block", "left over" + ref},
        {"unknown title", CHANGED("KENDALL'S TAU", "KENDALLS TAU")},
        {"nan", CHANGED("Pearson's C       = 0.19612", "Pearson's C       = nan    ")},
        {"inf", CHANGED("Chi^2 = 4.88688", "Chi^2 = inf    ")},
        {"negative zero", CHANGED(" Tau = 1.0000", " Tau = -0.0000")},
        {"p above 1", CHANGED("p <= 0.0420", "p <= 1.0420")},
        {"limit outside -1 to 1", CHANGED("0.67620 ", "1.67620 ")},
        {"missing line", CHANGED(" R1 = 55        R2 = 155\r\n", "")},
        {"block twice without an empty line", CHANGED("\r\n\r\nNxM", "\r\nNxM")},
    };
    for (const CASE& c : cases)
        EXPECT_NE(workcheck::CHECKWORKFILE(c.bytes), "") << c.what << " was taken";
}

TEST(WorkCheck, ScreenWithNanOrInfIsSeenButWordsAreNot) {
    struct CASE {
        const char* text;
        bool nonnumber;
    } cases[] = {
        {" p                <= nan", true}, {" z  = -inf      p <= 0", true},
        {"Chi^2 = INF", true},              {"NaN", true},
        {"Enter a Value  information", false}, {"Guttman's Lambda  finance", false},
        {" Tau = 0.5000", false},
    };
    for (const CASE& c : cases) {
        ScreenImage image{};
        for (int i = 0; i < SCREEN_BYTES; i += 2) image[static_cast<size_t>(i)] = ' ';
        const std::string text = c.text;
        for (size_t i = 0; i < text.size(); ++i)
            image[(12 * 80 + 5 + i) * 2] = static_cast<uint8_t>(text[i]);
        EXPECT_EQ(workcheck::SHOWSNONNUMBER(image), c.nonnumber) << c.text;
    }
}
