// The keys the headless console gives once a test's key script has run out.
// Seven F10s and then an 'a' lead out of every screen of both programs: F10
// leaves one level at a time, the 'a' answers the level chooser, which takes
// no F10; after a run of F10s the procedure menu has been left, so the 'a'
// cannot start procedure A over and over.
#pragma once

#include <vector>

#include "console/console.h"

inline std::vector<int> LEAVEKEYS() {
    return {PCKEY_F10, PCKEY_F10, PCKEY_F10, PCKEY_F10, PCKEY_F10, PCKEY_F10, PCKEY_F10, 'a'};
}

// Every program that includes this header starts with them as the filler
// keys (headless::reset() keeps them).
inline const bool LEAVEKEYSFILLER = [] {
    headless::set_filler(LEAVEKEYS());
    return true;
}();
