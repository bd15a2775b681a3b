// What every procedure's result screen shares: a result line shown on the
// screen and added to the work file's block, and the guard against -0.
#include <cmath>
#include <cstdio>

#include "procedures/procedures.h"
#include "screen/screen.h"

// +0 for a value that would print as "-0.000..." with that many decimals.
double SHOWNVALUE(double value, int places) {
    if (!std::signbit(value)) return value;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    for (const char* c = text + 1; *c != '\0'; ++c)
        if (*c != '0' && *c != '.') return value;
    return 0.0;
}

// Rounds half away from zero; +0 for anything that rounds to zero.
double WHOLEVALUE(double value) {
    const double whole = std::round(value);
    return whole == 0 ? 0.0 : whole;
}

// One result line on the screen and in the block.
void RESULTLINE(WORKFILE& wf, int row, int col, const char* text) {
    PRINTAT(0x1F, row, col, text);
    WFPRINT(wf, "\n%s", text);
}
