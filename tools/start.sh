#!/usr/bin/env bash
# Starts the system on a ready default that keeps every result: installs what
# running needs when it is missing, builds the programs, prepares a work
# folder with its settings file and starts the menu shell there.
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
  log=$(mktemp /tmp/orba-start-XXXXXX)
  if ! cmake -S "$top" -B "$build" "${options[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "tools/start.sh: the build could not be configured" >&2
    exit 1
  fi
  rm -f "$log"
  for program in velmoran ordalis orbaset kvdview; do
    echo "-- $program"
    cmake --build "$build" -j "$jobs" --target "$program"
  done
fi
for program in velmoran ordalis orbaset; do
  if [ ! -x "$build/$program" ]; then
    echo "tools/start.sh: $build/$program is missing" >&2
    exit 1
  fi
done

base=${ORBA_WORK:-$top}
mkdir -p "$base/work" "$base/results"
work=$(cd "$base/work" && pwd)
results=$(cd "$base/results" && pwd)

# The settings file is this script's own while its top line is the one below:
# it is then written afresh, so that it names the results folder of this
# start. Any other settings file is the user's and stays as it is.
# The bottom row names the folder when it fits the row's 80 columns and the
# settings file can hold its characters, and says where it lies otherwise.
top_line="ORBA statistics - practice installation"
bottom_line="Results are kept in $results/printer.wrk"
short_line="Results are kept in printer.wrk in results/ beside the work folder"
settings=$work/orba.sys
if [ ! -f "$settings" ] ||
   "$build/orbaset" --show "$settings" 2>/dev/null | grep -qxF "top line:     $top_line"; then
  if [ ${#bottom_line} -gt 80 ] ||
     ! "$build/orbaset" --display 1 --output 0 --top "$top_line" --bottom "$bottom_line" \
       "$settings" 2>/dev/null; then
    "$build/orbaset" --display 1 --output 0 --top "$top_line" --bottom "$short_line" "$settings"
  fi
  ours=1
else
  ours=0
  echo "Keeping your own settings in $settings."
fi

export ORBA_DRIVE_B=$results
cd "$work"
status=0
"$build/velmoran" || status=$?
if [ "$ours" -eq 1 ]; then
  if [ -s "$results/printer.wrk" ]; then
    echo "Your results are in $results/printer.wrk"
  else
    echo "No results yet; they will be kept in $results/printer.wrk"
  fi
fi
exit "$status"
