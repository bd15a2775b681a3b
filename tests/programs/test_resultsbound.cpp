// The module and orbareport agree on the largest analysis number: the last
// one the module gives a result, 999999999, is one orbareport reads, and the
// one after it, which the module never writes, is one it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/frame_fixture.h"
#include "workfile/resultcsv.h"
#include "workfile/workfile.h"

using namespace frame;

TEST(ResultsBound, TheModulesLastNumberIsOneOrbareportReads) {
    TempDir dir;
    WRITE("results.csv", std::string(RESULTHEADER) + "\r\nt,A,999999998,result,p,1\r\n");
    WORKFILE wf;
    ASSERT_TRUE(RESULTSOPEN(wf.results, "results.csv"));
    RESULTSTART(wf, "KENDALL'S TAU");
    RESULTROW(wf, "tau", 0.5);
    ASSERT_TRUE(RESULTSWRITE(wf.results)) << wf.results.reason;
    ASSERT_TRUE(RESULTSCLOSE(wf.results));
    const std::string orbareport = std::string(ORBA_BUILD_DIR) + "/orbareport";
    std::string out, err;
    EXPECT_EQ(RUNPROGRAM(orbareport, {"--analysis", "999999999", "results.csv"}, &out, &err), 0)
        << err;
    EXPECT_EQ(out.rfind("### Analysis 999999999: KENDALL'S TAU (", 0), 0u) << out;
    EXPECT_NE(out.find("| tau | 0.5 |"), std::string::npos) << out;
    WRITE("beyond.csv", std::string(RESULTHEADER) + "\r\nt,A,1000000000,result,p,1\r\n");
    EXPECT_NE(RUNPROGRAM(orbareport, {"beyond.csv"}, &out, &err), 0);
}
