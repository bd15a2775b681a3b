// Kept apart from the tests because the terminfo header defines many short
// macro names.
#include "tests/support/terminfo_named.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

bool terminfo_load_named(const char* name, TerminalCaps& caps) {
    const char* old = std::getenv("TERM");
    const std::string saved = old != nullptr ? old : "";
    setenv("TERM", name, 1);
    TERMINAL* before = cur_term;
    const bool ok = terminfo_load(STDOUT_FILENO, caps);
    TERMINAL* loaded = set_curterm(before);
    if (loaded != nullptr && loaded != before) del_curterm(loaded);
    if (old != nullptr)
        setenv("TERM", saved.c_str(), 1);
    else
        unsetenv("TERM");
    return ok;
}
