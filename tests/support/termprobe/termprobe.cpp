// A small program on the terminal console for the terminal tests: it shows
// fixed screens one key after another, then echoes every event it reads.
//
//   termprobe          the menu in display mode 1, the light bar one entry down
//                      (on Down), the colour chart, the menu in modes 2 and 0,
//                      then echo
//   termprobe echo     echo at once
//
// In echo: F10 closes the console and ends, 'x' ends through exit() without
// closing, 'b' rings the bell, 'm' and 'n' turn the mouse on and off, 'p'
// pauses 100 ms, 's' gives the terminal to a child shell command (the one
// PROBE_CHILD names, else true) and takes it back, 'e' runs that command
// as a child of the program's own, the terminal kept.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "probe_screens.h"

namespace {

// Shows one screen.
void show(const ProbeScreen& s) { CONSOLE->present(s.image, s.row, s.col, s.border); }

// Waits for the next event.
ConsoleEvent next() {
    ConsoleEvent ev;
    while (!CONSOLE->next_event(ev, -1)) {
    }
    return ev;
}

// The child's shell command.
const char* child() {
    const char* command = std::getenv("PROBE_CHILD");
    return command != nullptr ? command : "true";
}

// Echoes events until F10 or 'x'.
int echo() {
    std::string line = "READY";
    for (;;) {
        show(probe_echo(line));
        ConsoleEvent ev = next();
        if (ev.kind == ConsoleEvent::MOUSE) {
            line = "MOUSE " + std::to_string(ev.buttons) + " " + std::to_string(ev.row) + " " +
                   std::to_string(ev.col);
            continue;
        }
        line = "KEY " + std::to_string(ev.key);
        switch (ev.key) {
            case PCKEY_F10:
                CONSOLE->close();
                return 0;
            case 'x':
                std::exit(0);
            case 'b':
                CONSOLE->output('\a');
                break;
            case 'm':
                line += CONSOLE->mouse(true) ? " MOUSE ON" : " NO MOUSE";
                break;
            case 'n':
                CONSOLE->mouse(false);
                line += " MOUSE OFF";
                break;
            case 'p':
                CONSOLE->pause_ms(100);
                break;
            case 's':
                CONSOLE->suspend();
                line += std::system(child()) == 0 ? " BACK" : " CHILD FAILED";
                CONSOLE->resume();
                break;
            case 'e':
                line += std::system(child()) == 0 ? " RAN" : " CHILD FAILED";
                break;
            default:
                break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!console_open_terminal()) {
        std::fprintf(stderr, "%s\n", console_open_error("termprobe").c_str());
        return 2;
    }
    if (argc < 2 || std::string(argv[1]) != "echo") {
        show(probe_menu(1, 0));
        ConsoleEvent ev = next();
        show(probe_menu(1, ev.kind == ConsoleEvent::KEY && ev.key == PCKEY_DOWN ? 1 : 0));
        next();
        show(probe_chart());
        next();
        show(probe_menu(2, 0));
        next();
        show(probe_menu(0, 0));
        next();
    }
    return echo();
}
