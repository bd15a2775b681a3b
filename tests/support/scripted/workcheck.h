// The shape of a work file: nothing but whole report blocks of the
// procedures, stored as DOS text, every number in plain fixed-point form.
// Used by the module fuzz target, the scripted runs and the terminal
// journeys to judge what the module left in printer.wrk.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"

// The checks are not part of what a fuzzer should explore: no coverage
// feedback from them.
#if defined(__clang__)
#define WORKCHECK_QUIET __attribute__((no_sanitize("coverage")))
#else
#define WORKCHECK_QUIET
#endif

namespace workcheck {

// A number printed with a fixed-point format: optional minus, digits,
// optionally a point and more digits.
constexpr const char* NUMBER = "(-?[0-9]+(?:\\.[0-9]+)?)";

// Range a number of a line must lie in; lo > hi means any value.
struct RANGE {
    double lo = 1, hi = 0;
};

// One body line of a block: its possible forms ('#' stands for a number
// padded with blanks on the right, '@' for one padded on the left, either
// followed by its number of decimals), whether
// the line may be missing, and the ranges of its numbers in order.
struct LINEFORM {
    std::vector<const char*> forms;
    bool optional = false;
    std::vector<RANGE> ranges;
};

// One report block: its title line and the lines that follow it.
struct BLOCKFORM {
    const char* title;
    std::vector<LINEFORM> lines;
};

constexpr RANGE ANY{1, 0};
constexpr RANGE PROB{0, 1};
constexpr RANGE NONNEG{0, 1e300};
constexpr RANGE UNIT{-1, 1};
constexpr RANGE COUNT{1, 1e300};

// The measures lines shared by the summary-value and the table procedures.
inline std::vector<LINEFORM> MEASURELINES() {
    return {
        {{" Number of rows    = #0"}, false, {COUNT}},
        {{" Number of columns = #0"}, false, {COUNT}},
        {{" Sample size       = #0"}, false, {NONNEG}},
        {{" Chi-square        = #5"}, false, {NONNEG}},
        {{" df                = #0"}, false, {COUNT}},
        {{" p                <= #5"}, false, {PROB}},
        {{" Phi               = #5"}, true, {NONNEG}},
        {{" Pearson's C       = #5"}, false, {{0, 1}}},
        {{" Cramer's V        = #5"}, false, {NONNEG}},
        {{" Tschuprow's T     = #5"}, false, {NONNEG}},
    };
}

// The lines of Jaspen's M: a heading, a line for each of 2 to 10
// categories, the line of all values and the one of M.
inline std::vector<LINEFORM> JASPENLINES() {
    std::vector<LINEFORM> lines = {{{" Category      N          Mean"}, false, {}}};
    for (int c = 1; c <= 10; ++c)
        lines.push_back({{"@0  @0  @5"}, c > 2, {{1, 10}, COUNT, ANY}});
    lines.push_back({{"      All  @0  @5"}, false, {{3, 200}, ANY}});
    lines.push_back({{" M = #5   Population SD = #5"}, false, {ANY, {0, 1e300}}});
    return lines;
}

// A p line of the means module in its two forms: "p = 0.01234" and
// "p < 0.00001", after the given start and before the given tail.
#define MEANSP(start, tail) start "p = #5   " tail, start "p < 0.00001   " tail

// The coefficient table of the regression module's line and summary
// blocks: its heading, then estimate, standard error, t and two-tailed p of
// the intercept and of the slope.
#define SLOPEP(start) start "  <= #5", start "   < 0.00001"
inline std::vector<LINEFORM> COEFFICIENTTABLE() {
    return {
        {{"                    Estimate      Std. error            t  p two-tailed "}, false, {}},
        {{SLOPEP(" Intercept a $ $ $")}, false, {ANY, NONNEG, ANY, PROB}},
        {{SLOPEP(" Slope b     $ $ $")}, false, {ANY, NONNEG, ANY, PROB}},
    };
}

// The lines of the regression module's residuals: the line, the heading, a
// line for each of 3 to 200 pairs (its standardised residual a dash where
// the pair's leverage is 1, the largest in size marked *) and the note.
inline std::vector<LINEFORM> RESIDUALLINES() {
    std::vector<LINEFORM> lines = {
        {{" N = #0 pairs, y = $ + $ x, s = $"}, false, {{3, 200}, ANY, ANY, NONNEG}},
        {{" Pair            X            Y       Fitted     Residual  Standard.  "}, false, {}},
    };
    for (int pair = 1; pair <= 200; ++pair)
        lines.push_back({{"@0 $ $ $ $ $  ", "@0 $ $ $ $ $ *", "@0 $ $ $ $         -  "},
                         pair > 3,
                         {{1, 200}, ANY, ANY, ANY, ANY, ANY}});
    lines.push_back({{" * the largest standardised residual in size"}, false, {}});
    return lines;
}

// The kinds of report block.
inline const std::vector<BLOCKFORM>& BLOCKFORMS() {
    static const std::vector<BLOCKFORM> forms = {
        {"CHI-SQUARE MEASURES OF ASSOCIATION", MEASURELINES()},
        {"2x2 CHI-SQUARE",
         {
             {{"        B1         B2"}, false, {}},
             {{"    _____________________"}, false, {}},
             {{"   |          |          |"}, false, {}},
             {{"A1 |  #0|  #0|"}, false, {COUNT, COUNT}},
             {{"   |          |          |"}, false, {}},
             {{"   |----------|----------|"}, false, {}},
             {{"   |          |          |"}, false, {}},
             {{"A2 |  #0|  #0|"}, false, {COUNT, COUNT}},
             {{"   |__________|__________|"}, false, {}},
             {{""}, false, {}},
             {{" df    = 1"}, false, {}},
             {{" Chi^2 = #5"}, false, {NONNEG}},
             {{"    p <= #5"}, false, {PROB}},
             {{"With Yates Correction"}, true, {}},
             {{"    Phi   = #5"}, false, {{0, 1}}},
             {{"    Phi^2 = #5"}, false, {{0, 1}}},
             {{"90% Confidence interval", "95% Confidence interval", "99% Confidence interval"},
              false,
              {}},
             {{"@5 <= Phi <= #5"}, false, {UNIT, UNIT}},
         }},
        {"NxM CHI-SQUARE", MEASURELINES()},
        {"KENDALL'S TAU",
         {
             {{"   N = #0"}, false, {{4, 150}}},
             {{" Tau = #4"}, false, {UNIT}},
             {{"   z = #4"}, false, {ANY}},
             {{"  p <= #4"}, false, {PROB}},
         }},
        {"KENDALL'S PARTIAL TAU",
         {
             {{" N         = #0"}, false, {{4, 150}}},
             {{" Tau XY    = #4"}, false, {UNIT}},
             {{" Tau XZ    = #4"}, false, {UNIT}},
             {{" Tau YZ    = #4"}, false, {UNIT}},
             {{" Tau XY.Z  = #4"}, false, {UNIT}},
             {{" z         = #4"}, false, {ANY}},
             {{" p        <= #5", " p         < 0.00001"}, false, {PROB}},
             {{" Exact: all #0! orders of Y", " Normal approximation of z"}, false, {{4, 9}}},
         }},
        {"JASPEN'S M", JASPENLINES()},
        {"MANN-WHITNEY U-TEST",
         {
             {{" N1 = #0  N2 = #0"}, false, {{1, 100}, {1, 199}}},
             {{" R1 = #0  R2 = #0"}, false, {NONNEG, NONNEG}},
             {{" U  = #0  U' = #0"}, false, {NONNEG, NONNEG}},
             {{" z  = #3  p <= #4", "Consult table of U values.", "All values are tied."},
              false,
              {NONNEG, PROB}},
         }},
        {"SOMERS' D",
         {
             {{" Number of rows    = #0"}, false, {{2, 49}}},
             {{" Number of columns = #0"}, false, {{2, 49}}},
             {{" Sample size       = #0"}, false, {COUNT}},
             {{" d(Y|X)    = @5  ASE = #5  z = @3  p = #5", " d(Y|X)    = @5  ASE = #5  z = @3  p < 0.00001",
               " d(Y|X)    = @5  ASE = #5  z: none, ASE 0"},
              false,
              {UNIT, NONNEG, ANY, PROB}},
             {{" d(X|Y)    = @5  ASE = #5  z = @3  p = #5", " d(X|Y)    = @5  ASE = #5  z = @3  p < 0.00001",
               " d(X|Y)    = @5  ASE = #5  z: none, ASE 0"},
              false,
              {UNIT, NONNEG, ANY, PROB}},
             {{" Symmetric = @5  ASE = #5  z = @3  p = #5", " Symmetric = @5  ASE = #5  z = @3  p < 0.00001",
               " Symmetric = @5  ASE = #5  z: none, ASE 0"},
              false,
              {UNIT, NONNEG, ANY, PROB}},
             {{" X: the rows, Y: the columns, both ordered."}, false, {}},
             {{" z = d / ASE; p two-tailed, normal approximation."}, false, {}},
         }},
        {"GUTTMAN'S LAMBDA",
         {
             {{" Number of rows    = #0"}, false, {{2, 49}}},
             {{" Number of columns = #0"}, false, {{2, 49}}},
             {{" Sample size       = #0"}, false, {COUNT}},
             {{" Lambda(C|R) = #5  ASE = #5"}, false, {{0, 1}, NONNEG}},
             {{" Lambda(R|C) = #5  ASE = #5"}, false, {{0, 1}, NONNEG}},
             {{" Symmetric   = #5  ASE = #5"}, false, {{0, 1}, NONNEG}},
             {{" C|R: the column guessed from the row."}, false, {}},
         }},
        {"KENDALL'S W",
         {
             {{" Judges (m)        = #0"}, false, {{2, 20}}},
             {{" Objects (N)       = #0"}, false, {{3, 49}}},
             {{" W                 = #5"}, false, {{0, 1}}},
             {{" Chi-square        = #5"}, false, {NONNEG}},
             {{" df                = #0"}, false, {{2, 48}}},
             {{" p                 = #5  chi-square", " p                 < 0.00001  chi-square"},
              false,
              {PROB}},
             {{" p                 = #5  exact", " p                 < 0.00001  exact"}, true, {PROB}},
             {{" Average rho       = @5"}, false, {UNIT}},
             {{" Tied ranks: W corrected for ties.", " No tied ranks."}, false, {}},
         }},
        {"ONE-SAMPLE T-TEST",
         {
             {{" n = #0   mean = ~   sd = ~"}, false, {COUNT, ANY, NONNEG}},
             {{" Hypothesised mean mu = ~"}, false, {}},
             {{" t = ~   df = #0   (Student's t)"}, false, {ANY, COUNT}},
             {{MEANSP(" ", "two-tailed")}, false, {PROB}},
             {{MEANSP(" ", "one-tailed, mean > mu")}, false, {PROB}},
             {{MEANSP(" ", "one-tailed, mean < mu")}, false, {PROB}},
             {{" #0% interval of the mean: ~ to ~"}, false, {{90, 99}}},
             {{" Cohen's d = ~"}, false, {}},
         }},
        {"TWO-SAMPLE T-TEST",
         {
             {{" Group I:  n = #0   mean = ~   sd = ~"}, false, {COUNT, ANY, NONNEG}},
             {{" Group II: n = #0   mean = ~   sd = ~"}, false, {COUNT, ANY, NONNEG}},
             {{" Difference of the means (I - II) = ~"}, false, {}},
             {{" Pooled t = ~   df = #0   p = #5   two-tailed", " Pooled t = ~   df = #0   p < 0.00001   two-tailed"},
              false, {ANY, COUNT, PROB}},
             {{"   #0% interval of I - II: ~ to ~"}, false, {{90, 99}}},
             {{" Welch t = ~   df = ~   p = #5   two-tailed", " Welch t = ~   df = ~   p < 0.00001   two-tailed"},
              false, {ANY, NONNEG, PROB}},
             {{"   #0% interval of I - II: ~ to ~"}, false, {{90, 99}}},
             {{" F test of the variances: F = ~   df = #0 and #0",
               " F test of the variances: none, a group's variance is 0."}, false, {NONNEG, COUNT, COUNT}},
             {{MEANSP("   ", "two-tailed")}, true, {PROB}},
             {{"   #0% interval of the variance ratio I / II: ~ to ~"}, true, {{90, 99}, NONNEG, NONNEG}},
         }},
        {"PAIRED T-TEST",
         {
             {{" Pairs n = #0"}, false, {{2, 200}}},
             {{" Mean difference (X - Y) = ~   sd = ~"}, false, {ANY, NONNEG}},
             {{" t = ~   df = #0   (Student's t)"}, false, {ANY, COUNT}},
             {{MEANSP(" ", "two-tailed")}, false, {PROB}},
             {{MEANSP(" ", "one-tailed, X > Y")}, false, {PROB}},
             {{MEANSP(" ", "one-tailed, X < Y")}, false, {PROB}},
             {{" #0% interval of the mean difference: ~ to ~"}, false, {{90, 99}}},
             {{" Cohen's d = ~"}, false, {}},
         }},
        {"ONE-WAY ANOVA",
         {
             {{" Groups = #0   N = #0"}, false, {{2, 10}, {4, 2000}}},
             {{" Source    SS                  df       MS"}, false, {}},
             {{" Between   ~@0~"}, false, {NONNEG, COUNT, NONNEG}},
             {{" Within    ~@0~"}, false, {NONNEG, COUNT, NONNEG}},
             {{" Total     ~@0"}, false, {NONNEG, COUNT}},
             {{" F = ~   df = #0 and #0   p = #5   upper tail", " F = ~   df = #0 and #0   p < 0.00001   upper tail"},
              false, {NONNEG, COUNT, COUNT, PROB}},
             {{" Eta squared = ~"}, false, {{0, 1}}},
             {{" Welch's F = ~   df = #0 and ~", " Welch's F: none, a group's variance is 0."}, false,
              {NONNEG, COUNT, NONNEG}},
             {{MEANSP("   ", "upper tail (unequal variances)")}, true, {PROB}},
         }},
        {"ONE-PROPORTION Z-TEST",
         {
             {{" Successes = #0   Trials = #0   Proportion = ~"}, false, {NONNEG, COUNT, {0, 1}}},
             {{" Hypothesised proportion p0 = ~"}, false, {{0, 1}}},
             {{" z = ~   (no continuity correction)"}, false, {}},
             {{MEANSP(" ", "two-tailed, normal approximation")}, false, {PROB}},
             {{MEANSP(" ", "two-tailed, exact binomial")}, false, {PROB}},
             {{" #0% interval of the proportion (Wilson):"}, false, {{90, 99}}},
             {{"   ~ to ~"}, false, {{0, 1}, {0, 1}}},
         }},
        {"TWO-PROPORTION Z-TEST",
         {
             {{" Sample 1: #0 of #0   proportion = ~"}, false, {NONNEG, COUNT, {0, 1}}},
             {{" Sample 2: #0 of #0   proportion = ~"}, false, {NONNEG, COUNT, {0, 1}}},
             {{" Pooled proportion = ~"}, false, {{0, 1}}},
             {{" z = ~   (pooled, no continuity correction)"}, false, {}},
             {{MEANSP(" ", "two-tailed, normal approximation")}, false, {PROB}},
             {{" #0% interval of the difference p1 - p2:"}, false, {{90, 99}}},
             {{"   ~ to ~"}, false, {UNIT, UNIT}},
         }},
        // The association module's blocks.
        {"PEARSON'S r",
         {
             {{" N  = #0"}, false, {{3, 200}}},
             {{" r  = #5"}, false, {UNIT}},
             {{" t  = #4   df = #0", " t: none, the points lie on a line   df = #0"}, false, {ANY, {1, 198}}},
             {{" p = #5  two-tailed", " p < 0.00001  two-tailed"}, false, {PROB}},
             {{" p = #5  one-tailed, r > 0", " p < 0.00001  one-tailed, r > 0"}, false, {PROB}},
             {{" p = #5  one-tailed, r < 0", " p < 0.00001  one-tailed, r < 0"}, false, {PROB}},
             {{" 90% interval of r (Fisher's z):", " 95% interval of r (Fisher's z):",
               " 99% interval of r (Fisher's z):", " No interval: it needs 4 pairs."},
              false,
              {}},
             {{"@5 <= r <= #5"}, true, {UNIT, UNIT}},
         }},
        {"SPEARMAN'S RHO",
         {
             {{" N    = #0"}, false, {{3, 200}}},
             {{" rho  = #5"}, false, {UNIT}},
             {{" Exact: all #0! orderings of the ranks", " t approximation: t = #4, df = #0",
               " t approximation: t none, df = #0"},
              false,
              {ANY, ANY}},
             {{" p = #5  two-tailed", " p < 0.00001  two-tailed"}, false, {PROB}},
             {{" p = #5  one-tailed, rho > 0", " p < 0.00001  one-tailed, rho > 0"}, false, {PROB}},
             {{" p = #5  one-tailed, rho < 0", " p < 0.00001  one-tailed, rho < 0"}, false, {PROB}},
             {{" Ties were given mid-ranks."}, true, {}},
         }},
        {"POINT-BISERIAL r",
         {
             {{" Group           N          Mean"}, false, {}},
             {{" G = #4 @0  @5"}, false, {ANY, COUNT, ANY}},
             {{" G = #4 @0  @5"}, false, {ANY, COUNT, ANY}},
             {{" r  = #5"}, false, {UNIT}},
             {{" t  = #4   df = #0", " t: none, no spread within groups   df = #0"}, false, {ANY, {1, 198}}},
             {{" p = #5  two-tailed", " p < 0.00001  two-tailed"}, false, {PROB}},
             {{" p = #5  one-tailed, r > 0", " p < 0.00001  one-tailed, r > 0"}, false, {PROB}},
             {{" p = #5  one-tailed, r < 0", " p < 0.00001  one-tailed, r < 0"}, false, {PROB}},
         }},
        {"GOODMAN AND KRUSKAL'S GAMMA",
         {
             {{" Number of rows    = #0"}, false, {{2, 49}}},
             {{" Number of columns = #0"}, false, {{2, 49}}},
             {{" Sample size       = #0"}, false, {COUNT}},
             {{" Concordant pairs  = #0"}, false, {NONNEG}},
             {{" Discordant pairs  = #0"}, false, {NONNEG}},
             {{" Gamma = @5  ASE = #5"}, false, {UNIT, NONNEG}},
             {{" z = #3  p = #5  two-tailed", " z = #3  p < 0.00001  two-tailed", " z: none, ASE 0"},
              false,
              {ANY, PROB}},
             {{" z = gamma / ASE, normal approximation."}, false, {}},
         }},
        {"TWO CORRELATIONS COMPARED",
         {
             {{" r1 = #5   n1 = #0"}, false, {UNIT, {4, 1e300}}},
             {{" r2 = #5   n2 = #0"}, false, {UNIT, {4, 1e300}}},
             {{" z  = #4  (Fisher's z)"}, false, {ANY}},
             {{" p = #5  two-tailed", " p < 0.00001  two-tailed"}, false, {PROB}},
             {{" 90% intervals (Fisher's z):", " 95% intervals (Fisher's z):",
               " 99% intervals (Fisher's z):"},
              false,
              {}},
             {{"@5 <= r1 <= #5"}, false, {UNIT, UNIT}},
             {{"@5 <= r2 <= #5"}, false, {UNIT, UNIT}},
         }},
        // The regression module's blocks.
        {"LEAST-SQUARES LINE",
         [] {
             std::vector<LINEFORM> lines = {{{" N = #0 pairs, y = a + b x"}, false, {{3, 200}}},
                                            {{""}, false, {}}};
             for (const LINEFORM& l : COEFFICIENTTABLE()) lines.push_back(l);
             lines.push_back({{""}, false, {}});
             lines.push_back({{" r = #5   r squared = #5   adjusted r squared = #5"}, false, {UNIT, {0, 1}, {-1e300, 1}}});
             lines.push_back({{" Residual standard error = $ on #0 df"}, false, {NONNEG, {1, 198}}});
             lines.push_back({{" F = $ on 1 and #0 df, p upper tail <= #5", " F = $ on 1 and #0 df, p upper tail < 0.00001"},
                              false,
                              {NONNEG, {1, 198}, PROB}});
             lines.push_back({{" #0% interval of the slope: $ to $"}, false, {{90, 99}, ANY, ANY}});
             return lines;
         }()},
        {"PREDICTION AT A CHOSEN X",
         {
             {{" N = #0 pairs, y = $ + $ x"}, false, {{3, 200}, ANY, ANY}},
             {{""}, false, {}},
             {{" x0           = $"}, false, {ANY}},
             {{" Fitted value = $"}, false, {ANY}},
             {{" Std. error   = $"}, false, {NONNEG}},
             {{""}, false, {}},
             {{" #0% confidence interval of the line: $ to $"}, false, {{90, 99}, ANY, ANY}},
             {{" #0% prediction interval of a new y:  $ to $"}, false, {{90, 99}, ANY, ANY}},
         }},
        {"LINE FROM SUMMARY VALUES",
         [] {
             std::vector<LINEFORM> lines = {{{" N = #0, r = #5, y = a + b x"}, false, {{3, 1e300}, UNIT}},
                                            {{""}, false, {}}};
             for (const LINEFORM& l : COEFFICIENTTABLE()) lines.push_back(l);
             lines.push_back({{""}, false, {}});
             lines.push_back({{" r squared = #5"}, false, {{0, 1}}});
             lines.push_back({{" Residual standard error = $ on #0 df"}, false, {NONNEG, {1, 1e300}}});
             return lines;
         }()},
        {"RESIDUALS", RESIDUALLINES()},
    };
    return forms;
}

// The regular expression of one line form. A digit after '#' or '@' is the
// number of decimals the number must have. '~' is a figure of the means
// module, padded with blanks on the left: five decimals, or six-digit E
// form ("1.234568E-07"). '$' is a figure of the regression module, padded
// with blanks on the left: five decimals, fewer for a large value, none at
// all for the largest, or four-digit E form ("1.2345E-04").
inline std::regex FORMREGEX(const char* form) {
    std::string re;
    for (const char* p = form; *p != '\0'; ++p) {
        if (*p == '~') {
            re += " *(-?[0-9]+\\.[0-9]{5}|-?[0-9]\\.[0-9]{6}E[-+][0-9]{2,3})";
        } else if (*p == '$') {
            re += " *(-?[0-9]+(?:\\.[0-9]{1,5})?|-?[0-9]\\.[0-9]{4}E[-+][0-9]{2,3})";
        } else if (*p == '#' || *p == '@') {
            std::string number = NUMBER;
            if (p[1] >= '0' && p[1] <= '9') {
                const int decimals = p[1] - '0';
                number = "(-?[0-9]+";
                if (decimals > 0) number += "\\.[0-9]{" + std::to_string(decimals) + "}";
                number += ")";
            }
            re += *p == '#' ? number + " *" : " *" + number;
            if (p[1] >= '0' && p[1] <= '9') ++p;
        } else {
            if (std::string_view("\\^$.|?*+()[]{}").find(*p) != std::string_view::npos) re += '\\';
            re += *p;
        }
    }
    return std::regex(re);
}

// The compiled forms, in the order of BLOCKFORMS: per block, per line, per form.
inline const std::vector<std::vector<std::vector<std::regex>>>& COMPILED() {
    static const std::vector<std::vector<std::vector<std::regex>>> compiled = [] {
        std::vector<std::vector<std::vector<std::regex>>> all;
        for (const BLOCKFORM& b : BLOCKFORMS()) {
            std::vector<std::vector<std::regex>> lines;
            for (const LINEFORM& l : b.lines) {
                std::vector<std::regex> forms;
                for (const char* f : l.forms) forms.push_back(FORMREGEX(f));
                lines.push_back(std::move(forms));
            }
            all.push_back(std::move(lines));
        }
        return all;
    }();
    return compiled;
}

// Why one printed number is unsound (a minus on a zero, outside its range),
// or empty.
WORKCHECK_QUIET inline std::string NUMBERFAULT(const std::string& text, RANGE range) {
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        return "negative zero \"" + text + "\"";
    if (range.lo <= range.hi) {
        const double v = std::strtod(text.c_str(), nullptr);
        if (v < range.lo || v > range.hi) return "value " + text + " out of range";
    }
    return {};
}

// One report block as found in the file.
struct BLOCK {
    std::string title;
    std::vector<std::string> lines;
};

// Checks the bytes of a work file. Returns an empty text when the file
// holds only whole, sound blocks (an empty file included), otherwise what is
// wrong and where. The blocks found are handed back when asked for.
WORKCHECK_QUIET inline std::string CHECKWORKFILE(std::string_view bytes,
                                                 std::vector<BLOCK>* found = nullptr) {
    if (bytes.empty()) return {};
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r') {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n')
                return "carriage return without line feed at byte " + std::to_string(i);
        } else if (c == '\n') {
            if (i == 0 || bytes[i - 1] != '\r')
                return "line feed without carriage return at byte " + std::to_string(i);
        } else if (c < 32 || c > 126) {
            return "byte " + std::to_string(c) + " at " + std::to_string(i);
        }
    }
    std::vector<std::string> lines;
    size_t at = 0;
    for (;;) {
        const size_t end = bytes.find("\r\n", at);
        lines.emplace_back(bytes.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) break;
        at = end + 2;
    }
    if (!lines[0].empty()) return "text before the first block: \"" + lines[0] + "\"";
    const auto& forms = BLOCKFORMS();
    const auto& compiled = COMPILED();
    size_t i = 1;
    while (i < lines.size()) {
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        if (!lines[i].empty()) return where + "no empty line before a title";
        if (i + 1 >= lines.size()) return where + "the file ends with a line break";
        const std::string& title = lines[i + 1];
        size_t kind = 0;
        while (kind < forms.size() && title != forms[kind].title) ++kind;
        if (kind == forms.size()) return where + "unknown title \"" + title + "\"";
        BLOCK block{title, {}};
        i += 2;
        for (size_t l = 0; l < forms[kind].lines.size(); ++l) {
            const LINEFORM& form = forms[kind].lines[l];
            std::smatch m;
            bool matched = false;
            if (i < lines.size()) {
                for (const std::regex& re : compiled[kind][l]) {
                    if (std::regex_match(lines[i], m, re)) {
                        matched = true;
                        break;
                    }
                }
            }
            if (!matched) {
                if (form.optional) continue;
                return "line " + std::to_string(i + 1) + " of a " + title + " block: " +
                       (i < lines.size() ? "\"" + lines[i] + "\" does not match \"" +
                                               form.forms[0] + "\""
                                         : std::string("the block is cut short"));
            }
            for (size_t g = 1; g < m.size(); ++g) {
                if (!m[g].matched) continue;
                const RANGE r = g - 1 < form.ranges.size() ? form.ranges[g - 1] : ANY;
                const std::string fault = NUMBERFAULT(m[g].str(), r);
                if (!fault.empty())
                    return "line " + std::to_string(i + 1) + " \"" + lines[i] + "\": " + fault;
            }
            if (lines[i].size() > 80) return "line " + std::to_string(i + 1) + " is too long";
            block.lines.push_back(lines[i]);
            ++i;
        }
        if (found != nullptr) found->push_back(std::move(block));
    }
    return {};
}

// Whether a screen image shows the word "nan" or "inf" (any case) that is
// not part of a longer word: a number that failed. Rows that are the same as
// in the image judged last time are not looked at again.
WORKCHECK_QUIET inline bool SHOWSNONNUMBER(const ScreenImage& image) {
    static ScreenImage last{};
    char text[SCREEN_COLS + 2];
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        if (std::memcmp(image.data() + row * 160, last.data() + row * 160, 160) == 0) continue;
        std::memcpy(last.data() + row * 160, image.data() + row * 160, 160);
        // The row in small letters, other characters as they are, a blank
        // on either side.
        text[0] = ' ';
        for (int col = 0; col < SCREEN_COLS; ++col) {
            const uint8_t ch = image[row * 160 + col * 2];
            text[col + 1] = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
        }
        text[SCREEN_COLS + 1] = ' ';
        for (int i = 1; i + 2 <= SCREEN_COLS; ++i) {
            const char a = text[i], b = text[i + 1], c = text[i + 2];
            if (!((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f')))
                continue;
            const char before = text[i - 1], after = text[i + 3];
            if (!(before >= 'a' && before <= 'z') && !(after >= 'a' && after <= 'z')) return true;
        }
    }
    return false;
}

}  // namespace workcheck
