// The line's pace, learnt from the answers to position requests.
#include "linepace.h"

#include <algorithm>

namespace {

// The line's time per byte, 0 while not known.
double per_byte(const LinePace& p) { return std::max(p.ms_per_byte, 0.0); }

// Sets when the terminal is expected to be done: from `from`, ms later.
void busy_for(LinePace& p, double from, double ms) {
    const double until = from + ms;
    p.busy_until = static_cast<long long>(until);
    p.busy_part = until - static_cast<double>(p.busy_until);
}

}  // namespace

void linepace_wrote(LinePace& p, long long now, size_t n) {
    if (n == 0) return;
    if (p.busy_until <= now && p.asked.empty()) {
        // The terminal has dealt with everything, as far as is known (no
        // answer is still to come): these bytes start a new stretch of
        // work, one way of the round trip away.
        p.busy_from = now;
        p.busy_bytes = p.written;
        p.busy_by_answer = false;
    }
    p.written += static_cast<long long>(n);
    // Behind bytes still on the line, or from now.
    const double from =
        p.busy_until >= now ? static_cast<double>(p.busy_until) + p.busy_part : static_cast<double>(now);
    busy_for(p, from, static_cast<double>(n) * per_byte(p));
}

void linepace_asked(LinePace& p, long long now) { p.asked.push_back({now, p.written}); }

double linepace_round_trip_ms(const LinePace& p) {
    if (p.trip_ms < 0) return 0;
    return std::max(0.0, static_cast<double>(p.trip_ms) - static_cast<double>(p.trip_bytes) * per_byte(p));
}

void linepace_answered(LinePace& p, long long now) {
    if (p.asked.empty()) return;
    const LinePace::Request r = p.asked.front();
    p.asked.pop_front();
    ++p.answers;
    p.silent = false;
    if (p.given_up) {
        // Late: the terminal got this far some time before now.
        p.taken = std::max(p.taken, r.bytes);
        p.taken_ms = now;
        return;
    }
    if (p.busy_from >= 0 && r.bytes > p.busy_bytes) {
        const long long span = now - p.busy_from;
        const long long bytes = r.bytes - p.busy_bytes;
        if (p.busy_by_answer) {
            // The terminal went on from one answer to the next without a
            // pause: the time between them is the line's time for the bytes.
            if (bytes >= LINEPACE_SAMPLE_BYTES) p.ms_per_byte = static_cast<double>(span) / static_cast<double>(bytes);
        } else {
            // From the first byte to the answer: a round trip and the bytes.
            const double trip = static_cast<double>(span) - static_cast<double>(bytes) * per_byte(p);
            if (p.trip_ms < 0 || trip < linepace_round_trip_ms(p)) {
                p.trip_ms = span;
                p.trip_bytes = bytes;
            }
            if (bytes >= LINEPACE_SAMPLE_BYTES && p.ms_per_byte >= 0) {
                const double rest = static_cast<double>(span) - linepace_round_trip_ms(p);
                p.ms_per_byte = std::max(0.0, rest) / static_cast<double>(bytes);
            }
        }
    }
    p.taken = std::max(p.taken, r.bytes);
    p.taken_ms = now;
    // What was written after the request is what the terminal is busy with now.
    const long long rest = p.written - p.taken;
    p.busy_from = now;
    p.busy_bytes = p.taken;
    p.busy_by_answer = rest > 0;
    busy_for(p, static_cast<double>(now), static_cast<double>(rest) * per_byte(p));
}

long long linepace_due(const LinePace& p) {
    if (p.asked.empty()) return -1;
    const LinePace::Request& r = p.asked.front();
    const double line = static_cast<double>(r.bytes - p.taken) * per_byte(p);
    return r.sent_ms + LINEPACE_ANSWER_MS + static_cast<long long>(line);
}

bool linepace_waiting(const LinePace& p, long long now) {
    return !p.silent && !p.given_up && !p.asked.empty() && now < linepace_due(p);
}

bool linepace_overdue(LinePace& p, long long now) {
    while (!p.asked.empty() && now >= linepace_due(p) + LINEPACE_FORGET_MS) p.asked.pop_front();
    if (p.asked.empty() || now < linepace_due(p)) return false;
    p.silent = true;
    p.given_up = p.given_up || p.speed_from_settings;
    return true;
}

bool linepace_should_ask(const LinePace& p, long long now) {
    return !p.silent && !p.given_up && p.ms_per_byte > 0 && p.asked.empty() && p.busy_until > now + 1;
}

double linepace_takes_ms(const LinePace& p, size_t n) { return static_cast<double>(n) * per_byte(p); }

long long linepace_behind_ms(const LinePace& p, long long now) { return std::max(0LL, p.busy_until - now); }

bool linepace_busy(const LinePace& p, long long now) {
    return p.busy_until > now || (p.busy_until == now && p.busy_part > 0);
}
