// The association module's procedures through the headless console.
#include <gtest/gtest.h>

#include "kinship/kinship.h"
#include "tests/procedures/rank_fixture.h"

namespace {

class KinshipTest : public rank::RankTest {};

TEST_F(KinshipTest, Dump) {
    headless::type("2.1\r3.0\r3.4\r4.1\r1.9\r2.2\r5.6\r6.0\r4.2\r4.4\r3.3\r3.9\r6.1\r6.8\r5.0\r5.1\r2.8\r3.6\r4.7\r4.0\r");
    headless::key(PCKEY_F10);
    headless::key('b');
    headless::key(PCKEY_F10);
    PEARSONPROC(wf);
    for (const ScreenImage& i : WAITS()) std::printf("%s\n", rank::PICTURE(i).c_str());
    std::printf("[%s]\n", FILETEXT().c_str());
}

}  // namespace
