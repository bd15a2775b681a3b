// The slope program: the elementary regression module on the terminal.
#include "module/module.h"
#include "slope/slope.h"

int main(int argc, char** argv) { return MODULEPROGRAM(SLOPEMODULE, argc, argv); }
