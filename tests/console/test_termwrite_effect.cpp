// The terminal writer proved by what its bytes draw: random successions of
// pictures go through termwrite_frame for each terminal description the
// system supports, as loaded from terminfo, and the bytes go into a headless
// terminal emulator (libvterm) in this process. After every frame the
// emulated screen must equal the picture, as far as the description can
// show it: every character through the code page 437 table, colours,
// intensity, blink or reverse video, the border outside the screen, the
// cursor's place and whether it shows. Each description is run in UTF-8
// and in 7-bit characters (line drawing from the terminal's alternate
// character set, the rest as ASCII stand-ins), where no byte may be above
// 0x7F and every frame must end in the normal character set. A few known
// frames add a budget of bytes: what they cost today, which a saving may
// undercut but never exceed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/termwrite.h"
#include "tests/support/readable.h"
#include "tests/support/screen_picture.h"
#include "tests/support/termprobe/probe_screens.h"
#include "tests/support/terminfo_named.h"
#include "tests/support/vterm_api.h"

namespace {

// The terminal descriptions the system supports, by their terminfo names.
constexpr const char* TERMINALS[] = {"xterm-256color", "xterm", "tmux-256color", "linux", "vt100"};

// The way the writer is asked to draw, one per run through the emulator:
// UTF-8, or 7-bit characters for a terminal that does not decode UTF-8 (the
// emulator's UTF-8 input is off then).
struct Variant {
    const char* name;
    bool seven_bit;
};
constexpr Variant VARIANTS[] = {{"UTF-8", false}, {"7-bit", true}};

// The description of the terminal named term, loaded as the terminal
// console loads it, and with the character set of variant v as the console
// chooses it.
std::optional<TerminalCaps> load_caps(const char* term, const Variant& v) {
    TerminalCaps T;
    if (!terminfo_load_named(term, T)) return std::nullopt;
    T.seven_bit = v.seven_bit;
    return T;
}

// What libvterm shows for the characters 0x60-0x7E in the DEC special
// graphics set (the VT100 alternate character set), read back from it after
// ESC ( 0 and each of them: the diamond, the checkerboard, the symbols for
// HT FF CR LF, degree, plus-minus, NL VT, the corners, the cross, the scan
// lines, the horizontal line, the tees, the vertical line, less and greater
// or equal, pi, not equal, pound and the middle dot. Every other character
// shows as itself there, the solid block '0' too.
constexpr char32_t VTERM_DEC_GRAPHICS[] = {
    U'\u25C6', U'\u2592', U'\u2409', U'\u240C', U'\u240D', U'\u240A', U'\u00B0', U'\u00B1',
    U'\u2424', U'\u240B', U'\u2518', U'\u2510', U'\u250C', U'\u2514', U'\u253C', U'\u23BA',
    U'\u23BB', U'\u2500', U'\u23BC', U'\u23BD', U'\u251C', U'\u2524', U'\u2534', U'\u252C',
    U'\u2502', U'\u2A7D', U'\u2A7E', U'\u03C0', U'\u2260', U'\u00A3', U'\u00B7'};

// The glyph a cell with code page 437 code `code` shows on the terminal
// described by T; codes 0x00 and 0x20 are both blanks. In 7-bit characters
// the line drawing, shades and blocks are what the emulator shows for the
// terminal's alternate-set character of their VT100 name, where the
// terminal has one; every other code is its ASCII stand-in.
char32_t shown_glyph(uint8_t code, const TerminalCaps& T, const Variant& v) {
    if (code == 0x00) return U' ';
    if (!v.seven_bit) return CP437_UNICODE[code];
    const char name = CP437_ALTERNATE(code);
    const auto shown = static_cast<unsigned char>(name != 0 ? T.acs[static_cast<unsigned char>(name)] : '\0');
    if (shown == 0) return static_cast<char32_t>(CP437_ASCII[code]);
    return shown >= 0x60 && shown <= 0x7E ? VTERM_DEC_GRAPHICS[shown - 0x60] : static_cast<char32_t>(shown);
}

// The character set printable bytes show in, followed through the bytes the
// terminal is sent: G0 and G1 as designated by ESC ( and ESC ), and which of
// them SO and SI bring in. As libvterm starts: both US ASCII, G0 in use.
struct Charsets {
    char g0 = 'B', g1 = 'B';
    bool shifted = false;  // SO: G1 is in use
    void feed(std::string_view bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\x0e') shifted = true;
            if (bytes[i] == '\x0f') shifted = false;
            if (bytes[i] == '\033' && i + 2 < bytes.size() && (bytes[i + 1] == '(' || bytes[i + 1] == ')')) {
                (bytes[i + 1] == '(' ? g0 : g1) = bytes[i + 2];
                i += 2;
            }
        }
    }
    // Whether a letter comes out as that letter.
    bool normal() const { return (shifted ? g1 : g0) == 'B'; }
};

// ANSI colour number of each PC colour 0-7 (blue is 1 on the PC, 4 in ANSI).
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The emulated terminal: libvterm with the properties the writer changes.
struct Emulator {
    const VtermApi* vt = nullptr;
    VTerm* term = nullptr;
    VTermScreen* screen = nullptr;
    bool cursor_visible = true;
    bool cursor_blink = true;
    int rows = 25, cols = 80;
    Charsets charsets;  // as the bytes fed select them
    Emulator() = default;
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;
    ~Emulator() {
        if (term != nullptr) vt->destroy(term);
    }
};

int on_prop(VTermProp prop, VTermValue* val, void* user) {
    auto* e = static_cast<Emulator*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) e->cursor_visible = val->boolean != 0;
    if (prop == VTERM_PROP_CURSORBLINK) e->cursor_blink = val->boolean != 0;
    return 1;
}

const VTermScreenCallbacks CALLBACKS = {nullptr, nullptr, nullptr, on_prop, nullptr,
                                        nullptr, nullptr, nullptr};

void feed(Emulator& e, std::string_view bytes) {
    if (bytes.empty()) return;
    e.vt->input(e.term, bytes.data(), bytes.size());
    e.charsets.feed(bytes);
}

// The bytes as a terminal without bce would take them: libvterm always
// erases in the current background, so before each erase (EL, ED, ECH) the
// background goes back to the default, and after it to what it was.
void feed_as(Emulator& e, const TerminalCaps& T, std::string_view bytes) {
    if (T.bce) {
        feed(e, bytes);
        return;
    }
    size_t from = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != '\033' || bytes[i + 1] != '[') continue;
        size_t j = i + 2;
        while (j < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[j])) != 0 || bytes[j] == ';')) ++j;
        if (j >= bytes.size() || (bytes[j] != 'K' && bytes[j] != 'J' && bytes[j] != 'X')) continue;
        feed(e, bytes.substr(from, i - from));
        VTermValue bg;
        e.vt->penattr(e.vt->state(e.term), VTERM_ATTR_BACKGROUND, &bg);
        feed(e, "\033[49m");
        feed(e, bytes.substr(i, j + 1 - i));
        if (VTERM_COLOR_IS_INDEXED(&bg.color) && !VTERM_COLOR_IS_DEFAULT_BG(&bg.color))
            feed(e, "\033[48;5;" + std::to_string(bg.color.indexed.idx) + "m");
        from = j + 1;
        i = j;
    }
    feed(e, bytes.substr(from));
}

void resize(Emulator& e, int rows, int cols) {
    e.rows = rows;
    e.cols = cols;
    e.vt->resize(e.term, rows, cols);
}

// The indexed colour of a cell, -2 for the default, -3 for anything else.
int colour_index(const VTermColor& c, bool fg) {
    if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -2;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return -3;
}

VTermScreenCell cell_at(const Emulator& e, int r, int c) {
    VTermScreenCell cell{};
    e.vt->cell(e.screen, VTermPos{r - 1, c - 1}, &cell);
    return cell;
}

// Where the picture lies on the emulated terminal, worked out apart from the
// writer: in the middle, the halves truncated; on 24 rows, rows 1 to 24.
struct Place {
    int top, left, rows;
};
Place place_of(const Emulator& e) {
    const int rows = std::min(e.rows, SCREEN_ROWS);
    return {(e.rows - rows) / 2, (e.cols - SCREEN_COLS) / 2, rows};
}

// How terminal cell (r, c), 1-based, of a terminal large enough for the
// picture differs from what the picture wants there on a terminal described
// by T; empty when it does not. Outside the picture the surround shows the
// border colour, and the default colours for border 0.
std::string cell_differs(const Emulator& e, const TerminalCaps& T, const Variant& v,
                         const ProbeScreen& want, int tr, int tc) {
    const VTermScreenCell cell = cell_at(e, tr, tc);
    const char32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    const Place at = place_of(e);
    const int r = tr - at.top, c = tc - at.left;
    const bool outside = r < 1 || r > at.rows || c < 1 || c > SCREEN_COLS;
    const int code = outside ? ' ' : want.image[CELLOFFSET(r, c)];
    const int attr = outside ? 0 : want.image[CELLOFFSET(r, c) + 1];
    const bool blank = code == 0x00 || code == 0x20;
    const int pf = attr & 15, pb = (attr >> 4) & 7;
    const int fg = colour_index(cell.fg, true), bg = colour_index(cell.bg, false);
    const char32_t want_ch = shown_glyph(static_cast<uint8_t>(code), T, v);
    if (ch != want_ch) return "character";
    if (cell.attrs.underline != 0 || cell.attrs.italic != 0 || cell.attrs.strike != 0) return "underline, italic or strike";
    if (outside && want.border == 0 && T.colours != 0) {
        if (bg != -2) return "surround not in the default background";
        if (cell.attrs.reverse != 0) return "reverse";
    } else if (T.colours == 16) {
        const int b = outside ? ((want.border & 8) | ANSI_OF_PC[want.border & 7]) : ANSI_OF_PC[pb];
        if (bg != b) return "background";
        if (cell.attrs.reverse != 0) return "reverse";
        if (!blank && fg != ((pf & 8) | ANSI_OF_PC[pf & 7])) return "foreground";
        if (!blank && cell.attrs.bold != 0) return "bold";
    } else if (T.colours == 8) {
        const int b = outside ? ANSI_OF_PC[want.border & 7] : ANSI_OF_PC[pb];
        if (bg != b) return "background";
        if (cell.attrs.reverse != 0) return "reverse";
        if (!blank && fg != ANSI_OF_PC[pf & 7]) return "foreground";
        if (!blank && (cell.attrs.bold != 0) != ((pf & 8) != 0)) return "bold for intensity";
    } else {
        // No colours: a coloured background in reverse video, no intensity.
        if (fg != -2 || bg != -2) return "colour";
        if ((cell.attrs.reverse != 0) != (!outside && pb != 0)) return "reverse";
        if (!blank && cell.attrs.bold != 0) return "bold";
    }
    if (!blank && (cell.attrs.blink != 0) != ((attr & 0x80) != 0 && !T.blink.empty())) return "blink";
    return {};
}

// Whether row 23 of a picture holds nothing but blanks and the key legend
// where the status line writes it (" Help = F1     Exit = F10 " from
// column 27, or " Exit = F10 " from column 34).
bool legend_only(const ProbeScreen& want) {
    std::string row;
    for (int c = 1; c <= SCREEN_COLS; ++c) {
        const uint8_t ch = want.image[CELLOFFSET(23, c)];
        row += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    if (row.substr(26, 26) == " Help = F1     Exit = F10 ") row.replace(26, 26, 26, ' ');
    else if (row.substr(33, 12) == " Exit = F10 ") row.replace(33, 12, 12, ' ');
    return row == std::string(SCREEN_COLS, ' ');
}

// The picture as a terminal of 23 rows shows it when its row 23 holds only
// the legend: rows 24 and 25 one row up, row 25 blank; the cursor on row 23
// off the screen, below it one row up unless parked.
ProbeScreen without_row23(const ProbeScreen& want) {
    ProbeScreen s = want;
    for (int r = 23; r <= SCREEN_ROWS; ++r)
        for (int c = 1; c <= SCREEN_COLS; ++c)
            for (int b = 0; b < 2; ++b)
                s.image[CELLOFFSET(r, c) + b] =
                    r < SCREEN_ROWS ? want.image[CELLOFFSET(r + 1, c) + b] : (b == 0 ? ' ' : 0x07);
    const bool parked = want.row == SCREEN_ROWS && want.col == SCREEN_COLS;
    if (want.row == 23) s.row = 0;
    else if (want.row > 23 && !parked) s.row = want.row - 1;
    return s;
}

// Describes how the emulated screen differs from the picture (a terminal of
// at least 80x24, or of 23 rows for a picture whose row 23 holds only the
// legend, which is left out) or from the enlarge request (a smaller one);
// empty when it shows exactly that.
std::string differs(const Emulator& e, const TerminalCaps& T, const Variant& v, const ProbeScreen& want,
                    bool lifted = false) {
    if (!lifted && e.rows == SCREEN_ROWS - 2 && e.cols >= SCREEN_COLS && legend_only(want))
        return differs(e, T, v, without_row23(want), true);
    std::ostringstream why;
    VTermPos pos;
    e.vt->cursor(e.vt->state(e.term), &pos);
    if ((e.rows < SCREEN_ROWS - 1 && !lifted) || e.cols < SCREEN_COLS) {
        const std::vector<std::string> lines = termwrite_enlarge_lines(e.rows, e.cols);
        for (int r = 1; r <= e.rows; ++r) {
            const std::string line = static_cast<size_t>(r) <= lines.size() ? lines[static_cast<size_t>(r) - 1] : "";
            for (int c = 1; c <= e.cols; ++c) {
                const VTermScreenCell cell = cell_at(e, r, c);
                const char32_t ch = cell.chars[0] == 0 ? U' ' : cell.chars[0];
                const char32_t w = static_cast<size_t>(c) <= line.size() ? static_cast<unsigned char>(line[static_cast<size_t>(c) - 1]) : U' ';
                if (ch != w) {
                    why << "enlarge request: cell " << r << "," << c;
                    return why.str();
                }
            }
        }
        return e.cursor_visible ? "" : "the cursor is hidden over the enlarge request";
    }
    for (int r = 1; r <= e.rows; ++r)
        for (int c = 1; c <= e.cols; ++c) {
            // A terminal that scrolls when its last cell is written never
            // gets that cell.
            if (T.am && !T.xenl && r == e.rows && c == e.cols) continue;
            const std::string d = cell_differs(e, T, v, want, r, c);
            if (!d.empty()) {
                why << d << " of terminal cell " << r << "," << c;
                const Place at = place_of(e);
                const int pr = r - at.top, pc = c - at.left;
                if (pr >= 1 && pr <= at.rows && pc >= 1 && pc <= SCREEN_COLS) {
                    char buf[80];
                    std::snprintf(buf, sizeof buf, " (picture %d,%d code %02X attr %02X)", pr, pc,
                                  want.image[CELLOFFSET(pr, pc)], want.image[CELLOFFSET(pr, pc) + 1]);
                    why << buf;
                }
                return why.str();
            }
        }
    // The cursor parked at row 25, column 80 is hidden, and so is one off
    // the screen; anywhere else it shows where the picture puts it. A
    // terminal that cannot hide it gets it parked at row 25, column 80.
    const Place at = place_of(e);
    const bool on_screen = want.row >= 1 && want.row <= at.rows && want.col >= 1 && want.col <= SCREEN_COLS;
    const bool parked = want.row == SCREEN_ROWS && want.col == SCREEN_COLS;
    if (!T.civis.empty() && (!on_screen || parked)) {
        if (e.cursor_visible) return "the cursor shows";
    } else if (on_screen) {
        if (pos.row != at.top + want.row - 1 || pos.col != at.left + want.col - 1)
            return "cursor at " + std::to_string(pos.row + 1) + "," + std::to_string(pos.col + 1);
        if (!e.cursor_visible) return "the cursor is hidden";
    }
    return {};
}

// Failure messages show at most this many bytes of a frame.
constexpr size_t SHOWNBYTES = 600;

// The picture and the emulated screen side by side, characters and then
// attributes as two hexadecimal digits a cell would need too wide a page:
// a second block marks with '#' the cells whose pen differs.
std::string side_by_side(const Emulator& e, const TerminalCaps& T, const Variant& v, const ProbeScreen& want) {
    std::vector<std::string> expected(SCREEN_ROWS), actual(SCREEN_ROWS), pen_e(SCREEN_ROWS), pen_a(SCREEN_ROWS);
    std::vector<bool> differs_ch(SCREEN_ROWS, false), differs_pen(SCREEN_ROWS, false);
    const Place at = place_of(e);
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        auto i = static_cast<size_t>(r - 1);
        for (int c = 1; c <= SCREEN_COLS; ++c) {
            const char32_t w = shown_glyph(want.image[CELLOFFSET(r, c)], T, v);
            char32_t a = U'?';
            const int tr = at.top + r, tc = at.left + c;
            const bool there = r <= at.rows && tr <= e.rows && tc <= e.cols;
            if (there) {
                const VTermScreenCell cell = cell_at(e, tr, tc);
                a = cell.chars[0] == 0 ? U' ' : cell.chars[0];
            }
            expected[i] += picture::UTF8(w);
            actual[i] += picture::UTF8(a);
            if (a != w) differs_ch[i] = true;
            const bool pen_ok = !there || a != w || cell_differs(e, T, v, want, tr, tc).empty();
            pen_e[i] += '.';
            pen_a[i] += pen_ok ? '.' : '#';
            if (!pen_ok) differs_pen[i] = true;
        }
    }
    return "characters\n" + picture::SIDEBYSIDE(expected, actual, differs_ch) + "pens ('#': differs)\n" +
           picture::SIDEBYSIDE(pen_e, pen_a, differs_pen);
}

// A random source of pictures: screens like the system's (blanks, text, a
// few colours, frames, light bars) and wholly random ones.
struct Pictures {
    std::mt19937 rng;
    std::vector<uint8_t> palette;

    explicit Pictures(uint32_t seed) : rng(seed) { new_palette(); }
    int below(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    void new_palette() {
        palette.clear();
        const int n = 2 + below(6);
        for (int i = 0; i < n; ++i) palette.push_back(static_cast<uint8_t>(rng()));
        palette.push_back(0x07);
        palette.push_back(0x1F);
    }
    uint8_t attr() { return chance(10) ? static_cast<uint8_t>(rng()) : palette[static_cast<size_t>(below(static_cast<int>(palette.size())))]; }
    uint8_t code() {
        const int k = below(100);
        if (k < 40) return chance(85) ? 0x20 : 0x00;
        if (k < 75) return static_cast<uint8_t>('A' + below(26));
        if (k < 85) return static_cast<uint8_t>(0xB3 + below(0xDA - 0xB3 + 1));  // frames and shades
        return static_cast<uint8_t>(rng());
    }
    void set(ProbeScreen& s, int r, int c, uint8_t ch, uint8_t at) {
        s.image[CELLOFFSET(r, c)] = ch;
        s.image[CELLOFFSET(r, c) + 1] = at;
    }

    // The next picture after p.
    ProbeScreen next(const ProbeScreen& p) {
        ProbeScreen s = p;
        const int kind = below(100);
        if (kind < 30) {  // a few cells
            for (int n = 1 + below(12); n > 0; --n) set(s, 1 + below(25), 1 + below(80), code(), attr());
        } else if (kind < 55) {  // runs: text or blanks in one attribute along a row
            for (int n = 1 + below(4); n > 0; --n) {
                const int r = 1 + below(25), c = 1 + below(80), len = 1 + below(81 - c);
                const uint8_t at = attr(), ch = chance(50) ? 0x20 : code();
                for (int k = 0; k < len; ++k) set(s, r, c + k, chance(20) ? code() : ch, at);
            }
        } else if (kind < 70) {  // a light bar moves: one row's attribute to another
            const int r = 1 + below(25), c = 1 + below(60), len = 1 + below(20);
            const int to = std::min(25, std::max(1, r + (chance(50) ? 1 : -1)));
            const uint8_t bar = attr(), rest = attr();
            probe_attr(s, r, c, len, rest);
            probe_attr(s, to, c, len, bar);
        } else if (kind < 80) {  // a box
            const int top = 1 + below(20), left = 1 + below(70), h = 2 + below(25 - top), w = 2 + below(80 - left);
            const uint8_t at = attr();
            for (int r = top; r <= top + h - 1 && r <= 25; ++r)
                for (int c = left; c <= left + w - 1 && c <= 80; ++c) {
                    const bool edge_r = r == top || r == top + h - 1, edge_c = c == left || c == left + w - 1;
                    set(s, r, c, edge_r && edge_c ? 0xC9 : edge_r ? 0xCD : edge_c ? 0xBA : 0x20, at);
                }
        } else if (kind < 85) {  // a whole random screen
            if (chance(50)) new_palette();
            for (int r = 1; r <= 25; ++r)
                for (int c = 1; c <= 80; ++c) set(s, r, c, code(), attr());
        } else if (kind < 90) {  // a cleared screen
            probe_fill(s, 0x20, attr());
        }  // else the same screen: perhaps only the cursor or border moves
        const int cur = below(100);
        if (cur < 35) {
            s.row = 25, s.col = 80;
        } else if (cur < 75) {
            s.row = 1 + below(25), s.col = 1 + below(80);
        } else if (cur < 85) {
            s.row = chance(50) ? 0 : 26, s.col = 1 + below(81);
        }
        if (chance(10)) s.border = below(16);
        return s;
    }

    // What another program might leave on a terminal described by T: text,
    // colours, attributes, motions, a hidden or shown cursor where T can
    // show and hide it (by the plain switch, so the cursor keeps its blink).
    // In 7-bit characters its text is ASCII. In either it may leave the
    // alternate character set selected (a binary file sent to the terminal),
    // in which the picture's letters would show as line drawing.
    std::string garbage(const TerminalCaps& T, const Variant& v) {
        std::string g;
        for (int n = below(30); n > 0; --n) {
            switch (below(7)) {
                case 0: g += "\033[" + std::to_string(1 + below(30)) + ";" + std::to_string(1 + below(100)) + "H"; break;
                case 1: g += "\033[" + std::to_string(below(8) == 0 ? 0 : 30 + below(18)) + "m"; break;
                case 2: g += std::string("\033[1m\033[4m\033[5m\033[7m").substr(static_cast<size_t>(below(4)) * 4, 4); break;
                case 3: g += chance(50) || T.civis.empty() ? T.civis : "\033[?25h"; break;
                case 4: g += "\033[2J"; break;
                case 5: g += v.seven_bit ? "garbage# text" : "garbage\xe2\x96\x88 text"; break;
                default: g += T.smacs + "lqk"; break;
            }
        }
        return g;
    }
};

// The terminal sizes a run goes through: exactly the screen, larger with a
// surround (odd room on either side too), 24 rows (rows 1 to 24 shown), and
// smaller (the enlarge request).
constexpr std::pair<int, int> SIZES[] = {{25, 80}, {25, 80}, {25, 80}, {26, 81}, {30, 100}, {43, 132}, {24, 80},
                                         {24, 80}, {24, 101}, {23, 80}, {25, 79}, {10, 40}};

constexpr uint32_t SEED = 20240611;
constexpr int FRAMES = 2000;  // per terminal description and variant

uint32_t seed() {
    const char* s = std::getenv("ORBA_TERMWRITE_SEED");  // to explore other successions
    return s != nullptr ? static_cast<uint32_t>(std::strtoul(s, nullptr, 10)) : SEED;
}

// Starts the emulator, as a terminal that showed something else before and
// that the console then took for variant v (in 7-bit characters it enables
// the alternate character set, where T needs that). The emulator's
// callbacks hold its address: it is started in place.
void start(Emulator& e, const VtermApi* vt, int rows, int cols, const TerminalCaps& T, const Variant& v) {
    e.vt = vt;
    e.rows = rows;
    e.cols = cols;
    e.term = vt->make(rows, cols);
    vt->set_utf8(e.term, v.seven_bit ? 0 : 1);
    e.screen = vt->screen(e.term);
    vt->callbacks(e.screen, &CALLBACKS, &e);
    vt->reset(e.screen, 1);
    feed(e, "\033[?12h\033[33;44mThe shell's prompt was here\r\n$ \033[0m");
    if (v.seven_bit) feed(e, T.enacs);
}

// Why the bytes of a frame in variant v are wrong for it before they are
// drawn, or after (the emulator e then shows them): a byte above 0x7F in
// 7-bit characters, or the alternate set left selected. Empty when neither.
std::string wrong_bytes(const Emulator& e, const Variant& v, std::string_view out) {
    for (size_t i = 0; v.seven_bit && i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i]) > 0x7F) return "byte " + std::to_string(i) + " is above 0x7F";
    return e.charsets.normal() ? "" : "the frame leaves the alternate character set selected";
}

TEST(TermWriteEffect, RandomPicturesDrawExactlyOnEveryTerminal) {
    const VtermApi* vt = vterm_api();
    ASSERT_NE(vt, nullptr) << "libvterm (libvterm0) is needed for this test";
    const auto began = std::chrono::steady_clock::now();
    long frames = 0, bytes = 0;
    for (const char* name : TERMINALS) {
        for (const Variant& v : VARIANTS) {
            const std::optional<TerminalCaps> caps = load_caps(name, v);
            ASSERT_TRUE(caps.has_value()) << "no usable terminfo entry for " << name;
            const TerminalCaps& T = *caps;
            Pictures gen(seed());
            Emulator e;
            start(e, vt, 25, 80, T, v);
            TermState state;
            ProbeScreen shown;  // the picture before
            ProbeScreen want = gen.next(shown);
            for (int f = 0; f < FRAMES; ++f) {
                std::string what = "frame";
                if (gen.chance(3)) {  // the terminal is resized
                    const auto [rows, cols] = SIZES[gen.below(static_cast<int>(std::size(SIZES)))];
                    resize(e, rows, cols);
                    termwrite_reset(state);
                    what = "frame after a resize to " + std::to_string(cols) + "x" + std::to_string(rows);
                } else if (gen.chance(2)) {  // a child program wrote over it
                    feed(e, gen.garbage(T, v));
                    if (v.seven_bit) feed(e, T.enacs);  // the console takes the terminal again
                    termwrite_reset(state);
                    what = "frame after another program";
                }
                const std::string out = termwrite_frame(T, e.rows, e.cols, state, TermPicture{&want.image, want.row, want.col, want.border});
                const bool blink = e.cursor_blink;
                feed_as(e, T, out);
                ++frames;
                bytes += static_cast<long>(out.size());
                // The cursor keeps the blink (and shape) the user gave it.
                std::string d = wrong_bytes(e, v, out);
                if (d.empty()) d = e.cursor_blink != blink ? "the cursor's blink changed" : differs(e, T, v, want);
                if (!d.empty()) {
                    ADD_FAILURE() << name << " (" << v.name << "), seed " << seed() << ", frame " << f << " (" << what
                                  << "), cursor wanted at " << want.row << "," << want.col << " border " << want.border
                                  << ": " << d << "\nbytes: " << readable(out, SHOWNBYTES) << "\n"
                                  << side_by_side(e, T, v, want);
                    break;
                }
                shown = want;
                want = gen.next(shown);
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%ld frames on %zu terminals in %zu variants, %ld bytes, %.2f s\n", frames, std::size(TERMINALS),
                std::size(VARIANTS), bytes, seconds);
}


// A picture: texts in attributes on a black screen, the cursor parked
// unless placed.
struct Text {
    int row, col, attr;
    const char* text;
};
ProbeScreen picture(std::vector<Text> texts, int row = 25, int col = 80, int border = 0) {
    ProbeScreen s;
    for (const Text& t : texts) probe_text(s, t.row, t.col, t.attr, t.text);
    s.row = row;
    s.col = col;
    s.border = border;
    return s;
}

// The number of bytes of terminal output written readably.
size_t readable_size(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i, ++n)
        if (text[i] == '\\' && i + 1 < text.size()) i += text[i + 1] == 'x' ? 3 : 1;
    return n;
}

struct Known {
    const char* what;
    const char* term;
    const char* today;                // the bytes of the after frame today, readably: its budget
    std::vector<ProbeScreen> before;  // shown one after another first
    ProbeScreen after;
    int rows = 25, cols = 80;         // of the after frame
    int before_rows = 25, before_cols = 80;
    bool other_program = false;       // another program wrote over the terminal before the after frame,
                                      // leaving the alternate set selected
    bool seven_bit = false;           // in 7-bit characters
};

TEST(TermWriteEffect, KnownFramesDrawTheirPictureWithinTodaysBytes) {
    const VtermApi* vt = vterm_api();
    ASSERT_NE(vt, nullptr) << "libvterm (libvterm0) is needed for this test";
    const ProbeScreen blank = picture({});
    const ProbeScreen x20 = picture({{2, 1, 0x1F, "XXXXXXXXXXXXXXXXXXXX"}});
    const ProbeScreen blanks20 = picture({{2, 1, 0x1F, "                    "}});
    const ProbeScreen menu0 = probe_menu(1, 0), menu1 = probe_menu(1, 1);
    const ProbeScreen box = picture({{3, 5, 0x1F, "\xC9\xCD\xCD\xBB"}, {4, 5, 0x1F, "\xBA  \xBA"}, {5, 5, 0x1F, "\xC8\xCD\xCD\xBC Box"}});
    const Known cases[] = {
        {"first frame: cleared in black, parked cursor hidden", "xterm-256color", R"(\e[?25l\e[0;40m\e[H\e[2J\e(B)", {}, blank},
        {"text after a clear: absolute move, joined colours, frame glyph in UTF-8", "xterm-256color", R"(\e[3;5H\e[97;44m╔Hi)", {blank},
         picture({{3, 5, 0x1F, "\xC9Hi"}})},
        {"eight colours: intensity off alone, not a reset", "linux", R"(\b\e[22mA)", {picture({{1, 1, 0x0F, "A"}})},
         picture({{1, 1, 0x07, "A"}})},
        {"eight colours: intensity on alone", "linux", R"(\b\e[1mA)", {picture({{1, 1, 0x07, "A"}})},
         picture({{1, 1, 0x0F, "A"}})},
        {"blink off alone", "xterm-256color", R"(\b\e[25mA)", {picture({{1, 1, 0x9F, "A"}})}, picture({{1, 1, 0x1F, "A"}})},
        {"cursor parked: hidden, not moved", "xterm-256color", R"(\e[?25l)", {picture({}, 10, 20)}, blank},
        // The plain switch, not the normal string \e[?12l\e[?25h, which
        // would also stop the cursor blinking.
        {"cursor placed: moved and shown by the plain switch", "xterm-256color", R"(\e[10;20H\e[?25h)", {blank}, picture({}, 10, 20)},
        {"cursor one column on", "xterm-256color", R"(\e[C)", {picture({}, 10, 20)}, picture({}, 10, 21)},
        {"cursor one column back", "xterm-256color", R"(\b)", {picture({}, 10, 20)}, picture({}, 10, 19)},
        {"cursor to the first column", "xterm-256color", R"(\r)", {picture({}, 10, 20)}, picture({}, 10, 1)},
        {"blanks erased in the current colour", "xterm-256color", R"(\r\e[20X)", {x20}, blanks20},
        // The clear leaves default-coloured cells there, so the first frame
        // wrote every cell and ended at the last column, place unknown, in black.
        {"blanks written where the terminal does not erase in colour", "tmux-256color", R"(\e[2;1H\e[44m                    )", {x20}, blanks20},
        {"an unchanged cell written again instead of a move", "xterm-256color", R"(\e[2GXCY)", {picture({{1, 1, 0x07, "ABCD"}})},
         picture({{1, 1, 0x07, "AXCY"}})},
        {"the last column leaves the cursor's place unknown", "xterm-256color", R"(\e[2;1HY)", {picture({{1, 80, 0x07, "X"}})},
         picture({{1, 80, 0x07, "X"}, {2, 1, 0x07, "Y"}})},
        // A clear in UTF-8 selects the normal character set, which the other
        // program (or the one before the first frame) may have left.
        {"another program wrote over it: cleared and drawn again", "xterm-256color", R"(\e[?25l\e[0;40m\e[H\e[2J\e(B\e[37mA)", {picture({{1, 1, 0x07, "A"}})},
         picture({{1, 1, 0x07, "A"}}), 25, 80, 25, 80, true},
        {"too small: the enlarge request with the cursor shown", "xterm-256color", R"(\e(B\e[m\e[H\e[2JPlease enlarge the terminal to at least 80 columns and 24 rows)"
         R"(\e[3;1HOr leave without enlarging it: F10 (or *, Esc 0, or Alt+0) leaves this screen\e[4;1Has usual, and Ctrl+C ends the program.\e[?25h)", {}, blank, 25, 79},
        {"24 rows: rows 1 to 24 of the picture, row 25 not sent", "xterm-256color", R"(\e[?25l\e[0;40m\e[H\e[2J\e(B\e[24;80H\e[37mZ)", {},
         picture({{24, 80, 0x07, "Z"}, {25, 1, 0x05, "Row 25"}}), 24, 80},
        {"a larger terminal: the picture in the middle, the surround in the default colours", "xterm-256color",
         R"(\e[?25l\e[0;40m\e[H\e[2J\e(B\n\e[C\e[37mA\e[1;1H\e[0m\e[K\n \e[82G\e[K)"
         R"(\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r \e[82G\e[K\n\r\e[J)",
         {}, picture({{1, 1, 0x07, "A"}}), 28, 82},
        {"large enough again: cleared and drawn", "xterm-256color", R"(\e[?25l\e[40m\e[H\e[2J\e[37mA)", {blank}, picture({{1, 1, 0x07, "A"}}), 25, 80, 25, 79},
        {"border right of and below the screen", "xterm-256color", R"(\e[?25l\e[0;40m\e[H\e[2J\e(B\e[81G\e[44m\e[K)"
          R"(\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K)"
          R"(\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\e[K\n\r\e[J)", {}, picture({}, 25, 80, 1), 26, 81},
        {"no colours: reverse video, and the cursor parked in sight", "vt100", R"(\e[0m\e[H\e[J\x0f\e[7mA\e[25;80H)", {}, picture({{1, 1, 0x70, "A"}})},
        // In 7-bit characters: the light bar costs what it costs in UTF-8;
        // line drawing, shades and blocks cost one byte and the switches of
        // character set, and a frame ends in the normal set.
        {"7-bit: the light bar one entry down on the procedure menu", "xterm-256color",
         R"(\e[5;9H  A  Chi-square association   \n\e[9G\e[34;47m  B  Chi-square 2x2\e[11X)", {blank, menu0}, menu1,
         25, 80, 25, 80, false, true},
        {"7-bit: the light bar one entry down on the procedure menu", "linux",
         R"(\e[5;9H  A  Chi-square association   \n\e[9G\e[0;34;47m  B  Chi-square 2x2\e[11X)", {blank, menu0}, menu1,
         25, 80, 25, 80, false, true},
        {"7-bit: a double frame in single lines from the alternate set, the normal set after it", "xterm-256color",
         R"(\e[3;5H\e[97;44m\e(0lqqk\n\e[5Gx  x\n\e[5Gmqqj \e(BBox)", {blank}, box, 25, 80, 25, 80, false, true},
        {"7-bit: a double frame in single lines from the alternate set, the normal set after it", "vt100",
         R"(\e[3;5H\e[7m\x0elqqk\n\e[4Dx  x\n\e[4Dmqqj \x0fBox\e[25;80H)", {blank}, box, 25, 80, 25, 80, false, true},
        {"7-bit: shades as the checkerboard, blocks as '#' where the alternate set has no solid block", "xterm-256color",
         R"(\e[37m\e(0aaa\e(B## A)", {blank}, picture({{1, 1, 0x07, "\xB0\xB1\xB2\xDB\xDC A"}}), 25, 80, 25, 80, false, true},
        // Nothing but blanks to draw, yet the set the other program left is
        // not known: the normal one is selected.
        {"7-bit: the normal set selected after another program left the alternate one", "xterm-256color",
         R"(\e[?25l\e[0;40m\e[H\e[2J\e(B)", {blank}, blank, 25, 80, 25, 80, true, true},
    };
    for (const Known& k : cases) {
        SCOPED_TRACE(std::string(k.what) + " on " + k.term);
        const Variant& v = VARIANTS[k.seven_bit ? 1 : 0];
        const std::optional<TerminalCaps> caps = load_caps(k.term, v);
        ASSERT_TRUE(caps.has_value());
        const TerminalCaps& T = *caps;
        Emulator e;
        start(e, vt, k.before_rows, k.before_cols, T, v);
        TermState state;
        for (const ProbeScreen& b : k.before)
            feed_as(e, T, termwrite_frame(T, e.rows, e.cols, state, TermPicture{&b.image, b.row, b.col, b.border}));
        if (k.other_program) {
            feed(e, "\033[H\033[2J\033[1;33;41mA program's own screen\033[?25h");
            feed(e, T.smacs + "lqk");
            if (v.seven_bit) feed(e, T.enacs);  // and the console takes the terminal again
            termwrite_reset(state);
        }
        if (k.rows != e.rows || k.cols != e.cols) resize(e, k.rows, k.cols);
        const bool blink = e.cursor_blink;
        const ProbeScreen& a = k.after;
        const std::string out = termwrite_frame(T, e.rows, e.cols, state, TermPicture{&a.image, a.row, a.col, a.border});
        feed_as(e, T, out);
        EXPECT_EQ(wrong_bytes(e, v, out), "") << "bytes: " << readable(out, SHOWNBYTES);
        EXPECT_EQ(differs(e, T, v, a), "") << "bytes: " << readable(out, SHOWNBYTES) << "\n" << side_by_side(e, T, v, a);
        EXPECT_EQ(e.cursor_blink, blink) << "the cursor's blink changed";
        EXPECT_LE(out.size(), readable_size(k.today)) << "today: " << k.today << "\nnow:   " << readable(out, SHOWNBYTES);
    }
}

}  // namespace
