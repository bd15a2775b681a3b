// The prompt messages of the status band, chosen by number 1 to 11.
#pragma once

constexpr const char* PROMPTTABLE[12] = {
    "",
    "Press Space Bar",
    "Please Wait",
    "Enter File Name",
    "Press  Y(es) or N(o)",
    "Enter Code",
    "Enter Header Statement",
    "Press a Capital Letter",
    "Enter a Value",
    "Press Letter Beside Choice",
    "Please Follow Line Instructions",
    "Enter Information",
};
