// The key decoder: xterm, tmux, screen, rxvt and Linux console input
// sequences, the terminal's own key sequences, 8-bit meta, UTF-8 text and the
// X10 and SGR mouse reports, to PC key codes and mouse events; bracketed
// pastes to paste events; control strings and unknown sequences to nothing.
#include "keydecode.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cp437.h"
#include "keybytes.h"
#include "keydecode_paste.h"
#include "keytable.h"

namespace {

constexpr unsigned char ESC = 0x1B;

// What parsing the front of the pending bytes found.
enum Parse { INCOMPLETE, DONE, NO_MATCH };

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

// The PC code of a plain character byte 0x00-0x7F, or 0 for none. Of the
// control characters only the keys the program needs come through: Backspace
// (^H and DEL), Tab, Enter (CR and LF), and Ctrl+C, Ctrl+Z, Ctrl+\ and
// Ctrl+L, which the terminal backend takes as interrupt, suspend, quit and
// repaint. Any other would arrive as a code from 1 to 31 and act like a menu
// letter. Esc never gets here: it starts a sequence.
int plain_code(unsigned char c) {
    if (c == 0x7F || c == 0x08) return 8;   // Backspace: DEL and ^H
    if (c == 0x0A || c == 0x0D) return 13;  // Enter: CR and LF
    if (c == 0x09 || c == 0x03 || c == 0x1A || c == 0x1C || c == 0x0C) return c;
    if (c < 0x20) return 0;
    return c;  // the printables
}

// Queues the key of a plain character byte, if it has one.
void put_plain(KeyDecoder& d, unsigned char c) {
    int code = plain_code(c);
    if (code != 0) put_key(d, code);
}

// Queues the text of a finished paste; an empty one gives nothing.
void put_paste(KeyDecoder& d) {
    if (d.paste.empty()) return;
    ConsoleEvent ev;
    ev.kind = ConsoleEvent::PASTE;
    ev.text = std::move(d.paste);
    d.events.push_back(std::move(ev));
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
    if (fin == '~' && params == "200") {
        d.inside = KeyDecoder::PASTE;  // ESC [ 200 ~: a paste starts
        return;
    }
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
    if (fin == 'R' && p.size() == 2 && p[0] > 1) {
        d.report_row = p[0];  // a cursor position report
        d.report_col = p[1];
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

// A byte with the high bit set that is not the start of UTF-8 text: 8-bit
// meta, Alt with the character of the low seven bits.
void meta_key(KeyDecoder& d, unsigned char c) {
    int code = alt_code(c & 0x7F);
    if (code != 0) put_key(d, code);
}

// Matches the front of s against the terminal's own key sequences: DONE with
// the key queued (the longest match), INCOMPLETE while s could still grow
// into one, NO_MATCH for the fixed table to decode. With force (the input
// went quiet) it never returns INCOMPLETE.
Parse terminal_key(KeyDecoder& d, std::string_view s, bool force, size_t& used) {
    size_t length = 0;
    int code = 0;
    bool longer = false;
    for (const auto& [bytes, key] : d.terminal_keys) {
        if (s.size() < bytes.size()) {
            if (bytes.compare(0, s.size(), s) == 0) longer = true;
        } else if (s.compare(0, bytes.size(), bytes) == 0 && bytes.size() > length) {
            length = bytes.size();
            code = key;
        }
    }
    if (longer && !force) return INCOMPLETE;
    if (length == 0) return NO_MATCH;
    put_key(d, code);
    used = length;
    return DONE;
}

// Parses the escape sequence at the front of s. Returns DONE with used set to
// the bytes it took, or INCOMPLETE when more bytes are needed. With force
// (the input went quiet) it never returns INCOMPLETE.
Parse parse_escape(KeyDecoder& d, std::string_view s, bool force, size_t& used) {
    switch (terminal_key(d, s, force, used)) {
    case DONE: return DONE;
    case INCOMPLETE: return INCOMPLETE;
    case NO_MATCH: break;
    }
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
                if (s.size() >= SEQUENCE_LIMIT) d.inside = KeyDecoder::LONG_SEQUENCE;
                else if (!force) return INCOMPLETE;
                used = s.size();  // unfinished at the Esc delay: dropped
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
            if (s.size() >= SEQUENCE_LIMIT) d.inside = KeyDecoder::LONG_SEQUENCE;
            else if (!force) return INCOMPLETE;
            used = s.size();  // unfinished at the Esc delay: dropped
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
    if (keybytes_starts_string(second)) {
        if (s.size() > 2) {
            // More input came with it: a control string, skipped from its
            // third byte on.
            d.inside = KeyDecoder::CONTROL_STRING;
            d.string = StringSkip{};
            used = 2;
            return DONE;
        }
        if (!force) return INCOMPLETE;
        // Typed alone it is Alt with the key (Alt+P, Alt+X, Alt+]), below.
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
        put_plain(d, second);
    }
    used = 2;
    return DONE;
}

// Parses a sequence that starts with a C1 control at the front of s: the raw
// byte (header 1) or its UTF-8 form (header 2), whose 7-bit form is ESC x.
// It is decoded as that 7-bit form would be, except that a C1 control is no
// typed key: ST outside a string gives nothing, a string introducer starts a
// string at once, and a CSI or SS3 that stays alone gives nothing (the raw
// 0x9B alone is the 8-bit meta Alt+Esc it has always been).
Parse parse_c1(KeyDecoder& d, std::string_view s, size_t header, unsigned char x, bool force,
               size_t& used) {
    used = header;
    if (x == '\\') return DONE;
    if (keybytes_starts_string(x)) {
        d.inside = KeyDecoder::CONTROL_STRING;
        d.string = StringSkip{};
        return DONE;
    }
    if (s.size() == header) {
        if (!force) return INCOMPLETE;
        if (header == 1) meta_key(d, static_cast<unsigned char>(s[0]));
        return DONE;
    }
    std::string seven(1, static_cast<char>(ESC));
    seven.push_back(static_cast<char>(x));
    seven.append(s.substr(header));
    size_t took = 0;
    if (parse_escape(d, seven, force, took) == INCOMPLETE) return INCOMPLETE;
    used = std::max(took, size_t{2}) - 2 + header;
    return DONE;
}

// The 7-bit form's second byte of a C1 control at the front of s, with the
// bytes it takes; 0 when s does not start with one. A raw byte 0x80-0x9F at
// the front is never part of a UTF-8 character: a valid one is taken whole
// from its lead byte.
unsigned char c1_front(std::string_view s, size_t& header) {
    const auto first = static_cast<unsigned char>(s[0]);
    if (unsigned char x = keybytes_c1_second(first); x != 0) {
        header = 1;
        return x;
    }
    if (first == 0xC2 && s.size() >= 2) {
        if (unsigned char x = keybytes_c1_second(static_cast<unsigned char>(s[1])); x != 0) {
            header = 2;
            return x;
        }
    }
    return 0;
}

// Parses UTF-8 text or an 8-bit meta byte at the front of s.
Parse parse_high(KeyDecoder& d, std::string_view s, bool force, size_t& used) {
    unsigned char lead = static_cast<unsigned char>(s[0]);
    const Utf8Lead form = keybytes_utf8_lead(lead);
    const int n = form.length;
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
        const bool continues = i == 1 ? c >= form.low && c <= form.high : (c & 0xC0) == 0x80;
        if (!continues) {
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

void take(KeyDecoder& d, unsigned char c);

// Decodes as much of the pending bytes as can be decoded. Once a sequence
// has opened a control string, a paste or a long sequence, the bytes after it
// go there.
void decode(KeyDecoder& d, bool force) {
    size_t start = 0;
    while (start < d.pending.size() && d.inside == KeyDecoder::KEYS) {
        std::string_view s(d.pending);
        s.remove_prefix(start);
        unsigned char c = static_cast<unsigned char>(s[0]);
        size_t used = 1;
        size_t header = 0;
        if (c == ESC) {
            if (parse_escape(d, s, force, used) == INCOMPLETE) break;
        } else if (unsigned char x = c1_front(s, header); x != 0) {
            if (parse_c1(d, s, header, x, force, used) == INCOMPLETE) break;
        } else if (c >= 0x80) {
            if (parse_high(d, s, force, used) == INCOMPLETE) break;
        } else {
            put_plain(d, c);
        }
        start += used;
    }
    if (d.inside != KeyDecoder::KEYS) {
        std::string rest = d.pending.substr(start);
        d.pending.clear();
        d.quiet_ms = 0;
        for (char c : rest) take(d, static_cast<unsigned char>(c));
        return;
    }
    d.pending.erase(0, start);
    if (d.pending.empty()) d.quiet_ms = 0;
}

// Leaves a long sequence, control string or paste: what follows is keys. A
// paste that was over the limit is counted for the bell.
void back_to_keys(KeyDecoder& d) {
    if (d.inside == KeyDecoder::PASTE && d.paste_dropped) ++d.pastes_over_limit;
    d.inside = KeyDecoder::KEYS;
    d.string = StringSkip{};
    d.paste = std::string();  // a paste may have held a megabyte
    d.paste_dropped = false;
    d.paste_seq = KeyDecoder::TEXT;
    d.paste_csi.clear();
    d.paste_utf8 = Utf8Progress{};
    d.long_quiet_ms = 0;
}

// Takes one input byte in the state the input is in.
void take(KeyDecoder& d, unsigned char c) {
    switch (d.inside) {
    case KeyDecoder::KEYS:
        d.pending.push_back(static_cast<char>(c));
        decode(d, false);
        return;
    case KeyDecoder::LONG_SEQUENCE:
        if (c >= 0x20 && c <= 0x3F) return;  // more parameter bytes
        back_to_keys(d);
        if (c < 0x40 || c > 0x7E) take(d, c);  // broken off: the byte counts afresh
        return;
    case KeyDecoder::CONTROL_STRING: {
        d.long_quiet_ms = 0;
        std::string again;
        const StringStep step = keybytes_string_step(d.string, c, again);
        if (step == STRING_GOES_ON) return;
        back_to_keys(d);
        for (char b : again) take(d, static_cast<unsigned char>(b));
        return;
    }
    case KeyDecoder::PASTE:
        d.long_quiet_ms = 0;
        if (keydecode_paste_byte(d, c)) {
            if (!d.paste_dropped) put_paste(d);
            back_to_keys(d);
        }
        return;
    }
}

}  // namespace

void keydecode_feed(KeyDecoder& d, unsigned char byte) {
    d.quiet_ms = 0;
    take(d, byte);
}

void keydecode_feed(KeyDecoder& d, std::string_view bytes) {
    for (char c : bytes) keydecode_feed(d, static_cast<unsigned char>(c));
}

void keydecode_elapsed(KeyDecoder& d, int ms) {
    if (ms <= 0) return;
    switch (d.inside) {
    case KeyDecoder::KEYS:
        if (d.pending.empty()) return;
        d.quiet_ms = std::min(d.quiet_ms + std::min(ms, ESC_DELAY_MS), ESC_DELAY_MS);
        if (d.quiet_ms >= ESC_DELAY_MS) decode(d, true);
        return;
    case KeyDecoder::LONG_SEQUENCE:
        d.quiet_ms = std::min(d.quiet_ms + std::min(ms, ESC_DELAY_MS), ESC_DELAY_MS);
        if (d.quiet_ms >= ESC_DELAY_MS) {
            back_to_keys(d);  // never finished: dropped
            d.quiet_ms = 0;
        }
        return;
    case KeyDecoder::CONTROL_STRING:
    case KeyDecoder::PASTE: {
        // An ESC last in a control string waits for its '\\' as long as the
        // string waits for its end, and goes with the string at the string's
        // time limit: no Esc key comes of it. That is what tmux does with a
        // string that its timer gives up on; the link between a terminal and
        // here may split an ST like any other sequence, and taking that ESC
        // for a key would type the '\\' after it.
        int limit = d.inside == KeyDecoder::PASTE ? PASTE_QUIET_MS : CONTROL_STRING_QUIET_MS;
        d.long_quiet_ms = std::min(d.long_quiet_ms + std::min(ms, limit), limit);
        if (d.long_quiet_ms >= limit) back_to_keys(d);  // never finished: dropped whole
        return;
    }
    }
}

bool keydecode_next(KeyDecoder& d, ConsoleEvent& ev) {
    if (d.events.empty()) return false;
    ev = std::move(d.events.front());
    d.events.pop_front();
    return true;
}

bool keydecode_paste_over_limit(KeyDecoder& d) {
    if (d.pastes_over_limit == 0) return false;
    --d.pastes_over_limit;
    return true;
}

bool keydecode_waiting(const KeyDecoder& d) {
    return !d.pending.empty() || d.inside != KeyDecoder::KEYS;
}

void keydecode_reset(KeyDecoder& d) {
    TerminalKeys keys = std::move(d.terminal_keys);
    d = KeyDecoder{};
    d.terminal_keys = std::move(keys);
}

void keydecode_terminal_keys(KeyDecoder& d, const TerminalKeys& keys) {
    d.terminal_keys.clear();
    for (const auto& key : keys) {
        const std::string& bytes = key.first;
        bool usable = bytes.size() >= 2 && bytes.size() <= SEQUENCE_LIMIT &&
                      static_cast<unsigned char>(bytes[0]) == ESC && key.second > 0;
        bool known = std::any_of(d.terminal_keys.begin(), d.terminal_keys.end(),
                                 [&](const auto& k) { return k.first == bytes; });
        if (usable && !known) d.terminal_keys.push_back(key);
    }
}

size_t keydecode_cut_reports(std::string& bytes, size_t from, std::vector<PositionReport>& found) {
    constexpr int DIGITS = 5;  // a row or column of at most 5 digits
    const size_t n = bytes.size();
    size_t to = std::min(from, n);  // where the kept bytes go
    size_t i = to;
    while (i < n) {
        if (static_cast<unsigned char>(bytes[i]) != ESC) {
            bytes[to++] = bytes[i++];
            continue;
        }
        // ESC [ digits ; digits R: each number 1 to DIGITS digits.
        size_t j = i + 1;
        int part = 0;  // 0 the '[', 1 the row, 2 the column
        int digits = 0;
        int value[2] = {0, 0};
        bool report = false, broken = false;
        while (j < n && !report && !broken) {
            const char c = bytes[j];
            if (part == 0) {
                broken = c != '[';
                part = 1;
            } else if (c >= '0' && c <= '9' && digits < DIGITS) {
                value[part - 1] = value[part - 1] * 10 + (c - '0');
                ++digits;
            } else if (c == ';' && part == 1 && digits > 0) {
                part = 2;
                digits = 0;
            } else if (c == 'R' && part == 2 && digits > 0) {
                report = true;
            } else {
                broken = true;
            }
            if (!broken) ++j;
        }
        if (report) {
            found.push_back(PositionReport{value[0], value[1]});
            i = j;
        } else if (!broken) {
            // The input ends inside what may still be a report: kept as the tail.
            const size_t tail = to;
            while (i < n) bytes[to++] = bytes[i++];
            bytes.resize(to);
            return tail;
        } else {
            bytes[to++] = bytes[i++];  // no report: the ESC is kept, the rest looked at afresh
        }
    }
    bytes.resize(to);
    return to;
}
