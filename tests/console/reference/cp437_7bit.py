#!/usr/bin/env python3
# What the PC character set's codes 0x80-0xFF become on a terminal that shows
# 7-bit characters only, worked out apart from the program's own tables:
#   code ascii  - the C library's transliteration to ASCII (iconv
#                 CP437 -> ASCII//TRANSLIT) where it is one character other
#                 than '?', else 'none'
#   code light  - for the box-drawing codes, the light (single-line) box
#                 character of the same shape, found by its Unicode name
# One line per code: "code ascii light" (hex codes; light as a code point, or
# 'none' for none). Run from this directory: python3 cp437_7bit.py > cp437_7bit.txt
import subprocess
import unicodedata

DIRECTIONS = ("UP", "DOWN", "LEFT", "RIGHT", "VERTICAL", "HORIZONTAL")

for code in range(0x80, 0x100):
    char = bytes([code]).decode("cp437")
    out = subprocess.run(["iconv", "-f", "CP437", "-t", "ASCII//TRANSLIT"], input=bytes([code]),
                         capture_output=True).stdout.decode("ascii", "replace")
    ascii_ = out if len(out) == 1 and out != "?" and out != " " else "none"
    light = "none"
    name = unicodedata.name(char, "")
    if name.startswith("BOX DRAWINGS "):
        words = [w for w in name.split()[2:] if w in DIRECTIONS]
        single = unicodedata.lookup("BOX DRAWINGS LIGHT " + " AND ".join(words))
        light = "%04X" % ord(single)
    print("%02X %s %s" % (code, ascii_, light))
