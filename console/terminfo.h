// The terminal's description, read from its terminfo entry. Kept apart from
// the writer because the terminfo header defines many short macro names.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

// The capabilities the terminal writer uses; an empty string where the
// terminal lacks one.
struct TerminalCaps {
    std::string cup, hpa, cuf, cuf1, cub, cub1, cud1, cr, ech, el, ed, clr, sgr0, smcup, rmcup,
        cnorm, civis, bold, blink, rev, setaf, setab, bel;
    // The cursor as an underline, as the PC's text cursor was, and the
    // terminal's own shape back; both empty where the shape cannot be set.
    std::string cursor_under, cursor_own;
    bool bce = false, am = false, xenl = false, mouse = false;
    bool known = false;  // TERM names an entry (usable or not)
    int colours = 0;    // 0, 8 or 16 (16 and more)
    bool ansi = false;  // SGR parameters may be joined into one sequence
    int rows = 0, cols = 0;  // the entry's size, for a terminal that cannot tell
    // The alternate character set: the strings that select it and the normal
    // set again, the one that enables it where the terminal needs that, and
    // for each VT100 line-drawing name (acsc: 'q' horizontal line, 'l' upper
    // left corner, 'a' checkerboard, '0' solid block ...) the character that
    // shows it in the alternate set, 0 where the terminal has none. Empty
    // without smacs and rmacs.
    std::string smacs, rmacs, enacs;
    std::array<char, 128> acs{};
    // Not one byte above 0x7F is written: the terminal does not decode
    // UTF-8. Line drawing then goes through the alternate character set and
    // every other character outside ASCII through a stand-in. Set by the
    // console after the description is read; false as loaded.
    bool seven_bit = false;
};

// Reads the description of the terminal named by TERM for output on fd.
// False when there is none (caps.known false) or the terminal cannot
// address the cursor (caps.known true).
bool terminfo_load(int fd, TerminalCaps& caps);

// Expands a parametrised capability with up to two parameters.
std::string terminfo_expand(const std::string& cap, long a = 0, long b = 0);

// The key sequences of the terminal's description, each with the PC code of
// its key: F1-F12, Home, End, the cursor keys and, where the entry has them,
// PgUp, PgDn, Ins and Del. Of the terminal loaded by terminfo_load, or, given
// a name, of that entry (the loaded terminal stays as it was). Empty when
// there is no such entry.
std::vector<std::pair<std::string, int>> terminfo_keys(const char* name = nullptr);
