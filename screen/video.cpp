// The text screen: the image, display modes and their colour mapping,
// clearing, the border colour, the cursor and console character output.
#include <cstdlib>
#include <cstring>

#include "screen/screen.h"

int LIBRARYCOPY = MODULECOPY;
ScreenImage SCREEN{};
int CURSORROW = 1, CURSORCOL = 1;
int BORDERCOLOUR = 0;
const char* PROGRAMTITLE = "";
const char* ROW25TEXT = "";

// Maps an attribute for the display mode and names the screen segment.
void VIDEOATTR(uint16_t& segment, int& attribute) {
    segment = DISPLAYMODE != 0 ? 0xB800 : 0xB000;
    attribute &= 0xFF;
    if (DISPLAYMODE == 1 || attribute == BLACKONBLACK) return;
    if (attribute < 16)
        attribute = DISPLAYMODE == 2 ? BRIGHTWHITE : LIGHTGREY;
    else
        attribute = BLACKONGREY;
}

// Clears the whole screen to spaces in one attribute; the cursor stays.
void CLS(int attribute) {
    attribute &= 0xFF;
    if (LIBRARYCOPY == SHELLCOPY) {
        // The shell's screens always start black: only a foreground colour.
        attribute =
            DISPLAYMODE == 1 ? (attribute & 0x0F) : (attribute > 0 ? LIGHTGREY : BLACKONBLACK);
    } else if (DISPLAYMODE != 1) {
        attribute = attribute > 0 ? LIGHTGREY : BLACKONBLACK;
    }
    for (int i = 0; i < SCREEN_BYTES; i += 2) {
        SCREEN[i] = ' ';
        SCREEN[i + 1] = static_cast<uint8_t>(attribute);
    }
}

// Sets the border (overscan) colour; black in the black-and-white modes.
void BORDER(int colour) {
    if (DISPLAYMODE != 1) colour = 0;
    BORDERCOLOUR = colour & 0x0F;
}

// Paints the whole screen and the border in one colour 0-15.
void CLSB(int cc) {
    if (cc < 0 || cc > 15) {
        CLS(BLACKONBLACK);
        PRINTAT(YELLOW, 10, 8, "In CLSB(cc), cc must be 0-15");
        GETKEY();
        return;
    }
    const int fill = DISPLAYMODE == 1 ? 0xDB : ' ';
    BORDER(cc);
    for (int row = 1; row <= 25; ++row) FILLAT(cc, row, 1, 80, fill);
}

// Places the hardware cursor.
void LOCATE(int row, int col) {
    CURSORROW = row;
    CURSORCOL = col;
}

// Chooses the display mode from what the terminal can show: colours give
// mode 1, colours with NO_COLOR set give mode 2, no colours mode 0.
void SETVIDEO() {
    const char* no_colour = std::getenv("NO_COLOR");
    if (CONSOLE->colours() == 0)
        DISPLAYMODE = 0;
    else if (no_colour != nullptr && *no_colour != '\0')
        DISPLAYMODE = 2;
    else
        DISPLAYMODE = 1;
}

// Shows the image with the cursor and the border on the console.
void SHOWSCREEN() { CONSOLE->present(SCREEN, CURSORROW, CURSORCOL, BORDERCOLOUR); }

// Console output at the cursor, as the DOS console did it for echo.
void CONOUT(char c) {
    if (c == '\a') {
        CONSOLE->output(c);
        return;
    }
    if (c == '\b') {
        if (CURSORCOL > 1) --CURSORCOL;
        CONSOLE->output(c);
        return;
    }
    if (CURSORROW >= 1 && CURSORROW <= 25 && CURSORCOL >= 1 && CURSORCOL <= 80)
        SCREEN[CELLOFFSET(CURSORROW, CURSORCOL)] = static_cast<uint8_t>(c);
    if (CURSORCOL < 80) {
        ++CURSORCOL;
    } else if (CURSORROW < 25) {
        CURSORCOL = 1;
        ++CURSORROW;
    }
    CONSOLE->output(c);
}

// Console output of a text, one character after the other.
void CONOUTS(std::string_view text) {
    for (char c : text) CONOUT(c);
}
