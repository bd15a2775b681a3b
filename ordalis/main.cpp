// The ordalis program: the non-parametric statistics module on the terminal.
#include "module/module.h"
#include "ordalis/ordalis.h"

int main(int argc, char** argv) { return MODULEPROGRAM(ORDALISMODULE, argc, argv); }
