#!/bin/sh
# Builds the libFuzzer targets of the module frame with clang:
#   fuzz/build.sh [OUTDIR]          (default: build-fuzz)
# Run:  build-fuzz/settings_fuzz fuzz/corpus/settings -max_total_time=600
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$here/build-fuzz}
mkdir -p "$out"
keyword=${ORBA_KEYWORD:-lantern}
version=$(sed -n 's/^set(ORBA_VERSION \(.*\))$/\1/p' "$here/cmake/versions.cmake")
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
clang++ $flags -I"$here" -DORBA_KEYWORD="\"$keyword\"" -DORBA_VERSION="\"$version\"" \
    "$here/fuzz/settings_fuzz.cpp" "$here/module/settings.cpp" "$here/module/state.cpp" \
    "$here"/screen/*.cpp "$here/console/headless.cpp" \
    -o "$out/settings_fuzz"
echo "built $out/settings_fuzz"
