// The velmoran program: answers --help and --version, otherwise takes over
// the terminal and runs the menu shell until the user leaves.
#include <cstdio>

#include "console/console.h"
#include "shell/velmoran.h"

// Runs the shell on the terminal.
int main(int argc, char** argv) {
    const int answered = VELMORANOPTIONS(argc, argv, stdout);
    if (answered >= 0) return answered;
    if (!console_open_terminal()) {
        std::fprintf(stderr, "%s\n", console_open_error("velmoran").c_str());
        return 1;
    }
    const int status = VELMORANMAIN(argc, argv);
    CONSOLE->close();
    return status;
}
