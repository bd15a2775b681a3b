#!/usr/bin/env bash
# Sets up the machine, builds the programs, prepares a work directory with a
# default settings file and starts the menu shell there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
work=${ORBA_WORK:-$top/work}
mkdir -p "$work"
if [ ! -f "$work/orba.sys" ]; then
  build/orbaset --display 1 --output 1 \
    --top "ORBA statistics - practice installation" \
    --bottom "Results are appended to printer.wrk in this directory" "$work/orba.sys"
fi
cd "$work"
if [ -x "$top/build/velmoran" ]; then
  exec "$top/build/velmoran"
fi
exec "$top/build/ordalis" 1 1 1
