// The reader of a bracketed paste (keydecode_paste.h): the state machine of
// the bytes between the two markers, apart from the key decoder's own.
#include "keydecode_paste.h"

#include <string>
#include <string_view>

#include "keybytes.h"

namespace {

constexpr unsigned char ESC = 0x1B;
constexpr std::string_view PASTE_END_PARAMETERS = "201";  // ESC [ 201 ~ ends a paste

// Adds a byte to the text of a paste, unless the paste is over the limit.
void paste_text(KeyDecoder& d, unsigned char c) {
    if (d.paste_dropped) return;
    d.paste.push_back(static_cast<char>(c));
    if (d.paste.size() > PASTE_LIMIT) {
        d.paste_dropped = true;
        d.paste = std::string();
    }
}

bool paste_byte(KeyDecoder& d, unsigned char c);

// The byte after ESC (or the 7-bit form of a C1 control) inside a paste: the
// kind of sequence it starts. Whatever the sequence, none of it is text.
bool paste_escape(KeyDecoder& d, unsigned char c) {
    d.paste_seq = KeyDecoder::TEXT;
    if (c == '[') {
        d.paste_seq = KeyDecoder::CSI;
        d.paste_csi.clear();
    } else if (c == 'O') {
        d.paste_seq = KeyDecoder::SS3;
    } else if (keybytes_starts_string(c)) {
        d.paste_seq = KeyDecoder::STRING;
        d.string = StringSkip{};
    } else if (c == ESC) {
        d.paste_seq = KeyDecoder::ESCAPE;  // the first ESC goes alone
    } else if (c >= 0x20 && c <= 0x2F) {
        d.paste_seq = KeyDecoder::ESCAPE_MORE;  // intermediate bytes, then a final one
    } else if (c < 0x30 || c > 0x7E) {
        return paste_byte(d, c);  // ESC before a control byte or UTF-8: the ESC goes alone
    }
    return false;
}

// One byte of a paste. The end marker ESC [ 201 ~ (or its C1 form) ends it;
// every other control sequence or string in it, the start marker included,
// is dropped whole, and the rest is the pasted text. Of a sequence only the
// first bytes of a CSI's parameters are kept, so a long one costs nothing.
bool paste_byte(KeyDecoder& d, unsigned char c) {
    switch (d.paste_seq) {
    case KeyDecoder::TEXT:
        switch (keybytes_utf8_step(d.paste_utf8, c)) {
        case UTF8_GOES_ON:
        case UTF8_DONE: paste_text(d, c); return false;
        case UTF8_C1:
            if (unsigned char x = keybytes_c1_second(c); x != 0) {
                if (!d.paste_dropped && !d.paste.empty()) d.paste.pop_back();  // its C2
                return paste_escape(d, x);
            }
            paste_text(d, c);
            return false;
        case NOT_UTF8: break;
        }
        if (c == ESC) {
            d.paste_seq = KeyDecoder::ESCAPE;
            return false;
        }
        if (unsigned char x = keybytes_c1_second(c); x != 0) return paste_escape(d, x);
        paste_text(d, c);
        return false;
    case KeyDecoder::ESCAPE: return paste_escape(d, c);
    case KeyDecoder::ESCAPE_MORE:
        if (c >= 0x20 && c <= 0x2F) return false;
        d.paste_seq = KeyDecoder::TEXT;
        if (c < 0x30 || c > 0x7E) return paste_byte(d, c);  // broken off: the byte counts afresh
        return false;
    case KeyDecoder::CSI:
        if (c >= 0x20 && c <= 0x3F) {
            if (d.paste_csi.size() < 8) d.paste_csi.push_back(static_cast<char>(c));
            return false;
        }
        d.paste_seq = KeyDecoder::TEXT;
        if (c >= 0x40 && c <= 0x7E) return c == '~' && d.paste_csi == PASTE_END_PARAMETERS;
        return paste_byte(d, c);  // broken off: the byte counts afresh
    case KeyDecoder::SS3:
        if (c >= '0' && c <= '9') return false;  // modifier digits
        d.paste_seq = KeyDecoder::TEXT;
        if (c < 0x20 || c > 0x7E) return paste_byte(d, c);
        return false;
    case KeyDecoder::STRING: {
        std::string again;
        const StringStep step = keybytes_string_step(d.string, c, again);
        if (step == STRING_GOES_ON) return false;
        d.paste_seq = KeyDecoder::TEXT;
        d.paste_utf8 = Utf8Progress{};
        bool ended = false;
        for (char b : again) ended = paste_byte(d, static_cast<unsigned char>(b)) || ended;
        return ended;
    }
    }
    return false;
}


}  // namespace

bool keydecode_paste_byte(KeyDecoder& d, unsigned char c) { return paste_byte(d, c); }
