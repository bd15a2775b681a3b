// The module and orbareport agree on the largest analysis number: the last
// one the module gives a result, 9223372036854775807, is one orbareport reads,
// and the one after it, which the module never writes, is one it skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/frame_fixture.h"
#include "workfile/resultcsv.h"
#include "workfile/workfile.h"

using namespace frame;

TEST(ResultsBound, TheModulesLastNumberIsOneOrbareportReads) {
    TempDir dir;
    WRITE("results.csv", std::string(RESULTHEADER) + "\r\nt,A,9223372036854775806,result,p,1\r\n");
    WORKFILE wf;
    ASSERT_TRUE(RESULTSOPEN(wf.results, "results.csv"));
    RESULTSTART(wf, "KENDALL'S TAU");
    RESULTROW(wf, "tau", 0.5);
    ASSERT_TRUE(RESULTSWRITE(wf.results)) << wf.results.reason;
    ASSERT_TRUE(RESULTSCLOSE(wf.results));
    const std::string orbareport = std::string(ORBA_BUILD_DIR) + "/orbareport";
    std::string out, err;
    EXPECT_EQ(RUNPROGRAM(orbareport, {"--analysis", "9223372036854775807", "results.csv"}, &out, &err), 0)
        << err;
    EXPECT_EQ(out.rfind("### Analysis 9223372036854775807: KENDALL'S TAU (", 0), 0u) << out;
    EXPECT_NE(out.find("| tau | 0.5 |"), std::string::npos) << out;
    WRITE("beyond.csv", std::string(RESULTHEADER) + "\r\nt,A,9223372036854775808,result,p,1\r\n");
    EXPECT_NE(RUNPROGRAM(orbareport, {"beyond.csv"}, &out, &err), 0);
}
