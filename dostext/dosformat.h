// Formatted output with the rounding of the PC run-time library: every text
// that shows a number on the screen or in the work file is made here.
#pragma once

#include <cstdarg>
#include <cstddef>

// Formats as snprintf does in the "C" locale, whatever locale the program
// set (same conversions, flags, width and precision, same result and
// truncation; a point, never a decimal comma), except that a fixed-point conversion (%f, %F)
// rounds a value that lies exactly halfway between two shown values away from
// zero, as the PC library printed it (0.015625 with "%.5f" gives 0.01563,
// 10.5 with "%.0f" gives 11), where the C library rounds such a half to even.
// A value is halfway only when its binary value is: 0.125 is a half at two
// decimals, while 2.675 is stored a little below 2.675 and rounds down as
// before. A value that rounds to zero shows no minus sign ("0.00", not
// "-0.00"). Every other conversion is snprintf's own.
int DOSFORMAT(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// DOSFORMAT with the values in a va_list.
int DOSVFORMAT(char* out, size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
