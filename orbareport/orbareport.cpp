// orbareport's reading and writing: results.csv, which the statistics module
// appends beside printer.wrk, read line by line, and the rows of the last
// result, a chosen one or all of them written as a Markdown table for a
// report. A line that is no row is named on standard error and skipped, so
// that one bad line does not lose a file the module goes on appending to.
#include "orbareport/report.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "workfile/datafolder.h"
#include "workfile/resultcsv.h"

namespace {

// A character of text at i: its code point and its length in bytes, or
// U+FFFD with the length of the longest start of a well-formed UTF-8
// sequence there (at least one byte), as a decoder replaces it.
char32_t UTF8AT(std::string_view text, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t need = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        code = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        code = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0xFFFD;
    }
    for (size_t k = 0; k < need; ++k) {
        if (i + length >= text.size()) return 0xFFFD;
        const auto next = static_cast<unsigned char>(text[i + length]);
        if (next < low || next > high) return 0xFFFD;
        code = code << 6 | (next & 0x3Fu);
        ++length;
        low = 0x80;
        high = 0xBF;
    }
    return code;
}

// The characters that reorder the text around them on the screen.
bool BIDICONTROL(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool ASCIIWORD(std::string_view text, size_t i) {
    if (i >= text.size()) return false;
    const char c = text[i];
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether an ASCII byte stands in a cell as it is.
bool PLAINBYTE(char c) {
    return c >= 0x20 && c < 0x7F && std::strchr("<>&\\`*[]~|_", c) == nullptr;
}

// A code point as an escape: \x1b below U+0100, \u202e above.
void ESCAPED(std::string& out, char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, c < 0x100 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
    out += text;
}

// A value as the table shows it: as in the file, or to digits significant
// digits when it is a number.
std::string shown(const std::string& value, int digits) {
    if (digits == 0) return value;
    double v = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        !std::isfinite(v))
        return value;
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, digits).ptr};
}

// The cells of a row from its kind (with --inputs) or its quantity on, and
// the row's end.
void APPENDROW(std::string& out, const REPORTROW& row, const REPORTOPTIONS& options) {
    if (options.inputs) {
        APPENDCELL(out, row.kind);
        out += " | ";
    }
    APPENDCELL(out, row.quantity);
    out += " | ";
    if (options.digits == 0)
        APPENDCELL(out, row.value);
    else
        APPENDCELL(out, shown(row.value, options.digits));
    out += " |\n";
}

// Prints why the file gives no table and gives its status.
int fail(std::FILE* err, const std::string& what) {
    std::fprintf(err, "orbareport: %s\n", what.c_str());
    return 1;
}

}  // namespace

std::string LINEFAULT(LINEVERDICT verdict, size_t fields) {
    switch (verdict) {
        case LINEOPENQUOTE:
            return "a quote left open";
        case LINEFIELDS:
            return std::to_string(fields) + (fields == 1 ? " field" : " fields") + ", not " +
                   std::to_string(RCOLUMNS);
        case LINENUMBER:
            return "no analysis number from 1 to " + std::to_string(INT64_MAX);
        case LINELONG:
            return "longer than 1 MiB";
        case LINEROW:
        case LINEBLANK:
            break;
    }
    return "";
}

std::int64_t ANALYSISNUMBER(std::string_view text) {
    const long long n = RESULTANALYSIS(text);  // the module's reader of the field
    return n > 0 ? n : 0;                      // beyond INT64_MAX is no number here
}

bool ISRESULTHEADER(std::string_view line) {
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a spreadsheet's mark
    std::string header;
    for (const std::string& f : CSVSPLIT(line)) header += (header.empty() ? "" : ",") + f;
    return header == RESULTHEADER;
}

LINEVERDICT READROW(std::string_view line, REPORTROW& row, size_t& fields) {
    fields = 0;
    if (line.empty()) return LINEBLANK;
    if (CSVQUOTEOPEN(line)) return LINEOPENQUOTE;
    std::string_view f[RCOLUMNS];
    std::vector<std::string> quoted;
    if (line.find('"') == std::string_view::npos) {
        // The module's rows hold no quote but in a title that needs one: the
        // fields are the text between the commas, taken without a copy.
        for (size_t at = 0;; ++fields) {
            const size_t comma = line.find(',', at);
            if (fields < RCOLUMNS) f[fields] = line.substr(at, comma - at);
            if (comma == std::string_view::npos) break;
            at = comma + 1;
        }
        ++fields;
    } else {
        quoted = CSVSPLIT(line);
        fields = quoted.size();
        for (size_t i = 0; i < fields && i < RCOLUMNS; ++i) f[i] = quoted[i];
    }
    if (fields != RCOLUMNS) return LINEFIELDS;
    row.analysis = ANALYSISNUMBER(f[RANALYSIS]);
    if (row.analysis == 0) return LINENUMBER;
    row.time.assign(f[RTIME]);
    row.procedure.assign(f[RPROCEDURE]);
    row.kind.assign(f[RKIND]);
    row.quantity.assign(f[RQUANTITY]);
    row.value.assign(f[RVALUE]);
    return LINEROW;
}


void APPENDCELL(std::string& out, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        // A run of bytes that stand as they are, copied at once.
        size_t run = i;
        while (run < text.size() && PLAINBYTE(text[run])) ++run;
        if (run > i) {
            out.append(text.substr(i, run - i));
            i = run;
            continue;
        }
        const char c = text[i];
        if ((static_cast<unsigned char>(c) & 0x80) == 0) {
            if (c == '\r' || c == '\n') {
                out += ' ';
            } else if (c < 0x20 || c == 0x7F) {
                ESCAPED(out, static_cast<unsigned char>(c));
            } else if (c == '<') {
                out += "&lt;";
            } else if (c == '>') {
                out += "&gt;";
            } else if (c == '&') {
                out += "&amp;";
            } else if (std::strchr("\\`*[]~|", c) != nullptr ||
                       (c == '_' && !(i > 0 && ASCIIWORD(text, i - 1) && ASCIIWORD(text, i + 1)))) {
                out += '\\';
                out += c;
            } else {
                out += c;
            }
            ++i;
            continue;
        }
        size_t length = 0;
        const char32_t code = UTF8AT(text, i, length);
        if (code == 0xFFFD)
            out += "\xEF\xBF\xBD";
        else if ((code >= 0x80 && code <= 0x9F) || BIDICONTROL(code))
            ESCAPED(out, code);
        else
            out.append(text.substr(i, length));
        i += length;
    }
}

std::string REPORTCELL(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    APPENDCELL(out, text);
    return out;
}

READVERDICT NEXTLINE(LINEREADER& reader, std::string& line) {
    line.clear();
    bool read = false, toolong = false;
    for (;;) {
        if (reader.at == reader.end) {
            if (reader.failed) return READFAIL;
            reader.at = 0;
            reader.end = std::fread(reader.buffer.data(), 1, reader.buffer.size(), reader.in);
            if (reader.end == 0) {
                if (std::ferror(reader.in) != 0) {
                    reader.failed = true;
                    return READFAIL;
                }
                if (!read) return READEND;
                break;  // a last line without its line end
            }
        }
        read = true;
        const char* from = reader.buffer.data() + reader.at;
        const auto* lf = static_cast<const char*>(std::memchr(from, '\n', reader.end - reader.at));
        const size_t take = lf != nullptr ? static_cast<size_t>(lf - from) : reader.end - reader.at;
        // One byte more than the longest line: the CR of its CR LF.
        if (!toolong && line.size() + take > reader.maxline + 1) {
            toolong = true;
            line.clear();
        }
        if (!toolong) line.append(from, take);
        reader.at += take;
        if (lf != nullptr) {
            ++reader.at;
            break;
        }
    }
    ++reader.number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (toolong || line.size() > reader.maxline) {
        line.clear();
        return READLONG;
    }
    return READLINE;
}

int REPORTRUN(std::FILE* in, const std::string& name, const REPORTOPTIONS& options,
              std::FILE* out, std::FILE* err) {
    LINEREADER reader;
    reader.in = in;
    reader.maxline = options.maxline;
    std::string line;
    READVERDICT got = NEXTLINE(reader, line);
    if (got == READFAIL) return fail(err, name + ": " + std::strerror(errno != 0 ? errno : EIO));
    if (got == READEND) return fail(err, name + ": empty, not a results file");
    if (got == READLONG || !ISRESULTHEADER(line))
        return fail(err, name + ": not a results file (its first line is not \"" +
                             std::string(RESULTHEADER) + "\")");

    long skipped = 0;
    bool rows = false;  // a row was read
    // The one result: its number (the largest so far for the last one), the
    // heading from its first row and the table of its rows, kept until a
    // larger number comes; --all writes each row as it comes instead.
    std::int64_t wanted = options.wanted;
    bool found = false;
    std::string heading, table, text;
    REPORTROW row;
    while ((got = NEXTLINE(reader, line)) == READLINE || got == READLONG) {
        size_t fields = 0;
        const LINEVERDICT verdict = got == READLONG ? LINELONG : READROW(line, row, fields);
        if (verdict == LINEBLANK) continue;
        if (verdict != LINEROW) {
            if (++skipped <= REPORTNAMEDLINES)
                std::fprintf(err, "orbareport: %s:%ld: not a row: %s; skipped\n", name.c_str(),
                             reader.number, LINEFAULT(verdict, fields).c_str());
            continue;
        }
        if (options.all) {
            if (!rows)
                std::fputs(options.inputs
                               ? "| Analysis | Time | Procedure | Kind | Quantity | Value |\n"
                                 "|---:|:---|:---|:---|:---|---:|\n"
                               : "| Analysis | Time | Procedure | Quantity | Value |\n"
                                 "|---:|:---|:---|:---|---:|\n",
                           out);
            rows = true;
            if (!options.inputs && row.kind == "input") continue;
            text = "| ";
            text += std::to_string(row.analysis);
            text += " | ";
            APPENDCELL(text, row.time);
            text += " | ";
            APPENDCELL(text, row.procedure);
            text += " | ";
            APPENDROW(text, row, options);
            if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) break;
            continue;
        }
        rows = true;
        if (options.wanted == 0 && row.analysis > wanted) {
            wanted = row.analysis;
            found = false;
            table.clear();
        }
        if (row.analysis != wanted) continue;
        if (!found)
            heading = "### Analysis " + std::to_string(wanted) + ": " + REPORTCELL(row.procedure) +
                      " (" + REPORTCELL(row.time) + ")\n\n";
        found = true;
        if (!options.inputs && row.kind == "input") continue;
        table += "| ";
        APPENDROW(table, row, options);
    }
    const int readerror = got == READFAIL ? (errno != 0 ? errno : EIO) : 0;
    if (skipped > REPORTNAMEDLINES)
        std::fprintf(err, "orbareport: %s: %ld lines skipped in all, the first %ld named above\n",
                     name.c_str(), skipped, REPORTNAMEDLINES);
    int status = 0;
    if (readerror != 0) {
        status = fail(err, name + ": " + std::strerror(readerror));
    } else if (!rows) {
        status = fail(err, name + (skipped == 0 ? ": no result yet"
                                                : ": no result: no line after the header is a row"));
    } else if (!options.all && !found) {
        status = fail(err, name + ": no result " + std::to_string(wanted));
    } else if (!options.all) {
        const std::string text = heading + (options.inputs ? "| Kind | Quantity | Value |\n|:---|:---|---:|\n"
                                                           : "| Quantity | Value |\n|:---|---:|\n") +
                                 table;
        std::fwrite(text.data(), 1, text.size(), out);
    }
    if (std::fflush(out) != 0 || std::ferror(out) != 0)
        return fail(err, std::string("standard output: ") + std::strerror(errno != 0 ? errno : EIO));
    return status;
}

// The current folder's results.csv, or orba's when it has none: a link or
// a file of any kind there counts as the current folder's.
std::string REPORTDEFAULTFILE(bool& elsewhere) {
    elsewhere = false;
    const std::string here = "results.csv";
    struct stat st {};
    if (::lstat(here.c_str(), &st) == 0 || errno != ENOENT) return here;
    const std::string data = ORBADATAFOLDER();
    if (data.empty()) return here;
    elsewhere = true;
    return data + "/results/results.csv";
}
