// The key decoder: terminal input bytes to PC key codes and mouse reports.
// A pure function of the bytes and of the time that passes between them: the
// caller feeds bytes as they arrive and tells it how long the input stayed
// quiet; it never reads a clock or a file. A lone Esc counts once the input
// has been quiet for ESC_DELAY_MS.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console.h"

constexpr int ESC_DELAY_MS = 50;

struct KeyDecoder {
    std::string pending;              // bytes of a sequence not yet complete
    int quiet_ms = 0;                 // time since the last byte with bytes pending
    int buttons = 0;                  // mouse buttons held, bit 0 left, bit 1 right
    std::deque<ConsoleEvent> events;  // decoded, not yet taken
};

// Feeds one input byte.
void keydecode_feed(KeyDecoder& d, unsigned char byte);

// Feeds a run of input bytes.
void keydecode_feed(KeyDecoder& d, std::string_view bytes);

// Tells the decoder that ms milliseconds passed without input; an unfinished
// sequence is resolved when the quiet time reaches ESC_DELAY_MS.
void keydecode_elapsed(KeyDecoder& d, int ms);

// Takes the next decoded event; false when there is none.
bool keydecode_next(KeyDecoder& d, ConsoleEvent& ev);

// Whether bytes wait for more input or for the Esc delay.
bool keydecode_waiting(const KeyDecoder& d);

// Forgets pending bytes and events (input drained) and the held buttons.
void keydecode_reset(KeyDecoder& d);
