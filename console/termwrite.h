// The terminal writer: turns what the terminal shows and the picture it
// should show into the bytes that bring it there. It has no state of its
// own and does no output: the terminal's description, its size and the
// shown state go in, the bytes come out and the shown state is brought up to
// date, so every flush can be checked on its own.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "image/image.h"
#include "terminfo.h"

// How one cell looks on the terminal: ANSI colour numbers and attributes.
// fg -1: any (a blank shows no foreground); fg/bg -2: the terminal's default.
struct Pen {
    int fg = -2, bg = -2;
    bool bold = false, blink = false, rev = false;
    bool operator==(const Pen&) const = default;
};

// One cell as last sent.
struct ShownCell {
    char32_t glyph = 0;  // 0: not known
    Pen pen;
    bool operator==(const ShownCell&) const = default;
};

// What the terminal shows, as far as the writer knows.
struct TermState {
    std::array<ShownCell, SCREEN_ROWS * SCREEN_COLS> cells{};
    Pen pen;                   // the terminal's current pen
    bool pen_known = false;
    int row = 0, col = 0;      // the terminal's cursor, 1-based
    bool cursor_known = false;
    int cursor_visible = -1;   // -1 not known
    Pen border;                // how the surround (outside the picture) is painted
    bool border_known = false;
    bool small_shown = false;  // the enlarge request is on the terminal
    bool small_field = false;  // ... naming the keys that leave an entry field
    bool repaint = true;       // clear and draw everything at the next flush
    int charset = -1;          // 7-bit output: 1 the alternate set is selected, 0 the normal one, -1 not known
};

// The picture to show: the image, the hardware cursor (1-based) and the
// border colour (0-15). The surround shows the border colour, and the
// terminal's own default colours where that is black (0), as it is on every
// screen but the fatal one.
struct TermPicture {
    const ScreenImage* image = nullptr;
    int row = SCREEN_ROWS, col = SCREEN_COLS;
    int border = 0;
    bool field = false;  // an entry field waits for a key (the enlarge request names its keys)
};

// Where the 80x25 picture lies on a rows x cols terminal. A larger terminal
// shows it in its middle, the halves of the room left truncated as boxes
// are placed; the area around it is the surround. A terminal of 24 rows
// shows rows 1 to 24 (row 25 holds only a line of information). On a
// terminal smaller than 80x24 the picture is not shown at all.
struct TermLayout {
    int top = 0, left = 0;        // terminal rows above and columns left of the picture
    int rows = SCREEN_ROWS;       // picture rows shown, from row 1
    bool shown = true;            // false: the enlarge request stands in its place
    int skip = 0;                 // a picture row left out (the rows below it go up one), 0: none
};
TermLayout termwrite_layout(int rows, int cols);

// Whether row 23 of the picture holds nothing but the key legend (either
// form, where the status line writes it) and blanks.
bool termwrite_row23_free(const ScreenImage& image);

// The layout for this picture: as above, and on a terminal of 23 rows (tmux
// with its status line in a window of 24), where row 23 is free, rows 1 to
// 22 and 24, the legend's row left out as row 25 is at 24 rows; a picture
// whose row 23 holds more gets the enlarge request there.
TermLayout termwrite_layout(int rows, int cols, const ScreenImage& image);

// The request shown in place of the screen on a terminal smaller than 80x24,
// whole where it fits, else the shorter forms; and below it, where there is
// room, how to leave the screen or the program without enlarging: at a menu
// or a wait, and in an entry field, which takes * as a refused character.
constexpr const char* TERMWRITE_ENLARGE[] = {
    "Please enlarge the terminal to at least 80 columns and 24 rows", "Enlarge to 80x24", "80x24"};
constexpr const char* TERMWRITE_LEAVE[] = {
    "Or leave without enlarging it: F10 (or *, Esc 0, or Alt+0) leaves this screen as usual, and "
    "Ctrl+C ends the program.",
    "F10, *, Esc 0 or Alt+0 leaves, Ctrl+C ends"};
constexpr const char* TERMWRITE_LEAVE_FIELD[] = {
    "Or leave without enlarging it: F10 (or Esc 0, or Alt+0) leaves this screen as usual, and "
    "Ctrl+C ends the program.",
    "F10, Esc 0 or Alt+0 leaves, Ctrl+C ends"};

// The lines of the enlarge request on a rows x cols terminal: the longest
// form that fits whole, with the longest way out that fits whole after an
// empty line, broken at spaces and never written into the last column (a
// terminal may scroll when its last cell is written); on the smallest
// terminals, what fits of the shortest form.
std::vector<std::string> termwrite_enlarge_lines(int rows, int cols, bool field = false);

// The line that tells, in a terminal that keeps F10 for itself (its menu),
// how an entry field is left and its help asked for: whole on row 25 where
// that is shown, else the short form in the free part of the status band.
constexpr const char* TERMWRITE_F10_NOTE[] = {"F10 is taken by this terminal: Esc 0 leaves, Esc 1 helps",
                                              "F10 is taken: Esc 0 leaves, Esc 1 helps"};

// Writes that line into the picture as the layout shows it: on row 25, from
// column 1 in yellow on black with the rest of the row blank, where row 25 is
// shown; otherwise in the middle of the widest run of blanks on row 24 (the
// band between the program's title and the prompt), in the band's colours,
// when it fits there with a blank either side; else the picture is left as
// it is.
void termwrite_note(ScreenImage& image, const TermLayout& at);

// The bytes that bring a rows x cols terminal described by caps from what
// state says it shows to the picture; state then describes the terminal as
// it will be once the bytes are written. The cursor at row 25, column 80 is
// where the screen library parks it out of the way: it is hidden there, and
// shown wherever else on the screen it is placed. Where the picture differs
// from what is shown in so many cells that clearing the terminal first and
// drawing the picture on it is shorter, that is what is sent. With caps.seven_bit no
// byte above 0x7F is written: line drawing, shades and blocks go through the
// alternate character set where caps.acs has them, every other character
// outside ASCII through its stand-in (CP437_ASCII).
std::string termwrite_frame(const TerminalCaps& caps, int rows, int cols, TermState& state,
                            const TermPicture& picture);

// Forgets what the terminal shows (after a resize, a child program, a stop
// and continue): the next frame clears it and draws everything.
void termwrite_reset(TermState& state);
