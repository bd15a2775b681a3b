// Terminal output in readable form for failure messages.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// The bytes with \e for ESC, \r, \n, \b and \xNN for the other control
// codes; at most `most` of them, the length said after a cut.
inline std::string readable(std::string_view bytes, size_t most = std::string_view::npos) {
    std::string t;
    for (unsigned char ch : bytes.substr(0, most)) {
        if (ch == 0x1B) {
            t += "\\e";
        } else if (ch == '\r') {
            t += "\\r";
        } else if (ch == '\n') {
            t += "\\n";
        } else if (ch == '\b') {
            t += "\\b";
        } else if (ch < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", ch);
            t += buf;
        } else {
            t.push_back(static_cast<char>(ch));
        }
    }
    if (bytes.size() > most) t += "... (" + std::to_string(bytes.size()) + " bytes)";
    return t;
}
