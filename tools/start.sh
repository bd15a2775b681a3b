#!/usr/bin/env bash
# Starts the system on a ready default that keeps every result: installs what
# running needs when it is missing, builds the programs and starts them with
# the build's orba command, which prepares a work folder with its settings
# file and starts the menu shell there.
#
# The settings send the module's results to b:printer.wrk, and drive B is the
# folder results/ beside the work folder work/. The shell removes its own
# printer.wrk from work/ when the user leaves it; results/ is never touched.
#
#   ORBA_WORK      the folder that holds work/ and results/ (default: the
#                  checkout)
#   ORBA_PREBUILT  a build folder that already holds the programs: nothing is
#                  installed or built, the programs are taken from there
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ -n "${ORBA_PREBUILT:-}" ]; then
  build=$(cd "$ORBA_PREBUILT" && pwd)
else
  build=$top/build
  echo "Checking for the compiler, CMake, make and ncurses ..."
  "$top/tools/setup.sh"
  jobs=$(nproc 2>/dev/null || echo 2)
  [ "$jobs" -gt 8 ] && jobs=8
  echo "Building the programs in $build (about a minute the first time) ..."
  # A first configuration leaves the tests out; a build folder that the test
  # command set up keeps its own choice.
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ -f "$build/CMakeCache.txt" ] || options+=(-DORBA_TESTS=OFF)
  log=$(mktemp "${TMPDIR:-/tmp}/orba-start-XXXXXX")
  trap 'rm -f "$log"' EXIT
  if ! cmake -S "$top" -B "$build" "${options[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "tools/start.sh: the build could not be configured" >&2
    exit 1
  fi
  rm -f "$log"
  # Every program of the build (ORBA_PROGRAMS in CMakeLists.txt), as the
  # configuration lists them.
  mapfile -t programs < "$build/lists/programs.txt"
  [ "${#programs[@]}" -gt 0 ] || { echo "tools/start.sh: no programs in $build/lists/programs.txt" >&2; exit 1; }
  for program in "${programs[@]}"; do
    echo "-- $program"
    cmake --build "$build" -j "$jobs" --target "$program"
  done
fi
for program in velmoran ordalis orbaset orba; do
  if [ ! -x "$build/$program" ]; then
    echo "tools/start.sh: $build/$program is missing" >&2
    exit 1
  fi
done

# The work folder and its settings are prepared by the build's orba command
# (orba/), the one that users of an installed system start, with the
# checkout (or ORBA_WORK) as its folder.
exec "$build/orba" --folder "${ORBA_WORK:-$top}"
