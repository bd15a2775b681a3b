// The exact computations at the largest sizes each procedure allows: the
// Mann-Whitney exact p with a group under 10 values among 200, Fisher's
// exact test from small tables to counts of 2^53, Kendall's exact
// two-tailed p and the small-count check of a 49 by 49 table. Prints the
// median time of each with its goal; the exit status is 1 when a goal is
// missed (the Mann-Whitney exact p under 10 ms at every allowed size, the
// others a few times the figures of bench/README.md).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "stats/stats.h"

namespace {

// The median of runs timings of work, in milliseconds.
double MEDIAN(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Pooled values of m in group I and rest in group II: ranks 1 to N, or with
// every value three times (runs of ties) when tied.
struct SAMPLE {
    std::vector<double> values;
    std::vector<int16_t> marks;
};
SAMPLE MAKESAMPLE(int one, int two, bool tied) {
    SAMPLE s;
    for (int i = 0; i < one + two; ++i) {
        // Group I takes every k-th value so that the observed sum is not an end.
        s.values.push_back(tied ? (i / 3) : i);
        s.marks.push_back(0);
    }
    int placed = 0;
    for (int i = 0; i < one + two; ++i) {
        const bool first = placed < one && (i % ((one + two) / one) == 0);
        s.marks[static_cast<size_t>(i)] = first ? int16_t{0} : int16_t{1};
        if (first) ++placed;
    }
    for (int i = one + two - 1; placed < one; --i)
        if (s.marks[static_cast<size_t>(i)] == 1) {
            s.marks[static_cast<size_t>(i)] = 0;
            ++placed;
        }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 51;
    bool met = true;
    std::printf("Exact computations, median of %d runs\n\n", runs);
    std::printf("| Computation | Time | Goal |\n|---|---|---|\n");

    const struct {
        const char* name;
        int one, two;
        bool tied;
    } mw[] = {
        {"J exact, 9 and 191 values", 9, 191, false},
        {"J exact, 9 and 191 values, runs of three ties", 9, 191, true},
        {"J exact, 100 and 9 values", 100, 9, false},
        {"J exact, 100 and 9 values, runs of three ties", 100, 9, true},
        {"J exact, 1 and 199 values", 1, 199, false},
    };
    double worst = 0;
    for (const auto& c : mw) {
        const SAMPLE s = MAKESAMPLE(c.one, c.two, c.tied);
        MWEXACTP r{};
        const double ms = MEDIAN(runs, [&] { r = MWEXACT(s.values, s.marks); });
        worst = std::max(worst, ms);
        std::printf("| %s | %.3f ms (two-tailed p %.3g) | < 10 ms: %s |\n", c.name, ms, r.twotailed,
                    ms < 10 ? "met" : "NOT met");
    }
    if (worst >= 10) met = false;

    constexpr int64_t TOP = int64_t{1} << 53;
    const struct {
        const char* name;
        int64_t a, b, c, d;
        double goal;  // ms
    } fisher[] = {
        {"B Fisher, 10 5 / 3 12", 10, 5, 3, 12, 0.1},
        {"B Fisher, 1000 1200 / 1100 1000", 1000, 1200, 1100, 1000, 0.1},
        {"B Fisher, four counts of 10^6", 1000000, 1000000, 1000000, 1000000, 0.2},
        {"B Fisher, four counts of 10^9", 1000000000, 1000000000, 1000000000, 1000000000, 5},
        {"B Fisher, four counts of 10^11", 100000000000, 100000000000, 100000000000,
         100000000000, 50},
        {"B Fisher, 1 2 / 3 2^53", 1, 2, 3, TOP, 0.05},
        {"B Fisher, four counts of 2^53 (beyond exact reach)", TOP, TOP, TOP, TOP, 150},
    };
    const auto goal = [&met](double ms, double most) {
        met = met && ms <= most;
        return ms <= most ? "met" : "NOT met";
    };
    for (const auto& c : fisher) {
        FISHERTEST f{};
        const double ms =
            MEDIAN(std::min(runs, 11), [&] { f = FISHEREXACT(c.a, c.b, c.c, c.d); });
        if (f.exact)
            std::printf("| %s | %.3f ms (two-tailed p %.3g) | <= %g ms: %s |\n", c.name, ms,
                        f.twotailed, c.goal, goal(ms, c.goal));
        else
            std::printf("| %s | %.3f ms (no p) | <= %g ms: %s |\n", c.name, ms, c.goal,
                        goal(ms, c.goal));
    }

    double tau = 0;
    const double taums = MEDIAN(runs, [&] {
        for (int16_t s = 0; s <= 45; ++s) tau += TAUTWOTAIL(10, s, 0.5);
    });
    std::printf("| D two-tailed, 10 cases, all 46 values of S | %.4f ms | <= 0.02 ms: %s |\n", taums,
                goal(taums, 0.02));

    const std::vector<int64_t> cells(49 * 49, 7);
    SMALLEXPECTED e{};
    const double ems = MEDIAN(runs, [&] { e = EXPECTEDCOUNTS(49, 49, cells); });
    std::printf("| C small expected counts, 49 x 49 | %.4f ms | <= 0.05 ms: %s |\n", ems, goal(ems, 0.05));

    std::printf("\nJ worst %.3f ms; goals: %s\n", worst, met ? "all met" : "NOT all met");
    return met ? 0 : 1;
}
