// The same pictures drawn through ncurses' own refresh (one window holding
// the image), for comparison with the console's writer.
#pragma once

#include <cstdio>

#include "console/console.h"

// Takes the terminal with ncurses, writing through out (which counts bytes).
bool ncurses_start(FILE* out, FILE* in);

// Draws the image into the window and refreshes it; cursor at (row, col).
void ncurses_show(const ScreenImage& image, int row, int col);

// Ends ncurses and gives the terminal back.
void ncurses_stop();
