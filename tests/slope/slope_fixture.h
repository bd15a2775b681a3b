// Helpers for the tests of the slope module's procedures: the headless run
// of the rank procedures' fixture (a temporary work file, the images at
// every key wait), the pairs typed, and results.csv read back.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "slope/pairs.h"
#include "slope/slope.h"
#include "tests/procedures/rank_fixture.h"
#include "workfile/resultcsv.h"

namespace slopetest {

class SlopeTest : public rank::RankTest {
protected:
    void SetUp() override {
        rank::RankTest::SetUp();
        KEPTPAIRS = {};
    }
    void TearDown() override {
        KEPTPAIRS = {};
        rank::RankTest::TearDown();
    }
    // Queues the typing of pairs, each value ended by Enter, as digits with
    // 17 significant digits (every double typed reads back as itself).
    static void TYPEPAIRS(const std::vector<double>& x, const std::vector<double>& y) {
        for (size_t i = 0; i < x.size(); ++i)
            headless::type(rank::FORMAT("%.17g\r%.17g\r", x[i], y[i]));
    }
};

}  // namespace slopetest
