// The Debian package that tools/package.sh made, named by ORBA_PACKAGE (the
// test command builds it and sets the variable; without it the package tests
// skip), and the package unpacked into a temporary root.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "tests/support/tmux_fixture.h"

namespace packagetest {

using namespace tmuxrun;

// The package's path, or empty.
inline std::string PACKAGE() {
    const char* p = std::getenv("ORBA_PACKAGE");
    return p != nullptr ? p : "";
}

#define NEEDPACKAGE()                                                                      \
    if (PACKAGE().empty())                                                                 \
        GTEST_SKIP() << "ORBA_PACKAGE does not name a package (tools/check.sh makes one " \
                        "with tools/package.sh)";

// A command's output with the last line end taken off.
inline std::string LINE(const std::string& command) { return FIRSTLINE(OUTPUTOF(command)); }

// The package unpacked with dpkg-deb -x into a temporary root of the test's
// own, removed with it when the test ends (ctest runs each test as a run of
// its own, whose folder must be empty at its end).
struct Unpacked {
    SCRATCH tree{"orba-package-"};
    fs::path root = tree.dir / "root";
    int status = -1;
    std::string log;
    Unpacked() {
        fs::create_directories(root);
        log = OUTPUTOF("dpkg-deb -x '" + PACKAGE() + "' '" + root.string() + "' 2>&1", &status);
    }
};

}  // namespace packagetest
