// The slope module whole on the headless console, from its command line
// through its menu and every entry to F10: the work file holds one sound
// block per result (the work-file judge of the scripted runs and the
// journeys), results.csv its rows, and every screen that waits for a key
// leaves row 25 to the bottom line and shows no nan or inf. The judge then
// refuses the damage a regression block could come to.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "module/module.h"
#include "module/settings.h"
#include "slope/slope.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/scripted/workcheck.h"

namespace {

// What row 25 of a screen holds besides the bottom line and blanks.
std::string ROW25EXTRA(const ScreenImage& shown, const std::string& bottom) {
    std::string extra;
    const std::string row = frame::IMAGEROW(shown, 25);
    for (size_t c = 0; c < row.size(); ++c) {
        if (c < bottom.size() && row[c] == bottom[c]) continue;
        if (row[c] == ' ' || row[c] == '\0') continue;
        extra += "column " + std::to_string(c + 1) + "; ";
    }
    return extra;
}

// The text with its first occurrence of from replaced by to.
std::string CHANGED(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(SlopeModule, EveryEntryFromTheMenuWritesSoundBlocksAndLeavesRowTwentyFive) {
    frame::TempDir dir{"orba-slope-module-"};
    const std::string bottom = "Department of Statistics";
    frame::WRITE("orba.sys", "1 1" + SCRAMBLEFIELD("") + SCRAMBLEFIELD("County Survey Office") +
                                 SCRAMBLEFIELD(bottom));
    // The console's reset first: it puts the plain headless console back,
    // and the recording wraps that one.
    headless::reset();
    frame::RECORD(1);
    const auto type = [](const std::string& keys) {
        for (const char ch : keys) {
            if (ch == '!')
                headless::key(PCKEY_F10);
            else if (ch == '^')
                headless::key(PCKEY_F1);
            else
                headless::type(std::string(1, ch));
        }
    };
    // A: help on the way, eight pairs at 95 percent, then every x equal
    // (refused). B: A's pairs with x0 = 4.5, then three new ones at 99
    // percent. C: A's pairs drawn. D: summary values, then an N of 2
    // (refused). E: A's pairs, then twelve new ones over two pages. Each
    // entry left with F10, the module with F10.
    type("a" "^   " "1\r2.1\r2\r3.9\r3\r6.2\r4\r7.8\r5\r10.1\r6\r12.2\r7\r13.8\r8\r16.1\r!b " "4\r1\r4\r2\r4\r5\r! " "!");
    type("b" "y4.5\rb " "n2\r7\r5\r4.5\r9\r1\r!12\rc" "!");
    type("c" "y " "!");
    type("d" "20\r50\r10\r100\r15\r0.6\r " "2\r0\r1\r0\r1\r0.5\r " "!");
    type("e" "y " "n");
    for (int i = 1; i <= 12; ++i) type(std::to_string(i) + "\r" + std::to_string(i * i % 7) + "\r");
    type("! !");
    type("!");
    std::string a0 = "slope", a1 = "1", a2 = "123-45-6789", a3 = "1";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    EXPECT_EQ(MODULEMAIN(SLOPEMODULE, 4, argv), 0);
    EXPECT_FALSE(headless::exhausted()) << "every entry and the menu were left by their keys";
    EXPECT_EQ(headless::pending(), 0) << "every key was asked for";

    const std::string work = frame::READ("printer.wrk");
    std::vector<workcheck::BLOCK> blocks;
    EXPECT_EQ(workcheck::CHECKWORKFILE(work, &blocks), "");
    std::vector<std::string> titles;
    for (const workcheck::BLOCK& b : blocks) titles.push_back(b.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"LEAST-SQUARES LINE", "PREDICTION AT A CHOSEN X",
                                                "PREDICTION AT A CHOSEN X", "LINE FROM SUMMARY VALUES",
                                                "RESIDUALS", "RESIDUALS"}));
    // The residuals of 8 and of 12 pairs: the line, the header, a line a
    // pair and the note.
    if (titles.size() == 6) {
        EXPECT_EQ(blocks[4].lines.size(), 11u);
        EXPECT_EQ(blocks[5].lines.size(), 15u);
    }
    const std::string csv = frame::READ("results.csv");
    for (const std::string& title : titles) EXPECT_NE(csv.find("," + title + ","), std::string::npos) << title;

    bool scatter = false, secondpage = false;

    std::set<std::string> seen;
    for (const ScreenImage& shown : frame::WAITS()) {
        for (int r = 1; r <= 25; ++r) {
            const std::string row = frame::IMAGEROW(shown, r);
            if (row.find("Y on X: y = ") != std::string::npos) scatter = true;
            if (row.find("Page 2 of 2") != std::string::npos) secondpage = true;
        }
        if (workcheck::SHOWSNONNUMBER(shown)) seen.insert("nan or inf shown");
        const std::string extra = ROW25EXTRA(shown, bottom);
        if (!extra.empty()) seen.insert("row 1 '" + frame::IMAGEROW(shown, 1) + "': " + extra);
    }
    EXPECT_TRUE(scatter) << "the scatter was shown";
    EXPECT_TRUE(secondpage) << "the residuals' second page was shown";
    std::string all;
    for (const std::string& s : seen) all += s + "\n";
    EXPECT_EQ(all, "");

    // The judge refuses each regression block damaged.
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"header cut short", CHANGED(work, "Residual  Standard.  ", "Residual  Stand")},
        {"pair line missing", CHANGED(work, "\r\n   2      2.00000", "\r\nx  2      2.00000")},
        {"p above 1", CHANGED(work, "<= 0.80768", "<= 1.80768")},
        {"negative zero", CHANGED(work, " r squared = 0.36000", " r squared = -0.00000")},
        {"level outside 90 to 99", CHANGED(work, " 95% interval of the slope", " 85% interval of the slope")},
        {"nan figure", CHANGED(work, " Fitted value = 9.02500", " Fitted value = nan")},
        {"negative standard error", CHANGED(work, "Std. error   = 0.06370", "Std. error   = -0.06370")},
        {"E form with five decimals", CHANGED(work, "Std. error   = 0.06370", "Std. error   = 6.37000E-02")},
    };
    for (const auto& d : damaged) EXPECT_NE(workcheck::CHECKWORKFILE(d.bytes), "") << d.what << " was taken";
}
