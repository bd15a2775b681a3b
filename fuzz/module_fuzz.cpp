// Fuzz target for the whole statistics module: the input bytes become a key
// stream for the headless console, the module runs from its settings file to
// its end, and then the work file must hold only whole report blocks with
// sound numbers, and no screen may have shown "nan" or "inf".
//
// The input is a key script (tests/scripted/keyscript.h): a start byte,
// then one byte a key.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/console.h"
#include "module/ordalis.h"
#include "module/settings.h"
#include "module/workfile.h"
#include "screen/screen.h"
#include "tests/scripted/keyscript.h"
#include "tests/scripted/workcheck.h"

namespace {

std::string workdir;  // the directory the module runs in
std::string driveadir;

// The whole content of a file, or empty.
std::string READ(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const ConsoleBackend* inner = nullptr;
bool shownnonnumber = false;

// Every wait for a key passes through here: the screen the user sees then
// is judged before the key is given.
bool CHECKEDNEXT(ConsoleEvent& ev, int timeout_ms) {
    if (workcheck::SHOWSNONNUMBER(headless::shown())) shownnonnumber = true;
    return inner->next_event(ev, timeout_ms);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/orba-module-fuzz-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    workdir = tmpl;
    driveadir = workdir + "/a";
    mkdir(driveadir.c_str(), 0700);
    setenv("ORBA_DRIVE_A", driveadir.c_str(), 1);
    unsetenv("ORBA_DRIVE_B");
    const std::string settings = std::string("1 1") + SCRAMBLEFIELD("") +
                                 SCRAMBLEFIELD("County Survey Office") +
                                 SCRAMBLEFIELD("Department of Statistics");
    FILE* f = std::fopen((workdir + "/" + SETTINGSFILE).c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(settings.data(), 1, settings.size(), f);
    std::fclose(f);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(workdir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The module works in its own directory; the fuzzer's corpus and
    // artifact paths stay relative to where it was started.
    const int home = open(".", O_RDONLY | O_DIRECTORY);
    if (home < 0 || chdir(workdir.c_str()) != 0) std::abort();
    const int display = keyscript::DISPLAYOF(data[0]);
    const int runmode = keyscript::RUNMODEOF(data[0]);
    const std::string workfile = WFPATH(runmode == 3 ? "a:printer.wrk" : "printer.wrk");
    std::remove("printer.wrk");
    std::remove((driveadir + "/printer.wrk").c_str());
    std::remove("screens.kvd");

    headless::reset();
    for (size_t i = 1; i < size; ++i) headless::key(keyscript::KEYOF(data[i]));
    keyscript::QUEUEWAYOUT();
    static ConsoleBackend spy;
    inner = CONSOLE;
    spy = *CONSOLE;
    spy.next_event = CHECKEDNEXT;
    CONSOLE = &spy;
    shownnonnumber = false;

    char arg0[] = "ordalis", arg1[] = "0", arg2[] = "123-45-6789", arg3[] = "0";
    arg1[0] = static_cast<char>('0' + display);
    arg3[0] = static_cast<char>('0' + runmode);
    char* argv[] = {arg0, arg1, arg2, arg3, nullptr};
    const int status = ORDALISMAIN(4, argv);
    CONSOLE = inner;

    if (status != 0) {
        std::fprintf(stderr, "module ended with status %d\n", status);
        std::abort();
    }
    if (shownnonnumber) {
        std::fprintf(stderr, "a screen showed nan or inf\n");
        std::abort();
    }
    const std::string bytes = READ(workfile);
    const std::string fault = workcheck::CHECKWORKFILE(bytes);
    if (!fault.empty()) {
        std::fprintf(stderr, "work file: %s\n", fault.c_str());
        std::abort();
    }
    if (fchdir(home) != 0) std::abort();
    close(home);
    return 0;
}
