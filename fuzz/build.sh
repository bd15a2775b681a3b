#!/bin/sh
# Builds the libFuzzer target of the settings reader with clang, through the
# fuzz targets' own CMake project (fuzz/CMakeLists.txt), which takes the
# version from cmake/versions.cmake and every layer's sources:
#   fuzz/build.sh [OUTDIR]          (default: build-fuzz)
# Run:  build-fuzz/settings_fuzz fuzz/corpus/settings -max_total_time=600
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build-fuzz}
# The key word is the build's (cmake/keyword.cmake) unless ORBA_KEYWORD names another.
cmake -S "$here/fuzz" -B "$out" -DCMAKE_CXX_COMPILER=clang++ ${ORBA_KEYWORD:+"-DORBA_KEYWORD=$ORBA_KEYWORD"} >/dev/null
cmake --build "$out" --target settings_fuzz -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
echo "built $out/settings_fuzz"
