// orbaset: writes and reads the settings file orba.sys of the statistics
// module, scrambling its three text fields with the module's key word.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "module/settings.h"

namespace {

// The limits 16 and 81 are typed into this text, while write checks against FIELD1SIZE, TOPSIZE
// and BOTTOMSIZE, so a change of those sizes has to be made here too.
constexpr const char* USAGE =
    "Usage: orbaset --display N --output D [--field1 T] [--top T] [--bottom T] FILE\n"
    "       orbaset --show FILE\n"
    "Writes a settings file for the ORBA statistics module, or shows one.\n\n"
    "  --display N   display mode: 0 monochrome, 1 colour, 2 black and white\n"
    "  --output D    output flag, one digit: 0 work file on drive B, other digits\n"
    "                the current directory\n"
    "  --field1 T    first text field, at most 16 characters (not shown)\n"
    "  --top T       top line text, at most 81 characters\n"
    "  --bottom T    bottom line text, at most 81 characters\n"
    "  --show FILE   decode FILE and print its five values\n"
    "Texts hold the characters 32 to 127 only. Refused settings end with status 2.\n";

// Holds pointers into argv and owns no text. A null pointer means the option was not given, which
// main tests; the three texts start empty instead, so write can pass them on without a null test.
struct OPTIONS {
    const char* display = nullptr;
    const char* output = nullptr;
    const char* field1 = "";
    const char* top = "";
    const char* bottom = "";
    const char* show = nullptr;
    const char* file = nullptr;
};

// Prints a refusal and gives the refusal status.
int refuse(const char* what, const char* detail = "") {
    std::fprintf(stderr, "orbaset: %s%s\n", what, detail);
    return 2;
}

// Checks that a text fits its field and holds only characters 32 to 127.
bool textok(const char* name, const char* text, size_t limit) {
    const size_t n = std::strlen(text);
    // The limit itself still fits: with a limit of 81, a text of 81 bytes passes and one of 82 is
    // refused.
    if (n > limit) {
        std::fprintf(stderr, "orbaset: %s has %zu characters, at most %zu fit\n", name, n, limit);
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        // Plain char may be signed, so the byte 0xE9 could read as -23; the cast makes it 233, the
        // number the message prints.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c > 127) {
            std::fprintf(stderr,
                         "orbaset: %s holds the byte %u at position %zu; only characters 32 to "
                         "127 can be stored\n",
                         name, c, i + 1);
            return false;
        }
    }
    return true;
}

// Prints a decoded text, bytes outside 32 to 126 as \xNN.
void printtext(const char* label, const char* text) {
    std::printf("%s", label);
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // 127 can be stored but is a control character, so it comes out as \x7F and does not reach
        // the terminal raw.
        if (c >= 32 && c <= 126)
            std::putchar(c);
        else
            std::printf("\\x%02X", c);
    }
    std::putchar('\n');
}

// Decodes a settings file with the module's own reader and prints it.
int show(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "orbaset: %s: cannot be opened: %s\n", path, std::strerror(errno));
        return 1;
    }
    SETTINGS s;
    const bool ok = READSETTINGS(f, s);
    // Has to be asked before fclose, after which the stream may not be used. It is tested ahead of
    // ok so that a failed read is not reported as a wrong display mode.
    const bool readerror = std::ferror(f) != 0;
    std::fclose(f);
    if (readerror) {
        std::fprintf(stderr, "orbaset: %s: read error\n", path);
        return 1;
    }
    if (!ok) {
        std::fprintf(stderr, "orbaset: %s: display mode outside 0 to 2; the module refuses it\n",
                     path);
        return 1;
    }
    std::printf("display mode: %d\n", s.displaymode);
    std::printf("output flag:  %d\n", s.outputflag);
    printtext("field 1:      ", s.field1);
    printtext("top line:     ", s.top);
    printtext("bottom line:  ", s.bottom);
    return 0;
}

// Writes a settings file from checked options.
int write(const OPTIONS& o) {
    const std::string_view d = o.display;
    // main has made sure that display and output are not null. The whole text is compared, so "01"
    // is refused although its value would be 1.
    if (d != "0" && d != "1" && d != "2")
        return refuse("the display mode must be 0, 1 or 2, not ", o.display);
    const std::string_view out = o.output;
    // The size is tested first, so out[0] is not taken from the empty text that "--output=" gives.
    if (out.size() != 1 || out[0] < '0' || out[0] > '9')
        return refuse("the output flag must be one digit, not ", o.output);
    if (!textok("--field1", o.field1, FIELD1SIZE) || !textok("--top", o.top, TOPSIZE) ||
        !textok("--bottom", o.bottom, BOTTOMSIZE))
        return 2;
    // Mode, blank, flag, then the three scrambled fields with nothing put between them: mode 1 and
    // flag 0 start the file with "1 0". All is built before fopen, because "wb" empties an
    // existing file; refused options thus leave the old file as it was.
    std::string bytes;
    bytes += d;
    bytes += ' ';
    bytes += out;
    bytes += SCRAMBLEFIELD(o.field1);
    bytes += SCRAMBLEFIELD(o.top);
    bytes += SCRAMBLEFIELD(o.bottom);
    FILE* f = std::fopen(o.file, "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "orbaset: %s: cannot be written: %s\n", o.file, std::strerror(errno));
        return 1;
    }
    // fwrite may only fill the stream's buffer, so a full disk can first show at the flush or the
    // close; all three results count.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
    // fclose stands first in the condition, so a failed write cannot skip it and leave the file
    // open.
    if (std::fclose(f) != 0 || !written || !flushed) {
        std::fprintf(stderr, "orbaset: %s: write error\n", o.file);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    OPTIONS o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("orbaset %s\n", ORBA_VERSION);
            return 0;
        }
        const char** target = nullptr;
        std::string_view name = a;
        const char* inlinevalue = nullptr;
        // The first '=' splits name and value, so "--top=a=b" sets the top line to "a=b".
        if (const size_t eq = a.find('='); a.substr(0, 2) == "--" && eq != std::string_view::npos) {
            name = a.substr(0, eq);
            // Points into argv, not into a view, because the options need texts that end in a null
            // character.
            inlinevalue = argv[i] + eq + 1;
        }
        if (name == "--display") target = &o.display;
        else if (name == "--output") target = &o.output;
        else if (name == "--field1") target = &o.field1;
        else if (name == "--top") target = &o.top;
        else if (name == "--bottom") target = &o.bottom;
        else if (name == "--show") target = &o.show;
        if (target != nullptr) {
            if (inlinevalue != nullptr) {
                *target = inlinevalue;
            } else {
                // The next argument is the value whatever it looks like, even with a leading dash;
                // ++i keeps the loop from reading it again.
                if (i + 1 >= argc) return refuse("missing value after ", argv[i]);
                *target = argv[++i];
            }
            continue;
        }
        // A lone "-" passes as a file name. Unknown names with a value, such as "--x=3", also end
        // here, since they found no target.
        if (a.size() > 1 && a[0] == '-') return refuse("unknown option ", argv[i]);
        if (o.file != nullptr) return refuse("more than one file named: ", argv[i]);
        o.file = argv[i];
    }
    if (o.show != nullptr) {
        if (o.display != nullptr || o.output != nullptr || o.file != nullptr)
            return refuse("--show takes only the file to show");
        return show(o.show);
    }
    if (o.display == nullptr || o.output == nullptr || o.file == nullptr) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    return write(o);
}
