// Fuzz target for orbareport's reading and writing: any file must give a
// status of 0 or 1, and a table whose text neither a terminal nor a
// Markdown renderer acts on: no control byte but the line feed, well-formed
// UTF-8 without C1 or bidirectional controls, no < or > and no & but of an
// entity, and in every row of the table exactly the bars of its columns.
//
// The input's first byte chooses the options: bit 0 --all, bit 1 --inputs,
// bits 2-3 --digits (none, 1, 6, 17), bit 4 --analysis 1 (not with --all),
// bit 5 lines of at most 64 bytes, so that the skipping of long lines is
// reached; the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "orbareport/report.h"

namespace {

// What a stream in memory was given, once it is closed.
struct MEMORYOUT {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* f = open_memstream(&text, &size);
    ~MEMORYOUT() { std::free(text); }
    MEMORYOUT() = default;
    MEMORYOUT(const MEMORYOUT&) = delete;
    MEMORYOUT& operator=(const MEMORYOUT&) = delete;
    std::string_view close() {
        std::fclose(f);
        f = nullptr;
        return {text, size};
    }
};

// Whether text is well-formed UTF-8 holding no control character but the
// line feed and no bidirectional control.
bool SHOWNTEXT(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if ((b < 0x20 && b != '\n') || b == 0x7F) return false;
            ++i;
            continue;
        }
        size_t need = 0;
        char32_t c = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            c = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            c = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            c = b & 0x07u;
        } else {
            return false;
        }
        if (i + need >= text.size()) return false;
        for (size_t k = 1; k <= need; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80) return false;
            c = c << 6 | (next & 0x3Fu);
        }
        const char32_t least = need == 1 ? 0x80 : need == 2 ? 0x800 : 0x10000;
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        if (c <= 0x9F || c == 0x061C || c == 0x200E || c == 0x200F ||
            (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
            return false;
        i += need + 1;
    }
    return true;
}

// The bars of a line that a Markdown table reads as cell borders: those not
// after a backslash that is itself not escaped.
size_t BARS(std::string_view line) {
    size_t bars = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '|')
            ++bars;
    }
    return bars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t choice = data[0];
    REPORTOPTIONS options;
    options.all = (choice & 1u) != 0;
    options.inputs = (choice & 2u) != 0;
    static const int DIGITS[] = {0, 1, 6, 17};
    options.digits = DIGITS[(choice >> 2) & 3u];
    if (!options.all && (choice & 16u) != 0) options.wanted = 1;
    if ((choice & 32u) != 0) options.maxline = 64;
    ++data;
    --size;
    // fmemopen refuses an empty buffer: an empty file is /dev/null.
    std::FILE* in = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb")
                             : std::fopen("/dev/null", "rb");
    if (in == nullptr) return 0;
    MEMORYOUT out, err;
    if (out.f == nullptr || err.f == nullptr) std::abort();
    const int status = REPORTRUN(in, "fuzz", options, out.f, err.f);
    std::fclose(in);
    const std::string_view table = out.close(), messages = err.close();
    if (status != 0 && status != 1) std::abort();
    if (status == 0 && table.empty()) std::abort();
    if (!SHOWNTEXT(table) || !SHOWNTEXT(messages)) std::abort();
    if (table.find_first_of("<>") != std::string_view::npos) std::abort();
    for (size_t at = table.find('&'); at != std::string_view::npos; at = table.find('&', at + 1)) {
        const std::string_view rest = table.substr(at);
        if (rest.substr(0, 4) != "&lt;" && rest.substr(0, 4) != "&gt;" && rest.substr(0, 5) != "&amp;")
            std::abort();
    }
    // Every line of the table is a row of its columns, the heading or blank.
    const size_t columns = (options.all ? 5 : 2) + (options.inputs ? 1 : 0);
    for (size_t at = 0; at < table.size();) {
        size_t end = table.find('\n', at);
        if (end == std::string_view::npos) std::abort();  // every line ends
        const std::string_view line = table.substr(at, end - at);
        if (line.rfind("### Analysis ", 0) == 0) {
            if (options.all || BARS(line) != 0) std::abort();
        } else if (!line.empty()) {
            if (line.front() != '|' || line.back() != '|' || BARS(line) != columns + 1) std::abort();
        }
        at = end + 1;
    }
    return 0;
}
