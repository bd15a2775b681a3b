// The main of the test programs. Each run (ctest starts one for every
// test) keeps every temporary file in a folder of its own under $TMPDIR
// (default /tmp), and when its tests are over it fails if they left a file,
// a folder, a tmux socket or a process there; then the folder goes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/runfolder.h"

namespace {

// The check after the last test: the processes of the run get five seconds
// to end (a program hung up on ends in its own time), then whatever is left
// is named.
class NOTHINGLEFT : public testing::Environment {
public:
    explicit NOTHINGLEFT(const testrun::RUNFOLDER& run) : run_(run) {}
    void TearDown() override {
        const std::vector<std::string> left = testrun::LEFTOVERS(run_, 5000);
        if (left.empty()) return;
        std::string list;
        for (const std::string& l : left) list += "  " + l + "\n";
        ADD_FAILURE() << "the tests left behind in " << run_.top.string() << ":\n" << list;
    }

private:
    const testrun::RUNFOLDER& run_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A test program that a test started again (a death test's child) works
    // in the folder of the run that started it, which checks it.
    const char* outer = std::getenv(testrun::MARK);
    if (outer != nullptr && *outer != '\0') return RUN_ALL_TESTS();
    const testrun::RUNFOLDER run(testfiles::TEMPROOT());
    if (run.top.empty()) {
        std::fprintf(stderr, "cannot make the run's folder in %s\n", testfiles::TEMPROOT().c_str());
        return 1;
    }
    run.enter();
    testing::AddGlobalTestEnvironment(new NOTHINGLEFT(run));
    return RUN_ALL_TESTS();
}
