#!/usr/bin/env bash
# Makes the Debian package orba_<version>_<arch>.deb as Debian builds it:
# dpkg-buildpackage -us -uc -b, which runs debian/rules (dh with its CMake
# build). Prints the package's path, and nothing else, on standard output
# (the progress goes to standard error).
#
#   tools/package.sh [FOLDER]   FOLDER: where the package goes (default: the
#                               checkout)
#   ORBA_PACKAGE_BUILD          the folder to build in, kept afterwards
#                               (default: a temporary folder, removed)
#
# dpkg-buildpackage builds in the source folder and leaves its results in
# the folder above it, so the build runs in a fresh copy of the tree inside
# the build folder (BUILD/orba-<version>/): the results land in BUILD, and
# the package is moved to FOLDER. The checkout is left as it was but for the
# package: by default the build folder is a temporary one, removed at the
# end. The .changes and .buildinfo files, which name the package by its
# file name, go with it to a FOLDER other than the checkout, and are dropped
# with the build folder otherwise. No debug-symbol package is made
# (noautodbgsym). dh takes every file date and SOURCE_DATE_EPOCH from the
# newest changelog entry, so two builds of one tree give the same bytes.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top}" && cd "${1:-$top}" && pwd)
if [ -n "${ORBA_PACKAGE_BUILD:-}" ]; then
  mkdir -p "$ORBA_PACKAGE_BUILD"
  build=$(cd "$ORBA_PACKAGE_BUILD" && pwd)
else
  build=$(mktemp -d "${TMPDIR:-/tmp}/orba-package.XXXXXX")
  trap 'rm -rf "$build"' EXIT
fi

"$top/tools/setup.sh" --package >&2
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
copy=$build/orba-$version
log=$build/package.log

# The tree's own files: those git knows of and any new ones it does not
# ignore, or, outside a git checkout, everything but the build folders.
echo "Copying the source tree to $copy ..." >&2
rm -rf "$copy"
mkdir -p "$copy"
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
     tar --null --no-recursion -T - -cf -) | (cd "$copy" && tar -xf -)
else
  (cd "$top" && tar --exclude='./build*' --exclude='./orba_*.deb' --exclude=./.git -cf - .) |
    (cd "$copy" && tar -xf -)
fi

echo "Building the package with dpkg-buildpackage (log: $log) ..." >&2
rm -f "$build/orba_${version}_"*
if ! (cd "$copy" && DEB_BUILD_OPTIONS="parallel=$jobs noautodbgsym" \
        dpkg-buildpackage -us -uc -b) >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  # The failed build stays for a look, its temporary folder too.
  trap - EXIT
  echo "tools/package.sh: dpkg-buildpackage failed; the whole log is $log" >&2
  exit 1
fi
deb=orba_${version}_${arch}.deb
if [ ! -f "$build/$deb" ]; then
  echo "tools/package.sh: dpkg-buildpackage made no $build/$deb" >&2
  exit 1
fi
if [ "$build" != "$out" ]; then
  mv "$build/$deb" "$out/$deb"
  if [ "$out" != "$top" ]; then
    for f in "$build/orba_${version}_${arch}.buildinfo" "$build/orba_${version}_${arch}.changes"; do
      [ ! -f "$f" ] || mv "$f" "$out/"
    done
  fi
fi
echo "$out/$deb"
