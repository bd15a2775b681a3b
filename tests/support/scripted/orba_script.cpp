// orba_script: runs the statistics module on the headless console with its
// keys taken from a key script file (see keyscript.h), in the current
// directory (which must hold orba.sys), then judges the work file.
//   orba_script SCRIPT
// Prints one line per report block found ("block TITLE"), and how many keys
// of the script were never asked for when there are such keys, and ends
// with the module's exit status, or 3 when the work file or a screen is
// unsound, or 2 when the script cannot be read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scripted/keyscript.h"
#include "tests/support/scripted/workcheck.h"

namespace {

// The whole content of a file, or empty.
std::string READ(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: orba_script SCRIPT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "orba_script: %s cannot be read\n", argv[1]);
        return 2;
    }
    const std::string script{std::istreambuf_iterator<char>(in), {}};
    if (script.empty()) {
        std::fprintf(stderr, "orba_script: %s is empty\n", argv[1]);
        return 2;
    }
    const keyscript::RUN run =
        keyscript::RUNSCRIPT(reinterpret_cast<const uint8_t*>(script.data()), script.size());
    std::vector<workcheck::BLOCK> blocks;
    const std::string fault = workcheck::CHECKWORKFILE(READ(run.workfile), &blocks);
    for (const workcheck::BLOCK& b : blocks) std::printf("block %s\n", b.title.c_str());
    if (headless::pending() > 0) std::printf("script keys unused %d\n", headless::pending());
    if (!fault.empty()) {
        std::printf("work file: %s\n", fault.c_str());
        return 3;
    }
    if (run.nonnumbershown) {
        std::printf("a screen showed nan or inf\n");
        return 3;
    }
    return run.status;
}
