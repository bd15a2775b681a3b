// The module's global state and the title-screen lines built from it.
#include "module/state.h"

#include <cstring>

#include "module/ordalis.h"
#include "screen/screen.h"

int16_t OUTPUTFLAG = 0;
int16_t RUNMODE = 0;
char IDENTIFIER[37] = {};
char FIELD1[17] = {};
char TOPLINE[82] = {};
char BOTTOMLINE[82] = {};

// Shows the top line text on row 1 and, in run mode 2, the identifier line.
void SHOWTOPLINES(int attribute) {
    PRINTAT(attribute, 1, 1, TOPLINE);
    if (RUNMODE == 2) {
        PRINTAT(0x0A, 2, 1, "SSAN: ");
        PRINTAT(0x0E, 2, 7, IDENTIFIER);
    }
}

// Puts the module state back to its values at program start.
void RESETSTATE() {
    OUTPUTFLAG = 0;
    RUNMODE = 0;
    std::memset(IDENTIFIER, 0, sizeof IDENTIFIER);
    std::memset(FIELD1, 0, sizeof FIELD1);
    std::memset(TOPLINE, 0, sizeof TOPLINE);
    std::memset(BOTTOMLINE, 0, sizeof BOTTOMLINE);
    DISPLAYMODE = 0;
}
