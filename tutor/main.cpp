// The tutor program: the lessons on the terminal.
#include "tutor/tutor.h"

int main(int argc, char** argv) { return TUTORPROGRAM(argc, argv); }
