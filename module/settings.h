// The settings file orba.sys: two numbers, then three scrambled text fields,
// each ended by the byte 0xE3. Reading and writing it draws nothing; the
// module shows the failure message itself (LOADSETTINGS, module/module.h). The fields are
// scrambled with the draws of a 48-bit linear congruential generator seeded
// from the built-in key word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#ifndef ORBA_KEYWORD
#error "ORBA_KEYWORD comes from the build (cmake/keyword.cmake)"
#endif

constexpr const char* SETTINGSFILE = "orba.sys";
constexpr int FIELDEND = 0xE3;    // terminator of every text field
constexpr size_t FIELD1SIZE = 16; // characters each field keeps; longer ones are cut
constexpr size_t TOPSIZE = 81;
constexpr size_t BOTTOMSIZE = 81;

// The message of a missing or invalid settings file.
constexpr const char* SETTINGSFAILURE =
    "Your system is seriously flawed.  Contact the publisher immediately.";

// The state of the 48-bit generator of the drand48 family.
struct RAND48 {
    uint64_t x = 0;
};

// Seeds the generator with a 32-bit value.
void RANDSEED(RAND48& g, uint32_t seed);
// Advances the generator and returns its draw in [0, 1).
double RANDDRAW(RAND48& g);
// The seed made from a key word: seed * 8 + character, in 32 bits.
uint32_t KEYSEED(std::string_view keyword);
// The seed of the built-in key word.
uint32_t SETTINGSSEED();
// The scrambling offset (0 to 95) of one generator draw.
int SCRAMBLEOFFSET(RAND48& g);

// The most bytes of a settings file that are read: the three fields need
// 181 characters, and a few KB beyond them leave room for every sensible
// file, so a file of any size (or one that never ends) starts at once.
constexpr long SETTINGSLIMIT = 4096;

// The settings file read as DOS text: carriage returns are dropped and the
// byte 0x1A ends the file for good, as does the end of SETTINGSLIMIT bytes.
struct SETTINGSREADER {
    FILE* f = nullptr;
    bool ended = false;
    int back = -1;  // one byte given back by the number reader
    long read = 0;  // bytes taken from the file so far
};

// Reads one byte of DOS text, or EOF.
int SETTINGSBYTE(SETTINGSREADER& r);

// Descrambles one field into buffer (room for capacity characters and a
// zero). Characters beyond capacity are read and dropped up to the
// terminator. Returns 0 when the terminator ended the field, -1 when the
// file ended first.
int READFIELD(char* buffer, size_t capacity, SETTINGSREADER& r);

// The five values of a settings file.
struct SETTINGS {
    int16_t displaymode = 0;          // 0 monochrome, 1 colour, 2 black and white
    int16_t outputflag = 0;           // 0: work file on drive B
    char field1[FIELD1SIZE + 1] = {}; // read and not used
    char top[TOPSIZE + 1] = {};       // top line text
    char bottom[BOTTOMSIZE + 1] = {}; // bottom line text
};

// Opens a settings file for reading without waiting: only a regular file is
// opened, since a FIFO or a device could block the opening or the reading.
// nullptr otherwise, with the reason in *reason and the system's error code
// in *error (0 for a file that is there but not a regular one) when given.
FILE* OPENSETTINGS(const char* path, const char** reason = nullptr, int* error = nullptr);

// Reads the two numbers and the three fields from an open file, at most
// SETTINGSLIMIT bytes of it. False when the display mode is outside 0 to 2.
bool READSETTINGS(FILE* f, SETTINGS& s);

// Reads a settings file, opened with OPENSETTINGS. False when it is missing,
// unreadable or not a regular file, or its display mode is outside 0 to 2.
bool READSETTINGSFILE(const char* path, SETTINGS& s);

// Scrambles a text into the bytes of one field, terminator included.
std::string SCRAMBLEFIELD(std::string_view text);
