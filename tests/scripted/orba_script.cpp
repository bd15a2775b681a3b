// orba_script: runs the statistics module on the headless console with its
// keys taken from a key script file (see keyscript.h), in the current
// directory (which must hold orba.sys), then judges the work file.
//   orba_script SCRIPT
// Prints one line per report block found ("block TITLE"), and how many keys
// of the script were never asked for when there are such keys, and ends with the
// module's exit status, or 3 when the work file or a screen is unsound, or 2
// when the script cannot be read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.h"
#include "module/ordalis.h"
#include "module/workfile.h"
#include "tests/scripted/keyscript.h"
#include "tests/scripted/workcheck.h"

namespace {

const ConsoleBackend* inner = nullptr;
bool shownnonnumber = false;

// Every wait for a key passes through here: the screen the user sees then
// is judged before the key is given.
bool CHECKEDNEXT(ConsoleEvent& ev, int timeout_ms) {
    if (workcheck::SHOWSNONNUMBER(headless::shown())) shownnonnumber = true;
    return inner->next_event(ev, timeout_ms);
}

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
    const auto start = static_cast<uint8_t>(script[0]);
    const int runmode = keyscript::RUNMODEOF(start);

    headless::reset();
    for (size_t i = 1; i < script.size(); ++i)
        headless::key(keyscript::KEYOF(static_cast<uint8_t>(script[i])));
    keyscript::QUEUEWAYOUT();
    static ConsoleBackend spy;
    inner = CONSOLE;
    spy = *CONSOLE;
    spy.next_event = CHECKEDNEXT;
    CONSOLE = &spy;

    std::string a0 = "ordalis", a1 = std::to_string(keyscript::DISPLAYOF(start)),
                a2 = "123-45-6789", a3 = std::to_string(runmode);
    std::vector<char*> args = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    const int status = ORDALISMAIN(4, args.data());
    CONSOLE = inner;

    const std::string path = WFPATH(runmode == 3 ? "a:printer.wrk" : "printer.wrk");
    std::vector<workcheck::BLOCK> blocks;
    const std::string fault = workcheck::CHECKWORKFILE(READ(path), &blocks);
    for (const workcheck::BLOCK& b : blocks) std::printf("block %s\n", b.title.c_str());
    // Keys of the script itself that the module never asked for.
    const int wayout = 64 * 8;
    if (headless::pending() > wayout)
        std::printf("script keys unused %d\n", headless::pending() - wayout);
    if (!fault.empty()) {
        std::printf("work file: %s\n", fault.c_str());
        return 3;
    }
    if (shownnonnumber) {
        std::printf("a screen showed nan or inf\n");
        return 3;
    }
    return status;
}
