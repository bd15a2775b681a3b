// The loading of the module's start-up state (procedures/state.h) from the
// settings file.
#include <cstdio>
#include <cstring>

#include "module/module.h"
#include "module/settings.h"
#include "procedures/state.h"
#include "screen/screen.h"

static_assert(sizeof FIELD1 == sizeof SETTINGS{}.field1 && sizeof TOPLINE == sizeof SETTINGS{}.top &&
              sizeof BOTTOMLINE == sizeof SETTINGS{}.bottom);

namespace {

// Writes the failure message on the normal screen of the terminal.
void settingsfailure() {
    CLS(LIGHTGREY);
    for (int i = 0; i < 11; ++i) std::fputc('\n', stdout);
    std::fputs(SETTINGSFAILURE, stdout);
    for (int i = 0; i < 10; ++i) std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

// Reads orba.sys; a missing, unreadable or invalid file shows the message.
bool LOADSETTINGS(const char* path) {
    SETTINGS s;
    if (!READSETTINGSFILE(path, s)) {
        settingsfailure();
        return false;
    }
    DISPLAYMODE = s.displaymode;
    OUTPUTFLAG = s.outputflag;
    std::memcpy(FIELD1, s.field1, sizeof FIELD1);
    std::memcpy(TOPLINE, s.top, sizeof TOPLINE);
    std::memcpy(BOTTOMLINE, s.bottom, sizeof BOTTOMLINE);
    return true;
}
