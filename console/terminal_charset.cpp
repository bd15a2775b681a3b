// The character set the terminal console draws in, chosen once the terminal
// is taken: the locale's, the one the parent handed on with the keys, or the
// terminal's answer to a probe.
#include <cstdlib>
#include <string>

#include "presentation.h"
#include "terminal_state.h"

namespace terminal {

// Chooses the character set once the terminal is taken, before the first
// picture: UTF-8 where the locale's is UTF-8 or the terminal shows that it
// decodes it, else 7-bit, whose modes enable the alternate character set on
// taking the terminal and select the normal one on giving it back. A
// choice told in CHARSET_VARIABLE counts only from the parent that handed
// on the keys; the variable goes in any case, so no child of ours sees it.
void choose_charset() {
    const char* told = std::getenv(CHARSET_VARIABLE);
    const std::string parent = told != nullptr && keys_from_parent() ? told : "";
    ::unsetenv(CHARSET_VARIABLE);
    if (presentation_locale_utf8()) return;
    if (parent == "UTF-8") return;
    bool answered = true;
    const bool utf8 = parent != "7-bit" && presentation_probe(in_fd, out_fd, inbuf, T, PRESENTATION_PROBE_MS, &answered);
    charset_unanswered = !answered;
    if (utf8) return;
    T.seven_bit = true;
    prepare_modes();
    out += T.enacs;
    flush_out();
}

}  // namespace terminal
