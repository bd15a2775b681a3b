// orbaset: writes and reads the settings file orba.sys of the statistics
// module, scrambling its three text fields with the module's key word.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "module/settings.h"

namespace {

constexpr const char* USAGE =
    "Usage: orbaset --display N --output D [--field1 T] [--top T] [--bottom T] FILE\n"
    "       orbaset --show FILE\n"
    "       orbaset --help | -h | --version\n"
    "Writes a settings file for the ORBA statistics module, or shows one.\n\n"
    "  --display N   display mode: 0 monochrome, 1 colour, 2 black and white\n"
    "  --output D    output flag, one digit: 0 work file on drive B, other digits\n"
    "                the current directory\n"
    "  --field1 T    first text field, at most 16 characters (not shown)\n"
    "  --top T       top line text, at most 81 characters\n"
    "  --bottom T    bottom line text, at most 81 characters\n"
    "  --show FILE   decode FILE and print its five values\n"
    "  -h, --help    this text\n"
    "FILE is written whole: a new file beside it is renamed into its place (a\n"
    "symbolic link is replaced, not followed); a file replaced keeps its\n"
    "permissions. Texts hold the characters 32 to 127 only. Refused settings end\n"
    "with status 2.\n";

constexpr const char* TRYHELP = "Try 'orbaset --help' for more information.\n";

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

// One character of a UTF-8 text at p (n bytes left): its code point and
// length in bytes. A byte that starts no valid sequence is taken alone, as
// the code point 0xFFFFFFFF.
struct UTFCHAR {
    uint32_t code;
    size_t length;
};
UTFCHAR utf8at(const unsigned char* p, size_t n) {
    const unsigned char b = p[0];
    size_t length = 0;
    uint32_t code = 0;
    if (b < 0x80) return {b, 1};
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        code = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        code = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        code = b & 0x07u;
    } else {
        return {0xFFFFFFFFu, 1};
    }
    if (length > n) return {0xFFFFFFFFu, 1};
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0u) != 0x80u) return {0xFFFFFFFFu, 1};
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0xFFFFFFFFu, 1};
    return {code, length};
}

// Checks that a text fits its field and holds only characters 32 to 127. A
// character that cannot be stored is named as the character it is, with its
// position counted in characters.
bool textok(const char* name, const char* text, size_t limit) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const size_t bytes = std::strlen(text);
    size_t characters = 0;
    for (size_t at = 0; at < bytes;) {
        const UTFCHAR c = utf8at(p + at, bytes - at);
        ++characters;
        if (c.code < 32 || (c.code > 127 && c.code != 0xFFFFFFFFu)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.code));
            const std::string shown =
                c.code < 32 ? std::string("the control character ") + code
                            : "the character '" + std::string(text + at, c.length) + "' (" +
                                  code + ")";
            std::fprintf(stderr,
                         "orbaset: %s holds %s at position %zu; only the characters 32 to 127 "
                         "can be stored\n",
                         name, shown.c_str(), characters);
            return false;
        }
        if (c.code == 0xFFFFFFFFu) {
            std::fprintf(stderr,
                         "orbaset: %s holds the byte 0x%02X at position %zu, which is not a "
                         "UTF-8 character; only the characters 32 to 127 can be stored\n",
                         name, p[at], characters);
            return false;
        }
        at += c.length;
    }
    if (characters > limit) {
        std::fprintf(stderr, "orbaset: %s has %zu characters, at most %zu fit\n", name,
                     characters, limit);
        return false;
    }
    return true;
}

// Prints a decoded text, bytes outside 32 to 126 as \xNN.
void printtext(const char* label, const char* text) {
    std::printf("%s", label);
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 32 && c <= 126)
            std::putchar(c);
        else
            std::printf("\\x%02X", c);
    }
    std::putchar('\n');
}

// Decodes a settings file with the module's own reader and prints it.
int show(const char* path) {
    const char* reason = nullptr;
    FILE* f = OPENSETTINGS(path, &reason);
    if (f == nullptr) {
        std::fprintf(stderr, "orbaset: %s: cannot be opened: %s\n", path,
                     reason != nullptr ? reason : "unknown error");
        return 1;
    }
    SETTINGS s;
    const bool ok = READSETTINGS(f, s);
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

// The directory part of a path, with its slash, or empty for the current
// directory.
std::string directoryof(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The temporary file while it exists, for the signal handler; null when
// there is none to remove.
std::atomic<const char*> PENDINGTEMPORARY{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

// The signals that end orbaset while it writes: the temporary file is
// removed, then the signal ends the program as it would have.
constexpr std::array<int, 3> ENDINGSIGNALS = {SIGTERM, SIGINT, SIGHUP};

// Signal handler: removes the temporary file (its path was prepared before
// the file was made) and ends the program by the same signal, with its
// default action. Only async-signal-safe calls.
void endbysignal(int sig) {
    if (const char* temporary = PENDINGTEMPORARY.load(); temporary != nullptr)
        ::unlink(temporary);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(sig, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);  // not reached: the default action ends the program
}

// Sets the handler for the ending signals. A signal ignored by whoever
// started orbaset (nohup, a background job) stays ignored, as the tools
// that tidy up on signals (sort, for one) keep it.
void catchendingsignals() {
    struct sigaction action {};
    action.sa_handler = endbysignal;
    sigemptyset(&action.sa_mask);
    for (const int sig : ENDINGSIGNALS) sigaddset(&action.sa_mask, sig);
    for (const int sig : ENDINGSIGNALS) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

// Holds the ending signals back (block) or lets them in again, so that the
// temporary file and the handler's note of it change together.
void holdendingsignals(bool block) {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : ENDINGSIGNALS) sigaddset(&set, sig);
    ::sigprocmask(block ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

// Writes the bytes as a new file beside the path and renames it into place,
// so that the file is always either the old one or the whole new one; ended
// by SIGTERM, SIGINT or SIGHUP on the way, it removes the new file first. A
// symbolic link at the path is replaced, not followed. A regular file that
// is replaced keeps its permission bits; a new file (or one that replaces a
// link or anything else) gets the permissions that the umask leaves of 0666.
int writewhole(const char* file, const std::string& bytes) {
    const std::string path = file;
    std::string temporary = directoryof(path) + ".orbaset-XXXXXX";
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat old {};
    if (::lstat(file, &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
    catchendingsignals();
    holdendingsignals(true);
    const int fd = ::mkstemp(temporary.data());
    if (fd >= 0) PENDINGTEMPORARY.store(temporary.c_str());
    const int openerror = errno;
    holdendingsignals(false);
    if (fd < 0) {
        std::fprintf(stderr, "orbaset: %s: cannot be written: %s\n", file,
                     std::strerror(openerror));
        return 1;
    }
    const char* failure = nullptr;
    int error = 0;
    size_t done = 0;
    while (failure == nullptr && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            failure = "write error";
            error = n < 0 ? errno : ENOSPC;
        }
    }
    if (failure == nullptr && ::fchmod(fd, mode) != 0) {
        failure = "cannot set its permissions";
        error = errno;
    }
    if (failure == nullptr && ::fsync(fd) != 0) {
        failure = "write error";
        error = errno;
    }
    if (::close(fd) != 0 && failure == nullptr) {
        failure = "write error";
        error = errno;
    }
    holdendingsignals(true);
    if (failure == nullptr && ::rename(temporary.c_str(), file) != 0) {
        failure = "cannot be written";
        error = errno;
    }
    if (failure != nullptr) ::unlink(temporary.c_str());
    PENDINGTEMPORARY.store(nullptr);
    holdendingsignals(false);
    if (failure != nullptr) {
        std::fprintf(stderr, "orbaset: %s: %s: %s\n", file, failure, std::strerror(error));
        return 1;
    }
    return 0;
}

// Writes a settings file from checked options.
int write(const OPTIONS& o) {
    const std::string_view d = o.display;
    if (d != "0" && d != "1" && d != "2")
        return refuse("the display mode must be 0, 1 or 2, not ", o.display);
    const std::string_view out = o.output;
    if (out.size() != 1 || out[0] < '0' || out[0] > '9')
        return refuse("the output flag must be one digit, not ", o.output);
    if (!textok("--field1", o.field1, FIELD1SIZE) || !textok("--top", o.top, TOPSIZE) ||
        !textok("--bottom", o.bottom, BOTTOMSIZE))
        return 2;
    std::string bytes;
    bytes += d;
    bytes += ' ';
    bytes += out;
    bytes += SCRAMBLEFIELD(o.field1);
    bytes += SCRAMBLEFIELD(o.top);
    bytes += SCRAMBLEFIELD(o.bottom);
    return writewhole(o.file, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    OPTIONS o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("orbaset %s\n%s\n", ORBA_VERSION, ORBA_LICENCE);
            return 0;
        }
        const char** target = nullptr;
        std::string_view name = a;
        const char* inlinevalue = nullptr;
        if (const size_t eq = a.find('='); a.substr(0, 2) == "--" && eq != std::string_view::npos) {
            name = a.substr(0, eq);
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
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "orbaset: missing value after %s\n%s", argv[i], TRYHELP);
                    return 2;
                }
                *target = argv[++i];
            }
            continue;
        }
        if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "orbaset: unknown option %s\n%s", argv[i], TRYHELP);
            return 2;
        }
        if (o.file != nullptr) return refuse("more than one file named: ", argv[i]);
        o.file = argv[i];
    }
    if (o.show != nullptr) {
        if (o.display != nullptr || o.output != nullptr || o.file != nullptr)
            return refuse("--show takes only the file to show");
        return show(o.show);
    }
    const char* missing = o.display == nullptr  ? "--display (the display mode 0, 1 or 2)"
                          : o.output == nullptr ? "--output (the output flag, one digit)"
                          : o.file == nullptr   ? "the settings FILE to write"
                                                : nullptr;
    if (missing != nullptr) {
        std::fprintf(stderr, "orbaset: missing %s\n%s", missing, TRYHELP);
        return 2;
    }
    return write(o);
}
