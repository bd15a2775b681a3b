// Texts, runs of one character, the box line table, boxes and frames.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "screen/screen.h"

namespace {

// Frame characters per style: vertical, horizontal, top-left, top-right,
// bottom-right, bottom-left.
constexpr std::array<std::array<uint8_t, 6>, 10> FRAMESTYLES = {{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blank border
    {0xB3, 0xC4, 0xDA, 0xBF, 0xD9, 0xC0},  // single line
    {0xBA, 0xCD, 0xC9, 0xBB, 0xBC, 0xC8},  // double line
    {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0},  // light shade
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},  // medium shade
    {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},  // dark shade
    {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},  // small squares
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},  // full blocks
    {0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A},  // asterisks
    {0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B},  // plus signs
}};

// The box line table: pointers to the callers' texts.
std::array<const char*, 25> BOXLINES = [] {
    std::array<const char*, 25> t{};
    t.fill("");
    return t;
}();

// The attribute the writers put into cells: the module maps through
// VIDEOATTR, the shell has its own rule that knows blinking.
int WRITERATTR(int attribute) {
    attribute &= 0xFF;
    if (LIBRARYCOPY == SHELLCOPY) {
        const bool blink = attribute >= BLINK;
        if (blink) attribute -= BLINK;
        if (DISPLAYMODE == 1) return attribute;
        if (attribute < 16) return blink ? BLINK + LIGHTGREY : LIGHTGREY;
        return blink ? BLINK + BLACKONGREY : BLACKONGREY;
    }
    uint16_t segment = 0;
    VIDEOATTR(segment, attribute);
    return attribute;
}

// Copies a run of characters with one attribute into the image at (row, col);
// the image is linear, so a run past column 80 goes on in the next row. Cells
// outside the image are dropped.
void PUTRUN(int attribute, int row, int col, const uint8_t* chars, int count) {
    const long start = (static_cast<long>(row) - 1) * 80 + (col - 1);
    for (int i = 0; i < count; ++i) {
        const long cell = start + i;
        if (cell < 0 || cell >= 2000) continue;
        SCREEN[cell * 2] = chars[i];
        SCREEN[cell * 2 + 1] = static_cast<uint8_t>(attribute);
    }
}

}  // namespace

// Writes a text at (row, col) in an attribute.
void PRINTAT(int attribute, int row, int col, std::string_view text) {
    PUTRUN(WRITERATTR(attribute), row, col, reinterpret_cast<const uint8_t*>(text.data()),
           static_cast<int>(std::min<size_t>(text.size(), 2000)));
}

// Writes count copies of one character at (row, col).
void FILLAT(int attribute, int row, int col, int count, int ch) {
    count = std::clamp(count, 0, 2000);
    std::string run(static_cast<size_t>(count), static_cast<char>(ch));
    PUTRUN(WRITERATTR(attribute), row, col, reinterpret_cast<const uint8_t*>(run.data()), count);
}

// Stores a text pointer as entry i of the box line table.
void SETLINE(int i, const char* text) {
    const int low = LIBRARYCOPY == SHELLCOPY ? 1 : 0;
    const int high = LIBRARYCOPY == SHELLCOPY ? 23 : 24;
    if (i < low || i > high) return;
    BOXLINES[static_cast<size_t>(i)] = text != nullptr ? text : "";
}

// Empties the box line table.
void CLEARLINES() {
    const int low = LIBRARYCOPY == SHELLCOPY ? 1 : 0;
    for (int i = low; i <= 24; ++i) BOXLINES[static_cast<size_t>(i)] = "";
}

// Draws a framed box around box lines 1..n, sized to the longest line and
// moved to the centre when asked to or when it would not fit.
void BOX(int style, int attribute, int row, int col, int n) {
    if (LIBRARYCOPY == SHELLCOPY && (n < 1 || n > 24)) return;
    n = std::clamp(n, 0, 24);
    const auto& fc = FRAMESTYLES[static_cast<size_t>(std::clamp(style, 0, 9))];
    int longest = 0;
    for (int i = 1; i <= n; ++i)
        longest = std::max(longest, static_cast<int>(std::strlen(BOXLINES[static_cast<size_t>(i)])));
    longest = std::min(longest, 1998);
    if (LIBRARYCOPY == SHELLCOPY) {
        if (row + n > 23) row = (24 - n) / 2;
    } else {
        if (row + n + 2 > 23) row = (23 - n) / 2;
    }
    if (col + longest + 1 > 80) col = (80 - longest) / 2;

    const int attr = WRITERATTR(attribute);
    std::string line(static_cast<size_t>(longest) + 2, '\0');
    auto put = [&](int r) {
        PUTRUN(attr, r, col, reinterpret_cast<const uint8_t*>(line.data()),
               static_cast<int>(line.size()));
    };
    line.assign(line.size(), static_cast<char>(fc[1]));
    line.front() = static_cast<char>(fc[2]);
    line.back() = static_cast<char>(fc[3]);
    put(row);
    for (int i = 1; i <= n; ++i) {
        const char* text = BOXLINES[static_cast<size_t>(i)];
        const size_t len = std::min(std::strlen(text), static_cast<size_t>(longest));
        line.assign(line.size(), ' ');
        line.front() = line.back() = static_cast<char>(fc[0]);
        std::memcpy(line.data() + 1, text, len);
        put(row + i);
    }
    line.assign(line.size(), static_cast<char>(fc[1]));
    line.front() = static_cast<char>(fc[5]);
    line.back() = static_cast<char>(fc[4]);
    put(row + n + 1);
}

// Draws a double-line frame of height rows and width columns with every
// interior cell set to the fill character.
void FRAME(int attribute, int row, int col, int height, int width, int fill) {
    width = std::clamp(width, 0, 2000);
    if (width < 2 || height < 1) return;
    const size_t inner = static_cast<size_t>(width - 2);
    const std::string top = "\xC9" + std::string(inner, '\xCD') + "\xBB";
    const std::string middle = "\xBA" + std::string(inner, static_cast<char>(fill)) + "\xBA";
    const std::string bottom = "\xC8" + std::string(inner, '\xCD') + "\xBC";
    PRINTAT(attribute, row, col, top);
    for (int r = row + 1; r <= row + height - 2; ++r) PRINTAT(attribute, r, col, middle);
    PRINTAT(attribute, row + height - 1, col, bottom);
}

// Draws frames growing out of the centre up to the full frame.
void ZOOMBOX(int attribute, int row, int col, int height, int width, int fill, double pause) {
    if (height <= 0 || width <= 0) return;
    const int step = height <= width ? width / height : height / width;
    if (step < 1) return;
    int r = row + height / 2 - 1;
    int c = col + width / 2 - 2;
    int h = 2;
    int w = 2 * step;
    while (h < height) {
        FRAME(attribute, r, c, h, w, fill);
        r = r - 1;
        h = h + 2;
        c = c - step;
        w = h * step;
        r = std::max(r, row);
        c = std::max(c, col);
        w = std::min(w, width);
        PAUSE(pause);
    }
    FRAME(attribute, row, col, height, width, fill);
    PAUSE(pause);
}

// A visible pause: one unit is about a third of a second, so the procedure
// menu's growing frame (six pauses of 0.1) takes about 0.2 s.
void PAUSE(double units) {
    if (!(units > 0)) return;
    const double ms = std::min(units * 333.0, 5000.0);
    SHOWSCREEN();
    CONSOLE->pause_ms(static_cast<int>(ms));
}

// Shell: an empty double-line box of a given width.
void BANNERBOX(int attribute, int row, int col, int lines, int width) {
    static std::string blank;
    lines = std::clamp(lines, 1, 23);
    width = std::clamp(width, 1, 80);
    CLEARLINES();
    blank.assign(static_cast<size_t>(std::max(width - 2, 0)), ' ');
    SETLINE(1, blank.c_str());
    BOX(2, attribute, row, col, lines);
}
