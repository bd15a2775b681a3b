// The run time's formatted output: printf's results, except that a value
// exactly halfway at the shown places rounds away from zero and a value that
// shows as zero has no minus sign. Halfway is decided on the binary value.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "dostext/dosformat.h"
#include "tests/support/locale_fixture.h"

namespace {

std::string SHOW(const char* format, double value) {
    char text[512];
    DOSFORMAT(text, sizeof text, format, value);
    return text;
}

// Fixed-point values: halves in binary (1/64, 1/128, 2.5, ...) round away
// from zero; values that only look like halves in decimal (2.675, 0.015635)
// are stored below or above and round as printf does.
TEST(DosFormat, FixedPointRounding) {
    const struct {
        const char* format;
        double value;
        const char* shown;
    } CASES[] = {
        // Halfway: away from zero, in every format the procedures use.
        {"%-8.5f", 0.015625, "0.01563 "},         {"%-12.5f", 0.421875, "0.42188     "},
        {"%11.5f", -0.015625, "   -0.01563"},     {"%-11.5f", 0.140625, "0.14063    "},
        {"%-12.4f", 0.03125, "0.0313      "},     {"%-8.3f", 0.0625, "0.063   "},
        {"%.4f", 0.96875, "0.9688"},              {"%-lf", 0.0078125, "0.007813"},
        {"%-8.0f", 10.5, "11      "},             {"%.0f", 2.5, "3"},
        {"%.0f", -2.5, "-3"},                     {"%.0f", 0.5, "1"},
        {"%.0f", -0.5, "-1"},                     {"%.0f", 99.5, "100"},
        {"%.0f", 4503599627370494.5, "4503599627370495"},
        {"%.1f", 1125899906842624.25, "1125899906842624.3"},  // a half where a double's step is 1/4
        // Not halfway in binary: printf's nearest.
        {"%.2f", 2.675, "2.67"},                  {"%-8.5f", 0.015635, "0.01563 "},
        {"%.2f", std::nextafter(0.125, 0.0), "0.12"},
        {"%.2f", std::nextafter(0.125, 1.0), "0.13"},
        {"%.5f", 1.0 / 3.0, "0.33333"},           {"%.0f", 0.49999999999999994, "0"},
        // Flags and widths around a half.
        {"%+.2f", 0.125, "+0.13"},                {"% .2f", 0.125, " 0.13"},
        {"%08.2f", -0.125, "-0000.13"},           {"%-8.2f|", 0.125, "0.13    |"},
        {"%#.0f", 2.5, "3."},                     {"%F", 0.0078125, "0.007813"},
        // No minus sign on a shown zero.
        {"%.5f", -0.0, "0.00000"},                {"%.5f", -1e-300, "0.00000"},
        {"%.5f", -4.9e-6, "0.00000"},             {"%.5f", -5.1e-6, "-0.00001"},
        {"%11.5f", -0.02055, "   -0.02055"},      {"%.0f", -0.4, "0"},
        {"%.0f", -0.6, "-1"},                     {"%-12.4f", -1e-5, "0.0000      "},
        // What printf writes for the rest.
        {"%.2f", std::numeric_limits<double>::infinity(), "inf"},
        {"%.3e", 0.0625, "6.250e-02"},
    };
    for (const auto& c : CASES) EXPECT_EQ(SHOW(c.format, c.value), c.shown) << c.format << " " << c.value;
}

// The largest and the smallest doubles: all their digits are read, nothing
// overflows; the smallest subnormal (2^-1074, whose last digit is a 5) is
// halfway at 1073 places.
TEST(DosFormat, ExtremeValues) {
    char reference[400];
    std::snprintf(reference, sizeof reference, "%.2f", DBL_MAX);
    EXPECT_EQ(SHOW("%.2f", DBL_MAX), reference);
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(SHOW("%.0f", tiny), "0");
    EXPECT_EQ(SHOW("%.0f", -tiny), "0");
    EXPECT_EQ(DOSFORMAT(nullptr, 0, "%.1073f", tiny), 1075);
    std::string all(1100, '\0');
    DOSFORMAT(all.data(), all.size(), "%.1073f", tiny);
    std::string theirs(1100, '\0');
    std::snprintf(theirs.data(), theirs.size(), "%.1073f", tiny);  // ...562: a half to even
    ASSERT_EQ(theirs[1074], '2');
    theirs[1074] = '3';
    EXPECT_STREQ(all.c_str(), theirs.c_str());
}

// Every other conversion, several in one format, the star forms, the result
// and the truncation are snprintf's.
TEST(DosFormat, OtherConversionsAsSnprintf) {
    char mine[64], theirs[64];
    const int n = DOSFORMAT(mine, sizeof mine, "%d|%-3d|%5s|%x|%lu|%lld|%c|%%|%*.*f|%-*d|",
                            7, -4, "ab", 255U, 99UL, -5LL, 'x', 8, 2, 0.3, 4, 3);
    const int m = std::snprintf(theirs, sizeof theirs, "%d|%-3d|%5s|%x|%lu|%lld|%c|%%|%*.*f|%-*d|",
                                7, -4, "ab", 255U, 99UL, -5LL, 'x', 8, 2, 0.3, 4, 3);
    EXPECT_EQ(n, m);
    EXPECT_STREQ(mine, theirs);
    char small[5];
    EXPECT_EQ(DOSFORMAT(small, sizeof small, "%s%.1f", "abc", 0.25), 6);
    EXPECT_STREQ(small, "abc0");
    EXPECT_EQ(DOSFORMAT(nullptr, 0, "N = %d", 150), 7);
}

// A locale with a decimal comma, set for the whole process, changes no
// number: each keeps its point, the halves still round away from zero
// (which reads the point in the exact expansion) and a value that shows as
// zero still has no minus sign.
TEST(DosFormat, APointWhateverTheLocale) {
    const struct {
        const char* format;
        double value;
        const char* shown;
    } CASES[] = {
        {"%.5f", 1.0 / 3.0, "0.33333"},       {"%-8.5f", 0.015625, "0.01563 "},
        {"%.0f", 2.5, "3"},                   {"%#.0f", 2.5, "3."},
        {"%11.5f", -0.02055, "   -0.02055"},  {"%.5f", -4.9e-6, "0.00000"},
        {"%.3e", 0.0625, "6.250e-02"},        {"%g", 2.5, "2.5"},
        {"%-12.4f", 1234.5, "1234.5000   "},
    };
    for (const char* name : localerun::COMMALOCALES) {
        const std::string missing = localerun::LOCALEMISSING(name);
        if (!missing.empty()) GTEST_SKIP() << missing;
        const localerun::GLOBALLOCALE locale(name);
        ASSERT_TRUE(locale.set) << name;
        for (const auto& c : CASES) EXPECT_EQ(SHOW(c.format, c.value), c.shown) << name << " " << c.format;
    }
}

}  // namespace
