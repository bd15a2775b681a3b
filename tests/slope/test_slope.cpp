// The slope module's procedures through the headless console: the result
// lines of A, B, D and E against R's values (tests/stats/reference/
// regression_values.R), their report blocks and results.csv rows, the
// boxes of input without a line (nothing reaching the files), and the
// scatter of C as a picture of a small fixed data set.
#include <cmath>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "tests/slope/slope_fixture.h"
#include "tests/stats/reference/regression_cases.h"

namespace {

using rank::FORMAT;
using rank::PART;
using rank::PICTURE;
using regression::LINE_CASES;
using regression::LineCase;

// A number as the screens show it: five decimals, a size below 0.001 as
// 1.2345E-04.
std::string SHOWN(double v) {
    return v != 0 && std::abs(v) < 0.001 ? FORMAT("%.4E", v) : FORMAT("%.5f", v);
}

// A p as the screens show it, worked out from R's value.
std::string PSHOWN(double p) { return p < 0.000005 ? " < 0.00001" : FORMAT("<= %.5f", p); }

// The results.csv rows after the header, by "kind quantity".
std::map<std::string, double> CSVMAP(const std::string& text) {
    std::map<std::string, double> rows;
    size_t at = text.find("\r\n");
    if (at == std::string::npos) return rows;
    for (at += 2; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        const std::vector<std::string> f = CSVSPLIT(std::string_view(text).substr(at, end - at));
        if (f.size() == size_t{RCOLUMNS})
            rows[f[RKIND] + " " + f[RQUANTITY]] = std::strtod(f[RVALUE].c_str(), nullptr);
        at = end + 2;
    }
    return rows;
}

class LineTest : public slopetest::SlopeTest {
protected:
    std::string csv;
    void OPENCSV(const std::string& name) {
        csv = (dir / (name + ".csv")).string();
        ASSERT_TRUE(RESULTSOPEN(wf.results, csv.c_str()));
    }
    std::map<std::string, double> CLOSECSV() {
        EXPECT_TRUE(RESULTSCLOSE(wf.results));
        return CSVMAP(frame::READ(csv));
    }
    // The row of the screen that starts with text (from column 4), or "".
    static std::string ROWWITH(const ScreenImage& image, const std::string& text) {
        for (int r = 1; r <= 24; ++r) {
            const std::string row = frame::IMAGEROW(image, r);
            const size_t at = row.find(text);
            if (at != std::string::npos) return row.substr(at, row.find("\xBA", at) - at);
        }
        return "";
    }
};

// Within 1e-12 of R's value, relative to it.
::testing::AssertionResult CLOSE(const std::map<std::string, double>& rows, const std::string& name,
                                 double want) {
    const auto it = rows.find(name);
    if (it == rows.end()) return ::testing::AssertionFailure() << "no row " << name;
    if (std::abs(it->second - want) <= 1e-12 * std::abs(want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " " << it->second << " is not " << want;
}

// Entry A for every reference case at its three levels: the table's lines,
// r, F and the slope's interval on the screen as R's values round, the
// block holding the screen's lines, and results.csv to 1e-12; the pairs kept.
TEST_F(LineTest, LineFromPairsAgainstR) {
    const char* letters = "abc";
    for (const LineCase& c : LINE_CASES) {
        for (int l = 0; l < 3; ++l) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(l));
            RESTART();
            OPENCSV(c.name + std::to_string(l));
            const size_t before = FILETEXT().size();
            TYPEPAIRS(c.x, c.y);
            if (c.x.size() < LSMAXPAIRS) headless::key(PCKEY_F10);
            else headless::key(' ');  // the case-limit box ends entry
            headless::type(std::string(1, letters[l]));
            headless::key(PCKEY_F10);
            LSLINEPROC(wf);
            EXPECT_FALSE(headless::exhausted());
            const int level = l == 0 ? 90 : l == 1 ? 95 : 99;
            const std::vector<std::string> want = {
                FORMAT("Intercept a %15.5f %15.5f %12.5f  %s", c.intercept, c.seintercept, c.tintercept,
                       PSHOWN(c.pintercept).c_str()),
                FORMAT("Slope b     %15.5f %15.5f %12.5f  %s", c.slope, c.seslope, c.tslope,
                       PSHOWN(c.pslope).c_str()),
                FORMAT("r = %.5f   r squared = %.5f   adjusted r squared = %.5f", c.r, c.rsq, c.adjrsq),
                FORMAT("Residual standard error = %.5f on %d df", c.sigma, c.df),
                FORMAT("%d%% interval of the slope: %.5f to %.5f", level, c.slopeci[l][0], c.slopeci[l][1]),
            };
            for (const std::string& line : want) {
                EXPECT_EQ(ROWWITH(SCREEN, line.substr(0, 12)).substr(0, line.size()), line) << PICTURE(SCREEN);
                EXPECT_NE(FILETEXT().substr(before).find("\n " + line), std::string::npos) << line;
            }
            EXPECT_EQ(FILETEXT().substr(before, 21), "\n\nLEAST-SQUARES LINE\n");
            const auto rows = CLOSECSV();
            EXPECT_EQ(rows.at("input level"), level);
            EXPECT_EQ(rows.at("input x_1"), c.x[0]);
            EXPECT_EQ(rows.at("input y_" + std::to_string(c.y.size())), c.y.back());
            EXPECT_TRUE(CLOSE(rows, "result intercept", c.intercept));
            EXPECT_TRUE(CLOSE(rows, "result slope", c.slope));
            EXPECT_TRUE(CLOSE(rows, "result se_intercept", c.seintercept));
            EXPECT_TRUE(CLOSE(rows, "result se_slope", c.seslope));
            EXPECT_TRUE(CLOSE(rows, "result t_slope", c.tslope));
            EXPECT_TRUE(CLOSE(rows, "result p_slope_two_tailed", c.pslope));
            EXPECT_TRUE(CLOSE(rows, "result p_intercept_two_tailed", c.pintercept));
            EXPECT_TRUE(CLOSE(rows, "result r", c.r));
            EXPECT_TRUE(CLOSE(rows, "result adjusted_r_squared", c.adjrsq));
            EXPECT_TRUE(CLOSE(rows, "result residual_standard_error", c.sigma));
            EXPECT_TRUE(CLOSE(rows, "result f", c.f));
            EXPECT_TRUE(CLOSE(rows, "result p_f_upper_tail", c.pf));
            EXPECT_TRUE(CLOSE(rows, "result slope_lower", c.slopeci[l][0]));
            EXPECT_TRUE(CLOSE(rows, "result slope_upper", c.slopeci[l][1]));
            EXPECT_EQ(KEPTPAIRS.x, c.x);
        }
    }
}

// Entry B with the pairs kept from A (Y) and with pairs typed anew (no
// pairs kept): the fitted value and both intervals against R's predict.
TEST_F(LineTest, PredictionAgainstR) {
    for (const bool kept : {true, false}) {
        for (const LineCase& c : LINE_CASES) {
            SCOPED_TRACE(std::string(c.name) + (kept ? " kept" : " typed"));
            RESTART();
            OPENCSV(c.name + std::string(kept ? "k" : "t"));
            if (kept) {
                KEPTPAIRS = {c.x, c.y};
                headless::type("y");
            } else {
                KEPTPAIRS = {};
                TYPEPAIRS(c.x, c.y);
                headless::key(c.x.size() < LSMAXPAIRS ? PCKEY_F10 : ' ');
            }
            headless::type(FORMAT("%.17g\r", c.x0));
            headless::type("b");
            headless::key(PCKEY_F10);
            LSPREDICTPROC(wf);
            EXPECT_FALSE(headless::exhausted());
            for (const std::string& line :
                 {"Fitted value = " + SHOWN(c.fit), "Std. error   = " + SHOWN(c.sefit),
                  "95% confidence interval of the line: " + SHOWN(c.confidence[1][0]) + " to " +
                      SHOWN(c.confidence[1][1]),
                  "95% prediction interval of a new y:  " + SHOWN(c.prediction[1][0]) + " to " +
                      SHOWN(c.prediction[1][1])})
                EXPECT_EQ(ROWWITH(SCREEN, line.substr(0, 12)).substr(0, line.size()), line) << PICTURE(SCREEN);
            const auto rows = CLOSECSV();
            EXPECT_EQ(rows.at("input x0"), c.x0);
            EXPECT_TRUE(CLOSE(rows, "result fitted", c.fit));
            EXPECT_TRUE(CLOSE(rows, "result se_fitted", c.sefit));
            EXPECT_TRUE(CLOSE(rows, "result confidence_lower", c.confidence[1][0]));
            EXPECT_TRUE(CLOSE(rows, "result confidence_upper", c.confidence[1][1]));
            EXPECT_TRUE(CLOSE(rows, "result prediction_lower", c.prediction[1][0]));
            EXPECT_TRUE(CLOSE(rows, "result prediction_upper", c.prediction[1][1]));
        }
    }
}

// Entry D: the coefficients from summary values against lm of pairs that
// have them.
TEST_F(LineTest, SummaryValuesAgainstR) {
    for (const regression::SummaryCase& c : regression::SUMMARY_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        OPENCSV(c.name);
        headless::type(FORMAT("%d\r%.17g\r%.17g\r%.17g\r%.17g\r%.17g\r", c.n, c.meanx, c.sdx, c.meany,
                              c.sdy, c.r));
        headless::key(PCKEY_F10);
        LSSUMMARYPROC(wf);
        EXPECT_FALSE(headless::exhausted());
        for (const std::string& line :
             {FORMAT("Intercept a %15.5f %15.5f %12.5f  %s", c.intercept, c.seintercept, c.tintercept,
                     PSHOWN(c.pintercept).c_str()),
              FORMAT("Slope b     %15.5f %15.5f %12.5f  %s", c.slope, c.seslope, c.tslope,
                     PSHOWN(c.pslope).c_str()),
              FORMAT("r squared = %.5f", c.rsq)})
            EXPECT_EQ(ROWWITH(SCREEN, line.substr(0, 12)).substr(0, line.size()), line) << PICTURE(SCREEN);
        const auto rows = CLOSECSV();
        EXPECT_TRUE(CLOSE(rows, "result slope", c.slope));
        EXPECT_TRUE(CLOSE(rows, "result intercept", c.intercept));
        EXPECT_TRUE(CLOSE(rows, "result se_slope", c.seslope));
        EXPECT_TRUE(CLOSE(rows, "result p_slope_two_tailed", c.pslope));
    }
}

// Entry E: every pair's line in the block, the largest marked, the pages
// turned by the space bar; results.csv against R's fitted values,
// residuals and rstandard.
TEST_F(LineTest, ResidualsAgainstR) {
    for (const LineCase& c : LINE_CASES) {
        SCOPED_TRACE(c.name);
        RESTART();
        OPENCSV(c.name);
        KEPTPAIRS = {c.x, c.y};
        headless::type("y");
        const size_t pages = (c.x.size() + 9) / 10;
        for (size_t p = 0; p + 1 < pages; ++p) headless::key(' ');
        headless::key(PCKEY_F10);
        LSRESIDUALPROC(wf);
        EXPECT_FALSE(headless::exhausted());
        EXPECT_NE(ROWWITH(SCREEN, FORMAT("Page %d of %d", static_cast<int>(pages), static_cast<int>(pages))), "");
        const std::string block = FILETEXT();
        size_t largest = 0;
        for (size_t i = 0; i < c.x.size(); ++i)
            if (std::abs(c.standardised[i]) > std::abs(c.standardised[largest]) + 1e-9) largest = i;
        const std::string mark = FORMAT("%9.5f *", c.standardised[largest]);
        EXPECT_NE(block.find(mark), std::string::npos) << mark << "\n" << block;
        const auto rows = CLOSECSV();
        for (size_t i = 0; i < c.x.size(); ++i) {
            const std::string at = std::to_string(i + 1);
            EXPECT_TRUE(CLOSE(rows, "result fitted_" + at, c.fitted[i]));
            EXPECT_NEAR(rows.at("result residual_" + at), c.residual[i], 1e-12 * c.sigma);
            EXPECT_NEAR(rows.at("result standardised_" + at), c.standardised[i], 1e-12);
        }
    }
}

// Input without a line: the box that says so, and nothing in the work
// file or results.csv; the pass starts over (F10 then leaves).
TEST_F(LineTest, InputWithoutALineReachesNoFile) {
    const struct {
        const char* name;
        std::vector<double> x, y;
        const char* says;
    } cases[] = {
        {"two pairs", {1, 2}, {3, 4}, "at least 3 pairs"},
        {"every x equal", {4, 4, 4}, {1, 2, 5}, "the line has no slope"},
        {"every y equal", {1, 2, 3}, {7, 7, 7}, "r has no value"},
        {"perfect rising", {1, 2, 3, 4}, {3, 5, 7, 9}, "on the line: r = 1, and the"},
        {"perfect falling", {1, 2, 3}, {3, 2, 1}, "on the line: r = -1, and the"},
    };
    OPENCSV("none");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RESTART();
        TYPEPAIRS(c.x, c.y);
        headless::key(PCKEY_F10);
        headless::key(' ');
        headless::key(PCKEY_F10);
        LSLINEPROC(wf);
        EXPECT_FALSE(headless::exhausted());
        EXPECT_GE(FINDWAIT(1, 1, ""), 0);
        bool shown = false;
        for (const ScreenImage& image : WAITS())
            if (ROWWITH(image, c.says) != "") shown = true;
        EXPECT_TRUE(shown) << c.says;
        EXPECT_EQ(FILETEXT(), "");
        EXPECT_TRUE(KEPTPAIRS.x.empty());
    }
    const struct {
        const char* name;
        const char* typed;
        const char* says;
    } summaries[] = {
        {"n of 2", "2\r0\r1\r0\r1\r0.5\r", "N must be at least 3"},
        {"sd of x 0", "10\r0\r0\r0\r1\r0.5\r", "deviation of X"},
        {"sd of y 0", "10\r0\r1\r0\r0\r0.5\r", "deviation of Y"},
        {"r above 1", "10\r0\r1\r0\r1\r1.2\r", "r must lie from -1 to 1"},
        {"r below -1", "10\r0\r1\r0\r1\r-1.01\r", "r must lie from -1 to 1"},
        {"r of 1", "10\r0\r1\r0\r1\r1\r", "on the line: r = 1, and the"},
    };
    for (const auto& c : summaries) {
        SCOPED_TRACE(c.name);
        RESTART();
        headless::type(c.typed);
        headless::key(' ');
        headless::key(PCKEY_F10);
        LSSUMMARYPROC(wf);
        EXPECT_FALSE(headless::exhausted());
        bool shown = false;
        for (const ScreenImage& image : WAITS())
            if (ROWWITH(image, c.says) != "") shown = true;
        EXPECT_TRUE(shown) << c.says;
        EXPECT_EQ(FILETEXT(), "");
    }
    const auto rows = CLOSECSV();
    EXPECT_TRUE(rows.empty());
}

// Entry C: six pairs drawn as a picture. X 0 to 4 across columns 12 to
// 78 (16.5 columns a unit), Y 0 to 8 over rows 18 up to 2 (two rows a
// unit); two pairs share (2, 4). The line, worked out by hand: means 2 and
// 4, Sxx = 16, Sxy = 28, so y = 0.5 + 1.75 x, which stays within 0 to 8.
TEST_F(LineTest, ScatterPicture) {
    KEPTPAIRS = {{0, 0, 2, 2, 4, 4}, {1, 0, 4, 4, 7, 8}};
    headless::type("y");
    headless::key(PCKEY_F10);
    LSSCATTERPROC(wf);
    EXPECT_FALSE(headless::exhausted());
    const ScreenImage& image = SCREEN;
    // The points in yellow: (0, 1) row 16 and (0, 0) row 18 in column 12,
    // the two at (2, 4) a 2 at row 10 column 45, (4, 7) row 4 and (4, 8)
    // row 2 in column 78.
    const struct {
        int row, col, ch;
    } points[] = {{16, 12, '*'}, {18, 12, '*'}, {10, 45, '2'}, {4, 78, '*'}, {2, 78, '*'}};
    for (const auto& p : points) {
        EXPECT_EQ(rank::CHARAT(image, p.row, p.col), p.ch) << p.row << " " << p.col << "\n" << PICTURE(image);
        EXPECT_EQ(frame::IMAGEATTR(image, p.row, p.col), YELLOW);
    }
    // The line in light cyan middle dots: at x = 0 y = 0.5 (row 17); at
    // column 34 (x = 4/3) y = 2.83 (row 12.33, so 12); at column 56 (x =
    // 8/3) y = 5.17 (row 7.67, so 8).
    for (const auto& d : {std::pair{17, 12}, std::pair{12, 34}, std::pair{8, 56}}) {
        EXPECT_EQ(rank::CHARAT(image, d.first, d.second), 0xFA) << d.first << " " << d.second << "\n" << PICTURE(image);
        EXPECT_EQ(frame::IMAGEATTR(image, d.first, d.second), LIGHTCYAN);
    }
    // Six pairs, five marks: nothing else in the plot is a point.
    int marks = 0;
    for (int r = 2; r <= 18; ++r)
        for (int c = 12; c <= 78; ++c)
            if (rank::CHARAT(image, r, c) == '*' || rank::CHARAT(image, r, c) == '2') ++marks;
    EXPECT_EQ(marks, 5);
    // The axes and their ranges; nothing goes to the work file.
    EXPECT_EQ(rank::CHARAT(image, 19, 11), 0xC0);
    EXPECT_EQ(rank::CHARAT(image, 10, 11), 0xB3);
    EXPECT_EQ(PART(image, 2, 1, 10), "   8.00000");
    EXPECT_EQ(PART(image, 18, 1, 10), "   0.00000");
    EXPECT_EQ(PART(image, 20, 12, 7), "0.00000");
    EXPECT_EQ(PART(image, 20, 72, 7), "4.00000");
    EXPECT_EQ(FILETEXT(), "");
    // Every point and dot lies on rows 1 to 21.
    for (int r = 22; r <= 22; ++r) EXPECT_EQ(frame::IMAGEROW(image, r).find_first_not_of(' '), std::string::npos);
}

}  // namespace
