// Kendall's partial tau (entry E) and Jaspen's M (entry H) through the
// headless console: screens, results against R (tests/stats/reference/
// rankm_values.R), report blocks and results.csv rows, every error box,
// help and the limits.
#include <string>
#include <vector>

#include "tests/procedures/rank_fixture.h"
#include "tests/stats/reference/rankm_values.inc"
#include "workfile/resultcsv.h"

namespace {

using rank::CHARAT;
using rank::FORMAT;
using rank::HASBOX;
using rank::PART;
using rank::PICTURE;

// A p as the screens show it, worked out from R's value.
std::string PSHOWN(const char* label, double p) {
    return p < 0.000005 ? std::string(label) + "  < 0.00001" : FORMAT("%s <= %.5f", label, p);
}

// The rows of results.csv after its header: kind, quantity and value of each.
struct CSVROW {
    std::string kind, quantity;
    double value;
};
std::vector<CSVROW> CSVROWS(const std::string& text) {
    std::vector<CSVROW> rows;
    size_t at = text.find("\r\n");
    if (at == std::string::npos) return rows;
    for (at += 2; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        const std::vector<std::string> f = CSVSPLIT(std::string_view(text).substr(at, end - at));
        if (f.size() == size_t{RCOLUMNS})
            rows.push_back({f[RKIND], f[RQUANTITY], std::strtod(f[RVALUE].c_str(), nullptr)});
        at = end + 2;
    }
    return rows;
}

// ---- E: Kendall's partial tau ------------------------------------------------

class PartialTest : public rank::RankTest {
protected:
    // Queues the typing of cases (x, y, z), each field ended by Enter.
    static void CASES(const std::vector<int>& x, const std::vector<int>& y,
                      const std::vector<int>& z) {
        for (size_t i = 0; i < x.size(); ++i)
            headless::type(std::to_string(x[i]) + "\r" + std::to_string(y[i]) + "\r" +
                           std::to_string(z[i]) + "\r");
    }
    // The cases of a reference case, X = 1 to N.
    static void CASES(const PartialCase& c) {
        std::vector<int> x;
        for (size_t i = 1; i <= c.y.size(); ++i) x.push_back(static_cast<int>(i));
        CASES(x, c.y, c.z);
    }

    // The eight result lines as they should read for a reference case.
    static std::vector<std::string> LINES(const PartialCase& c) {
        const int n = static_cast<int>(c.y.size());
        return {FORMAT(" N         = %d", n),
                FORMAT(" Tau XY    = %.4f", c.txy),
                FORMAT(" Tau XZ    = %.4f", c.txz),
                FORMAT(" Tau YZ    = %.4f", c.tyz),
                FORMAT(" Tau XY.Z  = %.4f", c.partial),
                FORMAT(" z         = %.4f", c.z_),
                PSHOWN(" p       ", c.onetailed),
                n <= 9 ? FORMAT(" Exact: all %d! orders of Y", n) : " Normal approximation of z"};
    }

    // The eight result lines of the screen, rows 9 to 16 from column 25.
    static std::vector<std::string> SHOWN(const ScreenImage& image,
                                          const std::vector<std::string>& want) {
        std::vector<std::string> got;
        for (size_t i = 0; i < want.size(); ++i)
            got.push_back(PART(image, 9 + static_cast<int>(i), 25,
                               static_cast<int>(want[i].size())));
        return got;
    }

    // Runs one analysis of a reference case to its results screen and F10.
    void RUN(const PartialCase& c) {
        CASES(c);
        // The 150th case ends entry itself, after the case-limit box.
        headless::key(c.y.size() < 150 ? PCKEY_F10 : ' ');
        headless::key(PCKEY_F10);
        KENDALLPARTIAL(wf);
    }

    // Four cases with a partial tau: typed after an error box to show that
    // the analysis goes on.
    static void GOODFOUR() {
        CASES({1, 2, 3, 4}, {2, 1, 4, 3}, {1, 3, 2, 4});
        headless::key(PCKEY_F10);
        headless::key(PCKEY_F10);
    }
};

const PartialCase& CASENAMED(const char* name) {
    for (const PartialCase& c : PARTIAL_CASES)
        if (std::string(c.name) == name) return c;
    ADD_FAILURE() << "no case " << name;
    return PARTIAL_CASES[0];
}

// The worked example: eight cases typed in mixed order, with ties in Y and
// Z, the exact p; the screen and the block byte for byte.
TEST_F(PartialTest, WorkedExampleScreenAndBlock) {
    // "eight with ties": Y 2 1 4 4 3 7 7 6, Z 1 3 2 5 5 4 8 6 by X 1 to 8.
    CASES({5, 1, 8, 3, 2, 6, 4, 7}, {3, 2, 6, 4, 1, 7, 4, 7}, {5, 1, 6, 2, 3, 4, 5, 8});
    headless::key(PCKEY_F10);
    headless::key(PCKEY_F10);
    KENDALLPARTIAL(wf);
    EXPECT_FALSE(headless::exhausted());
    EXPECT_EQ(headless::pending(), 0);
    EXPECT_PICTURE(SCREEN, R"(
Riverside Institute  Department of Psychology

                        ╔═════════════════════════════╗
                        ║                             ║
                        ║    KENDALL'S PARTIAL TAU    ║
                        ║                             ║
                        ╚═════════════════════════════╝
                       ╔══════════════════════════════╗
                       ║ N         = 8                ║
                       ║ Tau XY    = 0.5930           ║
                       ║ Tau XZ    = 0.6910           ║
                       ║ Tau YZ    = 0.4907           ║
                       ║ Tau XY.Z  = 0.4032           ║
                       ║ z         = 1.3967           ║
                       ║ p        <= 0.04563          ║
                       ║ Exact: all 8! orders of Y    ║
                       ╚══════════════════════════════╝
                       ╔══════════════════════════════╗
                       ║ The p above is one-tailed.   ║
                       ║ Two-tailed p <= 0.09266      ║
                       ╚══════════════════════════════╝

                                  Exit = F10
 The ORBA System  4.5                                          Press Space Bar

)");
    EXPECT_EQ(LINES(CASENAMED("eight with ties")), SHOWN(SCREEN, LINES(CASENAMED("eight with ties"))));
    EXPECT_EQ(FILETEXT(),
              "\n\nKENDALL'S PARTIAL TAU\n N         = 8\n Tau XY    = 0.5930\n"
              " Tau XZ    = 0.6910\n Tau YZ    = 0.4907\n Tau XY.Z  = 0.4032\n"
              " z         = 1.3967\n p        <= 0.04563\n Exact: all 8! orders of Y");
}

}  // namespace
