// The picture of a distribution under a result box: its density (or its
// point probabilities as bars) drawn with block characters, the tail of the
// result shaded in another character and attribute, the value marked on the
// axis, the axis's ends and the value written below it.
#pragma once

#include <string>

#include "stats/stats.h"

// The place of the picture: the bars on rows PICTURETOP to PICTUREBASE,
// columns PICTURECOL to PICTURECOL + PICTUREWIDTH - 1; the axis with the
// marks on the row below, its labels below that, the legend below them.
constexpr int PICTURETOP = 15;
constexpr int PICTUREBASE = 20;
constexpr int PICTUREAXIS = 21;
constexpr int PICTURELABELS = 22;
constexpr int PICTURELEGEND = 23;
constexpr int PICTURECOL = 9;
constexpr int PICTUREWIDTH = 64;
// Half rows of the tallest bar: two a row, the upper half a lower half block.
constexpr int PICTURELEVELS = 2 * (PICTUREBASE - PICTURETOP + 1);

// The cells of the picture: the density in full and lower half blocks, the
// tail in medium shade (its top half a lower half block in its colour), the
// axis a single line, double under the tail.
constexpr int BODYBLOCK = 0xDB, HALFBLOCK = 0xDC, TAILSHADE = 0xB1;
constexpr int AXISLINE = 0xC4, TAILAXIS = 0xCD;
constexpr int MARKUP = 0x1E, MARKLEFT = 0x11, MARKRIGHT = 0x10;
constexpr int BODYATTR = 0x0B;  // light cyan
constexpr int TAILATTR = 0x0E;  // yellow

// The part of the values that is shaded: x <= a; x > a (x >= a for a
// discrete distribution); or both x <= a and x >= b.
enum SHADEPART { SHADELOWER, SHADEUPPER, SHADEBOTH };

// The range of values the picture shows for a distribution: the normal's
// mean +- 4 sd, t's +-L with L its 99.5 percent point kept within 4 to 12,
// chi-square from 0 to its 99.5 percent point, F from 0 to its 99 percent
// point, binomial and Poisson from their 0.05 to their 99.95 percent points
// (k values); widened to take in the marked values when that at most
// doubles it.
void PICTURERANGE(const DISTRIBUTION& d, double a, double b, double& lo, double& hi);

// Draws the picture of d with the part shaded and a (and b for SHADEBOTH)
// marked; a mark outside the range is an arrow at that end of the axis.
// legend is written on the legend row after a shaded cell.
void DENSITYPICTURE(const DISTRIBUTION& d, SHADEPART part, double a, double b,
                    const std::string& legend);

// A value as the probability functions show it: a whole number in digits
// alone, others with five decimals, very large or very small ones as
// 1.23457E+10.
std::string ODDSNUMBER(double v);
// A probability: five decimals, below 0.00001 as 1.12859E-19, 0 as 0.
std::string ODDSPROB(double p);
