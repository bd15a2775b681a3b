// The velmoran program: answers --help and --version, otherwise takes over
// the terminal and runs the menu shell until the user leaves.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "shell/velmoran.h"

// Runs the shell on the terminal.
int main(int argc, char** argv) {
    const int answered = VELMORANOPTIONS(argc, argv, stdout);
    if (answered >= 0) return answered;
    if (!console_open_terminal()) {
        // No terminal at all, or one whose type cannot show the screen.
        const char* term = std::getenv("TERM");
        if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
            std::fputs("velmoran: no usable terminal: standard input and output must be a terminal\n",
                       stderr);
        else
            std::fprintf(stderr, "velmoran: no usable terminal: the terminal type TERM=%s cannot "
                         "show the screen\n", term != nullptr ? term : "");
        return 1;
    }
    const int status = VELMORANMAIN(argc, argv);
    CONSOLE->close();
    return status;
}
