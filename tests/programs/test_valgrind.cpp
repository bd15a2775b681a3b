// The whole module under valgrind: a scripted run through the introduction
// pages, the credits box, a screen image and every procedure to its result
// gives no invalid memory access and no definite leak, and leaves the five
// report blocks in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/settings.h"
#include "tests/support/frame_fixture.h"
#include "tests/support/scripted/workcheck.h"

using namespace frame;

namespace {

// Whether this test program was built with AddressSanitizer, which does
// not run under valgrind.
constexpr bool SANITIZED =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// The path of valgrind, or empty.
std::string valgrindpath() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::string p = std::string(dir) + "/valgrind";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

}  // namespace

TEST(Valgrind, EveryProcedureToItsResultRunsCleanAndLeaksNothing) {
    if (SANITIZED) GTEST_SKIP() << "a sanitizer build does not run under valgrind";
    const std::string valgrind = valgrindpath();
    if (valgrind.empty()) GTEST_SKIP() << "valgrind is not installed";
    const std::string script = std::string(ORBA_BUILD_DIR) + "/orba_script";
    if (access(script.c_str(), X_OK) != 0) GTEST_SKIP() << "orba_script is not built";

    TempDir dir;
    WRITE("orba.sys", "1 1" + SCRAMBLEFIELD("") + SCRAMBLEFIELD("County Survey Office") +
                          SCRAMBLEFIELD("Department of Statistics"));
    std::string out, err;
    const int status =
        RUNPROGRAM(valgrind,
                   {"--error-exitcode=99", "--leak-check=full", "--errors-for-leak-kinds=definite",
                    "--quiet", script,
                    std::string(ORBA_SOURCE_DIR) + "/tests/support/scripted/every-procedure.keys"},
                   &out, &err);
    EXPECT_EQ(status, 0) << "valgrind:\n" << err << "\nscript:\n" << out;
    EXPECT_EQ(out,
              "block CHI-SQUARE MEASURES OF ASSOCIATION\n"
              "block 2x2 CHI-SQUARE\n"
              "block NxM CHI-SQUARE\n"
              "block KENDALL'S TAU\n"
              "block MANN-WHITNEY U-TEST\n")
        << err;
    EXPECT_EQ(workcheck::CHECKWORKFILE(READ("printer.wrk")), "");
    // The whole file against the blocks worked out in
    // tests/reference/robust_journey.R, stored there with LF line ends.
    std::string expected;
    for (char c : READ(std::string(ORBA_SOURCE_DIR) + "/tests/reference/robust_journey.txt")) {
        if (c == '\n') expected += '\r';
        expected += c;
    }
    EXPECT_EQ(READ("printer.wrk"), expected);
    // The screen image taken at the menu: 4000 bytes as DOS text.
    EXPECT_GE(READ("screens.kvd").size(), 4000u);
}
