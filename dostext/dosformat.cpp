// Formatted output with the PC run-time library's rounding of halves.
//
// Each conversion of the format is handed to snprintf on its own, with its
// flags, width and precision, except a fixed-point conversion of a value that
// is exactly halfway at the shown precision. Whether it is halfway is read
// from the value's exact decimal expansion (a double has at most 1074 digits
// after the point, and snprintf writes them exactly): the digit after the
// last shown one is 5 and every digit after that is 0. Such a value is
// rounded away from zero here, in decimal, and padded as printf pads.
//
// The conversions run in the "C" locale, whatever locale the program set:
// numbers have a point, never a decimal comma, in every locale.
#include "dostext/dosformat.h"

#include <locale.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// The "C" locale, made once for the life of the program.
locale_t CLOCALE() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// While it lives, the calling thread formats in the "C" locale; the
// thread's locale before it is put back at its end.
struct CFORMATTING {
    locale_t before = static_cast<locale_t>(nullptr);
    CFORMATTING() {
        if (CLOCALE() != static_cast<locale_t>(nullptr)) before = uselocale(CLOCALE());
    }
    ~CFORMATTING() {
        if (before != static_cast<locale_t>(nullptr)) uselocale(before);
    }
    CFORMATTING(const CFORMATTING&) = delete;
    CFORMATTING& operator=(const CFORMATTING&) = delete;
};

// Digits after the point in the exact expansion of any double.
constexpr int EXACTDIGITS = 1074;

// One conversion of the format, as read.
struct SPEC {
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    std::string length;  // hh, h, l, ll, q, L, j, z, t or empty
    char conversion = 0;
};

// The conversion rebuilt as a format of its own, with width and precision
// written out.
std::string SPECTEXT(const SPEC& s) {
    std::string text = "%" + s.flags;
    if (s.width >= 0) text += std::to_string(s.width);
    if (s.precision >= 0) text += "." + std::to_string(s.precision);
    return text + s.length + s.conversion;
}

// Appends one value formatted by snprintf with the rebuilt conversion.
template <typename T>
void APPENDONE(std::string& out, const SPEC& s, T value) {
    const std::string spec = SPECTEXT(s);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n <= 0) return;
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, spec.c_str(), value);
#pragma GCC diagnostic pop
    out.resize(at + static_cast<size_t>(n));
}

// The shown digits of |value| at `places` decimals, without the point, when
// value is exactly halfway there, rounded away from zero; empty otherwise.
std::string HALFAWAY(double value, int places) {
    if (places >= EXACTDIGITS) return {};
    std::array<char, 310 + 1 + EXACTDIGITS + 8> exact{};
    std::snprintf(exact.data(), exact.size(), "%.*f", EXACTDIGITS, std::fabs(value));
    const char* point = std::strchr(exact.data(), '.');
    if (point == nullptr) return {};
    const char* next = point + 1 + places;  // the first digit not shown
    if (*next != '5') return {};
    for (const char* c = next + 1; *c != '\0'; ++c)
        if (*c != '0') return {};
    std::string digits(exact.data(), static_cast<size_t>(point - exact.data()));
    digits.append(point + 1, static_cast<size_t>(places));
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
    return digits;
}

// Appends a fixed-point value exactly halfway at its precision, rounded away
// from zero, with printf's sign, point and padding rules.
void APPENDHALF(std::string& out, const SPEC& s, double value, int places,
                const std::string& digits) {
    const auto has = [&](char flag) { return s.flags.find(flag) != std::string::npos; };
    std::string sign;
    if (std::signbit(value))
        sign = "-";
    else if (has('+'))
        sign = "+";
    else if (has(' '))
        sign = " ";
    std::string body = digits;
    if (places > 0)
        body.insert(body.size() - static_cast<size_t>(places), ".");
    else if (has('#'))
        body += '.';
    const size_t length = sign.size() + body.size();
    const size_t width = s.width > 0 ? static_cast<size_t>(s.width) : 0;
    const size_t pad = width > length ? width - length : 0;
    if (has('-'))
        out += sign + body + std::string(pad, ' ');
    else if (has('0'))
        out += sign + std::string(pad, '0') + body;
    else
        out += std::string(pad, ' ') + sign + body;
}

// A fixed-point value by this library's rules.
void APPENDFIXED(std::string& out, const SPEC& s, double value) {
    if (!std::isfinite(value)) {
        APPENDONE(out, s, value);
        return;
    }
    const int places = s.precision >= 0 ? s.precision : 6;
    const std::string half = HALFAWAY(value, places);
    if (!half.empty()) {
        APPENDHALF(out, s, value, places, half);
        return;
    }
    if (std::signbit(value)) {
        // No minus sign for a value that shows as zero.
        std::string shown;
        SPEC bare;
        bare.precision = places;
        bare.conversion = 'f';
        APPENDONE(shown, bare, -value);
        if (shown.find_first_not_of("0.") == std::string::npos) value = 0.0;
    }
    APPENDONE(out, s, value);
}

// Reads a width or precision: digits, or '*' for an int from the values.
int READNUMBER(const char*& f, va_list& args, bool& fromargs) {
    fromargs = false;
    if (*f == '*') {
        ++f;
        fromargs = true;
        return va_arg(args, int);
    }
    int n = 0;
    while (*f >= '0' && *f <= '9') {
        if (n < 100000) n = n * 10 + (*f - '0');
        ++f;
    }
    return n;
}

// Reads one conversion after its '%'; false when the format ends inside it.
bool READSPEC(const char*& f, va_list& args, SPEC& s) {
    while (*f != '\0' && std::strchr("-+ #0", *f) != nullptr) s.flags += *f++;
    bool fromargs = false;
    if (*f == '*' || (*f >= '0' && *f <= '9')) {
        s.width = READNUMBER(f, args, fromargs);
        if (fromargs && s.width < 0) {
            s.flags += '-';
            s.width = s.width == INT32_MIN ? 0 : -s.width;
        }
    }
    if (*f == '.') {
        ++f;
        s.precision = READNUMBER(f, args, fromargs);
        if (s.precision < 0) s.precision = -1;
    }
    while (*f != '\0' && std::strchr("hlqLjzt", *f) != nullptr) s.length += *f++;
    if (*f == '\0') return false;
    s.conversion = *f++;
    return true;
}

// The lengths l, j, z and t: a long (and its unsigned twin) here.
static_assert(sizeof(intmax_t) == sizeof(long) && sizeof(size_t) == sizeof(long) &&
              sizeof(ptrdiff_t) == sizeof(long));
bool WIDE(const std::string& len) { return len == "l" || len == "j" || len == "z" || len == "t"; }

// Appends one conversion, taking its value from the list.
void APPENDCONVERSION(std::string& out, const SPEC& s, va_list& args) {
    const std::string& len = s.length;
    switch (s.conversion) {
        case 'd':
        case 'i':
            if (len == "ll" || len == "q")
                APPENDONE(out, s, va_arg(args, long long));
            else if (WIDE(len))
                APPENDONE(out, s, va_arg(args, long));
            else
                APPENDONE(out, s, va_arg(args, int));
            break;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            if (len == "ll" || len == "q")
                APPENDONE(out, s, va_arg(args, unsigned long long));
            else if (WIDE(len))
                APPENDONE(out, s, va_arg(args, unsigned long));
            else
                APPENDONE(out, s, va_arg(args, unsigned int));
            break;
        case 'c':
            if (len == "l")
                APPENDONE(out, s, va_arg(args, wint_t));
            else
                APPENDONE(out, s, va_arg(args, int));
            break;
        case 's':
            if (len == "l")
                APPENDONE(out, s, va_arg(args, const wchar_t*));
            else
                APPENDONE(out, s, va_arg(args, const char*));
            break;
        case 'p':
            APPENDONE(out, s, va_arg(args, void*));
            break;
        case 'f':
        case 'F':
            if (len == "L")
                APPENDONE(out, s, va_arg(args, long double));
            else
                APPENDFIXED(out, s, va_arg(args, double));
            break;
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (len == "L")
                APPENDONE(out, s, va_arg(args, long double));
            else
                APPENDONE(out, s, va_arg(args, double));
            break;
        case 'n':
            (void)va_arg(args, void*);  // counts are not stored
            break;
        case '%':
            out += '%';
            break;
        default:  // not a conversion: shown as written
            out += SPECTEXT(s);
            break;
    }
}

}  // namespace

// Formats into out, as snprintf does, with halves rounded away from zero.
int DOSVFORMAT(char* out, size_t size, const char* format, va_list args) {
    const CFORMATTING c;
    std::string text;
    va_list list;
    va_copy(list, args);
    for (const char* f = format; *f != '\0';) {
        if (*f != '%') {
            text += *f++;
            continue;
        }
        ++f;
        SPEC s;
        if (!READSPEC(f, list, s)) break;
        APPENDCONVERSION(text, s, list);
    }
    va_end(list);
    if (size > 0 && out != nullptr) {
        const size_t n = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<int>(text.size());
}

// Formats into out, as snprintf does, with halves rounded away from zero.
int DOSFORMAT(char* out, size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = DOSVFORMAT(out, size, format, args);
    va_end(args);
    return n;
}
