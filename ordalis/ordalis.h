// The ordalis program: the non-parametric statistics module, as the table
// the module frame (module/module.h) runs, and the names its tests and
// benchmarks use for it.
#pragma once

#include "module/module.h"
#include "workfile/workfile.h"

// The module's program title in the status band.
constexpr const char* ORDALISTITLE = "The ORBA System  " ORBA_VERSION;

// The program's procedures by menu result 1 to 10; an entry without one
// holds nullptr.
extern PROCEDURETABLE DISPATCHTABLE;

// The module: its title, the " Non-Parametric Options " menu of ten entries
// with DISPATCHTABLE's procedures, the three introduction pages, the credits
// box and the --help text.
extern const MODULETABLE ORDALISMODULE;

// Runs the module from its command line to its end, as ORDALISMODULE with
// the given procedures in place of DISPATCHTABLE (MODULEMAIN).
int ORDALISMAIN(int argc, char** argv, const PROCEDURETABLE& procedures);

// The module's menu, introduction pages and credits box (MODULEMENU,
// MODULEINTRO, MODULECREDITS with ORDALISMODULE).
int16_t PROCMENU();
void INTROSCREEN();
void CREDITSBOX();

// Runs the procedure that a menu result names among the given procedures;
// other results call nothing (MODULEDISPATCH).
void DISPATCH(const PROCEDURETABLE& procedures, int r, WORKFILE& wf);

// The frame's terminal hook under the module's older name.
inline bool (*&ORDALIS_OPEN_HOOK)() = MODULE_OPEN_HOOK;
