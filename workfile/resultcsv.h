// The rows of the results file results.csv as text: its header, the quoting
// of a field, the splitting of a line into fields and the writing of a
// number. The module writes the file with them (workfile/results.h) and
// orbareport reads it with them, so both hold to one format: RFC 4180
// comma-separated values with CR LF line ends, one row per quantity.
//
//   time,procedure,analysis,kind,quantity,value
//   2027-01-01T10:15:00+01:00,KENDALL'S TAU,3,input,x_1,1
//
// time: when the result was shown (ISO 8601, local time with its offset);
// procedure: the title of its report block in printer.wrk; analysis: the
// number that the rows of one result share, counting on from the file's
// last; kind: input (a value typed) or result (a quantity the screen
// shows); quantity: the name of the value; value: the number at full
// precision, the shortest text that reads back as the same double.
// Header only: no library to link.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The header row's fields, in order.
constexpr std::string_view RESULTHEADER = "time,procedure,analysis,kind,quantity,value";
enum RESULTCOLUMN { RTIME, RPROCEDURE, RANALYSIS, RKIND, RQUANTITY, RVALUE, RCOLUMNS };

// The largest analysis number, the largest 64-bit number, which orbareport
// reads as well. The module numbers no result above it; a file whose numbers
// have reached it takes no more rows.
constexpr long long RESULTMAXANALYSIS = 9223372036854775807LL;

// The analysis number of a row's field as the module writes it: plain
// decimal digits, no sign, blank or exponent ("007" is 7). 0 for a field that
// is no such number (empty, any other character, "0" itself, which no result
// has), -1 for digits past RESULTMAXANALYSIS. The module and orbareport both
// read the field with it: the module takes -1 as the largest number (the
// file takes no more rows), orbareport names such a line.
inline long long RESULTANALYSIS(std::string_view field) {
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    long long n = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), n);
    if (error == std::errc::result_out_of_range) return -1;
    return error == std::errc() && end == field.data() + field.size() ? n : 0;
}

// A field as RFC 4180 writes it: in double quotes, with each quote doubled,
// when it holds a comma, a quote, a line end or blanks at either end.
inline std::string CSVFIELD(std::string_view text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The fields of one line (without its line end), quotes undone. A quote
// left open takes the rest of the line.
inline std::vector<std::string> CSVSPLIT(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Whether a line leaves a quote open: a field that runs on past the line's
// end, which CSVSPLIT would close there. Each quote opens or closes a field's
// quoting and a doubled one inside it does neither, so the quoting is open at
// the end exactly when the line holds an odd number of quotes.
inline bool CSVQUOTEOPEN(std::string_view line) {
    size_t quotes = 0;
    for (const char c : line) quotes += c == '"' ? 1 : 0;
    return quotes % 2 != 0;
}

// A value as the file holds it: the shortest text that reads back as the
// same double (in exponent form where that is shorter: 7.855169509013195e-05),
// a whole number below 10^16 in plain digits; "NA", which R, pandas and
// spreadsheets read as missing, for a value that is not finite.
inline std::string RESULTNUMBER(double value) {
    if (!std::isfinite(value)) return "NA";
    char text[400];
    const bool whole = value == std::trunc(value) && std::fabs(value) < 1e16;
    const auto [end, error] = whole ? std::to_chars(text, text + sizeof text, value,
                                                    std::chars_format::fixed)
                                    : std::to_chars(text, text + sizeof text, value);
    if (error != std::errc()) return "NA";
    return std::string(text, end);
}
