// The character set and the colours of the presentation.
#include "presentation.h"

#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Milliseconds on the monotonic clock.
long long monotonic_ms() {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Writes all of s to fd; false when the terminal is gone.
bool write_all(int fd, const std::string& s) {
    size_t at = 0;
    while (at < s.size()) {
        const ssize_t w = ::write(fd, s.data() + at, s.size() - at);
        if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (w <= 0) return false;
        at += static_cast<size_t>(w);
    }
    return true;
}

}  // namespace

bool presentation_locale_utf8() {
    const char* set = nl_langinfo(CODESET);
    return set != nullptr && (::strcasecmp(set, "UTF-8") == 0 || ::strcasecmp(set, "UTF8") == 0);
}

std::string presentation_probe_request(const TerminalCaps& T) {
    return terminfo_expand(T.cup, 1, 0) + "\xC3\xA9\033[6n";
}

bool presentation_probe(int in_fd, int out_fd, std::string& input, const TerminalCaps& T, int wait_ms,
                        bool* answered) {
    // The bytes read go behind those already read, so that keys typed ahead
    // keep their order; the first position report among them is the answer,
    // from whatever row it says (a terminal may count rows its own way): it
    // is judged by the column the cursor went on to, and cut out, so that it
    // never reaches the program's decoder, where a report from row 1 would
    // look like F3 with a modifier.
    if (!write_all(out_fd, presentation_probe_request(T))) return false;
    const size_t start = input.size();
    size_t scan = start;
    std::vector<PositionReport> found;
    const long long end = monotonic_ms() + wait_ms;
    while (found.empty()) {
        const long long left = end - monotonic_ms();
        if (left <= 0) break;
        struct pollfd p = {in_fd, POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        char buf[256];
        const ssize_t r = ::read(in_fd, buf, sizeof buf);
        if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (r <= 0) break;  // the input is gone: the wait for keys finds out
        input.append(buf, static_cast<size_t>(r));
        scan = keydecode_cut_reports(input, std::max(scan, start), found);
    }
    if (answered != nullptr) *answered = !found.empty();
    return !found.empty() && found.front().col == 2;
}

void presentation_no_colour(TerminalCaps& T) {
    const char* no_colour = std::getenv("NO_COLOR");
    if (no_colour == nullptr || *no_colour == '\0') return;
    T.colours = 0;
    T.blink.clear();
}
