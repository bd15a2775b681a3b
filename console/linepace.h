// How far the terminal has got with what it was sent. On a slow line (a
// serial console, a thin network link) the terminal can be seconds behind
// the program, and a picture sent then is one nobody sees: it only delays
// the next. A pseudo-terminal does not tell how much of the output its
// reader has taken, but every terminal answers a position request
// (ESC [ 6 n) in order, only once it has dealt with everything sent before
// it. The pace keeps the requests in flight and learns from their answers
// the time the line takes per byte and the time of a round trip; from those
// it tells whether the terminal may still be busy with what it was sent.
//
// A pure model: the backend tells it what was written and answered, and
// when; it reads no clock and does no output. Times are milliseconds on one
// monotonic clock.
#pragma once

#include <cstddef>
#include <deque>

// How long an answer may be late (beyond the time the line needs for the
// bytes before its request) before the terminal counts as one that does not
// answer; it is then not asked again until an answer comes after all.
constexpr long long LINEPACE_ANSWER_MS = 300;

// Fewer bytes than this between two answers tell nothing about the line's
// time per byte (a round trip of a few bytes is all latency).
constexpr long long LINEPACE_SAMPLE_BYTES = 16;

// A request still without an answer this long after it fell due is
// forgotten: its answer, should it come after all, is then the decoder's,
// which takes it for the report it is.
constexpr long long LINEPACE_FORGET_MS = 5000;

struct LinePace {
    struct Request {
        long long sent_ms;  // when it was written
        long long bytes;    // all bytes written up to and including it
    };
    std::deque<Request> asked;      // requests without an answer yet, oldest first
    long long written = 0;          // bytes written in all
    long long taken = 0;            // bytes the terminal is known to have dealt with
    long long taken_ms = -1;        // when the answer that told so came; -1 none yet
    long long busy_from = -1;       // when the terminal began on the bytes after busy_bytes
    long long busy_bytes = 0;       // bytes dealt with before that
    bool busy_by_answer = false;    // busy_from is an answer's time, with no round trip in it
    long long busy_until = 0;       // when it is expected to have dealt with all written
    // The part of a millisecond past busy_until that the line needs too: the
    // times of many short pictures add up without losing a millisecond each.
    double busy_part = 0;
    double ms_per_byte = -1;        // the line's time per byte; -1 not known
    // The shortest round trip seen, as the time from the first byte to the
    // answer and the bytes in between: the round trip itself is that time
    // less the line's time for the bytes, once that is known.
    long long trip_ms = -1;         // -1 none yet
    long long trip_bytes = 0;
    int answers = 0;                // answers seen in all
    bool silent = false;            // an answer was overdue: no more requests until one comes
    // The time per byte came from the terminal's settings (a known speed):
    // then after one overdue answer (given_up) no answer is waited for again
    // and none is asked for, and those that still come tell only that the
    // terminal got so far, not when (a late answer's time is no round trip).
    // Without it a late answer is the line's pace learnt after all.
    bool speed_from_settings = false;
    bool given_up = false;
};

// Notes n bytes written at now (a request's own bytes among them).
void linepace_wrote(LinePace& p, long long now, size_t n);

// Notes that a position request was written at now; its bytes were noted first.
void linepace_asked(LinePace& p, long long now);

// Notes the answer to the oldest request in flight, at now. An answer that
// no request waits for changes nothing.
void linepace_answered(LinePace& p, long long now);

// Whether an answer is expected: a request is in flight and not yet overdue.
bool linepace_waiting(const LinePace& p, long long now);

// When the oldest request in flight becomes overdue; -1 when none is in flight.
long long linepace_due(const LinePace& p);

// Notes at now that the oldest request in flight is overdue, if it is: the
// terminal then counts as one that does not answer (and, where the speed
// came from the settings, is not waited for again: given_up). True when it was.
bool linepace_overdue(LinePace& p, long long now);

// Whether it is worth asking at now before sending more: the terminal
// answers, the line's time per byte is known, and by that the terminal is
// still busy with what it was sent (for more than a millisecond).
bool linepace_should_ask(const LinePace& p, long long now);

// The time the line needs for n bytes; 0 while its time per byte is not known.
double linepace_takes_ms(const LinePace& p, size_t n);

// The time of a round trip without bytes in it; 0 while none has been seen.
double linepace_round_trip_ms(const LinePace& p);

// How long from now until the terminal is expected to have dealt with all
// it was sent (0 when it has).
long long linepace_behind_ms(const LinePace& p, long long now);

// Whether the terminal is expected to be still busy at now with what it was
// sent, by a part of a millisecond too.
bool linepace_busy(const LinePace& p, long long now);
