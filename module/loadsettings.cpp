// The loading of the module's start-up state (procedures/state.h) from the
// settings file.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "module/module.h"
#include "module/settings.h"
#include "procedures/state.h"
#include "screen/screen.h"

static_assert(sizeof FIELD1 == sizeof SETTINGS{}.field1 && sizeof TOPLINE == sizeof SETTINGS{}.top &&
              sizeof BOTTOMLINE == sizeof SETTINGS{}.bottom);

std::string SETTINGSPROBLEM;

namespace {

// Writes the failure message on the normal screen of the terminal.
void settingsfailure() {
    CLS(LIGHTGREY);
    for (int i = 0; i < 11; ++i) std::fputc('\n', stdout);
    std::fputs(SETTINGSFAILURE, stdout);
    for (int i = 0; i < 10; ++i) std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A text as it can be shown safely on a terminal: control characters as '?'.
std::string shown(const std::string& text) {
    std::string safe = text;
    for (char& c : safe)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return safe;
}

// The folder a settings path lies in, as a whole path where it can be had.
std::string folderof(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == 0) return "/";
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    if (folder[0] == '/') return folder;
    std::vector<char> cwd(4096);
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) return folder == "." ? "the current folder" : folder;
    return folder == "." ? std::string(cwd.data()) : std::string(cwd.data()) + "/" + folder;
}

// What is wrong with the settings file, in which folder, and how to get a
// good one: for standard error once the terminal is given back.
std::string problem(const std::string& path, const std::string& what, bool missing) {
    const size_t slash = path.find_last_of('/');
    const std::string name = shown(slash == std::string::npos ? path : path.substr(slash + 1));
    const std::string folder = shown(folderof(path));
    const std::string remedy = missing ? "; run orba, or write one there with orbaset"
                                       : "; run orba, or write a new one with orbaset";
    return missing ? name + " is missing in " + folder + remedy
                   : name + " in " + folder + " " + what + remedy;
}

}  // namespace

// Reads orba.sys; a missing, unreadable or invalid file shows the message.
bool LOADSETTINGS(const char* path) {
    SETTINGSPROBLEM.clear();
    SETTINGS s;
    const char* reason = nullptr;
    int error = 0;
    FILE* f = OPENSETTINGS(path, &reason, &error);
    if (f == nullptr) {
        settingsfailure();
        const std::string why = reason != nullptr ? reason : std::strerror(error);
        SETTINGSPROBLEM = problem(path, "cannot be read (" + why + ")", error == ENOENT || error == ENOTDIR);
        return false;
    }
    const bool valid = READSETTINGS(f, s);
    // A file that fails to read is refused as an unreadable one.
    const int readerror = std::ferror(f) ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(f);
    if (!valid || readerror != 0) {
        settingsfailure();
        SETTINGSPROBLEM =
            readerror != 0
                ? problem(path, "cannot be read (" + std::string(std::strerror(readerror)) + ")", false)
                : problem(path, "is not a valid settings file (its display mode is not 0, 1 or 2)", false);
        return false;
    }
    DISPLAYMODE = s.displaymode;
    OUTPUTFLAG = s.outputflag;
    std::memcpy(FIELD1, s.field1, sizeof FIELD1);
    std::memcpy(TOPLINE, s.top, sizeof TOPLINE);
    std::memcpy(BOTTOMLINE, s.bottom, sizeof BOTTOMLINE);
    return true;
}
