// The kinship program: the measures-of-association module on the terminal.
#include "kinship/kinship.h"
#include "module/module.h"

int main(int argc, char** argv) { return MODULEPROGRAM(KINSHIPMODULE, argc, argv); }
