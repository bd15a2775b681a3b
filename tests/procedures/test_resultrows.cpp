// The rows each procedure hands to results.csv for one result: its inputs
// as typed and every quantity its screens show, at full precision, against
// the values R worked out (tests/stats/reference/procedure_values.R,
// exact_values.R, tests/reference/rank_values.R), and nothing for a pass
// without a result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "procedures/procedures.h"
#include "screen/state.h"
#include "tests/reference/rank_values.inc"
#include "tests/stats/reference/exact_values.inc"
#include "tests/stats/reference/ffh_values.inc"
#include "tests/stats/reference/mwshift_values.inc"
#include "tests/stats/reference/procedure_values.inc"
#include "tests/stats/reference/tauties_values.inc"
#include "tests/support/frame_fixture.h"
#include "workfile/resultcsv.h"
#include "workfile/workfile.h"

namespace {

// One row as it should read: kind, quantity and value. A result's value
// may differ from R's by tol (relative; the probabilities by what their
// method attains, far below the screen's rounding); an input is exact.
struct ROW {
    std::string kind, name;
    double value;
    double tol = 1e-12;
};

// A procedure run headless in a temporary folder with printer.wrk and
// results.csv there.
class ResultRows : public ::testing::Test {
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
        WFCLOSE(wf);
        RESULTSCLOSE(wf.results);
    }

    // Checks the rows of the file after its header against the wanted ones,
    // all of one analysis of the procedure.
    static void CHECK(const std::string& procedure, const std::string& analysis,
                      const std::vector<ROW>& want) {
        const std::string text = frame::READ("results.csv");
        std::vector<std::vector<std::string>> rows;
        size_t at = text.find("\r\n");
        ASSERT_NE(at, std::string::npos);
        for (at += 2; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "every row ends in CR LF";
            rows.push_back(CSVSPLIT(std::string_view(text).substr(at, end - at)));
            at = end + 2;
        }
        ASSERT_EQ(rows.size(), want.size()) << text;
        for (size_t i = 0; i < want.size(); ++i) {
            const ROW& w = want[i];
            const std::vector<std::string>& got = rows[i];
            SCOPED_TRACE(w.name);
            ASSERT_EQ(got.size(), size_t{RCOLUMNS});
            EXPECT_EQ(got[RPROCEDURE], procedure);
            EXPECT_EQ(got[RANALYSIS], analysis);
            EXPECT_EQ(got[RKIND], w.kind);
            EXPECT_EQ(got[RQUANTITY], w.name);
            const double v = std::strtod(got[RVALUE].c_str(), nullptr);
            if (w.kind == "input")
                EXPECT_EQ(v, w.value) << got[RVALUE];
            else
                EXPECT_NEAR(v, w.value, w.tol * std::max(1.0, std::fabs(w.value))) << got[RVALUE];
        }
    }
};

constexpr double CHIPTOL = 1e-8;   // CHIPROB's series against R's pchisq
constexpr double NORMPTOL = 1e-7;  // NORMPROB's polynomial against R's pnorm

TEST_F(ResultRows, Association) {
    const AssocCase& c = ASSOC_CASES[1];  // 3 x 4, n 200, chi-square 15.5: no Phi
    headless::type("3\r4\r200\r15.5\r");
    headless::key(' ');
    headless::key(PCKEY_F10);
    CHIASSOC(wf);
    CHECK("CHI-SQUARE MEASURES OF ASSOCIATION", "1",
          {{"input", "rows", 3}, {"input", "columns", 4}, {"input", "n", 200},
           {"input", "chi_square", 15.5}, {"result", "df", c.df}, {"result", "p", c.p, CHIPTOL},
           {"result", "pearson_c", c.pearson}, {"result", "cramer_v", c.cramer},
           {"result", "tschuprow_t", c.tschuprow}});
}

TEST_F(ResultRows, TwoByTwoWithTheChoices) {
    const TwoCase& c = TWO_CASES[1];  // 10 5 / 3 12 with the correction
    headless::type("10\r5\r3\r12\r");
    for (int key : {int{'y'}, int{' '}, int{'c'}, int{' '}, int{PCKEY_F10}}) headless::key(key);
    CHISQ2X2(wf);
    CHECK("2x2 CHI-SQUARE", "1",
          {{"input", "A1B1", 10}, {"input", "A1B2", 5}, {"input", "A2B1", 3},
           {"input", "A2B2", 12}, {"input", "yates", 1}, {"result", "df", 1},
           {"result", "chi_square", c.chi}, {"result", "p", c.p, CHIPTOL},
           {"result", "fisher_p_two_tailed", FISHER_R[0].twotailed},
           {"result", "fisher_p_one_tailed", FISHER_R[0].onetailed},
           {"result", "expected_below_5", 0}, {"result", "expected_below_1", 0},
           {"input", "level", 99}, {"result", "phi", c.phi}, {"result", "phi_squared", c.phi * c.phi},
           {"result", "ci_lower", c.ci[2][1]}, {"result", "ci_upper", c.ci[2][2]},
           {"result", "odds_ratio_conditional_mle", ODDS_R[2].estimate},
           {"result", "odds_ratio_exact_ci_lower", ODDS_R[2].lower},
           {"result", "odds_ratio_exact_ci_upper", ODDS_R[2].upper},
           {"result", "larger_diagonal", 1}});
}

TEST_F(ResultRows, ContingencyTableCells) {
    const NxmCase& c = NXM_CASES[3];  // 3 x 3 with a 0 cell
    headless::type("3\r3\r");
    for (int i = 0; i < 3; ++i) {
        headless::key(' ');  // the row's notice
        for (int j = 0; j < 3; ++j)
            headless::type(std::to_string(c.cells[static_cast<size_t>(i * 3 + j)]) + "\r");
    }
    headless::key(' ');
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    std::vector<ROW> want = {{"input", "rows", 3}, {"input", "columns", 3}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            want.push_back({"input", "cell_" + std::to_string(i + 1) + "_" + std::to_string(j + 1),
                            static_cast<double>(c.cells[static_cast<size_t>(i * 3 + j)])});
    const std::vector<ROW> results = {
        {"result", "n", c.n},           {"result", "chi_square", c.chi},
        {"result", "df", c.df},         {"result", "p", c.p, CHIPTOL},
        {"result", "pearson_c", c.pearson}, {"result", "cramer_v", c.cramer},
        {"result", "tschuprow_t", c.tschuprow},
        {"result", "expected_below_5", 7}, {"result", "expected_below_1", 0},
        {"result", "fisher_freeman_halton_p", FFH_ENUMERATED[std::size(FFH_ENUMERATED) - 1].p}};
    ASSERT_EQ(FFH_ENUMERATED[std::size(FFH_ENUMERATED) - 1].cells,
              std::vector<int64_t>(c.cells.begin(), c.cells.end()));
    const ExpectedCase& e = EXPECTED_R[std::size(EXPECTED_R) - 1];  // the same table
    ASSERT_EQ(e.cells, std::vector<long long>(c.cells.begin(), c.cells.end()));
    ASSERT_EQ(e.below5, 7);
    ASSERT_EQ(e.below1, 0);
    want.insert(want.end(), results.begin(), results.end());
    CHECK("NxM CHI-SQUARE", "1", want);
}

// Cases typed in any order come as the pairs in the order of X.
TEST_F(ResultRows, KendallPairsInTheOrderOfX) {
    const KendallCase& c = KENDALL_CASES[0];  // untied twelve
    for (size_t i = c.x.size(); i-- > 0;)
        headless::type(std::to_string(c.x[i]) + "\r" + std::to_string(c.y[i]) + "\r");
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    KENDALLTAU(wf);
    std::vector<ROW> want;
    for (size_t i = 0; i < c.x.size(); ++i) {
        want.push_back({"input", "x_" + std::to_string(i + 1), static_cast<double>(c.x[i])});
        want.push_back({"input", "y_" + std::to_string(i + 1), static_cast<double>(c.y[i])});
    }
    const std::vector<ROW> results = {{"result", "n", 12},
                                      {"result", "tau", c.tau},
                                      {"result", "z", c.z},
                                      {"result", "p", c.p, NORMPTOL},
                                      {"result", "p_two_tailed", 2 * c.p, NORMPTOL}};
    want.insert(want.end(), results.begin(), results.end());
    CHECK("KENDALL'S TAU", "1", want);
}

// Tied Y ranks: the untied two-tailed p gives way to the p given the ties,
// exact for up to 10 cases (tauties_values.R's enumeration), the
// tie-corrected z and p above (cor.test); n, tau, z and p stay those of the
// result box: tau = S / sqrt((M - T) M), z = tau / sqrt((4N + 10) /
// (9N(N - 1))), p from the Part's table or R's pnorm of that z.
class KendallTiedRows : public ResultRows {
protected:
    void RUN(const TauTiesCase& c, double t, const std::vector<ROW>& tail) {
        for (size_t i = 0; i < c.y.size(); ++i)
            headless::type(std::to_string(i + 1) + "\r" + std::to_string(c.y[i]) + "\r");
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);
        KENDALLTAU(wf);
        std::vector<ROW> want;
        for (size_t i = 0; i < c.y.size(); ++i) {
            want.push_back({"input", "x_" + std::to_string(i + 1), static_cast<double>(i + 1)});
            want.push_back({"input", "y_" + std::to_string(i + 1), static_cast<double>(c.y[i])});
        }
        const auto n = static_cast<double>(c.y.size());
        const double m = n * (n - 1) / 2;
        const double tau = c.s / std::sqrt((m - t) * m);
        want.push_back({"result", "n", n});
        want.push_back({"result", "tau", tau});
        want.push_back({"result", "z", tau / std::sqrt((4 * n + 10) / (9 * n * (n - 1)))});
        want.insert(want.end(), tail.begin(), tail.end());
        CHECK("KENDALL'S TAU", "1", want);
    }
};

// Nine cases, S 24, two tied pairs: the table's 0.0063, then the exact p.
TEST_F(KendallTiedRows, ExactGivenTheTies) {
    const TauTiesCase& c = TAU_TIES_EXACT[0];
    RUN(c, 2,
        {{"result", "p", 0.0063},
         {"result", "exact_p_one_tailed_given_ties", c.onetailed},
         {"result", "exact_p_two_tailed_given_ties", c.twotailed}});
}

// Fifteen cases in pairs, S 54, seven tied pairs: pnorm of the untied z
// 2.7661004958881681 is 0.0028365524463608402; then cor.test's z and p.
TEST_F(KendallTiedRows, TieCorrectedNormal) {
    const TauTiesCase& c = TAU_TIES_NORMAL[3];
    RUN(c, 7,
        {{"result", "p", 0.0028365524463608402, NORMPTOL},
         {"result", "z_tie_corrected", c.z},
         {"result", "p_one_tailed_tie_corrected", c.onetailed},
         {"result", "p_two_tailed_tie_corrected", c.twotailed}});
}

// Each group's values as typed, decimals and signs included; z and p only
// where the screen shows them. Two analyses in one run get two numbers.
TEST_F(ResultRows, MannWhitneyGroups) {
    const MannWhitneyCase& c = MW_CASES[2];  // decimals twelve and eleven
    for (const char* v : c.one) headless::type(std::string(v) + "\r");
    headless::key(PCKEY_F10);
    for (const char* v : c.two) headless::type(std::string(v) + "\r");
    headless::key(PCKEY_F10);
    headless::key(' ');
    headless::type("1\r2\r3\r");  // a small second analysis: no z and p
    headless::key(PCKEY_F10);
    headless::type("4\r5\r6\r7\r");
    headless::key(PCKEY_F10);
    headless::key(' ');
    headless::key(PCKEY_F10);
    MANNWHITNEY(wf);
    std::vector<ROW> want;
    for (size_t i = 0; i < c.one.size(); ++i)
        want.push_back({"input", "group1_" + std::to_string(i + 1), std::strtod(c.one[i], nullptr)});
    for (size_t i = 0; i < c.two.size(); ++i)
        want.push_back({"input", "group2_" + std::to_string(i + 1), std::strtod(c.two[i], nullptr)});
    const std::vector<ROW> results = {
        {"result", "n1", c.n1}, {"result", "n2", c.n2},         {"result", "r1", c.r1},
        {"result", "r2", c.r2}, {"result", "u", c.u},           {"result", "u_prime", c.uprime},
        {"result", "z", c.z},   {"result", "p", c.p, NORMPTOL},
        {"result", "p_two_tailed", 2 * c.p, NORMPTOL}};
    want.insert(want.end(), results.begin(), results.end());
    // The shift, its normal interval and r: wilcox.test at tol.root 1e-15.
    const MwShiftCase& shift = MW_SHIFT_R[std::size(MW_SHIFT_R) - 1];
    const std::vector<ROW> shiftrows = {{"result", "hodges_lehmann_shift", shift.shift},
                                        {"result", "shift_ci_level", 0.95},
                                        {"result", "shift_ci_lower_normal", shift.lower},
                                        {"result", "shift_ci_upper_normal", shift.upper},
                                        {"result", "rank_biserial_r", shift.r}};
    want.insert(want.end(), shiftrows.begin(), shiftrows.end());
    // The second analysis, worked out by hand: ranks 1 to 7, R1 6, R2 22;
    // U = 0 is the one of the C(7, 3) = 35 ways to choose group I's ranks
    // that puts all three lowest: exact p 1/35 one-tailed, 2/35 two-tailed.
    const std::vector<ROW> second = {
        {"input", "group1_1", 1}, {"input", "group1_2", 2}, {"input", "group1_3", 3},
        {"input", "group2_1", 4}, {"input", "group2_2", 5}, {"input", "group2_3", 6},
        {"input", "group2_4", 7}, {"result", "n1", 3},      {"result", "n2", 4},
        {"result", "r1", 6},      {"result", "r2", 22},     {"result", "u", 0},
        {"result", "u_prime", 12},
        {"result", "exact_p_one_tailed", 1.0 / 35}, {"result", "exact_p_two_tailed", 2.0 / 35},
        // The twelve differences -6 ... -1, median -3.5; the exact interval
        // D(1) to D(12) (the 0.025 quantile of U is 0, taken as 1); r 1.
        {"result", "hodges_lehmann_shift", -3.5}, {"result", "shift_ci_level", 0.95},
        {"result", "shift_ci_lower_exact", -6}, {"result", "shift_ci_upper_exact", -1},
        {"result", "rank_biserial_r", 1}};
    const std::string text = frame::READ("results.csv");
    // Checked as two files: the rows of the first analysis, then the second's.
    const size_t split = text.find(",2,input,");
    ASSERT_NE(split, std::string::npos) << text;
    const size_t cut = text.rfind("\r\n", split) + 2;
    frame::WRITE("results.csv", text.substr(0, cut));
    CHECK("MANN-WHITNEY U-TEST", "1", want);
    frame::WRITE("results.csv", text.substr(0, text.find("\r\n") + 2) + text.substr(cut));
    CHECK("MANN-WHITNEY U-TEST", "2", second);
}

// Passes without a result (help, an error box, leaving) add no row.
TEST_F(ResultRows, NoResultNoRows) {
    headless::type("1\r1\r2\r0\r");  // a rank of 0
    headless::key(' ');
    headless::key(PCKEY_F10);
    KENDALLTAU(wf);
    headless::type("2\r2\r");
    headless::key(PCKEY_F1);
    for (int i = 0; i < 2; ++i) headless::key(' ');
    headless::key(PCKEY_F10);
    CHISQNXM(wf);
    EXPECT_EQ(frame::READ("results.csv"), "time,procedure,analysis,kind,quantity,value\r\n");
    EXPECT_EQ(frame::READ("printer.wrk"), "");
}

}  // namespace
