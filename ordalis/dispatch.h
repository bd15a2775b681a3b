// The menu of the statistics module and the procedures its entries run.
#pragma once

#include "module/ordalis.h"

// By menu result 1 to 10: A to D and J have a procedure, E to I none.
extern PROCEDURETABLE DISPATCHTABLE;
