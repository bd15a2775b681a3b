#!/usr/bin/env bash
# Installs what the system needs on a Debian machine, with apt-get when run
# as root; otherwise prints the apt-get line to run and fails.
#
#   tools/setup.sh           what building and running the programs needs:
#                            a compiler, CMake, make, ncurses and Boost.Math
#   tools/setup.sh --package that and what tools/package.sh needs besides:
#                            dpkg-dev and debhelper
#   tools/setup.sh --tests   both and everything the tests use besides:
#                            GoogleTest, the benchmark library, tmux, libvterm,
#                            zlib, clang with its sanitizer and fuzzer
#                            runtimes, valgrind, cppcheck, clang-tidy, a
#                            browser for the screen-image page, lintian,
#                            desktop-file-validate, man-db (apropos), cmark-gfm
#                            (orbareport's tables rendered), Xvfb, xterm and
#                            xdotool for the test in a real xterm, and every
#                            locale (locales-all) for the tests of numbers
#                            under a decimal-comma locale
set -euo pipefail
packages=(g++ cmake make libncurses-dev libboost-math-dev)
case "${1:-}" in
  "") ;;
  --package)
    packages+=(dpkg-dev debhelper) ;;
  --tests)
    packages+=(dpkg-dev debhelper lintian desktop-file-utils man-db)
    packages+=(pkg-config libgtest-dev libbenchmark-dev tmux libvterm-dev zlib1g-dev clang
               libclang-rt-14-dev valgrind cppcheck clang-tidy chromium xvfb xterm xdotool
               locales-all cmark-gfm) ;;
  *)
    echo "Usage: tools/setup.sh [--package | --tests]" >&2
    exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing ${missing[*]} ..."
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq "${missing[@]}"
else
  echo "These packages are missing. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
