#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: a plain build in
# build/ and one under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/setup.sh --tests
tools/layercheck.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

# Runs the suite of one build, then refuses the skipped tests that
# tools/expected-skips.txt does not list for that kind of build.
run_suite() {  # BUILD_DIR plain|sanitizer
  rm -f "$1/ctest-junit.xml"
  ctest --test-dir "$1" --output-on-failure -j 4 --output-junit ctest-junit.xml
  tools/skipcheck.sh "$1" "$2"
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBA_TESTS=ON
cmake --build build -j "$jobs"
# The Debian package, built by dpkg-buildpackage in build-package/; both
# suites check it, run lintian and its autopkgtest on it and run it
# unpacked. A second build of the same tree in a folder of another name
# must give the same bytes.
ORBA_PACKAGE=$(tools/package.sh build-package)
ORBA_PACKAGE_AGAIN=$(ORBA_PACKAGE_BUILD=build-package-again tools/package.sh build-package-again)
export ORBA_PACKAGE ORBA_PACKAGE_AGAIN
run_suite build plain
# The README's example screen is the one the module shows today.
tools/readme-screen.sh --check build

# Static checks that find bugs: clang-tidy with the committed .clang-tidy
# (warnings are errors there) and cppcheck.
# The folders are every layer and program of ORBA_LAYERS in CMakeLists.txt,
# as the build lists them in build/lists/folders.txt, so that a new program
# folder is checked as soon as it is listed there.
mapfile -t folders < build/lists/folders.txt
[ "${#folders[@]}" -gt 0 ] || { echo "check: no folders in build/lists/folders.txt"; exit 1; }
run-clang-tidy -p build -j "$jobs" -quiet \
  "$top/($(IFS='|'; echo "${folders[*]}"))/.*\.cpp\$" > build/clang-tidy.log 2>&1 \
  || { grep -E "warning:|error:" build/clang-tidy.log; echo "clang-tidy found problems"; exit 1; }
cppcheck --enable=warning,portability --inline-suppr --std=c++20 --quiet --error-exitcode=1 \
  -I. --suppress=missingIncludeSystem "${folders[@]}"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORBA_SANITIZE=ON -DORBA_TESTS=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan sanitizer

fuzz/run.sh
echo "All tests passed (plain and sanitizer builds)."
