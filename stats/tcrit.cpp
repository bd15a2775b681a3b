// TCRIT90, TCRIT95, TCRIT99 - two-sided critical values of Student's t.
//
// DESCRIPTION
//   The upper 5, 2.5 and 0.5 percent points of Student's t distribution to
//   three decimals: one row per degree of freedom from 1 to 29, then five
//   bands (30-34, 35-49, 50-89, 90-149, 150 and more) that take the values
//   for 30, 40, 60 and 120 degrees of freedom and the normal quantile.
//   Nothing is interpolated.
//
// REFERENCE
//   Fisher, R. A. and Yates, F. (1963), Statistical Tables for Biological,
//   Agricultural and Medical Research, 6th ed., Table III (distribution of t).
#include <array>
#include <cstddef>

#include "stats/stats.h"

namespace {

struct TROW {
    double t90, t95, t99;
};

// Rows 0 to 28: 1 to 29 degrees of freedom. Rows 29 to 33: the bands.
constexpr std::array<TROW, 34> TTABLE = {{
    {6.314, 12.706, 63.657}, {2.920, 4.303, 9.925}, {2.353, 3.182, 5.841},
    {2.132, 2.776, 4.604},   {2.015, 2.571, 4.032}, {1.943, 2.447, 3.707},
    {1.895, 2.365, 3.499},   {1.860, 2.306, 3.355}, {1.833, 2.262, 3.250},
    {1.812, 2.228, 3.169},   {1.796, 2.201, 3.106}, {1.782, 2.179, 3.055},
    {1.771, 2.160, 3.012},   {1.761, 2.145, 2.977}, {1.753, 2.131, 2.947},
    {1.746, 2.120, 2.921},   {1.740, 2.110, 2.898}, {1.734, 2.101, 2.878},
    {1.729, 2.093, 2.861},   {1.725, 2.086, 2.845}, {1.721, 2.080, 2.831},
    {1.717, 2.074, 2.819},   {1.714, 2.069, 2.807}, {1.711, 2.064, 2.797},
    {1.708, 2.060, 2.787},   {1.706, 2.056, 2.779}, {1.703, 2.052, 2.771},
    {1.701, 2.048, 2.763},   {1.699, 2.045, 2.756},
    {1.697, 2.042, 2.750},   // 30 to 34
    {1.684, 2.021, 2.704},   // 35 to 49
    {1.671, 2.000, 2.660},   // 50 to 89
    {1.658, 1.980, 2.617},   // 90 to 149
    {1.645, 1.960, 2.576},   // 150 and more
}};

// The table row for df degrees of freedom; below 1 reads the first row.
const TROW& TROWFOR(int16_t df) {
    if (df < 1) return TTABLE[0];
    if (df < 30) return TTABLE[static_cast<size_t>(df - 1)];
    if (df < 35) return TTABLE[29];
    if (df < 50) return TTABLE[30];
    if (df < 90) return TTABLE[31];
    if (df < 150) return TTABLE[32];
    return TTABLE[33];
}

}  // namespace

// Critical value at 90 percent confidence.
double TCRIT90(int16_t df) { return TROWFOR(df).t90; }

// Critical value at 95 percent confidence.
double TCRIT95(int16_t df) { return TROWFOR(df).t95; }

// Critical value at 99 percent confidence.
double TCRIT99(int16_t df) { return TROWFOR(df).t99; }
