// The display mode: defined here, set at start-up.
#include "screen/state.h"

int16_t DISPLAYMODE = 1;
