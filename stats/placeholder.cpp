// Temporary bodies until the real ones land in their own files.
#include "stats/stats.h"
double NORMPROB(double) { return 0.5; }
double CHIPROB(double, double) { return 0.5; }
int CHOOSECI(int, int) { return 95; }
double TCRIT90(int16_t) { return 1.645; }
double TCRIT95(int16_t) { return 1.96; }
double TCRIT99(int16_t) { return 2.576; }
void FISHERCI(double, double, double, double& lower, double& upper) { lower = upper = 0; }
