#!/usr/bin/env bash
# Checks the Debian package in a clean Debian system, as Debian checks its
# packages: piuparts (install and purge) and autopkgtest (debian/tests) in a
# chroot of the running release. Both need root and Debian's mirror (the
# chroot is made with debootstrap; autopkgtest installs the tests' Depends
# there), so the test command runs neither: it runs lintian and the
# autopkgtest's script against the unpacked package instead.
#
#   tools/package-check.sh [PACKAGE]   PACKAGE: the .deb (default: make one
#                                      with tools/package.sh)
#
# Everything it makes lies in build-piuparts/ in the checkout (the package
# it builds too); the base chroot is made once and kept there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
[ "$(id -u)" -eq 0 ] || { echo "tools/package-check.sh: needs root (chroot)" >&2; exit 1; }
missing=()
for p in piuparts autopkgtest debootstrap; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
work=$top/build-piuparts
# The package is built in build-piuparts/package/, whose copy of the tree
# is the source autopkgtest runs the tests of; a package given is tested
# against a copy of the checkout's own files made the same way.
if [ $# -gt 0 ]; then
  deb=$(readlink -f "$1")
else
  mkdir -p "$work/package"
  deb=$(ORBA_PACKAGE_BUILD="$work/package" tools/package.sh "$work/package")
fi
version=$(dpkg-deb -f "$deb" Version)
source=$work/package/orba-$version
if [ ! -d "$source/debian" ]; then
  rm -rf "$source" && mkdir -p "$source"
  git -C "$top" ls-files -z --cached --others --exclude-standard |
    (cd "$top" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
       tar --null --no-recursion -T - -cf -) | (cd "$source" && tar -xf -)
fi

release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=http://deb.debian.org/debian
mkdir -p "$work/tmp"
if [ ! -x "$work/chroot/bin/sh" ]; then
  echo "Making a $release chroot in $work/chroot ..." >&2
  rm -rf "$work/chroot"
  debootstrap --variant=minbase "$release" "$work/chroot" "$mirror" >"$work/debootstrap.log" 2>&1
fi

echo "piuparts (install, purge) ..." >&2
rm -f "$work/piuparts.log"
piuparts --existing-chroot="$work/chroot" -d "$release" -m "$mirror" --tmpdir="$work/tmp" \
  --log-file="$work/piuparts.log" "$deb" >/dev/null 2>&1 ||
  { tail -n 30 "$work/piuparts.log" >&2; echo "piuparts failed: $work/piuparts.log" >&2; exit 1; }
grep -E "INFO: PASS" "$work/piuparts.log"

# autopkgtest's chroot server mounts nothing: the test's terminal needs
# /dev/pts, and the programs /proc.
echo "autopkgtest ..." >&2
testbed=$work/testbed
rm -rf "$testbed"
cp -a "$work/chroot" "$testbed"
cleanup() {
  umount "$testbed/dev/pts" 2>/dev/null || true
  umount "$testbed/proc" 2>/dev/null || true
}
trap cleanup EXIT
mount -t proc proc "$testbed/proc"
mount --bind /dev/pts "$testbed/dev/pts"
status=0
autopkgtest "$deb" "$source/" -- chroot "$testbed" >"$work/autopkgtest.log" 2>&1 || status=$?
cleanup
sed -n '/@@@@ summary/,$p' "$work/autopkgtest.log" | sed -n 2p
[ "$status" -eq 0 ] || { echo "autopkgtest failed ($status): $work/autopkgtest.log" >&2; exit 1; }
rm -rf "$testbed"
echo "piuparts and autopkgtest passed (logs in $work)."
