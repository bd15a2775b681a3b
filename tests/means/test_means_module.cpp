// The means module whole on the headless console, from its command line
// through its menu and every entry to F10: the work file holds one sound
// block per result (the work-file judge of the scripted runs), results.csv
// its rows, and every screen that waits for a key leaves row 25 to the
// bottom line and lies on rows 1 to 24.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "means/means.h"
#include "module/module.h"
#include "module/settings.h"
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

}  // namespace

TEST(MeansModule, EveryEntryFromTheMenuWritesSoundBlocksAndLeavesRowTwentyFive) {
    frame::TempDir dir{"orba-means-module-"};
    const std::string bottom = "Department of Statistics";
    frame::WRITE("orba.sys", "1 1" + SCRAMBLEFIELD("") + SCRAMBLEFIELD("County Survey Office") +
                                 SCRAMBLEFIELD(bottom));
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
    // A: values with help on the way, then a summary; B: values, then a
    // refused summary; C: pasted pairs; D: three groups; E: one and two
    // samples. Each entry left with F10, the module with F10.
    type("a" "a5.1\r^   4.9\r5.6\r5.8\r!5\rb " "b25\r102.3\r8.1\r100\rc " "!");
    type("b" "a12.1\r14.3\r11.8\r!10.2\r11.1\r12.4\r!a " "b5\r1\r2\r5\r1\r0\r " "!");
    type("c");
    headless::paste("72 70\n80 75\n65 66\n90 84\n");
    type("!b !");
    type("d" "23\r25\r21\r!30\r28\r33\r!22\r20\r25\r!! !");
    type("e" "a42\r100\r.5\rb " "b45\r100\r30\r110\rb " "!");
    type("!");
    std::string a0 = "means", a1 = "1", a2 = "123-45-6789", a3 = "1";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    EXPECT_EQ(MODULEMAIN(MEANSMODULE, 4, argv), 0);
    EXPECT_FALSE(headless::exhausted()) << "every entry and the menu were left by their keys";
    EXPECT_EQ(headless::pending(), 0) << "every key was asked for";

    std::vector<workcheck::BLOCK> blocks;
    EXPECT_EQ(workcheck::CHECKWORKFILE(frame::READ("printer.wrk"), &blocks), "");
    std::vector<std::string> titles;
    for (const workcheck::BLOCK& b : blocks) titles.push_back(b.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"ONE-SAMPLE T-TEST", "ONE-SAMPLE T-TEST",
                                                "TWO-SAMPLE T-TEST", "PAIRED T-TEST", "ONE-WAY ANOVA",
                                                "ONE-PROPORTION Z-TEST", "TWO-PROPORTION Z-TEST"}));
    const std::string csv = frame::READ("results.csv");
    for (const std::string& title : titles) EXPECT_NE(csv.find("," + title + ","), std::string::npos) << title;

    std::set<std::string> seen;
    EXPECT_GT(frame::WAITS().size(), 40u) << "the screens at the key waits were recorded";
    for (const ScreenImage& shown : frame::WAITS()) {
        if (workcheck::SHOWSNONNUMBER(shown)) seen.insert("nan or inf shown");
        const std::string extra = ROW25EXTRA(shown, bottom);
        if (!extra.empty()) seen.insert("row 10 '" + frame::IMAGEROW(shown, 10) + "': " + extra);
    }
    std::string all;
    for (const std::string& s : seen) all += s + "\n";
    EXPECT_EQ(all, "");
}
