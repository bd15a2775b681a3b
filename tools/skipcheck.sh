#!/usr/bin/env bash
# Refuses skipped tests that are not expected. Reads the JUnit report of the
# last ctest run in a build folder (ctest --output-junit ctest-junit.xml)
# and ends with status 1, naming each test that was skipped or not run,
# unless tools/expected-skips.txt lists it for this kind of build.
#   tools/skipcheck.sh BUILD_DIR plain|sanitizer
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: tools/skipcheck.sh BUILD_DIR plain|sanitizer}
kind=${2:?usage: tools/skipcheck.sh BUILD_DIR plain|sanitizer}
report=$build/ctest-junit.xml
allow=$top/tools/expected-skips.txt
[ -f "$report" ] || { echo "skipcheck: no test report $report (run ctest with --output-junit ctest-junit.xml)"; exit 1; }

# One test case a line: its name and its status. ctest writes status="run",
# "fail", "notrun" (skipped, or not run at all) or "disabled".
mapfile -t skipped < <(
  sed -n 's/.*<testcase name="\([^"]*\)".* status="\(notrun\|disabled\)".*/\1/p' "$report" |
  sed 's/&quot;/"/g; s/&lt;/</g; s/&gt;/>/g; s/&apos;/'"'"'/g; s/&amp;/\&/g')
total=$(grep -c '<testcase ' "$report" || true)
[ "$total" -gt 0 ] || { echo "skipcheck: $report lists no tests"; exit 1; }

unexpected=()
expected=0
for name in "${skipped[@]}"; do
  ok=0
  while read -r k pattern reason; do
    case "$k" in ''|'#'*) continue ;; esac
    # shellcheck disable=SC2254
    if [ "$k" = "$kind" ]; then case "$name" in $pattern) ok=1; break ;; esac; fi
  done < "$allow"
  if [ "$ok" = 1 ]; then expected=$((expected + 1)); else unexpected+=("$name"); fi
done

if [ "${#unexpected[@]}" -gt 0 ]; then
  echo "skipcheck ($kind build, $build): ${#unexpected[@]} of $total tests were skipped or not run:"
  printf '  %s\n' "${unexpected[@]}"
  echo "Install what they need (tools/setup.sh --tests), or list them with the reason in tools/expected-skips.txt."
  exit 1
fi
echo "skipcheck ($kind build): $total tests, $expected skipped as expected (tools/expected-skips.txt), none other."
