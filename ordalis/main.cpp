// The ordalis program: the statistics module on the terminal.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "module/module.h"
#include "ordalis/ordalis.h"
#include "procedures/state.h"
#include "screen/screen.h"

namespace {

bool terminal_open = false;

// Gives the terminal back, once.
void closeterminal() {
    if (!terminal_open) return;
    terminal_open = false;
    CONSOLE->close();
}

// Takes over the terminal once the settings were read and the run mode checked.
bool openterminal() {
    if (!console_open_terminal()) {
        std::fprintf(stderr, "%s\n", console_open_error("ordalis").c_str());
        return false;
    }
    terminal_open = true;
    return true;
}

// The fatal box ends the program: the terminal is restored first, then the
// message is repeated on standard error, where it stays readable after the
// screen of the program is gone.
void fatalclose(int) {
    closeterminal();
    std::fprintf(stderr, "ordalis: %s\n", FATALTEXT.c_str());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::printf(
            "Usage: ordalis [DISPLAYMODE [IDENTIFIER [RUNMODE]]]\n"
            "The ORBA non-parametric statistics module.\n\n"
            "  DISPLAYMODE  0 monochrome, 1 colour, 2 black and white (other values: 1);\n"
            "               without it the display mode of the settings file is kept\n"
            "  IDENTIFIER   shown after \"SSAN: \" in run mode 2 (at most 36 characters)\n"
            "  RUNMODE      0 or 1 plain, 2 shows the identifier, 3 output to drive A\n\n"
            "Reads orba.sys from the current directory and appends its reports to\n"
            "printer.wrk (current directory), or to printer.wrk in the directory named by\n"
            "ORBA_DRIVE_A or ORBA_DRIVE_B for drives A and B.\n");
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("ordalis %s\n%s\n", ORBA_VERSION, ORBA_LICENCE);
        return 0;
    }
    // A write beyond the file size limit fails like one to a full disk, and is
    // reported as such, instead of ending the program with the terminal raw.
    std::signal(SIGXFSZ, SIG_IGN);
    ORDALIS_OPEN_HOOK = openterminal;
    FATAL_HOOK = fatalclose;
    const int status = ORDALISMAIN(argc, argv, DISPATCHTABLE);
    closeterminal();
    // The settings file's message is on the screen; which file, where, and
    // how to get one follow on standard error.
    if (!SETTINGSPROBLEM.empty()) {
        std::fprintf(stderr, "ordalis: %s\n", SETTINGSPROBLEM.c_str());
        std::fflush(stderr);
    }
    return status;
}
