#!/usr/bin/env bash
# Makes the example screen of README.md from a real run: the statistics
# module on the headless console types the two-by-three table of entry C,
# takes a screen image of its result with Alt+S, and kvdview turns the image
# into text. The text replaces the lines between the README's two screen
# marks.
#
#   tools/readme-screen.sh [BUILD]          rewrite README.md
#   tools/readme-screen.sh --check [BUILD]  only tell whether it is current
#
# BUILD is a build folder with the tests built (default build/): the
# headless run is its orba_script.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=${1:-$top/build}
for program in orba_script orbaset kvdview; do
  if [ ! -x "$build/$program" ]; then
    echo "tools/readme-screen.sh: $build/$program is missing (build with the tests first)" >&2
    exit 2
  fi
done
build=$(cd "$build" && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orba-readme-screen-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM HUP
"$build/orbaset" --display 1 --output 1 --top "ORBA statistics - practice installation" \
  --bottom "Results are kept in printer.wrk in results/ beside the work folder" \
  "$scratch/orba.sys"
# Colour, run mode 1; C, 2 rows and 3 columns, each row's prompt passed with
# the space bar, the six counts; Alt+S on the result; out with F10 twice.
printf '7c2\n3\n 10\n20\n30\n 20\n20\n20\n$ !!' >"$scratch/keys"
(cd "$scratch" && "$build/orba_script" keys >/dev/null)
"$build/kvdview" --text "$scratch/screens.kvd" | sed 's/ *$//' >"$scratch/screen.txt"

begin='<!-- example screen: made by tools/readme-screen.sh -->'
end='<!-- end of example screen -->'
readme=$top/README.md
if ! grep -qxF "$begin" "$readme" || ! grep -qxF "$end" "$readme"; then
  echo "tools/readme-screen.sh: README.md lacks the screen marks" >&2
  exit 2
fi
awk -v begin="$begin" -v end="$end" -v screen="$scratch/screen.txt" '
  $0 == begin {
    print; print "```"
    while ((getline line < screen) > 0) print line
    print "```"; skip = 1; next
  }
  $0 == end { skip = 0 }
  !skip { print }
' "$readme" >"$scratch/README.md"
if [ "$check" -eq 1 ]; then
  if ! cmp -s "$scratch/README.md" "$readme"; then
    diff "$readme" "$scratch/README.md" >&2 || true
    echo "The example screen in README.md is out of date: run tools/readme-screen.sh" >&2
    exit 1
  fi
  exit 0
fi
cp "$scratch/README.md" "$readme"
