#!/usr/bin/env bash
# Builds the release programs and makes the Debian package
# orba_<version>_<arch>.deb of them; prints the package's path, and nothing
# else, on standard output (the progress goes to standard error).
#
#   tools/package.sh [FOLDER]   FOLDER: where the package goes (default: the
#                               checkout)
#   ORBA_PACKAGE_BUILD          the build folder (default: build-package/ in
#                               the checkout); a later run rebuilds only what
#                               changed
#
# The programs are built as a Debian package's are: a release build with the
# compiler and linker flags of dpkg-buildflags alone (build type None, as
# dh's cmake build uses: -O2 and the hardening), the tests left out. CPack
# then installs them into a staging folder and packs them
# (packaging/package.cmake).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top}" && cd "${1:-$top}" && pwd)
build=${ORBA_PACKAGE_BUILD:-$top/build-package}

"$top/tools/setup.sh" --package >&2
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

# dpkg-buildflags maps the source folder to "." in the debugging paths; it
# takes the folder from where it runs. All the hardening it knows is on,
# immediate binding too.
cd "$top"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

log=$(mktemp /tmp/orba-package-XXXXXX)
trap 'rm -f "$log"' EXIT
run() {
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "tools/package.sh: failed: $*" >&2
    exit 1
  fi
}
echo "Building the release programs in $build ..." >&2
run cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=None -DORBA_TESTS=OFF -DORBA_PACKAGE=ON \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
run cmake --build "$build" -j "$jobs" --target velmoran ordalis orbaset kvdview orbareport
echo "Packing ..." >&2
rm -rf "$build/package"
run cpack --config "$build/CPackConfig.cmake" -B "$build/package"
debs=("$build"/package/orba_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  cat "$log" >&2
  echo "tools/package.sh: cpack made no single package in $build/package" >&2
  exit 1
fi
name=$(basename "${debs[0]}")
mv "${debs[0]}" "$out/$name"
echo "$out/$name"
