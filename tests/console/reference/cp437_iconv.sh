#!/bin/sh
# The Unicode characters of the PC character set's codes 0x80-0xFF, as the C
# library's iconv converter has them; one line per code: "code codepoint".
# Run from this directory: sh cp437_iconv.sh > cp437_iconv.txt
i=128
while [ $i -le 255 ]; do
    hex=$(printf '%02X' $i)
    cp=$(printf "\\$(printf '%03o' $i)" | iconv -f CP437 -t UTF-32BE | od -An -tx1 | tr -d ' \n')
    echo "$hex $cp"
    i=$((i + 1))
done
