// Fuzz target for the settings reader: any bytes must give either a refusal
// or module state whose texts fit their buffers, and the screens that show
// those texts must draw without touching memory outside the image.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "ordalis/ordalis.h"
#include "module/settings.h"
#include "procedures/procedures.h"
#include "screen/screen.h"
#include "procedures/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        console_use_headless();
        return true;
    }();
    (void)once;
    // fmemopen refuses an empty buffer: an empty file is /dev/null.
    FILE* f = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb")
                       : std::fopen("/dev/null", "rb");
    if (f == nullptr) return 0;
    SETTINGS s;
    const bool ok = READSETTINGS(f, s);
    std::fclose(f);
    if (!ok) return 0;
    if (s.displaymode < 0 || s.displaymode > 2) std::abort();
    if (s.outputflag < 0 || s.outputflag > 9) std::abort();
    if (s.field1[16] != '\0' || s.top[81] != '\0' || s.bottom[81] != '\0') std::abort();
    if (std::strlen(s.field1) > 16 || std::strlen(s.top) > 81 || std::strlen(s.bottom) > 81)
        std::abort();
    DISPLAYMODE = s.displaymode;
    std::memcpy(TOPLINE, s.top, sizeof TOPLINE);
    std::memcpy(BOTTOMLINE, s.bottom, sizeof BOTTOMLINE);
    // The texts as the module shows them: top lines, and the bottom line on row 25.
    headless::reset();
    PROGRAMTITLE = ORDALISTITLE;
    ROW25TEXT = BOTTOMLINE;
    RUNMODE = 2;
    CLS(0);
    SHOWTOPLINES(0x0A);
    STATUSLINE(0x30, 1, 0, 9);
    return 0;
}
