// Journeys through the regression module on a real terminal (tmux): from
// the shell's master menu, entry D, into slope and through one entry each
// to its result, back to the master menu. The work file then holds exactly
// the blocks of the results, their figures R's (tests/stats/reference/
// regression_values.R) as the screens round them, and results.csv their
// rows to 1e-12; the scatter of C goes by Alt+S into screens.kvd, one more
// image, with its points where they belong and nothing in the files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "image/kvd.h"
#include "tests/stats/reference/regression_cases.h"
#include "tests/support/scripted/workcheck.h"
#include "tests/support/tmux_fixture.h"

using namespace tmuxrun;
using regression::LineCase;
using regression::SummaryCase;

namespace {

const std::initializer_list<std::string> MENU = {" Elementary Regression ", "Press Letter Beside Choice"};

template <typename... Args>
std::string FORMAT(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// A p as the regression screens show it, from R's value.
std::string PSHOWN(double p) { return p < 0.000005 ? " < 0.00001" : FORMAT("<= %.5f", p); }

const LineCase& LINECASE(std::string_view name) {
    for (const LineCase& c : regression::LINE_CASES)
        if (name == c.name) return c;
    std::abort();
}

// A value as typed: the shortest of 15 or 17 digits that reads back as it.
std::string TYPED(double v) {
    std::string text = FORMAT("%.15g", v);
    if (std::strtod(text.c_str(), nullptr) != v) text = FORMAT("%.17g", v);
    return text;
}

// Types the values, each ended by Enter, in one go.
void ENTER(SESSION& s, const std::vector<double>& values) {
    std::string text;
    for (const double v : values) text += TYPED(v) + "\r";
    s.type(text);
}

void PAIRS(SESSION& s, const LineCase& c) {
    std::vector<double> values;
    for (size_t i = 0; i < c.x.size(); ++i) {
        values.push_back(c.x[i]);
        values.push_back(c.y[i]);
    }
    ENTER(s, values);
}

// The shell started in the test's folder, at the regression module's menu.
bool TOMENU(const frame::TempDir& dir, SESSION& s) {
    if (!SETTINGS(dir.dir, "--display 1 --output 1 --top 'County Survey Office'")) return false;
    if (!s.start(BUILD + "/velmoran skip") || !s.waitfor(" Master Menu ")) return false;
    s.keys("d");
    return s.waitfor(MENU);
}

// Leaves the module for the master menu; what its work file then holds,
// read before the shell ends (it removes printer.wrk as it goes).
std::string LEAVE(SESSION& s) {
    s.keys("F10");
    if (!s.waitfor(" Master Menu ")) return "(no master menu)";
    return frame::READ(s.dir / "printer.wrk");
}

// Ends the shell: status 0, nothing on standard error.
void END(SESSION& s) {
    s.keys("F10");
    EXPECT_EQ(s.status(), 0) << s.capture();
    EXPECT_EQ(s.errors(), "");
}

// The results.csv rows of the analyses titled procedure, by "kind quantity".
std::map<std::string, double> CSVROWS(const std::string& text, const std::string& procedure) {
    std::map<std::string, double> rows;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f;
        for (size_t from = 0;;) {
            const size_t comma = line.find(',', from);
            f.push_back(line.substr(from, comma == std::string::npos ? comma : comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (f.size() == 6 && f[1] == procedure) rows[f[3] + " " + f[4]] = std::strtod(f[5].c_str(), nullptr);
        at = end + 1;
    }
    return rows;
}

// Within 1e-12 of R's value, relative to it (absolute for a value of 0).
::testing::AssertionResult CLOSE(const std::map<std::string, double>& rows, const std::string& name,
                                 double want) {
    const auto it = rows.find(name);
    if (it == rows.end()) return ::testing::AssertionFailure() << "no row " << name;
    if (std::abs(it->second - want) <= 1e-12 * std::max(std::abs(want), 1e-300))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " " << it->second << " is not " << want;
}

const char* const TABLEHEAD = "                    Estimate      Std. error            t  p two-tailed ";

std::string COEFFICIENTS(double a, double sea, double ta, double pa, double b, double seb, double tb,
                         double pb) {
    return std::string(TABLEHEAD) + "\n" +
           FORMAT(" Intercept a %15.5f %15.5f %12.5f  %s\n", a, sea, ta, PSHOWN(pa).c_str()) +
           FORMAT(" Slope b     %15.5f %15.5f %12.5f  %s", b, seb, tb, PSHOWN(pb).c_str());
}

// Entry A's block of a case at 95 percent.
std::string LINEBLOCK(const LineCase& c) {
    return "\n\nLEAST-SQUARES LINE\n" + FORMAT(" N = %d pairs, y = a + b x\n\n", static_cast<int>(c.x.size())) +
           COEFFICIENTS(c.intercept, c.seintercept, c.tintercept, c.pintercept, c.slope, c.seslope, c.tslope,
                        c.pslope) +
           FORMAT("\n\n r = %.5f   r squared = %.5f   adjusted r squared = %.5f\n", c.r, c.rsq, c.adjrsq) +
           FORMAT(" Residual standard error = %.5f on %d df\n", c.sigma, c.df) +
           FORMAT(" F = %.5f on 1 and %d df, p upper tail %s\n", c.f, c.df, PSHOWN(c.pf).c_str() + 1) +
           FORMAT(" 95%% interval of the slope: %.5f to %.5f", c.slopeci[1][0], c.slopeci[1][1]);
}

// Entry A through its help pages with the pairs of a case, 95 percent, back
// to the menu.
void LINEENTRY(SESSION& s, const LineCase& c) {
    s.keys("a");
    ASSERT_TRUE(s.waitfor({"LEAST-SQUARES LINE", "ENTER THE PAIRS X, Y", "Pairs so far: 0"})) << s.capture();
    s.keys("F1");
    for (const char* page : {"This procedure fits the line y = a + b x", "Enter X and then Y of each pair",
                             "p is two-tailed, from Student's t with"}) {
        ASSERT_TRUE(s.waitfor(page)) << s.capture();
        s.keys("Space");
    }
    ASSERT_TRUE(s.waitfor("Pairs so far: 0")) << s.capture();
    PAIRS(s, c);
    ASSERT_TRUE(s.waitfor("Pairs so far: " + std::to_string(c.x.size()))) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("b");
    ASSERT_TRUE(s.waitfor({FORMAT("r = %.5f   r squared = %.5f", c.r, c.rsq),
                           FORMAT("95%% interval of the slope: %.5f to %.5f", c.slopeci[1][0], c.slopeci[1][1])}))
        << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
}

// Each image of a screens.kvd file.
std::vector<ScreenImage> IMAGES(const std::string& stored) {
    std::vector<ScreenImage> images;
    KVDREADER reader;
    const KVDIMAGE keep = [&](const ScreenImage& image, long long) {
        images.push_back(image);
        return true;
    };
    KVDFEED(reader, stored, keep);
    KVDFINISH(reader, keep);
    return images;
}


}  // namespace

// A: the eight pairs, with the help pages on the way, at 95 percent.
TEST(TmuxSlope, EntryALineFromPairsToItsBlock) {
    if (!HAVE({"velmoran", "slope", "orbaset"})) GTEST_SKIP() << "needs tmux, velmoran, slope and orbaset";
    frame::TempDir dir;
    SESSION s(dir.dir);
    ASSERT_TRUE(TOMENU(dir, s)) << s.capture();
    const LineCase& c = LINECASE("eight pairs");
    LINEENTRY(s, c);
    const std::string work = LEAVE(s);
    EXPECT_EQ(work, DOSTEXT(LINEBLOCK(c)));
    EXPECT_EQ(workcheck::CHECKWORKFILE(work), "");
    const auto rows = CSVROWS(frame::READ(dir.dir / "results.csv"), "LEAST-SQUARES LINE");
    EXPECT_EQ(rows.at("input level"), 95);
    EXPECT_EQ(rows.at("input x_8"), 8);
    EXPECT_EQ(rows.at("input y_8"), c.y[7]);
    EXPECT_EQ(rows.at("result n"), 8);
    EXPECT_EQ(rows.at("result df"), c.df);
    for (const auto& [name, want] :
         std::vector<std::pair<const char*, double>>{{"intercept", c.intercept},
                                                     {"slope", c.slope},
                                                     {"se_intercept", c.seintercept},
                                                     {"se_slope", c.seslope},
                                                     {"t_intercept", c.tintercept},
                                                     {"t_slope", c.tslope},
                                                     {"p_intercept_two_tailed", c.pintercept},
                                                     {"p_slope_two_tailed", c.pslope},
                                                     {"r", c.r},
                                                     {"r_squared", c.rsq},
                                                     {"adjusted_r_squared", c.adjrsq},
                                                     {"residual_standard_error", c.sigma},
                                                     {"f", c.f},
                                                     {"p_f_upper_tail", c.pf},
                                                     {"slope_lower", c.slopeci[1][0]},
                                                     {"slope_upper", c.slopeci[1][1]}})
        EXPECT_TRUE(CLOSE(rows, std::string("result ") + name, want));
    END(s);
}

// B: three pairs typed anew (no line of A in this run), x0 = 12, 95
// percent; the pass starts over, F10 leaves.
TEST(TmuxSlope, EntryBPredictionToItsBlock) {
    if (!HAVE({"velmoran", "slope", "orbaset"})) GTEST_SKIP() << "needs tmux, velmoran, slope and orbaset";
    frame::TempDir dir;
    SESSION s(dir.dir);
    ASSERT_TRUE(TOMENU(dir, s)) << s.capture();
    const LineCase& c = LINECASE("three falling");
    s.keys("b");
    ASSERT_TRUE(s.waitfor({"PREDICTION AT A CHOSEN X", "Pairs so far: 0"})) << s.capture();
    PAIRS(s, c);
    ASSERT_TRUE(s.waitfor("Pairs so far: 3")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({FORMAT("Line: y = %.5f + %.5f x", c.intercept, c.slope), "x0 = 0"})) << s.capture();
    ENTER(s, {c.x0});
    ASSERT_TRUE(s.waitfor("Which confidence interval")) << s.capture();
    s.keys("b");
    const std::string confidence =
        FORMAT(" 95%% confidence interval of the line: %.5f to %.5f", c.confidence[1][0], c.confidence[1][1]);
    const std::string prediction =
        FORMAT(" 95%% prediction interval of a new y:  %.5f to %.5f", c.prediction[1][0], c.prediction[1][1]);
    ASSERT_TRUE(s.waitfor({FORMAT("Fitted value = %.5f", c.fit), confidence.substr(1), prediction.substr(1)}))
        << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Pairs so far: 0")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    const std::string work = LEAVE(s);
    EXPECT_EQ(work, DOSTEXT("\n\nPREDICTION AT A CHOSEN X\n" +
                            FORMAT(" N = 3 pairs, y = %.5f + %.5f x\n\n", c.intercept, c.slope) +
                            FORMAT(" x0           = %.5f\n", c.x0) + FORMAT(" Fitted value = %.5f\n", c.fit) +
                            FORMAT(" Std. error   = %.5f\n\n", c.sefit) + confidence + "\n" + prediction));
    EXPECT_EQ(workcheck::CHECKWORKFILE(work), "");
    const auto rows = CSVROWS(frame::READ(dir.dir / "results.csv"), "PREDICTION AT A CHOSEN X");
    EXPECT_EQ(rows.at("input x0"), c.x0);
    EXPECT_EQ(rows.at("input level"), 95);
    EXPECT_EQ(rows.at("input x_3"), c.x[2]);
    EXPECT_TRUE(CLOSE(rows, "result intercept", c.intercept));
    EXPECT_TRUE(CLOSE(rows, "result slope", c.slope));
    EXPECT_TRUE(CLOSE(rows, "result fitted", c.fit));
    EXPECT_TRUE(CLOSE(rows, "result se_fitted", c.sefit));
    EXPECT_TRUE(CLOSE(rows, "result confidence_lower", c.confidence[1][0]));
    EXPECT_TRUE(CLOSE(rows, "result confidence_upper", c.confidence[1][1]));
    EXPECT_TRUE(CLOSE(rows, "result prediction_lower", c.prediction[1][0]));
    EXPECT_TRUE(CLOSE(rows, "result prediction_upper", c.prediction[1][1]));
    END(s);
}

// C: six pairs typed anew, two of them at (2, 4). Alt+S at the menu keeps
// one image, Alt+S at the scatter a second: the file grows by exactly the
// picture, with the points, a line dot and the axis where the headless
// picture test works them out (X 0 to 4 over columns 12 to 78, Y 0 to 8
// over rows 18 up to 2; y = 0.5 + 1.75 x). Nothing reaches the files.
TEST(TmuxSlope, EntryCScatterKeptByAltS) {
    if (!HAVE({"velmoran", "slope", "orbaset"})) GTEST_SKIP() << "needs tmux, velmoran, slope and orbaset";
    frame::TempDir dir;
    SESSION s(dir.dir);
    ASSERT_TRUE(TOMENU(dir, s)) << s.capture();
    const fs::path kvd = dir.dir / "screens.kvd";
    s.keys("M-s");
    ASSERT_TRUE(UNTIL([&] { return IMAGES(frame::READ(kvd)).size() == 1; }, 15000)) << s.capture();
    s.keys("c");
    ASSERT_TRUE(s.waitfor({"SCATTER WITH THE LINE", "Pairs so far: 0"})) << s.capture();
    ENTER(s, {0, 1, 0, 0, 2, 4, 2, 4, 4, 7, 4, 8});
    ASSERT_TRUE(s.waitfor("Pairs so far: 6")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor({"Y on X: y = 0.50000 + 1.75000 x,  N = 6", "* one pair"})) << s.capture();
    const size_t before = frame::READ(kvd).size();
    s.keys("M-s");
    ASSERT_TRUE(UNTIL([&] { return IMAGES(frame::READ(kvd)).size() == 2; }, 15000)) << s.capture();
    const std::string stored = frame::READ(kvd);
    const std::vector<ScreenImage> images = IMAGES(stored);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_GE(stored.size() - before, 4000u) << "one image more";
    KVDREADER whole;
    KVDFEED(whole, stored, [](const ScreenImage&, long long) { return true; });
    EXPECT_FALSE(KVDTRUNCATED(whole));
    const ScreenImage& picture = images[1];
    const struct {
        int row, col;
        int ch, attribute;
    } cells[] = {{16, 12, '*', YELLOW},     {18, 12, '*', YELLOW},      {10, 45, '2', YELLOW},
                 {4, 78, '*', YELLOW},      {2, 78, '*', YELLOW},       {17, 12, 0xFA, LIGHTCYAN},
                 {12, 34, 0xFA, LIGHTCYAN}, {19, 11, 0xC0, LIGHTGREEN}};
    for (const auto& c : cells) {
        EXPECT_EQ(picture[CELLOFFSET(c.row, c.col)], c.ch) << c.row << " " << c.col;
        EXPECT_EQ(picture[CELLOFFSET(c.row, c.col) + 1], c.attribute) << c.row << " " << c.col;
    }
    EXPECT_NE(images[0][CELLOFFSET(16, 12)], '*') << "the first image is the menu";
    s.keys("Space");
    ASSERT_TRUE(s.waitfor("Pairs so far: 0")) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    EXPECT_EQ(LEAVE(s), "");
    EXPECT_TRUE(CSVROWS(frame::READ(dir.dir / "results.csv"), "SCATTER WITH THE LINE").empty());
    END(s);
}

// D: a refused N of 2 first (its box, then the pass starts over), then the
// textbook summary values. The residual standard error is worked out from
// R's standard error of the slope: s = se(b) sd(x) sqrt(n - 1).
TEST(TmuxSlope, EntryDLineFromSummaryValuesToItsBlock) {
    if (!HAVE({"velmoran", "slope", "orbaset"})) GTEST_SKIP() << "needs tmux, velmoran, slope and orbaset";
    frame::TempDir dir;
    SESSION s(dir.dir);
    ASSERT_TRUE(TOMENU(dir, s)) << s.capture();
    const SummaryCase& c = regression::SUMMARY_CASES[0];
    ASSERT_EQ(std::string(c.name), "textbook");
    s.keys("d");
    ASSERT_TRUE(s.waitfor({"LINE FROM SUMMARY VALUES", "Standard dev. of Y ="})) << s.capture();
    ENTER(s, {2, c.meanx, c.sdx, c.meany, c.sdy, c.r});
    ASSERT_TRUE(s.waitfor("N must be at least 3")) << s.capture();
    s.keys("Space");
    ASSERT_TRUE(s.waitgone("N must be at least 3")) << s.capture();
    ASSERT_TRUE(s.waitfor("Standard dev. of Y =")) << s.capture();
    ENTER(s, {static_cast<double>(c.n), c.meanx, c.sdx, c.meany, c.sdy, c.r});
    const double sigma = c.seslope * c.sdx * std::sqrt(c.n - 1.0);
    ASSERT_TRUE(s.waitfor({FORMAT("r squared = %.5f", c.rsq), FORMAT("Residual standard error = %.5f", sigma)}))
        << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    const std::string work = LEAVE(s);
    EXPECT_EQ(work, DOSTEXT("\n\nLINE FROM SUMMARY VALUES\n" + FORMAT(" N = %d, r = %.5f, y = a + b x\n\n", c.n, c.r) +
                            COEFFICIENTS(c.intercept, c.seintercept, c.tintercept, c.pintercept, c.slope,
                                         c.seslope, c.tslope, c.pslope) +
                            FORMAT("\n\n r squared = %.5f\n", c.rsq) +
                            FORMAT(" Residual standard error = %.5f on %d df", sigma, c.df)));
    EXPECT_EQ(workcheck::CHECKWORKFILE(work), "");
    const auto rows = CSVROWS(frame::READ(dir.dir / "results.csv"), "LINE FROM SUMMARY VALUES");
    EXPECT_EQ(rows.at("input n"), c.n);
    EXPECT_EQ(rows.at("input r"), c.r);
    EXPECT_TRUE(CLOSE(rows, "result intercept", c.intercept));
    EXPECT_TRUE(CLOSE(rows, "result slope", c.slope));
    EXPECT_TRUE(CLOSE(rows, "result se_intercept", c.seintercept));
    EXPECT_TRUE(CLOSE(rows, "result se_slope", c.seslope));
    EXPECT_TRUE(CLOSE(rows, "result t_slope", c.tslope));
    EXPECT_TRUE(CLOSE(rows, "result p_slope_two_tailed", c.pslope));
    EXPECT_TRUE(CLOSE(rows, "result p_intercept_two_tailed", c.pintercept));
    EXPECT_TRUE(CLOSE(rows, "result r_squared", c.rsq));
    EXPECT_EQ(rows.count("input x_1"), 0u) << "no pairs";
    END(s);
}

// E: the pairs of A's line in this run, taken with Y: every pair's line,
// the largest standardised residual in size marked; the work file holds
// A's block and then E's.
TEST(TmuxSlope, EntryEResidualsOfAsPairsToItsBlock) {
    if (!HAVE({"velmoran", "slope", "orbaset"})) GTEST_SKIP() << "needs tmux, velmoran, slope and orbaset";
    frame::TempDir dir;
    SESSION s(dir.dir);
    ASSERT_TRUE(TOMENU(dir, s)) << s.capture();
    const LineCase& c = LINECASE("eight pairs");
    LINEENTRY(s, c);
    s.keys("e");
    ASSERT_TRUE(s.waitfor({"RESIDUALS", "Use the 8 pairs of the last line"})) << s.capture();
    s.keys("y");
    size_t largest = 0;
    for (size_t i = 1; i < c.x.size(); ++i)
        if (std::abs(c.standardised[i]) > std::abs(c.standardised[largest])) largest = i;
    std::string pairlines;
    for (size_t i = 0; i < c.x.size(); ++i)
        pairlines += FORMAT("\n %3d %12.5f %12.5f %12.5f %12.5f %9.5f%s", static_cast<int>(i + 1), c.x[i], c.y[i],
                            c.fitted[i], c.residual[i], c.standardised[i], i == largest ? " *" : "  ");
    ASSERT_TRUE(s.waitfor({"Page 1 of 1", FORMAT("%9.5f *", c.standardised[largest])})) << s.capture();
    s.keys("F10");
    ASSERT_TRUE(s.waitfor(MENU)) << s.capture();
    const std::string work = LEAVE(s);
    EXPECT_EQ(work, DOSTEXT(LINEBLOCK(c) + "\n\nRESIDUALS\n" +
                            FORMAT(" N = 8 pairs, y = %.5f + %.5f x, s = %.5f\n", c.intercept, c.slope, c.sigma) +
                            " Pair            X            Y       Fitted     Residual  Standard.  " + pairlines +
                            "\n * the largest standardised residual in size"));
    std::vector<workcheck::BLOCK> blocks;
    EXPECT_EQ(workcheck::CHECKWORKFILE(work, &blocks), "");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].title, "RESIDUALS");
    EXPECT_EQ(blocks[1].lines.size(), 11u);
    const auto rows = CSVROWS(frame::READ(dir.dir / "results.csv"), "RESIDUALS");
    EXPECT_EQ(rows.at("input x_8"), c.x[7]);
    EXPECT_EQ(rows.at("result largest_standardised_pair"), static_cast<double>(largest + 1));
    EXPECT_TRUE(CLOSE(rows, "result residual_standard_error", c.sigma));
    for (size_t i = 0; i < c.x.size(); ++i) {
        const std::string at = std::to_string(i + 1);
        EXPECT_TRUE(CLOSE(rows, "result fitted_" + at, c.fitted[i]));
        EXPECT_NEAR(rows.at("result residual_" + at), c.residual[i], 1e-12 * c.sigma) << at;
        EXPECT_NEAR(rows.at("result standardised_" + at), c.standardised[i], 1e-12) << at;
    }
    END(s);
}
