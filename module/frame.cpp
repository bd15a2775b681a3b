// A module's start-up from its command line, the output-disk prompts, the
// opening of the work file and the results file beside it, and the dispatch
// loop from the procedure menu to the procedures of the module's table.
#include <cstdlib>
#include <cstring>
#include <string>

#include "module/module.h"
#include "procedures/state.h"
#include "screen/screen.h"
#include "workfile/workfile.h"

bool (*MODULE_OPEN_HOOK)() = nullptr;

namespace {

// Asks for the output disk in drive A, on a cleared screen.
void driveaprompt() {
    CLS(BLACKONBLACK);
    PRINTAT(YELLOW, 10, 19, "Insert your ORBA OUTPUT DISK in Drive A");
    STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

// Asks for the output disk in drive B, in a centred red box.
void drivebprompt() {
    SETLINE(1, "");
    SETLINE(2, " Insert your ORBA OUTPUT DISK in Drive B ");
    SETLINE(3, "");
    CLS(BLACKONBLACK);
    BOX(2, WHITEONRED, 25, 80, 3);
    STATUSLINE(WHITEONRED, NOLEGEND, KEYWAIT, PRESSSPACEBAR);
}

}  // namespace

// Runs the procedure that a menu result names; results without an entry, or
// entries without a procedure, call nothing.
void MODULEDISPATCH(const MODULETABLE& module, int r, WORKFILE& wf) {
    if (r >= 'a' && r <= 'z') r -= 96;
    const auto entries = static_cast<int>(module.entries.size());
    const auto procedures = static_cast<int>(module.procedures.size());
    if (r < 1 || r > entries || r >= procedures || module.procedures[static_cast<size_t>(r)] == nullptr)
        return;
    module.procedures[static_cast<size_t>(r)](wf);
}

// Converts a command-line number, saturating instead of wrapping.
long ARGNUMBER(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long v = 0;
    while (*p >= '0' && *p <= '9') {
        if (v < 1000000) v = v * 10 + (*p - '0');
        ++p;
    }
    return negative ? -v : v;
}

// The module from its settings file to the end of its dispatch loop.
void MODULEFILEFAILED(const WFFAILURE& failure) { FATAL(failure.message, 1, failure.detail); }

int MODULEMAIN(const MODULETABLE& module, int argc, char** argv) {
    RESETSTATE();
    LIBRARYCOPY = MODULECOPY;
    PROGRAMTITLE = module.title;
    ROW25TEXT = BOTTOMLINE;

    if (!LOADSETTINGS()) return 1;

    // Only 0, 1 and 2 name a display mode; anything else is taken as colour.
    if (argc > 1) {
        const long mode = ARGNUMBER(argv[1]);
        DISPLAYMODE = static_cast<int16_t>(mode >= 0 && mode <= 2 ? mode : 1);
    }
    if (argc > 2 && argv[2] != nullptr) {
        std::strncpy(IDENTIFIER, argv[2], sizeof IDENTIFIER - 1);
        IDENTIFIER[sizeof IDENTIFIER - 1] = '\0';
    }
    const long runmode = argc > 3 ? ARGNUMBER(argv[3]) : 0;
    if (runmode < 0 || runmode > 3) return 0;
    RUNMODE = static_cast<int16_t>(runmode);

    bool drivea = false;
    if (RUNMODE == 3) {
        OUTPUTFLAG = 1;
        RUNMODE = 2;
        std::memset(TOPLINE, 0, sizeof TOPLINE);
        drivea = true;
    }

    if (MODULE_OPEN_HOOK != nullptr && !MODULE_OPEN_HOOK()) return 1;
    // A terminal without colours shows the colour modes as the monochrome
    // adapter does: only there do the light bar and the highlighted texts
    // differ from the rest by reverse video.
    if (CONSOLE->colours() == 0) DISPLAYMODE = 0;

    // The key that ends a prompt is not examined: every key goes on.
    if (drivea)
        driveaprompt();
    else if (OUTPUTFLAG == 0)
        drivebprompt();

    ONEMOMENT("");
    const char* name = drivea ? "a:printer.wrk" : OUTPUTFLAG != 0 ? "printer.wrk" : "b:printer.wrk";
    const std::string path = WFPATH(name);
    WORKFILE wf;
    WFFAILED = MODULEFILEFAILED;
    if (path.empty()) FATAL(WFOPENFAILED, 1, WFNODRIVE(name));
    // In the folders that orba made private, a symbolic link in the place of
    // either file was put there by someone else: it is refused, never
    // followed. Drive A is never one of them.
    const char* nofollow = std::getenv(WFNOFOLLOWVARIABLE);
    const bool nolinks = !drivea && nofollow != nullptr && *nofollow != '\0';
    if (!WFOPEN(wf, path.c_str(), nolinks)) FATAL(WFOPENFAILED, 1, WFDETAIL(wf));
    // The results file lies beside the work file, wherever that is.
    if (!RESULTSOPEN(wf.results, RESULTSPATH(path).c_str(), nolinks))
        FATAL(RESULTSOPENFAILED, 1, RESULTSDETAIL(wf.results));

    for (;;) {
        const int r = MODULEMENU(module);
        if (r == LEAVECODE) {
            ONEMOMENT("");
            if (!WFCLOSE(wf)) FATAL(WFCLOSEFAILED, 1, WFDETAIL(wf));
            if (!RESULTSCLOSE(wf.results)) FATAL(RESULTSCLOSEFAILED, 1, RESULTSDETAIL(wf.results));
            return 0;
        }
        MODULEDISPATCH(module, r, wf);
    }
}
