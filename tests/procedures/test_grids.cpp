// Menu entries F (Somers' d), G (Guttman's lambda) and I (Kendall's W)
// through the headless console: a table typed in C's grid to its report
// block and its rows in results.csv, against the values of
// tests/stats/reference/grid_values.R (the block's figures rounded from
// them by hand); and the refusals, which write nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "procedures/procedures.h"
#include "screen/state.h"
#include "tests/stats/reference/grid_values.inc"
#include "tests/support/frame_fixture.h"
#include "workfile/resultcsv.h"
#include "workfile/workfile.h"

namespace {

// The keys of a table in the grid: its size, then each row's notice and cells.
void GRIDKEYS(const std::vector<std::vector<std::string>>& rows) {
    headless::type(std::to_string(rows.size()) + "\r" + std::to_string(rows[0].size()) + "\r");
    for (const auto& row : rows) {
        headless::key(' ');
        for (const std::string& v : row) headless::type(v + "\r");
    }
}

// A procedure run headless in a temporary folder with printer.wrk and
// results.csv there.
class Grids : public ::testing::Test {
protected:
    frame::TempDir dir;
    WORKFILE wf;

    void SetUp() override {
        frame::RECORD(1);
        LIBRARYCOPY = MODULECOPY;
        ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
        ASSERT_TRUE(RESULTSOPEN(wf.results, "results.csv"));
    }
    void TearDown() override {
        if (wf.stream != nullptr) WFCLOSE(wf);
        RESULTSCLOSE(wf.results);
    }
    std::string WORK() {
        WFCLOSE(wf);
        return frame::READ("printer.wrk");
    }
    // The results rows (kind, quantity, value) of the file after its header.
    static std::vector<std::vector<std::string>> ROWS() {
        const std::string text = frame::READ("results.csv");
        std::vector<std::vector<std::string>> rows;
        size_t at = text.find("\r\n");
        if (at == std::string::npos) return rows;
        for (at += 2; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            if (end == std::string::npos) break;
            rows.push_back(CSVSPLIT(std::string_view(text).substr(at, end - at)));
            at = end + 2;
        }
        return rows;
    }
    // The value of one result quantity, NaN when it is not there.
    static double RESULT(const std::string& name) {
        for (const auto& r : ROWS())
            if (r[RKIND] == "result" && r[RQUANTITY] == name) return std::strtod(r[RVALUE].c_str(), nullptr);
        return std::nan("");
    }
    static void NEAR(const std::string& name, double want) {
        EXPECT_NEAR(RESULT(name), want, 1e-12 * std::max(1.0, std::fabs(want))) << name;
    }
};

std::string DOS(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\r\n" + l;
    return s;
}

}  // namespace

TEST_F(Grids, SomersDOfAThreeByThreeTable) {
    const TableCase& c = TABLES_R[0];  // 8 0 3 / 2 7 4 / 1 5 9
    GRIDKEYS({{"8", "0", "3"}, {"2", "7", "4"}, {"1", "5", "9"}});
    headless::key(' ');
    headless::key(PCKEY_F10);
    SOMERSD(wf);
    EXPECT_EQ(WORK(), DOS({"", "SOMERS' D", " Number of rows    = 3", " Number of columns = 3",
                           " Sample size       = 39",
                           " d(Y|X)    =  0.42744  ASE = 0.14279  z =     2.993  p = 0.00276",
                           " d(X|Y)    =  0.43000  ASE = 0.14101  z =     3.050  p = 0.00229",
                           " Symmetric =  0.42871  ASE = 0.14178  z =     3.024  p = 0.00250",
                           " X: the rows, Y: the columns, both ordered.",
                           " z = d / ASE; p two-tailed, normal approximation."}));
    const char* names[3] = {"y_given_x", "x_given_y", "symmetric"};
    for (int k = 0; k < 3; ++k) {
        const std::string at = names[k];
        NEAR("d_" + at, c.d[k]);
        NEAR("ase_" + at, c.ase[k]);
        NEAR("z_" + at, c.z[k]);
        NEAR("p_" + at + "_normal_two_tailed", c.p[k]);
    }
    NEAR("n", 39);
    EXPECT_EQ(ROWS().size(), 2u + 9u + 1u + 12u);
}

// Every pair concordant: an ASE of 0, no z and no p, on the screen and in
// the results file.
TEST_F(Grids, SomersDOfAPerfectTableHasNoZ) {
    GRIDKEYS({{"5", "0"}, {"0", "7"}});
    headless::key(' ');
    headless::key(PCKEY_F10);
    SOMERSD(wf);
    const std::string work = WORK();
    EXPECT_NE(work.find(" d(Y|X)    =  1.00000  ASE = 0.00000  z: none, ASE 0"), std::string::npos)
        << work;
    EXPECT_TRUE(std::isnan(RESULT("z_y_given_x")));
    NEAR("ase_symmetric", 0);
}

TEST_F(Grids, LambdaOfTwoTables) {
    GRIDKEYS({{"8", "0", "3"}, {"2", "7", "4"}, {"1", "5", "9"}});
    headless::key(' ');
    GRIDKEYS({{"10", "20", "30"}, {"20", "20", "20"}});
    headless::key(' ');
    headless::key(PCKEY_F10);
    GUTTMANLAMBDA(wf);
    EXPECT_EQ(WORK(), DOS({"", "GUTTMAN'S LAMBDA", " Number of rows    = 3", " Number of columns = 3",
                           " Sample size       = 39", " Lambda(C|R) = 0.34783  ASE = 0.16469",
                           " Lambda(R|C) = 0.37500  ASE = 0.15095",
                           " Symmetric   = 0.36170  ASE = 0.14984",
                           " C|R: the column guessed from the row.", "", "GUTTMAN'S LAMBDA",
                           " Number of rows    = 2", " Number of columns = 3",
                           " Sample size       = 120", " Lambda(C|R) = 0.00000  ASE = 0.09035",
                           " Lambda(R|C) = 0.16667  ASE = 0.08333",
                           " Symmetric   = 0.07692  ASE = 0.07828",
                           " C|R: the column guessed from the row."}));
    // The second analysis's rows are the last ones.
    const TableCase& c = TABLES_R[1];
    NEAR("lambda_c_given_r", TABLES_R[0].lambda[0]);  // the first found: analysis 1
    const auto rows = ROWS();
    ASSERT_GE(rows.size(), 6u);
    const double want[6] = {c.lambda[0], c.lambdaase[0], c.lambda[1],
                            c.lambdaase[1], c.lambda[2], c.lambdaase[2]};
    for (size_t k = 0; k < 6; ++k) {
        const auto& r = rows[rows.size() - 6 + k];
        EXPECT_EQ(r[RANALYSIS], "2");
        EXPECT_NEAR(std::strtod(r[RVALUE].c_str(), nullptr), want[k], 1e-12) << r[RQUANTITY];
    }
}

// Kendall's W of three judges without ties (the exact p counted) and with
// mid-ranks typed as decimals (the chi-square p only).
TEST_F(Grids, KendallWWithAndWithoutTies) {
    GRIDKEYS({{"1", "2", "3", "4"}, {"2", "1", "3", "4"}, {"1", "3", "2", "4"}});
    headless::key(' ');
    GRIDKEYS({{"1", "2", "3", "4", "5"}, {"2.5", "2.5", "1", "4", "5"}, {"1", "2", "4", "4", "4"}});
    headless::key(' ');
    headless::key(PCKEY_F10);
    KENDALLW(wf);
    EXPECT_EQ(WORK(), DOS({"", "KENDALL'S W", " Judges (m)        = 3", " Objects (N)       = 4",
                           " W                 = 0.77778", " Chi-square        = 7.00000",
                           " df                = 3", " p                 = 0.07190  chi-square",
                           " p                 = 0.05382  exact", " Average rho       = 0.66667",
                           " No tied ranks.", "", "KENDALL'S W", " Judges (m)        = 3",
                           " Objects (N)       = 5", " W                 = 0.74545",
                           " Chi-square        = 8.94545", " df                = 4",
                           " p                 = 0.06248  chi-square", " Average rho       = 0.61818",
                           " Tied ranks: W corrected for ties."}));
    const WCase& a = W_R[0];
    NEAR("w", a.w);
    NEAR("chi_square", a.chi);
    NEAR("p_chi_square", a.p);
    NEAR("p_exact", a.pexact);
    NEAR("average_spearman_rho", a.rho);
    const auto rows = ROWS();
    int exactrows = 0;
    for (const auto& r : rows) exactrows += r[RQUANTITY] == "p_exact" ? 1 : 0;
    EXPECT_EQ(exactrows, 1) << "the tied grid has no exact p";
    const auto& rank = rows[rows.size() - 5 - 15 + 5];  // judge 2, object 1 of the second grid
    EXPECT_EQ(rank[RQUANTITY], "rank_2_1");
    EXPECT_EQ(rank[RVALUE], "2.5");
}

// Tables and grids that have no result: the refusal box (its text seen at a
// wait), nothing in either file, and the procedure goes on to the next pass.
TEST_F(Grids, RefusalsWriteNothing) {
    // The keys of a whole grid, a blank for each row's notice.
    const auto grid = [](const std::vector<std::vector<std::string>>& rows) {
        std::string keys = std::to_string(rows.size()) + "\r" + std::to_string(rows[0].size()) + "\r";
        for (const auto& row : rows) {
            keys += " ";
            for (const std::string& v : row) keys += v + "\r";
        }
        return keys;
    };
    struct CASE {
        const char* what;
        void (*procedure)(WORKFILE&);
        std::string keys;
        const char* message;
    };
    const CASE cases[] = {
        {"F: one row", SOMERSD, "1\r2\r", "A table has 2 to 49 rows and columns!"},
        {"F: a column of zeros", SOMERSD, grid({{"1", "0"}, {"2", "0"}}), "A row or column total is 0!"},
        {"G: fifty columns", GUTTMANLAMBDA, "2\r50\r", "A table has 2 to 49 rows and columns!"},
        {"G: a row of zeros", GUTTMANLAMBDA, grid({{"0", "0"}, {"2", "3"}}), "A row or column total is 0!"},
        {"I: one judge", KENDALLW, "1\r3\r", "Use 2 to 20 judges and 3 to 49 objects!"},
        {"I: two objects", KENDALLW, "2\r2\r", "Use 2 to 20 judges and 3 to 49 objects!"},
        {"I: twenty-one judges", KENDALLW, "21\r3\r", "Use 2 to 20 judges and 3 to 49 objects!"},
        {"I: a rank above N", KENDALLW, grid({{"1", "2", "3"}, {"1", "2", "4"}}),
         "A rank of judge 2 lies outside 1 to 3!"},
        {"I: a rank of 0", KENDALLW, grid({{"0", "2", "3"}, {"1", "2", "3"}}),
         "A rank of judge 1 lies outside 1 to 3!"},
        {"I: a repeated rank", KENDALLW, grid({{"1", "2", "3"}, {"1", "1", "3"}}),
         "The ranks of judge 2 are no ranking!"},
        {"I: every object tied", KENDALLW, grid({{"2", "2", "2"}, {"2", "2", "2"}}),
         "W is undefined: every judge tied all!"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        frame::TempDir inner;
        frame::RECORD(1);
        WORKFILE w;
        ASSERT_TRUE(WFOPEN(w, "printer.wrk"));
        ASSERT_TRUE(RESULTSOPEN(w.results, "results.csv"));
        headless::type(c.keys);
        headless::key(' ');
        headless::key(PCKEY_F10);
        c.procedure(w);
        WFCLOSE(w);
        RESULTSCLOSE(w.results);
        EXPECT_EQ(frame::READ("printer.wrk"), "");
        EXPECT_EQ(ROWS().size(), 0u);
        bool seen = false;
        for (const ScreenImage& image : frame::WAITS())
            for (int r = 1; r <= 24; ++r)
                if (frame::IMAGEROW(image, r).find(c.message) != std::string::npos) seen = true;
        EXPECT_TRUE(seen) << c.message;
        EXPECT_EQ(headless::pending(), 0);
    }
}
