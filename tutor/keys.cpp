// The key notation of the worked examples: what a lesson tells the user to
// type, turned into PC key codes for the procedure and into words for the
// page.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "tutor/tutor.h"

namespace {

struct NAMEDKEY {
    std::string_view name;  // as written in braces
    int code;               // its PC key code
    std::string_view word;  // as the page names it
};

constexpr std::array<NAMEDKEY, 22> NAMEDKEYS = {{
    {"Enter", 13, "Enter"},         {"Esc", 27, "Esc"},          {"Tab", 9, "Tab"},
    {"Space", ' ', "Space"},
    {"BackTab", PCKEY_BACKTAB, "Shift+Tab"}, {"Bksp", 8, "Backspace"},
    {"Up", PCKEY_UP, "Up"},         {"Down", PCKEY_DOWN, "Down"}, {"Left", PCKEY_LEFT, "Left"},
    {"Right", PCKEY_RIGHT, "Right"}, {"PgUp", PCKEY_PGUP, "PgUp"}, {"PgDn", PCKEY_PGDN, "PgDn"},
    {"Home", PCKEY_HOME, "Home"},   {"End", PCKEY_END, "End"},   {"F1", PCKEY_F1, "F1"},
    {"F2", PCKEY_F2, "F2"},         {"F3", PCKEY_F3, "F3"},      {"F4", PCKEY_F4, "F4"},
    {"F5", PCKEY_F5, "F5"},         {"F6", PCKEY_F6, "F6"},      {"F9", PCKEY_F9, "F9"},
    {"F10", PCKEY_F10, "F10"},
}};

const NAMEDKEY* named(std::string_view name) {
    for (const NAMEDKEY& k : NAMEDKEYS)
        if (k.name == name) return &k;
    return nullptr;
}

// One step of the notation: a run of typed characters or one named key.
struct STEP {
    std::string_view text;         // the typed characters (empty for a named key)
    const NAMEDKEY* key = nullptr;
};

// The steps, or false with the reason.
bool steps(std::string_view keys, std::vector<STEP>& out, std::string& why) {
    out.clear();
    size_t i = 0;
    while (i < keys.size()) {
        if (keys[i] == '{') {
            const size_t close = keys.find('}', i);
            if (close == std::string_view::npos) {
                why = "a brace left open at character " + std::to_string(i + 1);
                return false;
            }
            const std::string_view name = keys.substr(i + 1, close - i - 1);
            i = close + 1;
            // Empty braces part two runs of typed characters on the page:
            // a chooser's letter and the value typed after it.
            if (name.empty()) continue;
            const NAMEDKEY* key = named(name);
            if (key == nullptr) {
                why = "no key is named {" + std::string(name) + "}";
                return false;
            }
            out.push_back({{}, key});
        } else {
            const size_t end = keys.find('{', i);
            const size_t stop = end == std::string_view::npos ? keys.size() : end;
            out.push_back({keys.substr(i, stop - i), nullptr});
            i = stop;
        }
    }
    return true;
}

}  // namespace

bool TUTORKEYS(std::string_view keys, std::vector<int>& codes, std::string& why) {
    std::vector<STEP> list;
    codes.clear();
    if (!steps(keys, list, why)) return false;
    for (const STEP& s : list) {
        if (s.key != nullptr) {
            codes.push_back(s.key->code);
            continue;
        }
        for (const char c : s.text) codes.push_back(static_cast<unsigned char>(c));
    }
    return true;
}

std::vector<std::string> TUTORKEYTEXT(std::string_view keys, int width) {
    std::vector<STEP> list;
    std::string why;
    std::vector<std::string> lines;
    if (!steps(keys, list, why)) return lines;
    std::string line;
    for (const STEP& s : list) {
        const std::string word = s.key != nullptr ? std::string(s.key->word) : std::string(s.text);
        const size_t needed = line.empty() ? word.size() : line.size() + 2 + word.size();
        if (!line.empty() && needed > static_cast<size_t>(width)) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += "  ";
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
