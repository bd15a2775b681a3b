#!/usr/bin/env bash
# Installs what building and testing the system needs on a Debian machine:
# with apt-get when run as root, otherwise it prints the apt-get line to run.
set -euo pipefail
packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux
          libvterm-dev zlib1g-dev clang libclang-rt-14-dev valgrind cppcheck clang-tidy chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq "${missing[@]}"
else
  echo "These packages are missing. Install them with:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
