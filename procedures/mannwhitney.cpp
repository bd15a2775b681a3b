// Placeholder until the procedure lands.
#include "procedures/procedures.h"
void MANNWHITNEY(WORKFILE&) {}
