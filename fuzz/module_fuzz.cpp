// Fuzz target for the whole statistics module: the input bytes become a key
// stream for the headless console, the module runs from its settings file to
// its end, and then the work file must hold only whole report blocks with
// sound numbers, and no screen may have shown "nan" or "inf".
//
// Input: the first byte chooses the start (display mode = byte % 3, run mode
// = 1 + byte / 3 % 3, run mode 3 writing to drive A); every further byte is
// one key. Readable bytes stand for themselves where they are keys (digits,
// '.', '-', a-j, A-J, y, n, '*', '?', blank); '\n' and '\r' are Enter, '\b'
// and 0x7F Backspace, 0x1B Esc, '!' F10, '^' F1, '<' Up, '>' Down, '[' Home,
// ']' End, '$' Alt+S. Any other byte picks a key from the table below.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "console/console.h"
#include "module/ordalis.h"
#include "module/settings.h"
#include "screen/screen.h"
#include "tests/scripted/workcheck.h"

namespace {

// Keys that other bytes are mapped to: the ones that do something somewhere.
constexpr std::array<int, 44> KEYS = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '-', 13, 8, 'a',
    'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'A', 'B', 'C', 'D', 'E', 'F',
    'G', 'H', 'I', 'J', 'y', 'n', PCKEY_F1, PCKEY_F10, 27, PCKEY_UP, PCKEY_DOWN, PCKEY_HOME,
    PCKEY_END, ' '};

// The key one input byte stands for.
int KEYOF(uint8_t b) {
    if ((b >= '0' && b <= '9') || (b >= 'a' && b <= 'j') || (b >= 'A' && b <= 'J') || b == '.' ||
        b == '-' || b == 'y' || b == 'n' || b == '*' || b == '?' || b == ' ')
        return b;
    switch (b) {
        case '\n':
        case '\r': return 13;
        case '\b':
        case 0x7F: return 8;
        case 0x1B: return 27;
        case '!': return PCKEY_F10;
        case '^': return PCKEY_F1;
        case '<': return PCKEY_UP;
        case '>': return PCKEY_DOWN;
        case '[': return PCKEY_HOME;
        case ']': return PCKEY_END;
        case '$': return PCKEY_ALT_S;
        default: return KEYS[b % KEYS.size()];
    }
}

std::string workdir;  // the directory the module runs in
std::string driveadir;

// The whole content of a file, or empty.
std::string READ(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A word "nan" or "inf" (any case) that is not part of a longer word.
bool HASNONNUMBER(const ScreenImage& image) {
    auto letter = [](int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        char text[SCREEN_COLS + 1];
        for (int c = 0; c < SCREEN_COLS; ++c) {
            const int ch = image[row * 160 + c * 2];
            text[c] = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
        }
        text[SCREEN_COLS] = '\0';
        for (int c = 0; c + 3 <= SCREEN_COLS; ++c) {
            if (std::strncmp(text + c, "nan", 3) != 0 && std::strncmp(text + c, "inf", 3) != 0)
                continue;
            const bool before = c > 0 && letter(text[c - 1]);
            const bool after = c + 3 < SCREEN_COLS && letter(text[c + 3]);
            if (!before && !after) return true;
        }
    }
    return false;
}

const ConsoleBackend* inner = nullptr;
bool shownnonnumber = false;

// Every image shown passes through here on its way to the headless backend.
void CHECKEDPRESENT(const ScreenImage& image, int row, int col, int border) {
    if (HASNONNUMBER(image)) shownnonnumber = true;
    inner->present(image, row, col, border);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/orba-module-fuzz-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    workdir = tmpl;
    driveadir = workdir + "/a";
    mkdir(driveadir.c_str(), 0700);
    if (chdir(workdir.c_str()) != 0) std::abort();
    setenv("ORBA_DRIVE_A", driveadir.c_str(), 1);
    unsetenv("ORBA_DRIVE_B");
    const std::string settings = std::string("1 1") + SCRAMBLEFIELD("") +
                                 SCRAMBLEFIELD("County Survey Office") +
                                 SCRAMBLEFIELD("Department of Statistics");
    FILE* f = std::fopen(SETTINGSFILE, "wb");
    if (f == nullptr) std::abort();
    std::fwrite(settings.data(), 1, settings.size(), f);
    std::fclose(f);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int display = data[0] % 3;
    const int runmode = 1 + data[0] / 3 % 3;
    const std::string workfile = runmode == 3 ? driveadir + "/printer.wrk" : "printer.wrk";
    std::remove("printer.wrk");
    std::remove((driveadir + "/printer.wrk").c_str());
    std::remove("screens.kvd");

    headless::reset();
    for (size_t i = 1; i < size; ++i) headless::key(KEYOF(data[i]));
    // Then a way out of every screen: F10 leaves fields, results and the
    // menu; the 'a' answers the confidence-level chooser, which takes
    // nothing else. Should the module still wait after all these, the
    // headless console's own filler limit reports it as stuck.
    for (int i = 0; i < 64; ++i) {
        for (int k = 0; k < 7; ++k) headless::key(PCKEY_F10);
        headless::key('a');
    }
    static ConsoleBackend spy;
    inner = CONSOLE;
    spy = *CONSOLE;
    spy.present = CHECKEDPRESENT;
    CONSOLE = &spy;
    shownnonnumber = false;

    char arg0[] = "ordalis", arg1[] = "0", arg2[] = "123-45-6789", arg3[] = "0";
    arg1[0] = static_cast<char>('0' + display);
    arg3[0] = static_cast<char>('0' + runmode);
    char* argv[] = {arg0, arg1, arg2, arg3, nullptr};
    const int status = ORDALISMAIN(4, argv);
    CONSOLE = inner;

    if (status != 0) {
        std::fprintf(stderr, "module ended with status %d\n", status);
        std::abort();
    }
    if (shownnonnumber) {
        std::fprintf(stderr, "a screen showed nan or inf\n");
        std::abort();
    }
    const std::string bytes = READ(workfile);
    const std::string fault = workcheck::CHECKWORKFILE(bytes);
    if (!fault.empty()) {
        std::fprintf(stderr, "work file: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
