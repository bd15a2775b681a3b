#!/usr/bin/env bash
# Installs what the system needs on a Debian machine, with apt-get when run
# as root; otherwise prints the apt-get line to run and fails.
#
#   tools/setup.sh           what building and running the programs needs:
#                            a compiler, CMake, make, ncurses and Boost.Math
#   tools/setup.sh --package that and what tools/package.sh needs besides:
#                            build-essential (which dpkg-checkbuilddeps asks
#                            for), dpkg-dev and debhelper
#   tools/setup.sh --tests   both and everything the tests use besides:
#                            GoogleTest, the benchmark library, tmux, libvterm,
#                            zlib, clang with its sanitizer and fuzzer
#                            runtimes, valgrind, cppcheck, clang-tidy, a
#                            browser for the screen-image page, lintian,
#                            desktop-file-validate, man-db (apropos), cmark-gfm
#                            (orbareport's tables rendered), Xvfb, xterm and
#                            xdotool for the test in a real xterm, and every
#                            locale (locales-all) for the tests of numbers
#                            under a decimal-comma locale, whiptail and dialog
#                            (the programs the benches compare with)
set -euo pipefail
packages=(g++ cmake make libncurses-dev libboost-math-dev)
case "${1:-}" in
  "") ;;
  --package)
    packages+=(build-essential dpkg-dev debhelper) ;;
  --tests)
    packages+=(build-essential dpkg-dev debhelper lintian desktop-file-utils man-db)
    packages+=(pkg-config libgtest-dev libbenchmark-dev tmux libvterm-dev zlib1g-dev clang
               libclang-rt-14-dev valgrind cppcheck clang-tidy chromium xvfb xterm xdotool
               locales-all cmark-gfm whiptail dialog) ;;
  *)
    echo "Usage: tools/setup.sh [--package | --tests]" >&2
    exit 2 ;;
esac
# Recommends are left out: the lists name all that building, packaging and
# the tests use. The tools below need some of theirs and keep them:
#   dpkg-dev  build-essential, which dpkg-buildpackage checks for
recommended=(dpkg-dev)
plain=() keep=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" && continue
  if [[ " ${recommended[*]} " == *" $p "* ]]; then keep+=("$p"); else plain+=("$p"); fi
done
if [ $((${#plain[@]} + ${#keep[@]})) -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${plain[*]}${plain[*]:+ }${keep[*]} ..."
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  # Those with their Recommends first: apt-get adds no Recommends to a
  # package that the other install already brought in as a dependency
  # (debhelper depends on dpkg-dev).
  [ ${#keep[@]} -eq 0 ] || apt-get install -y -qq "${keep[@]}"
  [ ${#plain[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${plain[@]}"
else
  # The apt-get commands as one line, in the same order.
  installs=()
  [ ${#keep[@]} -eq 0 ] || installs+=("apt-get install -y ${keep[*]}")
  [ ${#plain[@]} -eq 0 ] || installs+=("apt-get install -y --no-install-recommends ${plain[*]}")
  # The line runs as printed: through sudo where sudo is installed, else in
  # a root shell (a minimal Debian has no sudo).
  if command -v sudo >/dev/null 2>&1; then
    echo "These packages are missing. Install them with:"
    line="sudo apt-get update && sudo ${installs[0]}"
    [ ${#installs[@]} -eq 1 ] || line+=" && sudo ${installs[1]}"
  else
    echo "These packages are missing. Install them as root (su -, then):"
    line="apt-get update && ${installs[0]}"
    [ ${#installs[@]} -eq 1 ] || line+=" && ${installs[1]}"
  fi
  echo "  $line"
  exit 1
fi
