// The key decoder: xterm, tmux, screen, rxvt and Linux console input
// sequences, 8-bit meta, UTF-8 text and the X10 and SGR mouse reports, to PC
// key codes and mouse events.
#include "keydecode.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cp437.h"
#include "keytable.h"

namespace {

constexpr unsigned char ESC = 0x1B;
constexpr size_t SEQUENCE_LIMIT = 32;  // longer unfinished sequences are dropped

// What parsing the front of the pending bytes found.
enum Parse { INCOMPLETE, DONE };

// Queues a key event.
void put_key(KeyDecoder& d, int code) {
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::KEY;
    ev.key = code;
    d.events.push_back(ev);
}

// Queues a mouse event with the buttons now held.
void put_mouse(KeyDecoder& d, int row, int col) {
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::MOUSE;
    ev.buttons = d.buttons;
    ev.row = row;
    ev.col = col;
    d.events.push_back(ev);
}

// The PC code of a plain character byte 0x00-0x7F.
int plain_code(unsigned char c) {
    if (c == 0x7F || c == 0x08) return 8;  // Backspace: DEL and ^H
    if (c == 0x0A || c == 0x0D) return 13;  // Enter: CR and LF
    if (c == 0) return 256 + 3;             // Ctrl+@ (Ctrl+Space)
    return c;                               // ^A..^Z, Tab, ^\ and the printables
}

// The PC code of Alt with a character byte, or 0 when the PC has none.
int alt_code(unsigned char c) {
    if (c >= 0x80) return 0;
    int scan = ALT_SCAN[c];
    return scan != 0 ? 256 + scan : 0;
}

// Chooses the PC variant of a key from an xterm modifier parameter
// (1 + bits: 1 Shift, 2 Alt, 4 Ctrl).
int with_modifier(const PcKeyVariants& k, int modifier) {
    int bits = modifier > 1 ? modifier - 1 : 0;
    int code = 0;
    if (bits & 4)
        code = k.ctrl;
    else if (bits & 2)
        code = k.alt;
    else if (bits & 1)
        code = k.shift;
    return code != 0 ? code : k.plain;
}

// Reads the numeric parameters of a CSI sequence ("1;5", "<0;10;3").
std::vector<int> parameters(std::string_view s) {
    std::vector<int> out(1, 0);
    for (char c : s) {
        if (c == ';')
            out.push_back(0);
        else if (c >= '0' && c <= '9')
            out.back() = std::min(out.back() * 10 + (c - '0'), 100000);
    }
    return out;
}

// Applies one mouse report: button number b (xterm encoding), press or not,
// 1-based position.
void mouse_report(KeyDecoder& d, int b, bool press, int col, int row) {
    if (b & 64) return;  // the wheel: no PC mouse has it
    int button = b & 3;
    int bit = button == 0 ? 1 : button == 2 ? 2 : 0;  // middle button not reported
    if (b & 32) {
        // Motion: the report names the button held (3 for none).
        if (button == 3)
            d.buttons = 0;
        else
            d.buttons |= bit;
    } else if (!press) {
        if (button == 3)
            d.buttons = 0;  // X10 release does not say which button
        else
            d.buttons &= ~bit;
    } else {
        if (bit == 0) return;
        d.buttons |= bit;
    }
    put_mouse(d, std::max(row, 1), std::max(col, 1));
}

// Decodes a CSI sequence with parameter bytes params and final byte fin.
void csi_key(KeyDecoder& d, std::string_view params, char fin) {
    if (!params.empty() && (params[0] < '0' || params[0] > ';')) return;  // private: ignored
    std::vector<int> p = parameters(params);
    int modifier = p.size() > 1 ? p[1] : 1;
    if (fin == '~') {
        for (const TildeKey& t : TILDE_KEYS)
            if (t.number == p[0]) {
                put_key(d, with_modifier(t.key, modifier));
                return;
            }
        return;
    }
    for (const FinalKey& f : FINAL_KEYS)
        if (f.final == fin) {
            put_key(d, with_modifier(f.key, modifier));
            return;
        }
}

// Decodes an SS3 sequence: optional modifier digits, then the final byte.
void ss3_key(KeyDecoder& d, std::string_view digits, char fin) {
    int modifier = digits.empty() ? 1 : parameters(digits)[0];
    for (const KeypadKey& k : KEYPAD_KEYS)
        if (k.final == fin) {
            put_key(d, k.code);
            return;
        }
    for (const FinalKey& f : FINAL_KEYS)
        if (f.final == fin) {
            put_key(d, with_modifier(f.key, modifier));
            return;
        }
}

// Length of a UTF-8 sequence from its lead byte; 0 for a byte that cannot
// lead one.
int utf8_length(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// A byte with the high bit set that is not the start of UTF-8 text: 8-bit
// meta, Alt with the character of the low seven bits.
void meta_key(KeyDecoder& d, unsigned char c) {
    int code = alt_code(c & 0x7F);
    if (code != 0) put_key(d, code);
}

// Parses the escape sequence at the front of s. Returns DONE with used set to
// the bytes it took, or INCOMPLETE when more bytes are needed. With force
// (the input went quiet) it never returns INCOMPLETE.
Parse parse_escape(KeyDecoder& d, std::string_view s, bool force, size_t& used) {
    if (s.size() < 2) {
        if (!force) return INCOMPLETE;
        put_key(d, 27);  // a lone Esc
        used = 1;
        return DONE;
    }
    unsigned char second = static_cast<unsigned char>(s[1]);
    if (second == '[' || second == 'O') {
        if (s.size() == 2) {
            if (!force) return INCOMPLETE;
            put_key(d, alt_code(second));  // Alt+[ or Alt+O typed alone
            used = 2;
            return DONE;
        }
        if (second == 'O') {
            // SS3: modifier digits, then one final byte.
            size_t i = 2;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
            if (i == s.size()) {
                if (!force && s.size() < SEQUENCE_LIMIT) return INCOMPLETE;
                used = s.size();
                return DONE;
            }
            ss3_key(d, s.substr(2, i - 2), s[i]);
            used = i + 1;
            return DONE;
        }
        unsigned char third = static_cast<unsigned char>(s[2]);
        if (third == 'M') {
            // X10 mouse: three bytes, each the value + 32.
            if (s.size() < 6) {
                if (!force) return INCOMPLETE;
                used = s.size();
                return DONE;
            }
            int b = static_cast<unsigned char>(s[3]) - 32;
            int col = static_cast<unsigned char>(s[4]) - 32;
            int row = static_cast<unsigned char>(s[5]) - 32;
            mouse_report(d, b, (b & 3) != 3, col, row);
            used = 6;
            return DONE;
        }
        if (third == '[') {
            // Linux console function keys: one more byte.
            if (s.size() < 4) {
                if (!force) return INCOMPLETE;
                used = s.size();
                return DONE;
            }
            for (const FinalKey& f : LINUX_KEYS)
                if (f.final == s[3]) put_key(d, f.key.plain);
            used = 4;
            return DONE;
        }
        // CSI: parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F,
        // then the final byte 0x40-0x7E.
        size_t i = 2;
        while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 &&
               static_cast<unsigned char>(s[i]) <= 0x3F)
            ++i;
        if (i == s.size()) {
            if (!force && s.size() < SEQUENCE_LIMIT) return INCOMPLETE;
            used = s.size();  // never finished: dropped
            return DONE;
        }
        unsigned char fin = static_cast<unsigned char>(s[i]);
        used = i + 1;
        if (fin < 0x40 || fin > 0x7E) {
            used = i;  // broken sequence: drop it, decode the byte afresh
            return DONE;
        }
        std::string_view params = s.substr(2, i - 2);
        if (third == '<' && (fin == 'M' || fin == 'm')) {
            std::vector<int> p = parameters(params.substr(1));
            if (p.size() == 3) mouse_report(d, p[0], fin == 'M', p[1], p[2]);
            return DONE;
        }
        csi_key(d, params, static_cast<char>(fin));
        return DONE;
    }
    if (second == ESC) {
        put_key(d, 27);  // Esc, and the second ESC starts afresh
        used = 1;
        return DONE;
    }
    if (second >= 0x80) {
        put_key(d, 27);  // Esc before UTF-8 text: the text is decoded afresh
        used = 1;
        return DONE;
    }
    int code = alt_code(second);
    if (code != 0)
        put_key(d, code);
    else {
        put_key(d, 27);  // no PC Alt code: Esc, then the key itself
        put_key(d, plain_code(second));
    }
    used = 2;
    return DONE;
}

// Parses UTF-8 text or an 8-bit meta byte at the front of s.
Parse parse_high(KeyDecoder& d, std::string_view s, bool force, size_t& used) {
    unsigned char lead = static_cast<unsigned char>(s[0]);
    int n = utf8_length(lead);
    used = 1;
    if (n == 0) {
        meta_key(d, lead);
        return DONE;
    }
    for (int i = 1; i < n; ++i) {
        if (static_cast<size_t>(i) >= s.size()) {
            if (!force) return INCOMPLETE;
            meta_key(d, lead);
            return DONE;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) {
            meta_key(d, lead);
            return DONE;
        }
    }
    char32_t u = lead & (0x7F >> n);
    for (int i = 1; i < n; ++i) u = (u << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    used = static_cast<size_t>(n);
    int pc = CP437_FROM_UNICODE(u);
    if (pc >= 0x80) put_key(d, pc);  // characters without a PC code are dropped
    return DONE;
}

// Decodes as much of the pending bytes as can be decoded.
void decode(KeyDecoder& d, bool force) {
    size_t start = 0;
    while (start < d.pending.size()) {
        std::string_view s(d.pending);
        s.remove_prefix(start);
        unsigned char c = static_cast<unsigned char>(s[0]);
        size_t used = 1;
        if (c == ESC) {
            if (parse_escape(d, s, force, used) == INCOMPLETE) break;
        } else if (c >= 0x80) {
            if (parse_high(d, s, force, used) == INCOMPLETE) break;
        } else {
            put_key(d, plain_code(c));
        }
        start += used;
    }
    d.pending.erase(0, start);
    if (d.pending.empty()) d.quiet_ms = 0;
}

}  // namespace

void keydecode_feed(KeyDecoder& d, unsigned char byte) {
    d.pending.push_back(static_cast<char>(byte));
    d.quiet_ms = 0;
    decode(d, false);
}

void keydecode_feed(KeyDecoder& d, std::string_view bytes) {
    for (char c : bytes) keydecode_feed(d, static_cast<unsigned char>(c));
}

void keydecode_elapsed(KeyDecoder& d, int ms) {
    if (d.pending.empty() || ms <= 0) return;
    d.quiet_ms = std::min(d.quiet_ms + ms, ESC_DELAY_MS);
    if (d.quiet_ms >= ESC_DELAY_MS) decode(d, true);
}

bool keydecode_next(KeyDecoder& d, ConsoleEvent& ev) {
    if (d.events.empty()) return false;
    ev = d.events.front();
    d.events.pop_front();
    return true;
}

bool keydecode_waiting(const KeyDecoder& d) { return !d.pending.empty(); }

void keydecode_reset(KeyDecoder& d) {
    d.pending.clear();
    d.quiet_ms = 0;
    d.buttons = 0;
    d.events.clear();
}
