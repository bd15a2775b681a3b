// The key decoder: terminal input bytes to PC key codes, mouse reports and
// pastes. A pure function of the bytes and of the time that passes between
// them: the caller feeds bytes as they arrive and tells it how long the input
// stayed quiet; it never reads a clock or a file. A lone Esc counts once the
// input has been quiet for ESC_DELAY_MS.
//
// Besides keys a terminal sends control sequences and strings of its own
// (reports, answers to queries) and wraps pasted text in markers. None of
// their bytes ever come out as keys: a control sequence is a key from the
// table or nothing, a control string is dropped, a paste is one PASTE event.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.h"

constexpr int ESC_DELAY_MS = 50;

// A CSI or SS3 sequence longer than this is no key of any table; it is not
// kept, and the rest of it up to its final byte is skipped. Without the skip
// the parameters of a long report would come out as digit keys.
constexpr std::size_t SEQUENCE_LIMIT = 32;

// Control strings (ESC ] OSC, ESC P DCS, ESC _ APC, ESC ^ PM, ESC X SOS) run
// to BEL or ST (ESC \) and are dropped, whatever their length: none of their
// bytes is kept, only whether the last one was ESC and how far a UTF-8
// character in them has got, so a clipboard report of megabytes is skipped
// as surely as a short one. A string that stays unfinished for
// CONTROL_STRING_QUIET_MS has lost its end (or its introducer was an Alt key
// typed just before other keys), and the input after it counts as keys again.
constexpr int CONTROL_STRING_QUIET_MS = 1000;

// An 8-bit terminal sends the C1 controls CSI (0x9B), SS3 (0x8F), OSC (0x9D),
// DCS (0x90), APC (0x9F), PM (0x9E), SOS (0x98) and ST (0x9C) as one byte, or
// in UTF-8 (C2 9B and so on); both are read as the 7-bit forms ESC [, ESC O,
// ESC ] ... ESC \. A raw byte 0x80-0x9F is a C1 control only where it is no
// part of a valid UTF-8 character: C3 9C is the letter U+00DC.

// Pasted text arrives between ESC [ 200 ~ and ESC [ 201 ~. Control
// sequences and strings inside it are dropped whole, so only text is pasted.
// A paste of more than PASTE_LIMIT bytes of text is dropped whole: its text
// is not kept, the rest of it up to the end marker is skipped, and the
// decoder counts it (keydecode_paste_over_limit) so that the bell can say so.
// A paste whose end marker has not come after PASTE_QUIET_MS of quiet input
// is dropped too. Large pastes over a slow link can pause for a while, and a
// paste dropped too early would have its tail decoded as keys, so this waits
// longer than for a control string.
constexpr std::size_t PASTE_LIMIT = std::size_t{1} << 20;
constexpr int PASTE_QUIET_MS = 2000;

// How far a UTF-8 character has got in a control string or a paste, where
// the bytes are looked at one by one: its lead byte (0 when none is under
// way), the continuation bytes still to come and the range the next one
// must lie in.
struct Utf8Progress {
    unsigned char lead = 0;
    int need = 0;
    unsigned char low = 0x80, high = 0xBF;
};

// A control string being skipped: whether the last byte was ESC (the first
// half of ST) and the UTF-8 character under way.
struct StringSkip {
    bool esc = false;
    Utf8Progress utf8;
};

// Key sequences from the terminal's own description, each with its PC code.
using TerminalKeys = std::vector<std::pair<std::string, int>>;

struct KeyDecoder {
    // What the input is in the middle of.
    enum Inside {
        KEYS,            // keys and short sequences, kept in pending
        LONG_SEQUENCE,   // a CSI or SS3 sequence past SEQUENCE_LIMIT, skipped
        CONTROL_STRING,  // an OSC, DCS, APC, PM or SOS string, skipped
        PASTE,           // text between the paste markers, gathered in paste
    };
    std::string pending;              // bytes of a sequence not yet complete
    int quiet_ms = 0;                 // quiet time counted towards the Esc delay; it stays
                                      // 0 in a control string or paste, so a caller that
                                      // waits ESC_DELAY_MS - quiet_ms wakes at least that often
    int buttons = 0;                  // mouse buttons held, bit 0 left, bit 1 right
    std::deque<ConsoleEvent> events;  // decoded, not yet taken
    TerminalKeys terminal_keys;       // the terminal's own keys; kept by keydecode_reset
    Inside inside = KEYS;
    StringSkip string;            // CONTROL_STRING, and a string inside a paste
    std::string paste;            // PASTE: the text so far
    bool paste_dropped = false;   // PASTE: over PASTE_LIMIT, skipped to its end
    // PASTE: what a control sequence inside the paste has got to, and the
    // first bytes of a CSI's parameters (at most 8), enough to know the end
    // marker; the rest of the sequence is not kept.
    enum PasteSeq { TEXT, ESCAPE, ESCAPE_MORE, CSI, SS3, STRING } paste_seq = TEXT;
    std::string paste_csi;
    Utf8Progress paste_utf8;       // PASTE: the UTF-8 character under way in the text
    int long_quiet_ms = 0;         // CONTROL_STRING, PASTE: quiet time since the last byte
    int pastes_over_limit = 0;     // pastes dropped for their size, not yet taken
    // The last cursor position report, ESC [ row ; col R, 0 0 for none. A
    // report from row 1 is not told apart from F3 with a modifier (ESC [ 1 ;
    // 2 R is Shift+F3), so only reports from row 2 and below count as
    // reports; they never give a key.
    int report_row = 0, report_col = 0;
};

// Feeds one input byte.
void keydecode_feed(KeyDecoder& d, unsigned char byte);

// Feeds a run of input bytes.
void keydecode_feed(KeyDecoder& d, std::string_view bytes);

// Tells the decoder that ms milliseconds passed without input; an unfinished
// sequence is resolved when the quiet time reaches ESC_DELAY_MS, an
// unfinished control string or paste at its own limit.
void keydecode_elapsed(KeyDecoder& d, int ms);

// Takes the next decoded event; false when there is none.
bool keydecode_next(KeyDecoder& d, ConsoleEvent& ev);

// Whether bytes wait for more input or for the Esc delay, or the input is
// inside a control string or paste.
bool keydecode_waiting(const KeyDecoder& d);

// Takes one notice of a paste dropped for its size; false when there is none.
bool keydecode_paste_over_limit(KeyDecoder& d);

// Forgets pending bytes, events, an unfinished control string or paste and
// the held buttons (input drained). The terminal's keys stay.
void keydecode_reset(KeyDecoder& d);

// Gives the decoder the key sequences of the terminal's own description.
// They win over the fixed table where the two differ. Only sequences that
// start with ESC and are 2 to SEQUENCE_LIMIT bytes long are taken: a single
// byte is a typed character (some descriptions give DEL for Delete, which
// here is Backspace). Where two share a sequence the first counts.
void keydecode_terminal_keys(KeyDecoder& d, const TerminalKeys& keys);

// A cursor position report, ESC [ row ; col R, as a terminal answers a
// position request (ESC [ 6 n).
struct PositionReport {
    int row = 0, col = 0;
};

// Cuts every complete cursor position report out of bytes from index from
// on, in the order they came, into found; the other bytes close up and keep
// their order. Any row counts, row 1 too, where a report looks like F3 with
// a modifier (ESC [ 1 ; 2 R is Shift+F3): callers cut reports only while
// they wait for answers of their own, so that no answer is ever taken for a
// key. Returns where a report that has begun but is not yet complete starts
// (a suffix of bytes: ESC, ESC [, ESC [ 1 2 ; 4 and so on), or bytes.size()
// when there is none; such a tail is looked at again once more bytes come.
size_t keydecode_cut_reports(std::string& bytes, size_t from, std::vector<PositionReport>& found);
