// The paste buffer: a terminal's paste, typed into entry fields byte by byte,
// and what other waits do with a paste (drop it with one bell).
#include <algorithm>
#include <string>
#include <utility>

#include "screen/screen.h"

namespace {

// The paste being typed into entry fields, the offset of its next byte and
// that of the byte FIELDKEY handed out last.
std::string PASTETEXT;
size_t PASTEAT = 0;
size_t PASTEKEYAT = 0;
unsigned long PASTECOUNT = 0;  // pastes taken so far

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

namespace {

// The function key a digit key stands for after Esc: 1 F1 ... 9 F9, 0 F10;
// 0 for any other key.
int DIGITFUNCTIONKEY(int key) {
    if (key == '0') return PCKEY_F10;
    if (key >= '1' && key <= '9') return PCKEY_F1 + (key - '1');
    return 0;
}

// The same for Alt with a digit (Alt+1 ... Alt+0 are 256 + scan codes 120
// to 129, in the order of the keys 1 ... 9, 0).
int ALTDIGITFUNCTIONKEY(int key) {
    constexpr int ALT1 = 256 + 120;
    return key >= ALT1 && key <= ALT1 + 9 ? PCKEY_F1 + (key - ALT1) : 0;
}

}  // namespace

// The next key for an entry field. While a paste lasts, its next byte, with
// pasted set: a run of whitespace comes as one 13, a character beyond ASCII
// (a lead byte with its continuation bytes) as one 128. Otherwise the screen
// is shown and a key read; a paste that comes then starts being typed.
// Esc followed by a digit within ESCDIGITMS comes as the function key of
// that number, and so does Alt with a digit, for the terminals that keep F1
// or F10 for themselves; Esc alone is nothing here, and a digit later than
// that is typed.
int FIELDKEY(bool& pasted) {
    if (!PASTEWAITING()) {
        PASTECLEAR();
        SHOWSCREEN();
        ConsoleEvent ev;
        long long escape_at = -1;  // when an Esc came; -1: none waits for its digit
        // While this field waits the enlarge request names a field's keys.
        struct FIELDWAIT {
            FIELDWAIT() { CONSOLE_FIELD = true; }
            ~FIELDWAIT() { CONSOLE_FIELD = false; }
            FIELDWAIT(const FIELDWAIT&) = delete;
            FIELDWAIT& operator=(const FIELDWAIT&) = delete;
        } waiting;
        for (;;) {
            int wait = -1;
            if (escape_at >= 0)
                wait = static_cast<int>(std::max(0LL, escape_at + ESCDIGITMS - CONSOLE->clock_ms()));
            if (!CONSOLE->next_event(ev, wait)) {
                if (wait >= 0) escape_at = -1;
                continue;
            }
            if (ev.kind == ConsoleEvent::KEY) {
                if (ev.key == 27) {
                    escape_at = CONSOLE->clock_ms();
                    continue;
                }
                int function = ALTDIGITFUNCTIONKEY(ev.key);
                if (function == 0 && escape_at >= 0) function = DIGITFUNCTIONKEY(ev.key);
                pasted = false;
                return function != 0 ? function : ev.key;
            }
            escape_at = -1;
            if (ev.kind == ConsoleEvent::PASTE && !ev.text.empty()) {
                PASTETEXT = std::move(ev.text);
                ++PASTECOUNT;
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

// The paste from the byte FIELDKEY handed out last to its end; empty when no
// paste is being typed.
std::string_view PASTELEFT() {
    if (PASTEKEYAT >= PASTETEXT.size() || PASTEKEYAT >= PASTEAT) return {};
    return std::string_view(PASTETEXT).substr(PASTEKEYAT);
}

// The paste being typed, by number.
unsigned long PASTENUMBER() { return PASTECOUNT; }
