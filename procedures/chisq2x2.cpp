// Placeholder until the procedure lands.
#include "procedures/procedures.h"
void CHISQ2X2(WORKFILE&) {}
