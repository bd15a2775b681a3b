// The paste buffer: a terminal's paste, typed into entry fields byte by byte,
// and what other waits do with a paste (drop it with one bell).
#include <string>
#include <utility>

#include "screen/screen.h"

namespace {

// The paste being typed into entry fields, the offset of its next byte and
// that of the byte FIELDKEY handed out last.
std::string PASTETEXT;
size_t PASTEAT = 0;
size_t PASTEKEYAT = 0;

// Whitespace that ends a pasted value: space, tab, CR and LF.
bool PASTEGAP(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// True while bytes of a paste are still to be typed into entry fields.
bool PASTEWAITING() { return PASTEAT < PASTETEXT.size(); }

// Forgets a paste being typed, and the memory a large one took.
void PASTECLEAR() {
    std::string().swap(PASTETEXT);
    PASTEAT = 0;
    PASTEKEYAT = 0;
}

// The rest of a paste has reached a screen without an entry field: it is
// dropped whole, with one bell.
void PASTEDROP() {
    if (!PASTEWAITING()) return;
    PASTECLEAR();
    CONOUT('\a');
}

// A paste that comes while a screen without an entry field waits: one bell,
// nothing else.
void PASTEUNUSED(std::string_view text) {
    if (!text.empty()) CONOUT('\a');
}

// The next key for an entry field. While a paste lasts, its next byte, with
// pasted set: a run of whitespace comes as one 13, a character beyond ASCII
// (a lead byte with its continuation bytes) as one 128. Otherwise the screen
// is shown and a key read; a paste that comes then starts being typed.
int FIELDKEY(bool& pasted) {
    if (!PASTEWAITING()) {
        PASTECLEAR();
        SHOWSCREEN();
        ConsoleEvent ev;
        for (;;) {
            if (!CONSOLE->next_event(ev, -1)) continue;
            if (ev.kind == ConsoleEvent::KEY) {
                pasted = false;
                return ev.key;
            }
            if (ev.kind == ConsoleEvent::PASTE && !ev.text.empty()) {
                PASTETEXT = std::move(ev.text);
                break;
            }
        }
    }
    pasted = true;
    PASTEKEYAT = PASTEAT;
    const auto c = static_cast<unsigned char>(PASTETEXT[PASTEAT++]);
    if (PASTEGAP(c)) {
        while (PASTEWAITING() && PASTEGAP(static_cast<unsigned char>(PASTETEXT[PASTEAT])))
            ++PASTEAT;
        return 13;
    }
    if (c < 0x80) return c;
    while (PASTEWAITING() && (static_cast<unsigned char>(PASTETEXT[PASTEAT]) & 0xC0) == 0x80)
        ++PASTEAT;
    return 0x80;
}

// The pasted value the last byte FIELDKEY handed out belongs to, from that
// byte to the whitespace after it or the end of the paste; empty when that
// byte was whitespace or no paste is being typed.
std::string_view PASTEREST() {
    if (PASTEKEYAT >= PASTETEXT.size() || PASTEKEYAT >= PASTEAT) return {};
    const std::string_view text = PASTETEXT;
    size_t end = PASTEKEYAT;
    while (end < text.size() && !PASTEGAP(static_cast<unsigned char>(text[end]))) ++end;
    return text.substr(PASTEKEYAT, end - PASTEKEYAT);
}
