// The odds program: the probability functions on the terminal.
#include "module/module.h"
#include "odds/odds.h"

int main(int argc, char** argv) { return MODULEPROGRAM(ODDSMODULE, argc, argv); }
