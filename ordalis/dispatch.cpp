// The procedures of the menu entries A to J.
#include "ordalis/dispatch.h"

#include "procedures/procedures.h"

PROCEDURETABLE DISPATCHTABLE = {nullptr,    CHIASSOC, CHISQ2X2, CHISQNXM, KENDALLTAU, nullptr,
                                nullptr,    nullptr,  nullptr,  nullptr,  MANNWHITNEY};
