// Placeholder until the procedure lands.
#include "procedures/procedures.h"
void KENDALLTAU(WORKFILE&) {}
void CASELIMIT() {}
