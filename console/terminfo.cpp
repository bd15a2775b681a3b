// The terminal's description from terminfo (ncursesw's terminfo layer).
#include "terminfo.h"

// Before the terminfo header, whose macros include short names such as
// "buttons" and "lines".
#include "console.h"

#include <curses.h>
#include <term.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Drops the padding delays ("$<2>") a terminfo string may carry: the
// terminals of today need none, and they are not bytes to send.
std::string without_padding(const char* s) {
    std::string out;
    for (const char* p = s; *p != 0; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end != nullptr) {
                p = end;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}

// Reads one string capability; empty when the terminal lacks it.
std::string cap(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return without_padding(s);
}

// The cursor shapes: the entry's Ss, or DECSCUSR on the xterm family and tmux,
// which take it without naming it. The shape given back is DECSCUSR 0, the
// shape the user set up for the terminal, where Ss is DECSCUSR (the entries'
// Se names one fixed shape); otherwise the entry's Se.
void cursor_shapes(TerminalCaps& T) {
    const std::string ss = cap("Ss"), se = cap("Se");
    const char* name = std::getenv("TERM");
    const std::string_view term = name != nullptr ? name : "";
    if (!ss.empty()) {
        T.cursor_under = terminfo_expand(ss, 3);
        if (T.cursor_under == "\033[3 q")
            T.cursor_own = "\033[0 q";
        else
            T.cursor_own = !se.empty() ? se : terminfo_expand(ss, 0);
    } else if (term.starts_with("xterm") || term.starts_with("tmux")) {
        T.cursor_under = "\033[3 q";
        T.cursor_own = "\033[0 q";
    }
    if (T.cursor_under.empty() || T.cursor_own.empty()) {
        T.cursor_under.clear();
        T.cursor_own.clear();
    }
}

// The alternate character set: acsc pairs a VT100 name with the character
// the terminal shows it by, once smacs has selected the set.
void alternate_set(TerminalCaps& T) {
    T.smacs = cap("smacs");
    T.rmacs = cap("rmacs");
    T.enacs = cap("enacs");
    const std::string pairs = cap("acsc");
    if (T.smacs.empty() || T.rmacs.empty()) {
        T.smacs.clear();
        T.rmacs.clear();
        T.enacs.clear();
        return;
    }
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const auto name = static_cast<unsigned char>(pairs[i]);
        const auto shown = static_cast<unsigned char>(pairs[i + 1]);
        if (name < 0x80 && shown > 0x20 && shown < 0x7F) T.acs[name] = static_cast<char>(shown);
    }
}

}  // namespace

// Expands a parametrised capability.
std::string terminfo_expand(const std::string& c, long a, long b) {
    if (c.empty()) return {};
    const char* s = tiparm(c.c_str(), a, b);
    return s != nullptr ? without_padding(s) : std::string();
}

// Reads the terminfo entry of the terminal into T.
bool terminfo_load(int fd, TerminalCaps& T) {
    int err = 0;
    T = TerminalCaps{};
    if (setupterm(nullptr, fd, &err) != OK) return false;
    T.known = true;
    T.cup = cap("cup");
    T.hpa = cap("hpa");
    T.cuf = cap("cuf");
    T.cuf1 = cap("cuf1");
    T.cub = cap("cub");
    T.cub1 = cap("cub1");
    T.cud1 = cap("cud1");
    T.cr = cap("cr");
    T.ech = cap("ech");
    T.el = cap("el");
    T.ed = cap("ed");
    T.clr = cap("clear");
    T.sgr0 = cap("sgr0");
    T.smcup = cap("smcup");
    T.rmcup = cap("rmcup");
    T.cnorm = cap("cnorm");
    T.civis = cap("civis");
    T.bold = cap("bold");
    T.blink = cap("blink");
    T.rev = cap("rev");
    T.setaf = cap("setaf");
    T.setab = cap("setab");
    T.bel = cap("bel");
    T.bce = tigetflag("bce") > 0;
    T.am = tigetflag("am") > 0;
    T.xenl = tigetflag("xenl") > 0;
    T.mouse = !cap("kmous").empty();
    alternate_set(T);
    cursor_shapes(T);
    T.rows = std::max(tigetnum("lines"), 0);
    T.cols = std::max(tigetnum("cols"), 0);
    int n = tigetnum("colors");
    if (T.setaf.empty() || T.setab.empty() || n < 8)
        T.colours = 0;
    else
        T.colours = n >= 16 ? 16 : 8;
    if (T.cup.empty()) return false;
    if (T.clr.empty()) T.clr = terminfo_expand(T.cup, 0, 0) + T.ed;
    if (T.cr != "\r") T.cr.clear();
    if (T.cud1 != "\n") T.cud1.clear();  // a plain line feed only; anything else is not used
    // Joined SGR parameters are used when the terminal's own strings are the
    // ECMA-48 ones.
    bool ansi = (T.bold.empty() || T.bold == "\033[1m") &&
                (T.blink.empty() || T.blink == "\033[5m") && (T.rev.empty() || T.rev == "\033[7m");
    for (int i = 0; ansi && i < T.colours; ++i) {
        std::string f = i < 8 ? "\033[3" + std::to_string(i) + "m"
                              : "\033[9" + std::to_string(i - 8) + "m";
        std::string b = i < 8 ? "\033[4" + std::to_string(i) + "m"
                              : "\033[10" + std::to_string(i - 8) + "m";
        ansi = terminfo_expand(T.setaf, i) == f && terminfo_expand(T.setab, i) == b;
    }
    T.ansi = ansi;
    return true;
}


// Reads the key strings of the loaded terminal, or of the named entry.
std::vector<std::pair<std::string, int>> terminfo_keys(const char* name) {
    static constexpr std::pair<const char*, int> KEYS[] = {
        {"kf1", PCKEY_F1},     {"kf2", PCKEY_F2},     {"kf3", PCKEY_F3},    {"kf4", PCKEY_F4},
        {"kf5", PCKEY_F5},     {"kf6", PCKEY_F6},     {"kf7", PCKEY_F7},    {"kf8", PCKEY_F8},
        {"kf9", PCKEY_F9},     {"kf10", PCKEY_F10},   {"kf11", PCKEY_F11},  {"kf12", PCKEY_F12},
        {"khome", PCKEY_HOME}, {"kend", PCKEY_END},   {"kcuu1", PCKEY_UP},  {"kcud1", PCKEY_DOWN},
        {"kcuf1", PCKEY_RIGHT}, {"kcub1", PCKEY_LEFT}, {"kpp", PCKEY_PGUP}, {"knp", PCKEY_PGDN},
        {"kich1", PCKEY_INS},  {"kdch1", PCKEY_DEL},
    };
    TERMINAL* loaded = cur_term;
    if (name != nullptr) {
        int err = 0;
        if (setupterm(name, STDOUT_FILENO, &err) != OK) {
            set_curterm(loaded);
            return {};
        }
    } else if (loaded == nullptr) {
        return {};
    }
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [capname, code] : KEYS) {
        std::string s = cap(capname);
        if (!s.empty()) out.emplace_back(std::move(s), code);
    }
    if (name != nullptr) {
        TERMINAL* named = set_curterm(loaded);
        if (named != loaded) del_curterm(named);
    }
    return out;
}
