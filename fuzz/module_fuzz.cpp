// Fuzz target for the whole statistics module: the input is a key script
// (tests/support/scripted/keyscript.h: a start byte, then one byte a key,
// and pasted text between two '`'), the module runs on the headless console
// from its settings file to its end, and then the work file must hold only whole
// report blocks with sound numbers, and no screen may have shown "nan" or
// "inf". A module that does not end after the way out of every screen is
// reported as stuck.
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

#include "module/settings.h"
#include "tests/support/scripted/keyscript.h"
#include "tests/support/scripted/workcheck.h"

namespace {

std::string workdir;  // the directory the module runs in
std::string driveadir;

// The whole content of a file, or empty.
std::string READ(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A directory of its own for every fuzzing process, under ORBA_FUZZ_TMP
    // when that is set (libFuzzer's workers do not always end through exit,
    // so the script that starts them removes that directory afterwards),
    // else under $TMPDIR or /tmp.
    const char* parent = std::getenv("ORBA_FUZZ_TMP");
    if (parent == nullptr || *parent == '\0') parent = std::getenv("TMPDIR");
    std::string tmpl = std::string(parent != nullptr && *parent != '\0' ? parent : "/tmp") +
                       "/orba-module-fuzz-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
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
    std::remove("printer.wrk");
    std::remove((driveadir + "/printer.wrk").c_str());
    std::remove("results.csv");
    std::remove((driveadir + "/results.csv").c_str());
    std::remove("screens.kvd");

    const keyscript::RUN run = keyscript::RUNSCRIPT(data, size);
    if (run.status != 0) {
        std::fprintf(stderr, "module ended with status %d\n", run.status);
        std::abort();
    }
    if (run.nonnumbershown) {
        std::fprintf(stderr, "a screen showed nan or inf\n");
        std::abort();
    }
    const std::string fault = workcheck::CHECKWORKFILE(READ(run.workfile));
    if (!fault.empty()) {
        std::fprintf(stderr, "work file: %s\n", fault.c_str());
        std::abort();
    }
    if (fchdir(home) != 0) std::abort();
    close(home);
    return 0;
}
