// The data folder of the orba command, where it keeps work/ and results/
// (drive B, with printer.wrk and results.csv): the one rule that orba makes
// it by and that orbareport finds its results.csv by. Inline code with no
// library, as the report tool reads it without the work file's own.
#pragma once

#include <cstdlib>
#include <string>

// ${XDG_DATA_HOME:-$HOME/.local/share}/orba without a trailing slash; a
// relative XDG_DATA_HOME is ignored, as the XDG base directory rules say.
// Empty when there is none: no usable XDG_DATA_HOME and HOME unset or empty.
inline std::string ORBADATAFOLDER() {
    // A folder and a name in it: the root keeps its one slash.
    const auto within = [](std::string folder, const char* name) {
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return (folder == "/" ? "" : folder) + "/" + name;
    };
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return within(data, "orba");
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return within(home, ".local/share/orba");
}
