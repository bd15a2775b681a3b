// Helpers for tests that compare the screen image with expected pictures.
#pragma once

#include <string>

#include "screen/screen.h"
#include "tests/leavekeys.h"

// The characters of row r (1-based) as bytes.
inline std::string ROWTEXT(int r) {
    std::string s;
    for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(SCREEN[(r - 1) * 160 + c * 2]));
    return s;
}

// Character and attribute of the cell at (r, c), 1-based.
inline int CELLCHAR(int r, int c) { return SCREEN[(r - 1) * 160 + (c - 1) * 2]; }
inline int CELLATTR(int r, int c) { return SCREEN[(r - 1) * 160 + (c - 1) * 2 + 1]; }

// Characters of row r from column c, n cells.
inline std::string ROWPART(int r, int c, int n) { return ROWTEXT(r).substr(c - 1, n); }

// Resets the screen library and the headless console for one test.
inline void SCREENRESET(int mode = 1, int copy = MODULECOPY) {
    headless::reset();
    PASTECLEAR();
    LIBRARYCOPY = copy;
    DISPLAYMODE = static_cast<int16_t>(mode);
    CLEARLINES();
    CLS(0);
    LOCATE(1, 1);
    BORDERCOLOUR = 0;
    PROGRAMTITLE = copy == SHELLCOPY ? "The TOBRIN VELMORAN PROGRAM  1.0" : "The ORBA System  4.5";
    ROW25TEXT = "";
}
