// The bytes of terminal input looked at one by one (keybytes.h).
#include "keybytes.h"

namespace {

constexpr unsigned char ESC = 0x1B;
constexpr unsigned char BEL = 0x07;

}  // namespace

Utf8Lead keybytes_utf8_lead(unsigned char c) {
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    return {0, 0, 0};
}

// Takes byte c into the UTF-8 character under way in u. A byte that does not
// continue it ends it unfinished and is looked at afresh.
Utf8Step keybytes_utf8_step(Utf8Progress& u, unsigned char c) {
    if (u.need > 0) {
        if (c >= u.low && c <= u.high) {
            --u.need;
            u.low = 0x80;
            u.high = 0xBF;
            if (u.need > 0) return UTF8_GOES_ON;
            const bool c1 = u.lead == 0xC2 && c <= 0x9F;
            u.lead = 0;
            return c1 ? UTF8_C1 : UTF8_DONE;
        }
        u = Utf8Progress{};
    }
    const Utf8Lead lead = keybytes_utf8_lead(c);
    if (lead.length == 0) return NOT_UTF8;
    u.lead = c;
    u.need = lead.length - 1;
    u.low = lead.low;
    u.high = lead.high;
    return UTF8_GOES_ON;
}

// The C1 controls read as their 7-bit forms ESC x: x for the C1 byte (or the
// last byte of its UTF-8 form), 0 for the other C1 controls, which stay what
// they were (an 8-bit meta key or nothing).
unsigned char keybytes_c1_second(unsigned char c) {
    switch (c) {
    case 0x9B:  // CSI
    case 0x8F:  // SS3
    case 0x9D:  // OSC
    case 0x90:  // DCS
    case 0x9F:  // APC
    case 0x9E:  // PM
    case 0x98:  // SOS
    case 0x9C:  // ST
        return static_cast<unsigned char>(c - 0x40);
    default:
        return 0;
    }
}

// The second byte of a control string's introducer: OSC, DCS, APC, PM, SOS.
bool keybytes_starts_string(unsigned char c) {
    return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X';
}

// One byte of a control string. BEL and ST (ESC \, the C1 ST raw or in
// UTF-8) end it; ESC with anything but '\' after it, and a C1 introducer,
// end it too and are decoded afresh, as in xterm's parser, where ESC and the
// C1 controls break off a string and start a new sequence. A C1 byte that
// continues a UTF-8 character of the string is text of the string.
StringStep keybytes_string_step(StringSkip& st, unsigned char c, std::string& again) {
    if (st.esc) {
        st.esc = false;
        if (c == '\\') return STRING_ENDS;
        again = {static_cast<char>(ESC), static_cast<char>(c)};
        return STRING_BROKEN;
    }
    switch (keybytes_utf8_step(st.utf8, c)) {
    case UTF8_GOES_ON:
    case UTF8_DONE: return STRING_GOES_ON;
    case UTF8_C1:
        if (c == 0x9C) return STRING_ENDS;
        if (keybytes_c1_second(c) == 0) return STRING_GOES_ON;
        again = {static_cast<char>(0xC2), static_cast<char>(c)};
        return STRING_BROKEN;
    case NOT_UTF8: break;
    }
    if (c == BEL || c == 0x9C) return STRING_ENDS;
    if (c == ESC) {
        st.esc = true;
        return STRING_GOES_ON;
    }
    if (keybytes_c1_second(c) != 0) {
        again = {static_cast<char>(c)};
        return STRING_BROKEN;
    }
    return STRING_GOES_ON;
}

