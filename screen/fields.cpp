// Value entry fields: whole, unsigned decimal and signed decimal numbers
// typed at the cursor, with echo, the bell for refused keys, F10 and help.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "screen/screen.h"

ScreenRoutine ENTRYSTARTED = nullptr;
PASTETABLE PASTEGRID;

namespace {

// The characters of the last value an entry field returned.
std::string LASTTEXT;

enum EntryKind { WHOLE, REAL, SIGNED };

constexpr int ENTRYLIMIT = 19;  // characters the entry buffer holds

// What one entry holds so far: the count of characters typed, where the
// point was typed and whether a minus was.
struct ENTRYSTATE {
    int count = 0;
    int point_at = -1;  // count before the point was typed; -1: no point
    bool minus = false;
};

// Why a character is not taken.
enum TAKE { TAKEN, REFUSED, FULL };

// Whether the field takes a character now, and if so the state after it.
TAKE TAKES(EntryKind kind, ENTRYSTATE& state, int key) {
    bool accept = key >= '0' && key <= '9';
    bool point = false, minus = false;
    if (key == '.' && kind != WHOLE && state.point_at < 0) accept = point = true;
    if (key == '-' && kind == SIGNED && state.count == 0 && !state.minus) accept = minus = true;
    if (!accept) return REFUSED;
    if (state.count >= ENTRYLIMIT) return FULL;
    if (point) state.point_at = state.count;
    if (minus) state.minus = true;
    ++state.count;
    return TAKEN;
}

// How a pasted value would go into the field from its state now: whole (at
// most cut at the field's length, as typing cuts it), not at all (no
// character the field takes: a column heading), or only in part.
enum FIT { WHOLEFIT, NOFIT, PARTFIT };

FIT PASTEFIT(EntryKind kind, ENTRYSTATE state, std::string_view value) {
    bool taken = false, refused = false;
    for (const char ch : value) {
        const TAKE t = TAKES(kind, state, static_cast<unsigned char>(ch));
        taken = taken || t == TAKEN;
        refused = refused || t == REFUSED;
        if (taken && refused) return PARTFIT;
    }
    return refused ? NOFIT : WHOLEFIT;
}

// The row the note on a refused paste stands on, a row every entry screen
// of the procedures leaves empty, and what stood there before the note.
constexpr int NOTEROW = 21;
constexpr int NOTEWIDTH = 40;  // characters of the value the note shows
std::array<uint8_t, 160> UNDERNOTE{};
bool NOTESHOWN = false;

// The pasted value as the note shows it: in the PC character set (a
// character it lacks, and a control byte, as '?'), cut with "..." when long.
std::string NOTEVALUE(std::string_view value) {
    std::string shown;
    for (size_t i = 0; i < value.size() && shown.size() <= NOTEWIDTH;) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            shown.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
            ++i;
            continue;
        }
        // One UTF-8 character: its lead byte and continuation bytes.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t u = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : c & 0x1Fu;
        size_t j = i + 1;
        for (int k = 0; k < extra && j < value.size() &&
                        (static_cast<unsigned char>(value[j]) & 0xC0) == 0x80;
             ++k, ++j)
            u = (u << 6) | (static_cast<unsigned char>(value[j]) & 0x3Fu);
        const int code = extra > 0 && j == i + 1 + static_cast<size_t>(extra)
                             ? CP437_FROM_UNICODE(u)
                             : -1;
        shown.push_back(code > 0 ? static_cast<char>(code) : '?');
        i = j;
    }
    if (shown.size() > NOTEWIDTH) shown = shown.substr(0, NOTEWIDTH - 3) + "...";
    return shown;
}

// Shows a one-line note, centred in yellow on its row; what was there comes
// back with the next key.
void SHOWNOTE(const std::string& note) {
    if (!NOTESHOWN)
        std::copy_n(SCREEN.begin() + (NOTEROW - 1) * 160, 160, UNDERNOTE.begin());
    NOTESHOWN = true;
    FILLAT(BLACKONBLACK, NOTEROW, 1, 80, ' ');
    PRINTAT(YELLOW, NOTEROW, 1 + (80 - static_cast<int>(note.size())) / 2, note);
}

// The note that names a refused pasted value.
void SHOWNOTE(EntryKind kind, std::string_view value) {
    SHOWNOTE(NOTEVALUE(value) +
             (kind == WHOLE ? " is not a whole number here" : " is not a number here"));
}

// Puts back what the note covered.
void HIDENOTE() {
    if (!NOTESHOWN) return;
    NOTESHOWN = false;
    std::copy_n(UNDERNOTE.begin(), 160, SCREEN.begin() + (NOTEROW - 1) * 160);
}

// The number of the last paste laid over a table (PASTEGRID).
unsigned long TABLECHECKED = 0;

// The values a pasted line gives the field: its words that hold a
// character the field takes (one without any, a heading or a label, is
// passed over). A word the field would refuse counts as the value it was
// meant to be.
size_t LINEVALUES(EntryKind kind, std::string_view line) {
    size_t n = 0;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > at && PASTEFIT(kind, ENTRYSTATE{}, line.substr(at, end - at)) != NOFIT) ++n;
        at = end;
    }
    return n;
}

// "1 value", "4 values".
std::string VALUES(size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

// The paste left from the cell of PASTEGRID on, laid over the table: the
// lines that give values are its rows, the first one the rest of the
// field's row. Empty when it fits: every line as long as its row (the last
// one may be shorter: the user types the rest), one value a line (a
// column, taken cell after cell), or one line of exactly the cells left;
// otherwise the note that names the first
// row it would shift. Lines beyond the table are not looked at.
std::string TABLENOTE(EntryKind kind, std::string_view rest) {
    const PASTETABLE& t = PASTEGRID;
    const auto cols = static_cast<size_t>(t.cols);
    const size_t rowsleft = static_cast<size_t>(t.rows) - static_cast<size_t>(t.row) + 1;
    const size_t firstroom = cols - static_cast<size_t>(t.col) + 1;
    const size_t cellsleft = firstroom + (rowsleft - 1) * cols;
    // The count of each line with values, as many as could reach the table
    // and one more.
    std::vector<size_t> counts;
    bool column = true;
    for (size_t at = 0; at < rest.size() && counts.size() <= cellsleft;) {
        size_t end = rest.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = rest.size();
        const size_t n = LINEVALUES(kind, rest.substr(at, end - at));
        if (n > 0) counts.push_back(n);
        column = column && n <= 1;
        at = end + 1;
    }
    if (column) return {};
    // One line that holds exactly the cells left is the table written out
    // row after row on one line: it fills them in turn, as it always did.
    if (counts.size() == 1 && counts[0] == cellsleft) return {};
    for (size_t k = 0; k < counts.size() && k < rowsleft; ++k) {
        const size_t room = k == 0 ? firstroom : cols;
        const bool last = k + 1 == counts.size();
        if (counts[k] == room || (counts[k] < room && last)) continue;
        const std::string row = "row " + std::to_string(static_cast<size_t>(t.row) + k);
        const std::string table = ", the table " + std::to_string(cols) + " columns";
        if (k == 0 && t.col > 1)
            return row + " has " + VALUES(static_cast<size_t>(t.col - 1)) + " and " +
                   std::to_string(counts[k]) + " pasted" + table;
        return row + " has " + VALUES(counts[k]) + table;
    }
    return {};
}

// The loop the three entry operations share. Pasted bytes are typed as keys
// are, except that whitespace ends the value as Enter does, and '?', Backspace,
// every other control byte and every character beyond ASCII are refused: a
// paste neither asks for help nor edits. A pasted value goes in whole or
// not at all: one that holds a character the field refuses beside ones it
// takes (a decimal comma, a point in a whole number) stops the paste before
// it, with one bell and a note naming it, and the field keeps what it held.
// A value without any character the field takes (a column heading) is passed
// over; refused pasted characters in a row ring the bell once. A paste
// that reaches a table's cell and would fill its rows shifted is refused
// whole the same way (TABLENOTE). A point or
// comma typed in a whole-number field rings the bell and shows the same
// note, naming what was typed with it, until the next key.
int ENTRY(EntryKind kind, double& value) {
    char buffer[ENTRYLIMIT + 1] = {};
    ENTRYSTATE state;
    bool rung = false;     // the bell has rung for the pasted characters just refused
    bool checked = false;  // the pasted value being typed was found to go in
    for (;;) {
        bool pasted = false;
        const int key = FIELDKEY(pasted);
        HIDENOTE();
        if (pasted && PASTEGRID.rows > 0 && PASTENUMBER() != TABLECHECKED) {
            TABLECHECKED = PASTENUMBER();
            const std::string note = TABLENOTE(kind, PASTELEFT());
            if (!note.empty()) {
                PASTECLEAR();
                CONOUT('\a');
                SHOWNOTE(note);
                rung = false;
                checked = false;
                continue;
            }
        }
        if (!pasted) {
            checked = false;
            if (key == '?' || key == PCKEY_F1) return HELPCODE;
            if (key == PCKEY_F10) return LEAVECODE;
            if (key == 8) {
                if (state.count == 0) continue;
                --state.count;
                buffer[state.count] = '\0';
                CONOUTS("\b \b");
                if (state.point_at >= 0 && state.count <= state.point_at) state.point_at = -1;
                if (state.count == 0) state.minus = false;
                continue;
            }
        }
        if (key == 13) {
            checked = false;
            if (state.count == 0) continue;
            buffer[state.count] = '\0';
            // Read with a point in any locale; a lone point or minus reads
            // as zero.
            value = 0.0;
            std::from_chars(buffer, buffer + state.count, value);
            LASTTEXT.assign(buffer, static_cast<size_t>(state.count));
            return 0;
        }
        if (!pasted && (key < 32 || key > 126)) continue;
        if (pasted && !checked) {
            const std::string_view rest = PASTEREST();
            if (PASTEFIT(kind, state, rest) == PARTFIT) {
                const std::string refused(rest);
                PASTECLEAR();
                CONOUT('\a');
                SHOWNOTE(kind, refused);
                rung = false;
                continue;
            }
            checked = true;
        }
        if (TAKES(kind, state, key) != TAKEN) {
            if (!pasted || !rung) CONOUT('\a');
            rung = pasted;
            // A point or comma typed in a whole-number field is a fraction
            // the field cannot hold: the note says so, as for a paste.
            if (!pasted && kind == WHOLE && (key == '.' || key == ',')) {
                std::string typed(buffer, static_cast<size_t>(state.count));
                typed.push_back(static_cast<char>(key));
                SHOWNOTE(kind, typed);
            }
            continue;
        }
        rung = false;
        buffer[state.count - 1] = static_cast<char>(key);
        CONOUT(static_cast<char>(key));
        if (state.count == 1 && ENTRYSTARTED != nullptr) ENTRYSTARTED();
    }
}

}  // namespace

// The last value entered, as typed: the double of a field may have rounded
// it (more than 15 or so significant digits), these characters have not.
std::string_view FIELDTEXT() { return LASTTEXT; }

// Reads a whole number: digits only.
int GETWHOLE(double& value) { return ENTRY(WHOLE, value); }

// Reads an unsigned decimal number: digits and one point.
int GETREAL(double& value) { return ENTRY(REAL, value); }

// Reads a signed decimal number: a leading minus, digits and one point.
int GETSIGNED(double& value) { return ENTRY(SIGNED, value); }

// Runs an entry field at (row, col), serving help and redrawing the
// caller's screen; -1 when the user leaves with F10, 0 for a value.
int ASKFIELD(int row, int col, double& value, EntryFunction entry, ScreenRoutine redraw,
             ScreenRoutine help) {
    for (;;) {
        LOCATE(row, col);
        const int r = entry(value);
        if (r == LEAVECODE) return -1;
        if (r == HELPCODE) {
            if (help != nullptr) help();
            CLS(BLACKONBLACK);
            if (redraw != nullptr) redraw();
            continue;
        }
        return 0;
    }
}
