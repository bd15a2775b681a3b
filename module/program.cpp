// A module program's main routine on the terminal: its --help and --version,
// the terminal taken once the start-up checks are passed and given back at
// the end, and the messages that must stay readable after its screen is gone
// repeated on standard error.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "module/module.h"
#include "screen/screen.h"

namespace {

bool terminal_open = false;
const char* program_name = "ordalis";

// Takes over the terminal once the settings were read and the run mode checked.
bool openterminal() { return MODULEOPENTERMINAL(program_name); }

// The fatal box ends the program: the terminal is restored first, then the
// message is repeated on standard error, where it stays readable after the
// screen of the program is gone.
void fatalclose(int) {
    MODULECLOSETERMINAL();
    std::fprintf(stderr, "%s: %s\n", program_name, FATALTEXT.c_str());
    std::fflush(stderr);
}

}  // namespace

bool MODULEOPENTERMINAL(const char* program) {
    program_name = program;
    if (!console_open_terminal()) {
        std::fprintf(stderr, "%s\n", console_open_error(program_name).c_str());
        return false;
    }
    terminal_open = true;
    return true;
}

void MODULECLOSETERMINAL() {
    if (!terminal_open) return;
    terminal_open = false;
    CONSOLE->close();
}

int MODULEPROGRAM(const MODULETABLE& module, int argc, char** argv) {
    program_name = module.program;
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(module.help, stdout);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n%s\n", module.program, ORBA_VERSION, ORBA_LICENCE);
        return 0;
    }
    // A write beyond the file size limit fails like one to a full disk, and is
    // reported as such, instead of ending the program with the terminal raw.
    std::signal(SIGXFSZ, SIG_IGN);
    MODULE_OPEN_HOOK = openterminal;
    FATAL_HOOK = fatalclose;
    const int status = MODULEMAIN(module, argc, argv);
    MODULECLOSETERMINAL();
    // The settings file's message is on the screen; which file, where, and
    // how to get one follow on standard error.
    if (!SETTINGSPROBLEM.empty()) {
        std::fprintf(stderr, "%s: %s\n", module.program, SETTINGSPROBLEM.c_str());
        std::fflush(stderr);
    }
    return status;
}
