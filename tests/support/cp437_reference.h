// The 7-bit reference of the code page 437 table, made by
// tests/console/reference/cp437_7bit.py: for each code of the high half, the
// C library's ASCII transliteration and the single-line box character of
// the same shape.
#pragma once

#include <fstream>
#include <string>
#include <vector>

// One line of tests/console/reference/cp437_7bit.txt.
struct SevenBitReference {
    int code;
    std::string ascii;  // the C library's one-character transliteration, or "none"
    char32_t light;     // the single-line box character of the same shape, or 0
};

// The 128 lines, codes 0x80 to 0xFF.
inline std::vector<SevenBitReference> seven_bit_reference() {
    std::ifstream in(std::string(ORBA_SOURCE_DIR) + "/tests/console/reference/cp437_7bit.txt");
    std::vector<SevenBitReference> out;
    for (std::string code, ascii, light; in >> code >> ascii >> light;)
        out.push_back({std::stoi(code, nullptr, 16), ascii,
                       light == "none" ? U'\0' : static_cast<char32_t>(std::stoul(light, nullptr, 16))});
    return out;
}
