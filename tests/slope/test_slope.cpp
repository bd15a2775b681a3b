#include "tests/slope/slope_fixture.h"
#include "tests/stats/reference/regression_cases.h"
namespace {
class LineTest : public slopetest::SlopeTest {};
TEST_F(LineTest, Probe) {
    const auto& c = regression::LINE_CASES[0];
    TYPEPAIRS(c.x, c.y);
    headless::key(PCKEY_F10);
    headless::type("b");
    headless::key(PCKEY_F10);
    LSLINEPROC(wf);
    std::printf("%s\n", rank::PICTURE(SCREEN).c_str());
    std::printf("%s\n", FILETEXT().c_str());
}
}
