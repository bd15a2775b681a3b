// The bytes of terminal input looked at one by one, as the key decoder and
// its paste reader both do: a UTF-8 character under way, the C1 controls and
// their 7-bit forms, and the end of a control string.
#pragma once

#include <string>

#include "keydecode.h"

// The UTF-8 sequence a lead byte starts: its length (0 for a byte that cannot
// lead one) and the range its second byte must lie in, which leaves out
// overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    int length;
    unsigned char low, high;
};
Utf8Lead keybytes_utf8_lead(unsigned char c);

// What a byte looked at on its own does to a UTF-8 character under way.
enum Utf8Step {
    NOT_UTF8,     // no part of one: a byte to read for itself
    UTF8_GOES_ON, // a lead byte, or a continuation byte with more to come
    UTF8_DONE,    // the last byte of a character
    UTF8_C1,      // the last byte of C2 80-9F, a C1 control in UTF-8
};

// Takes byte c into the UTF-8 character under way in u. A byte that does not
// continue it ends it unfinished and is looked at afresh.
Utf8Step keybytes_utf8_step(Utf8Progress& u, unsigned char c);

// The C1 controls read as their 7-bit forms ESC x: x for the C1 byte (or the
// last byte of its UTF-8 form), 0 for the other C1 controls, which stay what
// they were (an 8-bit meta key or nothing).
unsigned char keybytes_c1_second(unsigned char c);

// The second byte of a control string's introducer: OSC, DCS, APC, PM, SOS.
bool keybytes_starts_string(unsigned char c);

// What a byte of a control string did to it.
enum StringStep {
    STRING_GOES_ON,
    STRING_ENDS,    // a terminator: BEL, ST
    STRING_BROKEN,  // ended before the bytes in again, which start something new
};

// One byte of a control string: whether it goes on, ended, or was broken off
// by bytes that start something new (in again, to be decoded afresh).
StringStep keybytes_string_step(StringSkip& st, unsigned char c, std::string& again);
