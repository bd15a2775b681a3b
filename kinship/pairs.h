// What the association module's procedures share: the entry of pairs of
// values (entries A, B and C), the p lines that name their tail, and the
// result box that is also the report block.
#pragma once

#include <string>
#include <vector>

#include "workfile/workfile.h"

// The pairs typed so far, in the order typed.
struct PAIRS {
    std::vector<double> x, y;
};

// How a pass of pair entry ended: F10 after the pairs (ENTERED, also with
// none), help or a box shown (RESTART).
enum PAIRSEND { ENTERED, RESTART };

// The words of a pair entry: its title screen, help pages, the box's heading
// and the two fields' labels (" X =", " Y =").
struct PAIRSFORM {
    void (*titlescreen)();
    void (*help)();
    const char* heading;
    const char* xlabel;
    const char* ylabel;
};

// Reads pairs through two signed fields until F10 or the 200th pair (the
// case-limit box). RESTART after the help pages.
PAIRSEND READPAIRS(const PAIRSFORM& form, PAIRS& pairs);

// The message for fewer than 3 pairs, on a cleared screen, one key.
void TOOFEWPAIRS();

// A p with its tail as the result boxes show it: "p = 0.01234  two-tailed"
// or "p < 0.00001  ...", the label padded by the caller.
std::string PTEXT(double p);

// The result box below the title, its lines padded to the longest, centred,
// and the report block of the same lines under its name; WFEND writes block
// and rows. Then the status band with the exit legend; returns the key.
int RESULTBOX(WORKFILE& wf, const char* name, const std::vector<std::string>& lines);
