// The module's start-up state: defined here, set at start-up.
#include "procedures/state.h"

#include <cstring>

int16_t OUTPUTFLAG = 0;
int16_t RUNMODE = 0;
char IDENTIFIER[37] = {};
char FIELD1[17] = {};
char TOPLINE[82] = {};
char BOTTOMLINE[82] = {};

// Puts the state back to its values at program start.
void RESETSTATE() {
    OUTPUTFLAG = 0;
    RUNMODE = 0;
    std::memset(IDENTIFIER, 0, sizeof IDENTIFIER);
    std::memset(FIELD1, 0, sizeof FIELD1);
    std::memset(TOPLINE, 0, sizeof TOPLINE);
    std::memset(BOTTOMLINE, 0, sizeof BOTTOMLINE);
    DISPLAYMODE = 1;
}
