// The reader of a bracketed paste, byte by byte, between its start marker
// ESC [ 200 ~ (which the key decoder has taken) and its end marker.
#pragma once

#include "keydecode.h"

// Takes one byte of a paste into d: the text goes to d.paste (none of it once
// the paste is over PASTE_LIMIT, d.paste_dropped), every control sequence or
// string inside it is dropped whole. True when the byte was the last of the
// end marker ESC [ 201 ~ (or its C1 form): the paste is over.
bool keydecode_paste_byte(KeyDecoder& d, unsigned char c);
