// The module's start-up from its command line, the output-disk prompts, the
// opening of the work file and the results file beside it, and the dispatch
// loop of the procedure menu.
#include "ordalis/ordalis.h"

#include <cstring>
#include <string>

#include "module/module.h"
#include "procedures/procedures.h"
#include "procedures/state.h"
#include "screen/screen.h"
#include "workfile/workfile.h"

bool (*ORDALIS_OPEN_HOOK)() = nullptr;

PROCEDURETABLE DISPATCHTABLE = {nullptr,    CHIASSOC, CHISQ2X2, CHISQNXM, KENDALLTAU, KENDALLPARTIAL,
                                nullptr,    nullptr,  MULTISERIAL,  nullptr,  MANNWHITNEY};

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

// Runs the procedure that a menu result names (1 to 10, or the codes of the
// letters a to j); every other result calls nothing.
void DISPATCH(const PROCEDURETABLE& procedures, int r, WORKFILE& wf) {
    if (r >= 'a' && r <= 'j') r -= 96;
    if (r < 1 || r > 10 || procedures[r] == nullptr) return;
    procedures[r](wf);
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
int ORDALISMAIN(int argc, char** argv, const PROCEDURETABLE& procedures) {
    RESETSTATE();
    LIBRARYCOPY = MODULECOPY;
    PROGRAMTITLE = ORDALISTITLE;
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

    if (ORDALIS_OPEN_HOOK != nullptr && !ORDALIS_OPEN_HOOK()) return 1;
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
    if (path.empty()) FATAL(WFOPENFAILED, 1, WFNODRIVE(name));
    if (!WFOPEN(wf, path.c_str())) FATAL(WFOPENFAILED, 1, WFDETAIL(wf));
    // The results file lies beside the work file, wherever that is.
    if (!RESULTSOPEN(wf.results, RESULTSPATH(path).c_str()))
        FATAL(RESULTSOPENFAILED, 1, RESULTSDETAIL(wf.results));

    for (;;) {
        const int r = PROCMENU();
        if (r == LEAVECODE) {
            ONEMOMENT("");
            if (!WFCLOSE(wf)) FATAL(WFCLOSEFAILED, 1, WFDETAIL(wf));
            if (!RESULTSCLOSE(wf.results)) FATAL(RESULTSCLOSEFAILED, 1, RESULTSDETAIL(wf.results));
            return 0;
        }
        DISPATCH(procedures, r, wf);
    }
}
