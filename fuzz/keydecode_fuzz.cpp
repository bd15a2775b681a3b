// Fuzz target for the key decoder: any bytes, with quiet times in between,
// must give only sound events and leave nothing waiting once the input has
// been quiet long enough; and no byte of a well-formed control sequence,
// control string or paste put in among them may come out as a key.
//
// The input is a script:
//   0xFE n                   n milliseconds of quiet
//   0xFD kind n gap b1..bn   a well-formed item built from b1..bn (below),
//                            fed after the decoder has gone idle, with up to
//                            ESC_DELAY_MS - 1 of quiet between its bytes
//   any other byte           that byte as input
// Items: kind % 4 == 0 a CSI sequence (parameter and intermediate bytes,
// then a final byte), introduced by ESC [ or by the C1 CSI raw or in UTF-8,
// which gives at most one key with an extended PC code or one mouse report;
// 1 a control string (OSC, DCS, APC, PM, SOS, each in its 7-bit, raw C1 or
// UTF-8 C1 form) ended by BEL or ST (in its three forms), which gives
// nothing; 3 the same with its text repeated past 64 KiB; 2 a paste, in
// which a byte 0x1B stands for a start marker nested inside and 0x9B for a
// control sequence or string (a report, a key, in 7-bit and C1 forms), which
// gives exactly one paste event with the text between the markers, nested
// markers and sequences removed. In strings and pastes a payload byte from
// 0x80 up stands for a whole UTF-8 character, some of whose bytes lie in
// 0x80-0x9F, the C1 range, where they must not be read as C1 controls.
// An odd first byte gives the decoder the vt100's key strings.
//
// With libFuzzer (clang -fsanitize=fuzzer) the entry point below is used as
// it is; built without it (ORBA_FUZZ_MAIN) the program runs the files named
// on its command line, or else a fixed number of pseudo-random inputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "console/keydecode.h"

namespace {

// Stops the run on a broken invariant.
void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "keydecode_fuzz: %s\n", what);
        std::abort();
    }
}

// The key strings of the vt100's terminfo entry.
const TerminalKeys VT100 = {
    {"\x1bOP", 315}, {"\x1bOQ", 316}, {"\x1bOR", 317}, {"\x1bOS", 318}, {"\x1bOt", 319},
    {"\x1bOu", 320}, {"\x1bOv", 321}, {"\x1bOl", 322}, {"\x1bOw", 323}, {"\x1bOx", 324},
    {"\x1bOA", 328}, {"\x1bOB", 336}, {"\x1bOC", 333}, {"\x1bOD", 331},
};

// Takes every event out, checks it and returns them.
std::vector<ConsoleEvent> drain(KeyDecoder& d) {
    std::vector<ConsoleEvent> out;
    ConsoleEvent ev;
    while (keydecode_next(d, ev)) {
        if (ev.kind == ConsoleEvent::KEY) {
            require(ev.key > 0 && ev.key < 512, "key code out of range");
            // Ctrl+C, Backspace, Tab, Ctrl+L (the repaint), Enter, Ctrl+Z,
            // Esc and Ctrl+Backslash.
            bool control_kept = ev.key == 3 || ev.key == 8 || ev.key == 9 || ev.key == 12 ||
                                ev.key == 13 || ev.key == 26 || ev.key == 27 || ev.key == 28;
            require(ev.key >= 32 || control_kept, "a control code that no key needs");
        } else if (ev.kind == ConsoleEvent::MOUSE) {
            require(ev.buttons >= 0 && ev.buttons <= 3, "mouse buttons out of range");
            require(ev.row >= 1 && ev.col >= 1, "mouse position below 1");
        } else {
            require(ev.kind == ConsoleEvent::PASTE, "event of no kind");
            require(!ev.text.empty() && ev.text.size() <= PASTE_LIMIT, "paste text size");
        }
        out.push_back(ev);
    }
    return out;
}

// Checks what the decoder holds.
void check_held(const KeyDecoder& d) {
    require(d.pending.size() <= 2 * SEQUENCE_LIMIT, "pending bytes keep growing");
    require(d.paste.size() <= PASTE_LIMIT, "paste text over its limit");
    require(d.paste_csi.size() <= 8, "a sequence inside a paste kept whole");
}

// Lets the input go quiet until nothing waits.
void settle(KeyDecoder& d) {
    for (int i = 0; i < 4 && keydecode_waiting(d); ++i) keydecode_elapsed(d, PASTE_QUIET_MS);
    require(!keydecode_waiting(d), "input still waiting after every timeout");
    drain(d);
}

enum ItemKind { CSI, STRING, PASTE, LONG_STRING };

// UTF-8 characters that stand for payload bytes from 0x80 up; several have
// bytes in the C1 range 0x80-0x9F (U+00DC is C3 9C, the raw ST's value).
constexpr const char* CHARACTERS[] = {
    "\xc3\x9c", "\xc3\x9b", "\xc3\xa9", "\xc2\xa0", "\xe2\x94\x9c", "\xe2\x95\x9d",
    "\xe2\x9b\x80", "\xe2\x82\xac", "\xed\x9f\xbf", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf",
};

// Control sequences and strings that stand for payload byte 0x9B in a paste.
constexpr const char* SEQUENCES[] = {
    "\x1b[A", "\x1b[12;34R", "\x9b" "12;34R", "\xc2\x9b" "1;5A", "\x1b]52;c;MTIz\x07",
    "\x9d" "11;rgb:0/0/0\x9c", "\x1bP1$r0m\x1b\\", "\x1b(B", "\x1bOP", "\x8f" "Q",
    "\x1b[200~", "\xc2\x9d" "0;\xc3\x9c\xc2\x9c", "\x1b" "7",
};

// The three forms of a C1 control whose 7-bit form is ESC x.
std::string c1(char x, unsigned form) {
    if (form % 3 == 0) return std::string("\x1b") + x;
    std::string s = form % 3 == 2 ? "\xc2" : "";
    return s + static_cast<char>(x + 0x40);
}

// Builds a well-formed item from payload bytes; for a paste also the text it
// must give.
std::string build_item(ItemKind kind, const uint8_t* p, size_t n, uint8_t gap, std::string& text) {
    std::string item;
    if (kind == CSI) {
        std::string params;
        for (size_t i = 0; i + 1 < n; ++i) params.push_back(static_cast<char>(0x20 + p[i] % 32));
        char fin = static_cast<char>(0x40 + (n > 0 ? p[n - 1] : 0) % 63);
        // Not items here: ESC [ M (X10 mouse, three bytes follow), ESC [ [
        // (Linux function key, one byte follows) and the paste start marker.
        if (params.empty() && (fin == 'M' || fin == '[')) fin = 'A';
        if (params == "200" && fin == '~') fin = '}';
        item = c1('[', gap >> 5) + params + fin;
    } else if (kind == STRING || kind == LONG_STRING) {
        static constexpr char INTRODUCERS[] = "]P_^X";
        const unsigned first = n > 0 ? p[0] : 0;
        item = c1(INTRODUCERS[first % 5], first / 5);
        std::string body;
        for (size_t i = 1; i < n; ++i) {
            char c = static_cast<char>(p[i]);
            if (p[i] >= 0x80)
                body += CHARACTERS[p[i] % std::size(CHARACTERS)];
            else
                body.push_back(c == 0x1B ? 'e' : c == 0x07 ? 'b' : c);
        }
        if (kind == LONG_STRING) {
            if (body.empty()) body = "1";
            while (item.size() <= 70000) item += body;
        } else {
            item += body;
        }
        item += (gap & 0x80) != 0 ? std::string("\x07") : c1('\\', gap);
    } else {
        item = "\x1b[200~";
        for (size_t i = 0; i < n; ++i) {
            if (p[i] == 0x1B) {
                item += "\x1b[200~";
            } else if (p[i] == 0x9B) {
                item += SEQUENCES[(i + gap) % std::size(SEQUENCES)];
            } else if (p[i] >= 0x80) {
                item += CHARACTERS[p[i] % std::size(CHARACTERS)];
                text += CHARACTERS[p[i] % std::size(CHARACTERS)];
            } else {
                item.push_back(static_cast<char>(p[i]));
                text.push_back(static_cast<char>(p[i]));
            }
        }
        item += "\x1b[201~";
    }
    return item;
}

// Feeds one well-formed item to an idle decoder and checks what it gave.
void feed_item(KeyDecoder& d, ItemKind kind, const uint8_t* p, size_t n, uint8_t gap) {
    settle(d);
    std::string text;
    std::string item = build_item(kind, p, n, gap, text);
    for (size_t i = 0; i < item.size(); ++i) {
        keydecode_feed(d, static_cast<unsigned char>(item[i]));
        if ((i + gap) % 3 == 0) keydecode_elapsed(d, gap % ESC_DELAY_MS);
        check_held(d);
    }
    require(!keydecode_waiting(d), "a well-formed item was not consumed whole");
    std::vector<ConsoleEvent> got = drain(d);
    if (kind == CSI) {
        require(got.size() <= 1, "a control sequence gave more than one event");
        require(got.empty() || got[0].kind != ConsoleEvent::KEY || got[0].key >= 256,
                "a control sequence gave a character key");
        require(got.empty() || got[0].kind != ConsoleEvent::PASTE, "a control sequence pasted");
    } else if (kind == STRING || kind == LONG_STRING) {
        require(got.empty(), "a control string gave an event");
    } else if (text.empty()) {
        require(got.empty(), "an empty paste gave an event");
    } else {
        require(got.size() == 1 && got[0].kind == ConsoleEvent::PASTE, "a paste gave keys");
        require(got[0].text == text, "a paste gave the wrong text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KeyDecoder d;
    if (size > 0 && (data[0] & 1) != 0) keydecode_terminal_keys(d, VT100);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFE && i + 1 < size) {
            keydecode_elapsed(d, data[++i]);
        } else if (data[i] == 0xFD && i + 3 < size) {
            auto kind = static_cast<ItemKind>(data[i + 1] % 4);
            size_t n = data[i + 2];
            uint8_t gap = data[i + 3];
            i += 4;
            if (n > size - i) n = size - i;
            feed_item(d, kind, data + i, n, gap);
            i += n;
            --i;  // the loop steps past the item
        } else {
            keydecode_feed(d, data[i]);
        }
        check_held(d);
        drain(d);
    }
    settle(d);
    return 0;
}

#ifdef ORBA_FUZZ_MAIN
int main(int argc, char** argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        }
        return 0;
    }
    // Random inputs biased towards the bytes sequences are made of.
    std::mt19937 rng(12345);
    const std::string alphabet =
        "\x1b[O<M;~0123456789ABCDPQRSmHF]P_^X\\\x07\x7f\r\n\xc3\xa9\xe2\x94\xf3\xfe\xfd"
        "\x9b\x9d\x90\x9f\x9e\x98\x9c\x8f\xc2";
    for (int run = 0; run < 200000; ++run) {
        std::string bytes(rng() % 40, '\0');
        for (char& c : bytes)
            c = rng() % 4 == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::puts("keydecode_fuzz: 200000 inputs, no fault");
    return 0;
}
#endif
