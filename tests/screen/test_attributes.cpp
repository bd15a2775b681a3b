// The attribute of every cell that the texts, boxes and frames write, in
// each display mode and in both library copies: colour keeps the attribute
// (the shell's copy drops the blink), the black-and-white modes show what
// stands on black as white (mode 2) or light grey (mode 0) and what stands
// on a colour as reverse video; the shell's copy maps both modes alike and
// keeps the blink. Cells outside what an operation draws keep theirs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/screen_picture.h"

namespace {

// The attribute written for a given one, in display modes 0, 1 and 2.
struct MAPPED {
    int given;
    int mode[3];
};

// The module's copy: 0 stays 0; 1 to 15 (black background) become 0x07 in
// mode 0 and 0x0F in mode 2; 16 and above (a colour behind, or blink) 0x70.
constexpr MAPPED MODULEMAP[] = {
    {0x00, {0x00, 0x00, 0x00}}, {0x0E, {0x07, 0x0E, 0x0F}}, {0x1F, {0x70, 0x1F, 0x70}},
    {0x4F, {0x70, 0x4F, 0x70}}, {0x8E, {0x70, 0x8E, 0x70}}, {0x9B, {0x70, 0x9B, 0x70}},
};

// The shell's copy: the blink bit is taken off first; in colour the rest is
// kept and the blink dropped; in modes 0 and 2 below 16 (0 included) gives
// 0x07 and the rest 0x70, each with the blink bit again when it was set.
constexpr MAPPED SHELLMAP[] = {
    {0x00, {0x07, 0x00, 0x07}}, {0x0E, {0x07, 0x0E, 0x07}}, {0x1F, {0x70, 0x1F, 0x70}},
    {0x4F, {0x70, 0x4F, 0x70}}, {0x8E, {0x87, 0x0E, 0x87}}, {0x9B, {0xF0, 0x1B, 0xF0}},
};

// A rectangle of cells, rows and columns from 1, both ends included.
struct AREA {
    int top, left, bottom, right;
};

// One drawing operation and the cells it covers.
struct OPERATION {
    const char* what;
    int copy;  // MODULECOPY or SHELLCOPY
    std::function<void(int attribute)> draw;
    std::vector<AREA> covers;
};

// The box lines "ab" and "abcd": a box of 4 rows and 6 columns.
void TWOLINES() {
    CLEARLINES();
    SETLINE(1, "ab");
    SETLINE(2, "abcd");
}

const std::vector<OPERATION>& OPERATIONS() {
    static const std::vector<OPERATION> ops = {
        {"PRINTAT wrapping into row 2", MODULECOPY,
         [](int a) { PRINTAT(a, 1, 75, "0123456789"); }, {{1, 75, 1, 80}, {2, 1, 2, 4}}},
        {"FILLAT of a whole row", MODULECOPY, [](int a) { FILLAT(a, 6, 1, 80, 0xB0); },
         {{6, 1, 6, 80}}},
        {"BOX double line: top, lines and bottom row", MODULECOPY,
         [](int a) {
             TWOLINES();
             BOX(2, a, 3, 10, 2);
         },
         {{3, 10, 6, 15}}},
        {"BOX blank border", MODULECOPY,
         [](int a) {
             TWOLINES();
             BOX(0, a, 3, 10, 2);
         },
         {{3, 10, 6, 15}}},
        {"BOX centred", MODULECOPY,
         [](int a) {
             static const std::string line(26, 'x');  // the box line table keeps the pointer
             CLEARLINES();
             SETLINE(1, line.c_str());
             BOX(2, a, 25, 80, 1);
         },
         {{11, 27, 13, 54}}},
        {"FRAME with its interior", MODULECOPY, [](int a) { FRAME(a, 8, 20, 4, 10, ' '); },
         {{8, 20, 11, 29}}},
        {"ZOOMBOX to its last frame", MODULECOPY,
         [](int a) { ZOOMBOX(a, 4, 8, 12, 32, ' ', 0.0); }, {{4, 8, 15, 39}}},
        {"shell PRINTAT", SHELLCOPY, [](int a) { PRINTAT(a, 24, 3, "Text"); }, {{24, 3, 24, 6}}},
        {"shell BOX: top, lines and bottom row", SHELLCOPY,
         [](int a) {
             TWOLINES();
             BOX(2, a, 3, 10, 2);
         },
         {{3, 10, 6, 15}}},
        {"shell BANNERBOX over rows 1 to 23", SHELLCOPY,
         [](int a) { BANNERBOX(a, 1, 1, 21, 80); }, {{1, 1, 23, 80}}},
    };
    return ops;
}

// Whether the cell lies in one of the areas.
bool INSIDE(const std::vector<AREA>& areas, int row, int col) {
    for (const AREA& a : areas)
        if (row >= a.top && row <= a.bottom && col >= a.left && col <= a.right) return true;
    return false;
}

// The attribute the screen is filled with before an operation: none of the
// mapped ones.
constexpr int BEFORE = 0x66;

}  // namespace

TEST(Attributes, EveryCellOfTextsBoxesAndFramesInEveryDisplayMode) {
    for (const OPERATION& op : OPERATIONS()) {
        for (int mode = 0; mode < 3; ++mode) {
            for (const MAPPED& m : op.copy == SHELLCOPY ? SHELLMAP : MODULEMAP) {
                SCREENRESET(mode, op.copy);
                for (size_t i = 0; i < SCREEN.size(); i += 2) {
                    SCREEN[i] = '.';
                    SCREEN[i + 1] = BEFORE;
                }
                op.draw(m.given);
                int wrong = 0;
                for (int row = 1; row <= 25 && wrong == 0; ++row) {
                    for (int col = 1; col <= 80 && wrong == 0; ++col) {
                        const int want = INSIDE(op.covers, row, col) ? m.mode[mode] : BEFORE;
                        if (CELLATTR(row, col) == want) continue;
                        ++wrong;
                        ADD_FAILURE() << op.what << ", display mode " << mode << ", attribute 0x"
                                      << std::hex << m.given << ": cell (" << std::dec << row
                                      << ", " << col << ") has 0x" << std::hex << CELLATTR(row, col)
                                      << ", not 0x" << want;
                    }
                }
            }
        }
    }
}
