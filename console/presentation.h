// How the picture is written to the terminal beyond its description: in
// UTF-8 or in 7-bit characters, and with or without colours.
#pragma once

#include <string>

#include "keydecode.h"
#include "terminfo.h"

// How long the terminal is given to answer the character-set question.
constexpr int PRESENTATION_PROBE_MS = 200;

// Whether the locale's character set (nl_langinfo(CODESET)) is UTF-8. The
// locale must have been set from the environment.
bool presentation_locale_utf8();

// The question whether the terminal decodes UTF-8: U+00E9 written as UTF-8
// at row 2, column 1 (its bytes C3 A9 are both printable in ISO 8859-1, so
// an 8-bit terminal shows two characters and acts on neither), then a
// request for the cursor position.
std::string presentation_probe_request(const TerminalCaps& T);

// Asks the terminal on out_fd whether it decodes UTF-8 and reads its answer
// from in_fd for at most wait_ms: true when the cursor went on by one column.
// Every byte read is appended to input, behind what was read before, for the
// program's decoder, except the answer: the first position report that comes
// is the answer, from whichever row it says, and is cut out, so that it
// never becomes a key; keys typed meanwhile stay keys. answered, when given,
// tells whether an answer came in time (a later one is the caller's to cut).
bool presentation_probe(int in_fd, int out_fd, std::string& input, const TerminalCaps& T,
                        int wait_ms = PRESENTATION_PROBE_MS, bool* answered = nullptr);

// With NO_COLOR set and not empty: the terminal is taken as one without
// colours, so every display mode shows in the terminal's own colours with
// reverse video for the coloured backgrounds, and blink is not used either.
void presentation_no_colour(TerminalCaps& T);
