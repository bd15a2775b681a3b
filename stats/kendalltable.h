// The exact upper tail of Kendall's S for 4 to 10 untied cases, and the
// distribution of S for 1 to 10 untied cases, for the tail beyond the end of
// that table and for the two-tailed p.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Rows |S| = 0 to 36, columns N = 4 to 10: the probability, for N untied
// cases, of an S at least as large as the row. Cells that untied data cannot
// reach (the other parity than N(N - 1)/2, beyond the largest S) and cells
// below 0.00005 hold 0.
constexpr int TAILROWS = 37;
constexpr int TAILFIRSTN = 4;
constexpr int TAILLASTN = 10;
using TAILROW = std::array<double, 7>;
constexpr std::array<TAILROW, TAILROWS> KENDALLTAIL = {{
    //  N=4     N=5     N=6     N=7     N=8     N=9     N=10
    {0.625, 0.592, 0, 0, 0.548, 0.54, 0},   // 0
    {0, 0, 0.5, 0.5, 0, 0, 0.5},            // 1
    {0.375, 0.408, 0, 0, 0.452, 0.46, 0},   // 2
    {0, 0, 0.36, 0.386, 0, 0, 0.431},       // 3
    {0.167, 0.242, 0, 0, 0.36, 0.381, 0},   // 4
    {0, 0, 0.235, 0.281, 0, 0, 0.364},      // 5
    {0.042, 0.117, 0, 0, 0.274, 0.306, 0},  // 6
    {0, 0, 0.136, 0.191, 0, 0, 0.3},        // 7
    {0, 0.042, 0, 0, 0.199, 0.238, 0},      // 8
    {0, 0, 0.068, 0.119, 0, 0, 0.242},      // 9
    {0, 0.0083, 0, 0, 0.138, 0.179, 0},     // 10
    {0, 0, 0.028, 0.068, 0, 0, 0.19},       // 11
    {0, 0, 0, 0, 0.089, 0.13, 0},           // 12
    {0, 0, 0.0083, 0.035, 0, 0, 0.146},     // 13
    {0, 0, 0, 0, 0.054, 0.09, 0},           // 14
    {0, 0, 0.0014, 0.015, 0, 0, 0.108},     // 15
    {0, 0, 0, 0, 0.031, 0.06, 0},           // 16
    {0, 0, 0, 0.0054, 0, 0, 0.078},         // 17
    {0, 0, 0, 0, 0.016, 0.038, 0},          // 18
    {0, 0, 0, 0.0014, 0, 0, 0.054},         // 19
    {0, 0, 0, 0, 0.0071, 0.022, 0},         // 20
    {0, 0, 0, 0.0002, 0, 0, 0.036},         // 21
    {0, 0, 0, 0, 0.0028, 0.012, 0},         // 22
    {0, 0, 0, 0, 0, 0, 0.023},              // 23
    {0, 0, 0, 0, 0.0009, 0.0063, 0},        // 24
    {0, 0, 0, 0, 0, 0, 0.014},              // 25
    {0, 0, 0, 0, 0.0002, 0.0029, 0},        // 26
    {0, 0, 0, 0, 0, 0, 0.0083},             // 27
    {0, 0, 0, 0, 0, 0.0012, 0},             // 28
    {0, 0, 0, 0, 0, 0, 0.0046},             // 29
    {0, 0, 0, 0, 0, 0.0004, 0},             // 30
    {0, 0, 0, 0, 0, 0, 0.0023},             // 31
    {0, 0, 0, 0, 0, 0.0001, 0},             // 32
    {0, 0, 0, 0, 0, 0, 0.0011},             // 33
    {0, 0, 0, 0, 0, 0, 0},                  // 34
    {0, 0, 0, 0, 0, 0, 0.0005},             // 35
    {0, 0, 0, 0, 0, 0, 0},                  // 36
}};

// Number of orderings of n untied cases (n = 1 to 10) with exactly k
// discordant pairs, k = 0 to 45: the coefficients of the product of
// (1 + q + ... + q^(i-1)) for i = 1 to n. S = n(n - 1)/2 - 2k.
using ORDERCOUNTS = std::array<std::array<int64_t, 46>, 11>;
constexpr ORDERCOUNTS DISCORDANT = [] {
    ORDERCOUNTS count{};
    count[1][0] = 1;
    for (size_t i = 2; i <= 10; ++i)
        for (size_t k = 0; k < 46; ++k)
            for (size_t j = 0; j < i && j <= k; ++j) count[i][k] += count[i - 1][k - j];
    return count;
}();
constexpr int64_t ORDERINGS10 = 3628800;  // 10!

// For 10 untied cases, the number of orderings with S of at least s, s being
// 0 to 45 with the parity of 45; over ORDERINGS10 it is the exact P(S >= s).
constexpr int64_t TAIL10COUNT(int s) {
    int64_t count = 0;
    for (int k = 0; 45 - 2 * k >= s; ++k) count += DISCORDANT[10][static_cast<size_t>(k)];
    return count;
}
