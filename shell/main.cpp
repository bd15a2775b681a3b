// The velmoran program: answers --help and --version, otherwise takes over
// the terminal and runs the menu shell until the user leaves.
#include <csignal>
#include <cstdio>

#include "console/console.h"
#include "shell/velmoran.h"

// Runs the shell on the terminal.
int main(int argc, char** argv) {
    // The shell waits for each module to learn how it ended. A SIGCHLD that
    // the starting program ignored would be inherited, and the system would
    // then clear away every ended child before the wait could read it: take
    // the default back first.
    std::signal(SIGCHLD, SIG_DFL);
    const int answered = VELMORANOPTIONS(argc, argv, stdout);
    if (answered >= 0) return answered;
    if (!console_open_terminal()) {
        std::fprintf(stderr, "%s\n", console_open_error("velmoran").c_str());
        return 1;
    }
    const int status = VELMORANMAIN(argc, argv);
    CONSOLE->close();
    if (!MODULEREASON.empty()) std::fprintf(stderr, "%s\n", MODULEREASON.c_str());
    return status;
}
