// The probability functions' entries run headless: the keys of one pass,
// the result box's lines (the report block's), the rows in results.csv and
// the messages for bad input, after which nothing is in either file. The
// figures are R's (tests/stats/reference/distribution_values.R) rounded
// here by hand to the digits shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "odds/odds.h"
#include "procedures/state.h"
#include "tests/support/frame_fixture.h"
#include "workfile/resultcsv.h"
#include "workfile/results.h"
#include "workfile/workfile.h"

namespace {

class Odds : public ::testing::Test {
protected:
    frame::TempDir dir;
    WORKFILE wf;

    void SetUp() override {
        frame::RECORD(1);
        LIBRARYCOPY = MODULECOPY;
        RUNMODE = 1;
        TOPLINE[0] = '\0';
        ASSERT_TRUE(WFOPEN(wf, "printer.wrk"));
        ASSERT_TRUE(RESULTSOPEN(wf.results, "results.csv"));
    }
    void TearDown() override {
        if (wf.stream != nullptr) WFCLOSE(wf);
        if (wf.results.stream != nullptr) RESULTSCLOSE(wf.results);
    }
    // Both files' text once closed; the work file's line ends as line feeds.
    std::string BLOCKS() {
        WFCLOSE(wf);
        std::string t = frame::READ("printer.wrk"), out;
        for (char c : t)
            if (c != '\r') out.push_back(c);
        return out;
    }
    // The rows after the header: "kind quantity value" each.
    std::vector<std::string> ROWS() {
        RESULTSCLOSE(wf.results);
        const std::string text = frame::READ("results.csv");
        std::vector<std::string> rows;
        size_t at = text.find("\r\n");
        for (at = at == std::string::npos ? text.size() : at + 2; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            const std::vector<std::string> f = CSVSPLIT(std::string_view(text).substr(at, end - at));
            rows.push_back(f[RKIND] + " " + f[RQUANTITY] + " " + f[RVALUE]);
            at = end + 2;
        }
        return rows;
    }
};

struct PassCase {
    const char* name;
    void (*procedure)(WORKFILE&);
    std::string keys;                  // the pass; ' ' ends its result, F10 follows
    std::vector<std::string> block;    // the block's lines after its title
    const char* title;
    std::vector<std::string> rows;     // kind, quantity and the value's first digits
};

const std::vector<PassCase> PASSES = {
    {"normal from a value", ODDSNORMAL, "0\r1\ra2.1\r ",
     {" Normal distribution: mean = 0, sd = 1", " x = 2.10000     density = 0.04398",
      " P(X <= x) = 0.98214  lower tail", " P(X > x)  = 0.01786  upper tail",
      " P(|X - mean| >= |x - mean|) = 0.03573  two-tailed"},
     "NORMAL DISTRIBUTION",
     {"input mean 0", "input sd 1", "input x 2.1", "result density 0.04398359598042",
      "result p_lower_tail 0.98213557943718", "result p_upper_tail 0.01786442056281",
      "result p_two_tailed 0.03572884112563"}},
    {"t two-tailed critical value", ODDST, "7\rbc.05\r ",
     {" Student's t distribution: df = 7", " p = 0.05000  two-tailed: p / 2 in each tail",
      " Critical values: -2.36462 and 2.36462", " P(X <= -2.36462) = P(X > 2.36462) = p / 2"},
     "STUDENT'S T DISTRIBUTION",
     {"input df 7", "input p_two_tailed 0.05", "result critical_lower -2.36462425159278",
      "result critical_upper 2.36462425159278"}},
    {"chi-square far tail", ODDSCHISQ, "3\ra250\r ",
     {" Chi-square distribution: df = 3", " x = 250     density = 3.25889E-54",
      " P(X <= x) = 1.00000  lower tail", " P(X > x)  = 6.54375E-54  upper tail"},
     "CHI-SQUARE DISTRIBUTION",
     {"input df 3", "input chi_square 250", "result density 3.2588909802872",
      "result p_lower_tail 1", "result p_upper_tail 6.54375003096799"}},
    {"F upper critical value", ODDSF, "3\r10\rbb.05\r ",
     {" F distribution: df1 = 3, df2 = 10", " p = 0.05000  upper tail: P(X > x) = p",
      " Critical value: x = 3.70826"},
     "F DISTRIBUTION",
     {"input df1 3", "input df2 10", "input p_upper_tail 0.05", "result critical_value 3.70826481904684"}},
    {"binomial from k", ODDSBINOMIAL, "10\r.5\ra3\r ",
     {" Binomial distribution: n = 10, p = 0.50000", " k = 3     P(X = k)  = 0.11719  exactly k",
      "                P(X <= k) = 0.17188  lower tail",
      "                P(X >= k) = 0.94531  upper tail"},
     "BINOMIAL DISTRIBUTION",
     {"input n 10", "input p 0.5", "input k 3", "result p_exactly_k 0.1171875",
      "result p_at_most_k 0.171875", "result p_at_least_k 0.9453125"}},
    {"Poisson quantile", ODDSPOISSON, "3.5\rb.5\r ",
     {" Poisson distribution: mean = 3.50000", " q = 0.50000",
      " Smallest k with P(X <= k) >= q:  k = 3", " P(X <= k) = 0.53663   P(X <= k - 1) = 0.32085"},
     "POISSON DISTRIBUTION",
     {"input mean 3.5", "input q 0.5", "result k 3", "result p_at_most_k 0.53663266790078",
      "result p_at_most_k_minus_1 0.32084719886213"}},
};

class OddsPasses : public Odds, public ::testing::WithParamInterface<PassCase> {};

}  // namespace

TEST_P(OddsPasses, BlockAndRowsHoldRsFigures) {
    const PassCase& c = GetParam();
    headless::type(c.keys);
    headless::key(PCKEY_F10);
    c.procedure(wf);
    std::string want = std::string("\n\n") + c.title;
    for (const std::string& l : c.block) want += "\n" + l;
    EXPECT_EQ(BLOCKS(), want);
    // The result screen shows the block's lines in its box from row 9.
    bool shown = false;
    for (const ScreenImage& image : frame::WAITS()) {
        if (frame::IMAGEROW(image, 9).substr(8, c.block[0].size()) != c.block[0]) continue;
        shown = true;
        for (size_t i = 0; i < c.block.size(); ++i)
            EXPECT_EQ(frame::IMAGEROW(image, 9 + static_cast<int>(i)).substr(8, c.block[i].size()), c.block[i]);
    }
    EXPECT_TRUE(shown);
    // Every screen that waits for a letter (the direction and tail choosers)
    // shows the one legend it takes on row 23, nothing of the fields' legend
    // before it.
    for (const ScreenImage& image : frame::WAITS()) {
        if (frame::IMAGEROW(image, 24).find("Press Letter Beside Choice") == std::string::npos) continue;
        EXPECT_EQ(frame::IMAGEROW(image, 23), std::string(33, ' ') + " Exit = F10 " + std::string(35, ' '));
    }
    const std::vector<std::string> rows = ROWS();
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].substr(0, c.rows[i].size()), c.rows[i]) << rows[i];
}

INSTANTIATE_TEST_SUITE_P(Entries, OddsPasses, ::testing::ValuesIn(PASSES),
                         [](const auto& info) {
                             std::string n;
                             for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

struct BadCase {
    const char* name;
    void (*procedure)(WORKFILE&);
    std::string keys;
    std::string message;  // the red box's first text line
};

TEST_F(Odds, BadInputGetsAMessageAndReachesNoFile) {
    const BadCase cases[] = {
        {"sd 0", ODDSNORMAL, "0\r0\r", " The standard deviation must be above 0. "},
        {"df 0", ODDST, "0\r", " The degrees of freedom must be above 0. "},
        {"df2 0", ODDSF, "2\r0\r", " The degrees of freedom must be above 0. "},
        {"n negative", ODDSBINOMIAL, "-3\r", " The number of trials n must be a whole  "},
        {"n not whole", ODDSBINOMIAL, "2.5\r", " The number of trials n must be a whole  "},
        {"n too large", ODDSBINOMIAL, "9007199254740993\r", " The number of trials is too large:      "},
        {"binomial p above 1", ODDSBINOMIAL, "10\r1.5\r", " The probability p must lie from 0 to 1. "},
        {"Poisson mean 0", ODDSPOISSON, "0\r", " The mean must be above 0.               "},
        {"probability 0", ODDSNORMAL, "0\r1\rba0\r", " The probability must lie between 0 and  "},
        {"probability 1", ODDSCHISQ, "4\rbb1\r", " The probability must lie between 0 and  "},
        {"q 1", ODDSPOISSON, "2\rb1\r", " The probability must lie between 0 and  "},
        {"k not whole", ODDSPOISSON, "3\ra2.5\r", " k must be a whole number, 0 or more.    "},
        {"k negative", ODDSBINOMIAL, "10\r.5\ra-1\r", " k must be a whole number, 0 or more.    "},
        {"k above n", ODDSBINOMIAL, "10\r.5\ra11\r", " k cannot be above the number of trials. "},
        {"chi-square below 0", ODDSCHISQ, "3\ra-1\r", " Chi-square cannot be below 0.           "},
        {"F below 0", ODDSF, "3\r4\ra-.5\r", " F cannot be below 0.                    "},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame::WAITS().clear();
        headless::type(c.keys);
        headless::key(' ');
        headless::key(PCKEY_F10);
        c.procedure(wf);
        bool found = false;
        for (const ScreenImage& image : frame::WAITS())
            for (int r = 1; r <= 24 && !found; ++r)
                found = frame::IMAGEROW(image, r).find(c.message) != std::string::npos;
        EXPECT_TRUE(found);
    }
    EXPECT_EQ(BLOCKS(), "");
    EXPECT_TRUE(ROWS().empty());
}

// F10 at the direction or the tail starts the pass over; F10 in a
// parameter field returns to the menu; help shows its pages and starts over.
TEST_F(Odds, LeavingAndHelpWriteNothing) {
    headless::type("0\r1\r");
    headless::key(PCKEY_F10);  // at the direction: a new pass
    headless::type("0\r1\rb");
    headless::key(PCKEY_F10);  // at the tail: a new pass
    headless::key(PCKEY_F1);   // help in the first field: two pages, a new pass
    headless::type("  ");
    headless::type("5\r");
    headless::key(PCKEY_F10);  // in the second field: back to the menu
    ODDSNORMAL(wf);
    int helps = 0;
    for (const ScreenImage& image : frame::WAITS())
        if (frame::IMAGEROW(image, 6).find("The normal distribution of the given mean") != std::string::npos) ++helps;
    EXPECT_GE(helps, 1);
    EXPECT_EQ(BLOCKS(), "");
    EXPECT_TRUE(ROWS().empty());
}
