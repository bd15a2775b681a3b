// The means program: the parametric hypothesis tests module on the terminal.
#include "means/means.h"
#include "module/module.h"

int main(int argc, char** argv) { return MODULEPROGRAM(MEANSMODULE, argc, argv); }
