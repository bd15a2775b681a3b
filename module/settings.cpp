// The settings file reader and its descrambler, and the scrambler that the
// settings tool uses to write the same fields.
#include "module/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr uint64_t RANDMULT = 0x5DEECE66DULL;
constexpr uint64_t RANDADD = 0xB;
constexpr uint64_t RANDMASK = (uint64_t{1} << 48) - 1;

// True for the white space that the number reader skips.
bool isblankbyte(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// True for a decimal digit.
bool isdigitbyte(int c) { return c >= '0' && c <= '9'; }

// Gives one byte back to the reader; the end of the file is not given back.
void unread(SETTINGSREADER& r, int c) {
    if (c != EOF) r.back = c;
}

// Reads a decimal number as "%d" does: white space, an optional sign, then
// digits. False when no digit follows (the sign stays read). Large values
// saturate: anything beyond a million is out of every range anyway.
bool readnumber(SETTINGSREADER& r, long& value) {
    int c;
    do c = SETTINGSBYTE(r);
    while (isblankbyte(c));
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = SETTINGSBYTE(r);
    }
    if (!isdigitbyte(c)) {
        unread(r, c);
        return false;
    }
    long v = 0;
    while (isdigitbyte(c)) {
        if (v < 1000000) v = v * 10 + (c - '0');
        c = SETTINGSBYTE(r);
    }
    unread(r, c);
    value = negative ? -v : v;
    return true;
}

// Skips white space, as a blank in a scan format does.
void skipblanks(SETTINGSREADER& r) {
    int c;
    do c = SETTINGSBYTE(r);
    while (isblankbyte(c));
    unread(r, c);
}

}  // namespace

// Seeds the generator: the state becomes seed * 65536 + 0x330E.
void RANDSEED(RAND48& g, uint32_t seed) { g.x = (uint64_t{seed} << 16) | 0x330E; }

// Advances the generator and returns its draw in [0, 1).
double RANDDRAW(RAND48& g) {
    g.x = (RANDMULT * g.x + RANDADD) & RANDMASK;
    return static_cast<double>(g.x) / static_cast<double>(uint64_t{1} << 48);
}

// The seed of a key word: a shift by three bits and an addition per character.
uint32_t KEYSEED(std::string_view keyword) {
    uint32_t seed = 0;
    for (char c : keyword) seed = (seed << 3) + static_cast<unsigned char>(c);
    return seed;
}

// The seed of the built-in key word.
uint32_t SETTINGSSEED() { return KEYSEED(ORBA_KEYWORD); }

// The scrambling offset 0 to 95 of the next draw.
int SCRAMBLEOFFSET(RAND48& g) { return static_cast<int>(RANDDRAW(g) * 96.0); }

// Reads one byte as DOS text: carriage returns dropped, 0x1A ends the file.
int SETTINGSBYTE(SETTINGSREADER& r) {
    if (r.back >= 0) {
        const int c = r.back;
        r.back = -1;
        return c;
    }
    if (r.ended || r.f == nullptr) return EOF;
    for (;;) {
        if (r.read >= SETTINGSLIMIT) {
            r.ended = true;
            return EOF;
        }
        ++r.read;
        const int c = std::getc(r.f);
        if (c == '\r') continue;
        if (c == EOF || c == 0x1A) {
            r.ended = true;
            return EOF;
        }
        return c;
    }
}

// Descrambles one field; every field starts from the same seed.
int READFIELD(char* buffer, size_t capacity, SETTINGSREADER& r) {
    RAND48 g;
    RANDSEED(g, SETTINGSSEED());
    size_t i = 0;
    for (;;) {
        const int c = SETTINGSBYTE(r);
        if (c == EOF || c == FIELDEND) {
            buffer[i] = '\0';
            return c == EOF ? -1 : 0;
        }
        int v = c - SCRAMBLEOFFSET(g);
        if (v < 32) v += 96;
        if (i < capacity) buffer[i++] = static_cast<char>(v);
    }
}

// Reads the numbers ("%d %1d") and the three fields.
bool READSETTINGS(FILE* f, SETTINGS& s) {
    SETTINGSREADER r;
    r.f = f;
    s = SETTINGS{};
    long mode = 0;
    if (readnumber(r, mode)) {
        skipblanks(r);
        const int c = SETTINGSBYTE(r);
        if (isdigitbyte(c))
            s.outputflag = static_cast<int16_t>(c - '0');
        else
            unread(r, c);
    }
    if (mode < 0 || mode > 2) return false;
    s.displaymode = static_cast<int16_t>(mode);
    READFIELD(s.field1, FIELD1SIZE, r);
    READFIELD(s.top, TOPSIZE, r);
    READFIELD(s.bottom, BOTTOMSIZE, r);
    return true;
}

// Opens a regular file for reading; anything else is refused at once.
FILE* OPENSETTINGS(const char* path, const char** reason, int* error) {
    auto refuse = [reason, error](int fd, int code, const char* why) -> FILE* {
        if (fd >= 0) ::close(fd);
        if (reason != nullptr) *reason = why;
        if (error != nullptr) *error = code;
        return nullptr;
    };
    auto fail = [&refuse](int fd) {
        const int code = errno;
        return refuse(fd, code, std::strerror(code));
    };
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(fd);
    if (S_ISDIR(st.st_mode)) return refuse(fd, EISDIR, std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return refuse(fd, 0, "not a regular file");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(fd);
    FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) return fail(fd);
    return f;
}

// Reads orba.sys; false for a missing, unreadable or invalid file, or for
// anything that is not a regular file.
bool READSETTINGSFILE(const char* path, SETTINGS& s) {
    FILE* f = OPENSETTINGS(path);
    if (f == nullptr) return false;
    bool ok = READSETTINGS(f, s);
    // A file that fails to read counts as missing.
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    return ok;
}

// Scrambles a text (characters 32 to 127) into one field with its terminator.
std::string SCRAMBLEFIELD(std::string_view text) {
    RAND48 g;
    RANDSEED(g, SETTINGSSEED());
    std::string out;
    out.reserve(text.size() + 1);
    for (char ch : text) {
        int v = static_cast<unsigned char>(ch) + SCRAMBLEOFFSET(g);
        if (v > 127) v -= 96;
        out.push_back(static_cast<char>(v));
    }
    out.push_back(static_cast<char>(FIELDEND));
    return out;
}
