// The terminal writer. A copy of what the terminal shows is kept in the
// state; only the cells that differ from the image are sent, with colour
// changes only where the colour changes, the cheapest cursor motion between
// them, and the changed rows in the order that costs the fewest bytes.
#include "termwrite.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>
#include <tuple>

#include "colours.h"
#include "cp437.h"

namespace {

// The expansions of parametrised capabilities made during one frame: the
// cheapest way to each changed row is weighed many times over.
using Expansions = std::map<std::tuple<const std::string*, long, long>, std::string>;

// One flush in progress: the terminal, its size, the state being brought up
// to date, the bytes so far, the expansions made and where the picture lies.
// The cursor in the state is in terminal rows and columns; the picture's
// rows and columns become those by the layout's offset.
struct Looks;

struct Flush {
    const TerminalCaps& T;
    int rows, cols;
    TermState& s;
    std::string out;
    Expansions* made;
    TermLayout at;
    Looks* looks;
};

// Expands a parametrised capability, each one once a frame.
const std::string& expand(const Flush& f, const std::string& c, long a = 0, long b = 0) {
    auto [at, added] = f.made->try_emplace(std::make_tuple(&c, a, b));
    if (added) at->second = terminfo_expand(c, a, b);
    return at->second;
}

// Marks a glyph of 7-bit output that is written in the alternate character
// set; its low seven bits are the character that shows it there.
constexpr char32_t ALTERNATE = 0x200000;

// The glyph that shows PC code ch: its Unicode character, or on a 7-bit
// terminal the terminal's line-drawing character or the ASCII stand-in.
char32_t glyph_of(const TerminalCaps& T, uint8_t ch) {
    if (!T.seven_bit) return CP437_UNICODE[ch];
    const char name = CP437_ALTERNATE(ch);
    const char shown = name != 0 ? T.acs[static_cast<unsigned char>(name)] : '\0';
    if (shown != 0) return ALTERNATE | static_cast<char32_t>(shown);
    return static_cast<char32_t>(CP437_ASCII[ch]);
}

// Whether a code page 437 code shows as an empty cell.
bool blank_code(uint8_t ch) { return ch == 0x00 || ch == 0x20; }

// The pen of a cell with attribute attr; blanks do not care for the
// foreground, intensity or blink.
Pen pen_of(const TerminalCaps& T, uint8_t attr, bool blank) {
    Pen p;
    int fg = attr & 15, bg = (attr >> 4) & 7;
    if (T.colours == 16) {
        p.fg = ANSI_COLOUR16(fg);
        p.bg = ANSI_COLOUR16(bg);
    } else if (T.colours == 8) {
        p.fg = ANSI_COLOUR8(fg);
        p.bg = ANSI_COLOUR8(bg);
        p.bold = (fg & 8) != 0;
    } else {
        p.rev = bg != 0;  // no colours: coloured backgrounds in reverse video
    }
    p.blink = (attr & 0x80) != 0 && !T.blink.empty();
    if (blank) {
        p.fg = T.colours != 0 ? -1 : p.fg;
        p.bold = false;
        p.blink = false;
    }
    return p;
}

// The glyphs and pens of one frame, each worked out the first time a code
// or an attribute is met: a screen holds a few of each, and every cell of
// the picture is weighed against what the terminal shows at every frame.
struct Looks {
    std::array<char32_t, 256> glyphs{};
    std::array<bool, 256> glyph_known{};
    std::array<Pen, 512> pens{};  // by attribute, and blank or not
    std::array<bool, 512> pen_known{};
};

char32_t glyph_at(const Flush& f, uint8_t ch) {
    Looks& l = *f.looks;
    if (!l.glyph_known[ch]) {
        l.glyphs[ch] = glyph_of(f.T, ch);
        l.glyph_known[ch] = true;
    }
    return l.glyphs[ch];
}

const Pen& pen_at(const Flush& f, uint8_t attr, bool blank) {
    Looks& l = *f.looks;
    const size_t i = attr * 2U + (blank ? 1U : 0U);
    if (!l.pen_known[i]) {
        l.pens[i] = pen_of(f.T, attr, blank);
        l.pen_known[i] = true;
    }
    return l.pens[i];
}

// The pen of a clear screen in colour c.
Pen border_pen_of(const TerminalCaps& T, int c) {
    Pen p;
    if (T.colours == 16)
        p.bg = ANSI_COLOUR16(c & 15);
    else if (T.colours == 8)
        p.bg = ANSI_COLOUR8(c & 7);
    if (T.colours != 0) p.fg = -1;
    return p;
}

// Whether the current pen draws a cell wanting p as p would.
bool pen_fits(const TermState& s, const Pen& p) {
    if (!s.pen_known) return false;
    if (p.fg == -1) return s.pen.bg == p.bg && s.pen.rev == p.rev;
    return s.pen == p;
}

// The joined SGR sequence taking the pen from `from` to t; with reset, from
// a reset pen. Attributes turned off without a reset use their own off
// parameters (22, 25, 27, 39, 49).
std::string joined_sgr(const Pen& from, const Pen& t, bool reset) {
    std::string params = reset ? "0" : "";
    Pen f = reset ? Pen{} : from;
    if (f.bold && !t.bold) SGR_PARAM(params, 22);
    if (f.blink && !t.blink) SGR_PARAM(params, 25);
    if (f.rev && !t.rev) SGR_PARAM(params, 27);
    if (t.bold && !f.bold) SGR_PARAM(params, 1);
    if (t.blink && !f.blink) SGR_PARAM(params, 5);
    if (t.rev && !f.rev) SGR_PARAM(params, 7);
    if (t.fg == -2 && f.fg != -2) SGR_PARAM(params, 39);
    if (t.bg == -2 && f.bg != -2) SGR_PARAM(params, 49);
    if (t.fg >= 0 && t.fg != f.fg) SGR_PARAM(params, SGR_FOREGROUND(t.fg));
    if (t.bg >= 0 && t.bg != f.bg) SGR_PARAM(params, SGR_BACKGROUND(t.bg));
    return params.empty() ? std::string() : SGR_SEQUENCE(params);
}

// The bytes that change the terminal's pen to p, and the pen it then has.
std::string pen_bytes(const TerminalCaps& T, const TermState& s, const Pen& p, Pen& now) {
    now = s.pen;
    if (pen_fits(s, p)) return {};
    // A blank keeps whatever foreground, intensity and blink are set.
    Pen t = p;
    if (p.fg == -1 && s.pen_known) {
        t.fg = s.pen.fg;
        t.bold = s.pen.bold;
        t.blink = s.pen.blink;
    }
    const Pen& pen = s.pen;
    bool off = s.pen_known && ((pen.bold && !t.bold) || (pen.blink && !t.blink) ||
                               (pen.rev && !t.rev) || (t.fg == -2 && pen.fg != -2) ||
                               (t.bg == -2 && pen.bg != -2));
    bool reset = !s.pen_known || off;
    std::string bytes;
    if (T.ansi) {
        bytes = joined_sgr(pen, t, reset);
        // Colour terminals know the off parameters; turning one attribute off
        // is then often shorter than a reset and everything set again.
        if (off && T.colours != 0) {
            std::string kept = joined_sgr(pen, t, false);
            if (kept.size() < bytes.size()) {
                bytes = kept;
                reset = false;
            }
        }
    } else {
        Pen from = reset ? Pen{} : pen;
        if (reset) bytes += T.sgr0;
        if (t.bold && !from.bold) bytes += T.bold;
        if (t.blink && !from.blink) bytes += T.blink;
        if (t.rev && !from.rev) bytes += T.rev;
        if (t.fg >= 0 && t.fg != from.fg) bytes += terminfo_expand(T.setaf, t.fg);
        if (t.bg >= 0 && t.bg != from.bg) bytes += terminfo_expand(T.setab, t.bg);
    }
    Pen from = reset ? Pen{} : pen;
    if (t.fg == -1) t.fg = from.fg;
    now = t;
    return bytes;
}

// After the terminal's sgr0: on most terminals it selects the normal
// character set too (it holds rmacs).
void after_sgr0(Flush& f) {
    if (f.T.sgr0.find(f.T.rmacs) != std::string::npos) f.s.charset = 0;
}

// Changes the terminal's pen to p.
void set_pen(Flush& f, const Pen& p) {
    Pen now;
    const std::string bytes = pen_bytes(f.T, f.s, p, now);
    f.out += bytes;
    if (!f.T.ansi && !bytes.empty() && bytes.starts_with(f.T.sgr0)) after_sgr0(f);
    f.s.pen = now;
    f.s.pen_known = true;
}

// Selects the normal character set on a 7-bit terminal.
void normal_charset(Flush& f) {
    if (!f.T.seven_bit || f.s.charset == 0) return;
    f.out += f.T.rmacs;
    f.s.charset = 0;
}

// Whether glyph g is written without a change of character set. A blank
// is a blank in either set.
bool charset_fits(const Flush& f, char32_t g) {
    return !f.T.seven_bit || g == U' ' || f.s.charset == ((g & ALTERNATE) != 0 ? 1 : 0);
}

// The bytes of glyph g as written, a change of character set not counted.
size_t glyph_size(const Flush& f, char32_t g) {
    return f.T.seven_bit ? 1 : static_cast<size_t>(UTF8SIZE(g));
}

// The cheapest bytes moving the cursor along its row from column from to to.
std::string horizontal(const Flush& f, int from, int to) {
    const TerminalCaps& T = f.T;
    if (to == from) return {};
    std::string best = expand(f, T.hpa, to - 1);
    auto offer = [&best](std::string s) {
        if (!s.empty() && (best.empty() || s.size() < best.size())) best = std::move(s);
    };
    if (to > from) {
        offer(to - from == 1 && !T.cuf1.empty() ? T.cuf1 : expand(f, T.cuf, to - from));
    } else {
        offer(from - to == 1 && !T.cub1.empty() ? T.cub1 : expand(f, T.cub, from - to));
        if (!T.cr.empty()) {
            if (to == 1)
                offer(T.cr);
            else if (!T.cuf.empty())
                offer(T.cr + (to == 2 && !T.cuf1.empty() ? T.cuf1 : expand(f, T.cuf, to - 1)));
        }
    }
    return best;
}

// The cheapest bytes moving the cursor to (r, c).
std::string motion(const Flush& f, int r, int c) {
    const TerminalCaps& T = f.T;
    std::string best = expand(f, T.cup, r - 1, c - 1);
    if (!f.s.cursor_known) return best;
    int cur_row = f.s.row, cur_col = f.s.col;
    auto offer = [&best](const std::string& s, bool ok) {
        if (ok && s.size() < best.size()) best = s;
    };
    if (r == cur_row) {
        std::string h = horizontal(f, cur_col, c);
        offer(h, !h.empty() || c == cur_col);
    } else if (r > cur_row && r - cur_row <= 3 && !T.cud1.empty()) {
        std::string down(static_cast<size_t>(r - cur_row), '\n');
        std::string h = horizontal(f, cur_col, c);
        offer(down + h, !h.empty() || c == cur_col);
    }
    return best;
}

// Moves the cursor to (r, c).
void move_to(Flush& f, int r, int c) {
    if (f.s.cursor_known && f.s.row == r && f.s.col == c) return;
    f.out += motion(f, r, c);
    f.s.row = r;
    f.s.col = c;
    f.s.cursor_known = true;
}

// Writes one character at the cursor with pen p.
void put_cell(Flush& f, char32_t u, const Pen& p) {
    set_pen(f, p);
    if (!f.T.seven_bit) {
        UTF8PUT(f.out, u);
    } else {
        if (!charset_fits(f, u)) {
            const bool alternate = (u & ALTERNATE) != 0;
            f.out += alternate ? f.T.smacs : f.T.rmacs;
            f.s.charset = alternate ? 1 : 0;
        }
        f.out += static_cast<char>(u & 0x7F);
    }
    if (f.s.col >= f.cols)
        f.s.cursor_known = false;  // at the right margin the cursor's place is uncertain
    else
        ++f.s.col;
}

// Whether terminal cell (r, c) is the terminal's last cell on a terminal
// that scrolls when it is written.
bool scrolls_at(const Flush& f, int r, int c) {
    return f.T.am && !f.T.xenl && r == f.rows && c == f.cols;
}

// The same for picture cell (r, c).
bool picture_scrolls_at(const Flush& f, int r, int c) { return scrolls_at(f, f.at.top + r, f.at.left + c); }

// Moves the cursor to picture cell (r, c).
void picture_move_to(Flush& f, int r, int c) { move_to(f, f.at.top + r, f.at.left + c); }

// One screen row as the image wants it.
struct RowPlan {
    std::array<char32_t, SCREEN_COLS> glyph;
    std::array<Pen, SCREEN_COLS> pens;
    std::array<Pen, SCREEN_COLS> full;  // the pen to write a cell with when the current one does not fit
    std::array<bool, SCREEN_COLS> changed;
    int first = -1, last = -1;          // the changed cells, 0-based; -1 none
};

// The plan of screen row r (1-based) against what the terminal shows, made
// in p. A row that shows as the image wants it is done at its first
// look; the rest of the plan is made for the rows that changed.
void plan_row(const Flush& f, const ScreenImage& want, int r, RowPlan& p) {
    p.first = p.last = -1;
    for (int c = 0; c < SCREEN_COLS; ++c) {
        const uint8_t ch = want[CELLOFFSET(r, c + 1)];
        const uint8_t at = want[CELLOFFSET(r, c + 1) + 1];
        p.glyph[c] = glyph_at(f, ch);
        p.pens[c] = pen_at(f, at, blank_code(ch));
        const ShownCell& s = f.s.cells[(r - 1) * SCREEN_COLS + c];
        p.changed[c] = !(s.glyph == p.glyph[c] && s.pen == p.pens[c]) && !picture_scrolls_at(f, r, c + 1);
        if (p.changed[c]) {
            if (p.first < 0) p.first = c;
            p.last = c;
        }
    }
    if (p.first < 0) return;
    // A blank followed by text on the same background takes the text's full
    // pen, so that one colour change serves both.
    p.full = p.pens;
    for (int c = p.last - 1; c >= 0; --c)
        if (p.pens[c].fg == -1 && p.full[c + 1].bg == p.pens[c].bg && p.full[c + 1].rev == p.pens[c].rev)
            p.full[c] = p.full[c + 1];
}

// Sends the changed cells of screen row r (1-based) as planned.
void send_row(Flush& f, int r, const RowPlan& p) {
    const TerminalCaps& T = f.T;
    auto shown = [&f, r](int c) -> ShownCell& { return f.s.cells[(r - 1) * SCREEN_COLS + c]; };
    const int tr = f.at.top + r, dl = f.at.left;  // the row on the terminal, the columns left of the picture
    int c = p.first < 0 ? SCREEN_COLS : p.first;
    while (c <= p.last) {
        if (!p.changed[c]) {
            ++c;
            continue;
        }
        int col = c + 1;
        // Reach the cell: a motion, or the unchanged cells in between written
        // again when that is shorter and needs no colour change.
        if (f.s.cursor_known && f.s.row == tr && f.s.col > dl && f.s.col < dl + col) {
            size_t rewrite = 0;
            bool fits = true;
            for (int g = f.s.col - dl - 1; g < c && fits; ++g) {
                fits = pen_fits(f.s, p.pens[g]) && charset_fits(f, p.glyph[g]);
                rewrite += glyph_size(f, p.glyph[g]);
            }
            if (fits && rewrite <= motion(f, tr, dl + col).size()) {
                for (int g = f.s.col - dl - 1; g < c; ++g) put_cell(f, p.glyph[g], p.pens[g]);
            }
        }
        picture_move_to(f, r, col);
        // A run of blanks in one colour: erased at once where the terminal
        // erases in the current colour and that is shorter.
        if (T.bce && !T.ech.empty() && T.colours != 0 && p.glyph[c] == U' ') {
            int k = 0;
            while (c + k <= p.last && p.glyph[c + k] == U' ' && p.pens[c + k] == p.pens[c]) ++k;
            if (k >= 4) {
                int next = c + k;
                while (next <= p.last && !p.changed[next]) ++next;
                std::string erase = expand(f, T.ech, k);
                // The erase leaves the cursor where it is; spaces leave it
                // after the run. Count the way on to the next changed cell.
                size_t by_erase = erase.size(), by_spaces = static_cast<size_t>(k);
                if (next <= p.last) {
                    by_erase += motion(f, tr, dl + next + 1).size();
                    if (next != c + k) {
                        f.s.col = dl + col + k;
                        by_spaces += motion(f, tr, dl + next + 1).size();
                        f.s.col = dl + col;
                    }
                }
                if (by_erase < by_spaces) {
                    set_pen(f, p.pens[c]);
                    f.out += erase;
                    for (int e = 0; e < k; ++e) shown(c + e) = ShownCell{p.glyph[c + e], p.pens[c + e]};
                    c += k;
                    continue;
                }
            }
        }
        put_cell(f, p.glyph[c], pen_fits(f.s, p.pens[c]) ? p.pens[c] : p.full[c]);
        shown(c) = ShownCell{p.glyph[c], p.pens[c]};
        ++c;
    }
}

// The bytes it would take to start row p: the motion to its first changed
// cell and the colour change for it.
size_t start_cost(const Flush& f, int r, const RowPlan& p) {
    Pen now;
    const Pen& want = pen_fits(f.s, p.pens[p.first]) ? p.pens[p.first] : p.full[p.first];
    const int tr = f.at.top + r, tc = f.at.left + p.first + 1;
    size_t move = f.s.cursor_known && f.s.row == tr && f.s.col == tc ? 0 : motion(f, tr, tc).size();
    return move + pen_bytes(f.T, f.s, want, now).size();
}

// Sends the changed rows, then finish (the border and the cursor): rows top
// to bottom, or each time the row that is cheapest to start (the cursor and
// the pen are often where another row wants them), whichever is shorter on
// the whole.
template <typename Finish>
void send_rows(Flush& f, const ScreenImage& want, Finish finish) {
    // The plans are kept from one frame to the next (about 60 KB, which a
    // light-bar move would otherwise spend most of its time setting up);
    // every row is planned again or marked unchanged here.
    static std::array<RowPlan, SCREEN_ROWS> plans;
    int changed = 0;
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        if (r <= f.at.rows)
            plan_row(f, want, r, plans[r - 1]);
        else
            plans[r - 1].first = plans[r - 1].last = -1;
        if (plans[r - 1].first >= 0) ++changed;
    }
    if (changed <= 1) {
        for (int r = 1; r <= SCREEN_ROWS; ++r) send_row(f, r, plans[r - 1]);
        finish(f);
        return;
    }
    const TermState start = f.s;
    Flush down{f.T, f.rows, f.cols, f.s, {}, f.made, f.at, f.looks};
    for (int r = 1; r <= SCREEN_ROWS; ++r) send_row(down, r, plans[r - 1]);
    finish(down);
    const TermState by_down = f.s;
    f.s = start;
    Flush cheap{f.T, f.rows, f.cols, f.s, {}, f.made, f.at, f.looks};
    std::array<bool, SCREEN_ROWS> done{};
    for (int n = 0; n < changed; ++n) {
        int best = -1;
        size_t best_cost = 0;
        for (int r = 1; r <= SCREEN_ROWS; ++r) {
            if (done[r - 1] || plans[r - 1].first < 0) continue;
            size_t cost = start_cost(cheap, r, plans[r - 1]);
            if (best < 0 || cost < best_cost) best = r, best_cost = cost;
        }
        done[best - 1] = true;
        send_row(cheap, best, plans[best - 1]);
    }
    finish(cheap);
    if (cheap.out.size() < down.out.size()) {
        f.out += cheap.out;
    } else {
        f.s = by_down;
        f.out += down.out;
    }
}

// Paints the surround, the terminal outside the picture: in the border
// colour, or in the terminal's own default colours for border 0 (black), so
// that a light or transparent terminal keeps its look around the picture.
void send_border(Flush& f, int border) {
    const TerminalCaps& T = f.T;
    const Pen p = border == 0 ? Pen{} : border_pen_of(T, border);
    if (f.s.border_known && f.s.border == p) return;
    // An erase paints in the current colour where the terminal has bce, and
    // in the default colours everywhere.
    const bool erase = T.bce || T.colours == 0 || p == Pen{};
    const int bottom = f.at.top + f.at.rows, right = f.at.left + SCREEN_COLS;
    // Blanks over columns from to to of terminal row r.
    auto blanks = [&f, &T, &p, erase](int r, int from, int to) {
        if (from > to) return;
        move_to(f, r, from);
        if (erase && to == f.cols && !T.el.empty()) {
            set_pen(f, p);
            f.out += T.el;
            return;
        }
        const int count = to - from + 1;
        if (erase && !T.ech.empty() && expand(f, T.ech, count).size() < static_cast<size_t>(count)) {
            set_pen(f, p);
            f.out += expand(f, T.ech, count);
            return;
        }
        for (int c = from; c <= to; ++c)
            if (!scrolls_at(f, r, c)) put_cell(f, U' ', p);
    };
    for (int r = 1; r <= f.at.top; ++r) blanks(r, 1, f.cols);
    for (int r = f.at.top + 1; r <= bottom; ++r) {
        blanks(r, 1, f.at.left);
        blanks(r, right + 1, f.cols);
    }
    if (bottom < f.rows && erase && !T.ed.empty()) {
        move_to(f, bottom + 1, 1);
        set_pen(f, p);
        f.out += T.ed;
    } else {
        for (int r = bottom + 1; r <= f.rows; ++r) blanks(r, 1, f.cols);
    }
    f.s.border = p;
    f.s.border_known = true;
}

// Clears the terminal in the screen's black (or plain) and forgets what it
// showed.
void clear_all(Flush& f) {
    Pen black = border_pen_of(f.T, 0);
    set_pen(f, black);
    f.out += f.T.clr;
    // In UTF-8 the picture never selects the alternate character set, but
    // another program may have left it selected (a binary file sent to the
    // terminal), and then every letter shows as line drawing: the normal
    // set is selected with the clear, as ncurses' sgr0 does on resuming.
    if (!f.T.seven_bit && f.s.charset != 0) {
        f.out += f.T.rmacs;
        f.s.charset = 0;
    }
    f.s.row = f.s.col = 1;
    f.s.cursor_known = true;
    // Where the terminal erases in the current colour the cells are now black
    // blanks; elsewhere they show the default colours and must all be written.
    ShownCell cleared{U' ', black};
    if (f.T.colours != 0 && !f.T.bce) cleared.pen.bg = -2;
    f.s.cells.fill(cleared);
    f.s.border = cleared.pen;
    f.s.border_known = true;
}

// A frame shorter than this cannot be made shorter by clearing first: the
// clear and the colours after it cost about as much.
constexpr size_t CLEAR_WORTH_TRYING = 200;

// Fewer changed cells than this that a clear would leave right cannot pay
// for the clear and for the colours of all that is then drawn again.
constexpr int CLEAR_WORTH_CELLS = 100;

// How many of the cells that differ from what is shown a clear would leave
// as the picture wants them: the blanks in the screen's black.
int clear_would_draw(const Flush& f, const TermState& shown, const ScreenImage& want) {
    const Pen black = border_pen_of(f.T, 0);
    if (f.T.colours != 0 && !f.T.bce) return 0;  // a clear leaves the default colours there
    // Whether a blank of each attribute is the screen's black, worked out
    // once an attribute: a screen holds a few.
    std::array<int8_t, 256> blackness{};  // 0 not known yet, 1 black, -1 not
    int n = 0;
    for (int i = 0; i < SCREEN_ROWS * SCREEN_COLS; ++i) {
        const uint8_t ch = want[i * 2], at = want[i * 2 + 1];
        if (!blank_code(ch)) continue;
        int8_t& known = blackness[at];
        if (known == 0) known = pen_of(f.T, at, true) == black ? 1 : -1;
        if (known > 0 && !(shown.cells[i].glyph == U' ' && shown.cells[i].pen == black)) ++n;
    }
    return n;
}

// Shows or hides the cursor. Where hiding is the plain visibility switch
// (DECTCEM) only that switch is turned back, so that the cursor keeps the
// shape and blink it was given; elsewhere the terminal's normal cursor is
// asked for.
void cursor_visibility(Flush& f, bool visible) {
    static const std::string HIDE = "\033[?25l", SHOW = "\033[?25h";
    bool plain = f.T.civis == HIDE && f.T.cnorm.find(SHOW) != std::string::npos;
    const std::string& cap = visible ? (plain ? SHOW : f.T.cnorm) : f.T.civis;
    if (f.s.cursor_visible == (visible ? 1 : 0) || cap.empty()) return;
    f.out += cap;
    f.s.cursor_visible = visible ? 1 : 0;
}

}  // namespace

namespace {

// The picture with row skip left out: the rows below it one row up, row 25
// blank. The cursor on the row left out is not on the screen; below it, it
// goes up with its row, unless it is parked.
TermPicture lifted(const TermPicture& picture, int skip, ScreenImage& room) {
    TermPicture p = picture;
    room = *picture.image;
    const size_t from = CELLOFFSET(skip, 1), row_bytes = CELLOFFSET(2, 1);
    std::copy(room.begin() + static_cast<long>(from + row_bytes), room.end(), room.begin() + static_cast<long>(from));
    for (size_t i = CELLOFFSET(SCREEN_ROWS, 1); i < room.size(); i += 2) {
        room[i] = ' ';
        room[i + 1] = 0x07;
    }
    p.image = &room;
    const bool parked = picture.row == SCREEN_ROWS && picture.col == SCREEN_COLS;
    if (picture.row == skip) p.row = 0;
    else if (picture.row > skip && !parked) p.row = picture.row - 1;
    return p;
}

std::string frame_at(const TerminalCaps& T, int rows, int cols, TermState& s, const TermPicture& picture,
                     const TermLayout& at);

}  // namespace

std::string termwrite_frame(const TerminalCaps& T, int rows, int cols, TermState& s,
                            const TermPicture& picture) {
    if (picture.image == nullptr) return frame_at(T, rows, cols, s, picture, termwrite_layout(rows, cols));
    TermLayout at = termwrite_layout(rows, cols, *picture.image);
    if (at.skip == 0) return frame_at(T, rows, cols, s, picture, at);
    // The terminal's rows take the picture's rows but the one left out.
    ScreenImage room;
    const TermPicture shown = lifted(picture, at.skip, room);
    at.rows -= 1;
    at.skip = 0;
    return frame_at(T, rows, cols, s, shown, at);
}

namespace {

std::string frame_at(const TerminalCaps& T, int rows, int cols, TermState& s, const TermPicture& picture,
                     const TermLayout& layout) {
    Expansions made;
    Looks looks;
    Flush f{T, rows, cols, s, {}, &made, layout, &looks};
    if (!f.at.shown) {
        if (!s.small_shown || s.small_field != picture.field) {
            f.out += T.sgr0;
            after_sgr0(f);
            normal_charset(f);
            s.pen = Pen{};
            s.pen_known = true;
            f.out += T.clr;
            const std::vector<std::string> lines = termwrite_enlarge_lines(rows, cols, picture.field);
            for (size_t i = 0; i < lines.size(); ++i) {
                // Clearing puts the cursor home, where the first line starts.
                if (lines[i].empty()) continue;
                if (i > 0) f.out += terminfo_expand(T.cup, static_cast<long>(i), 0);
                f.out += lines[i];
            }
            s.cursor_known = false;
            s.small_shown = true;
            s.small_field = picture.field;
            s.repaint = true;
            cursor_visibility(f, true);
        }
        return f.out;
    }
    s.small_shown = false;
    // The cursor goes to the picture's place when that is on the screen and
    // not the parking place; a terminal that cannot hide it still gets it
    // parked out of the way.
    bool on_screen = picture.row >= 1 && picture.row <= f.at.rows && picture.col >= 1 &&
                     picture.col <= SCREEN_COLS;
    bool parked = picture.row == SCREEN_ROWS && picture.col == SCREEN_COLS;
    bool hidden = !on_screen || (parked && !T.civis.empty());
    const TermState before = s;
    const bool repaint = s.repaint;
    // Hidden before drawing, so that it is not seen going over the screen.
    if (hidden) cursor_visibility(f, false);
    if (s.repaint) {
        clear_all(f);
        s.repaint = false;
    }
    auto finish = [&picture, hidden, on_screen](Flush& g) {
        // A frame leaves the normal set selected, so that text from others
        // (a message written over the screen) stays readable; also when it
        // is not known which one is, as after another program, which may
        // have left the alternate set selected.
        normal_charset(g);
        send_border(g, picture.border);
        if (!hidden && on_screen) {
            picture_move_to(g, picture.row, picture.col);
            cursor_visibility(g, true);
        }
    };
    if (picture.image != nullptr)
        send_rows(f, *picture.image, finish);
    else
        finish(f);
    // A picture that differs from what is shown in most of its cells (a new
    // screen over the last one) can be shorter drawn on a cleared terminal.
    if (!repaint && picture.image != nullptr && f.out.size() > CLEAR_WORTH_TRYING &&
        clear_would_draw(f, before, *picture.image) >= CLEAR_WORTH_CELLS) {
        TermState cleared = before;
        Flush g{T, rows, cols, cleared, {}, &made, f.at, &looks};
        if (hidden) cursor_visibility(g, false);
        clear_all(g);
        send_rows(g, *picture.image, finish);
        if (g.out.size() < f.out.size()) {
            s = cleared;
            return g.out;
        }
    }
    return f.out;
}

}  // namespace

namespace {

// The text broken at spaces into lines of at most width characters; empty
// when a word is longer than that or more than rows lines are needed.
std::vector<std::string> wrapped(std::string_view text, int rows, int width) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        if (word.size() > static_cast<size_t>(width)) return {};
        if (!lines.empty() && lines.back().size() + 1 + word.size() <= static_cast<size_t>(width))
            (lines.back() += ' ') += word;
        else
            lines.emplace_back(word);
        at = end + 1;
    }
    if (lines.size() > static_cast<size_t>(rows)) return {};
    return lines;
}

}  // namespace

std::vector<std::string> termwrite_enlarge_lines(int rows, int cols, bool field) {
    const int width = cols - 1;
    if (width < 1 || rows < 1) return {};
    for (const char* text : TERMWRITE_ENLARGE) {
        std::vector<std::string> lines = wrapped(text, rows, width);
        if (lines.empty()) continue;
        // The way out below an empty line, the longest form that fits.
        for (const char* leave : field ? TERMWRITE_LEAVE_FIELD : TERMWRITE_LEAVE) {
            const int room = rows - static_cast<int>(lines.size()) - 1;
            const std::vector<std::string> more = room > 0 ? wrapped(leave, room, width) : std::vector<std::string>{};
            if (more.empty()) continue;
            lines.emplace_back();
            lines.insert(lines.end(), more.begin(), more.end());
            break;
        }
        return lines;
    }
    const std::string_view last = TERMWRITE_ENLARGE[std::size(TERMWRITE_ENLARGE) - 1];
    return {std::string(last.substr(0, static_cast<size_t>(width)))};
}

TermLayout termwrite_layout(int rows, int cols) {
    TermLayout at;
    if (rows < SCREEN_ROWS - 1 || cols < SCREEN_COLS) {
        at.shown = false;
        at.rows = 0;
        return at;
    }
    at.rows = std::min(rows, SCREEN_ROWS);
    at.top = (rows - at.rows) / 2;
    at.left = (cols - SCREEN_COLS) / 2;
    return at;
}

bool termwrite_row23_free(const ScreenImage& image) {
    std::string row;
    for (int c = 1; c <= SCREEN_COLS; ++c) row += static_cast<char>(image[CELLOFFSET(23, c)]);
    // The legend where the status line writes it, then nothing but blanks.
    for (const auto& [col, legend] : {std::pair<int, std::string_view>{27, " Help = F1     Exit = F10 "},
                                      std::pair<int, std::string_view>{34, " Exit = F10 "}}) {
        const size_t at = static_cast<size_t>(col) - 1;
        if (row.compare(at, legend.size(), legend) == 0) {
            row.replace(at, legend.size(), legend.size(), ' ');
            break;
        }
    }
    return row.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos;
}

TermLayout termwrite_layout(int rows, int cols, const ScreenImage& image) {
    if (rows != SCREEN_ROWS - 2 || cols < SCREEN_COLS || !termwrite_row23_free(image))
        return termwrite_layout(rows, cols);
    TermLayout at;
    at.rows = SCREEN_ROWS - 1;
    at.skip = 23;
    at.left = (cols - SCREEN_COLS) / 2;
    return at;
}

void termwrite_reset(TermState& s) {
    s.pen_known = false;
    s.cursor_known = false;
    s.cursor_visible = -1;
    s.small_shown = false;
    s.repaint = true;
    s.charset = -1;
}

void termwrite_note(ScreenImage& image, const TermLayout& at) {
    if (!at.shown) return;
    if (at.rows >= SCREEN_ROWS) {
        const std::string_view note = TERMWRITE_F10_NOTE[0];
        for (int c = 1; c <= SCREEN_COLS; ++c) {
            const size_t i = static_cast<size_t>(c) - 1;
            image[CELLOFFSET(25, c)] = i < note.size() ? static_cast<uint8_t>(note[i]) : ' ';
            image[CELLOFFSET(25, c) + 1] = 0x0E;
        }
        return;
    }
    // The widest run of blanks on row 24.
    int best_at = 0, best_len = 0;
    for (int c = 1; c <= SCREEN_COLS;) {
        if (image[CELLOFFSET(24, c)] != ' ') {
            ++c;
            continue;
        }
        int end = c;
        while (end <= SCREEN_COLS && image[CELLOFFSET(24, end)] == ' ') ++end;
        if (end - c > best_len) {
            best_at = c;
            best_len = end - c;
        }
        c = end;
    }
    const std::string_view note = TERMWRITE_F10_NOTE[1];
    const int len = static_cast<int>(note.size());
    if (best_len < len + 2) return;
    const int start = best_at + (best_len - len) / 2;
    for (int i = 0; i < len; ++i) image[CELLOFFSET(24, start + i)] = static_cast<uint8_t>(note[static_cast<size_t>(i)]);
}
