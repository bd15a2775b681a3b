// Placeholder until the procedure lands.
#include "procedures/procedures.h"
void CHIASSOC(WORKFILE&) {}
