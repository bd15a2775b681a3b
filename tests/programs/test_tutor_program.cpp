// The tutor program run whole from outside: whatever happens it ends with
// status 0, which is all the shell looks at, and a terminal it cannot open
// is said in one line on standard error. Nothing is written to its folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/frame_fixture.h"

TEST(TutorProgram, EveryEndIsStatusZero) {
    const std::string tutor = std::string(ORBA_BUILD_DIR) + "/tutor";
    const frame::TempDir dir{"orba-tutor-program-"};
    std::string out;
    std::string err;
    // Standard output is a file here: no terminal to open.
    EXPECT_EQ(frame::RUNPROGRAM(tutor, {}, &out, &err), 0);
    EXPECT_EQ(out, "");
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.rfind("tutor: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "more than one line: " << err;
    // Arguments it does not know change nothing.
    EXPECT_EQ(frame::RUNPROGRAM(tutor, {"7", "x"}, &out, &err), 0);
    EXPECT_EQ(err.rfind("tutor: ", 0), 0u) << err;
    EXPECT_EQ(frame::RUNPROGRAM(tutor, {"--help"}, &out, &err), 0);
    EXPECT_EQ(out.rfind("Usage: tutor\n", 0), 0u) << out;
    EXPECT_NE(out.find("ORBA_DISPLAYMODE"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::is_empty(dir.dir));
}
