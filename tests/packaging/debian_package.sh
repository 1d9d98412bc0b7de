#!/bin/sh
# The Debian package as `cpack -G DEB` makes it from the build: lintian finds
# no error, dpkg-shlibdeps has filled in the library dependencies, and the
# package holds the command-line program (and the Python module, with its
# interpreter as a dependency).
#   debian_package.sh BUILD WORK
set -eu
build=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt"; exit 1; }
deb=$(ls "$work"/korvane_*.deb)
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.txt" || true
[ "$status" -eq 0 ] || { echo "lintian: exit status $status"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case "$depends" in
*libc6*) ;;
*) echo "no library dependencies"; exit 1 ;;
esac
dpkg-deb -c "$deb" >"$work/contents.txt"
grep -q ' \./usr/bin/korvane-cli$' "$work/contents.txt" || { echo "no korvane-cli in $deb"; exit 1; }
# The Python module goes where Debian's Python 3 finds it, with the
# interpreter of its ABI among the dependencies.
if grep -q ' \./usr/lib/python3/dist-packages/korvane\.cpython-.*\.so$' "$work/contents.txt"; then
    case "$depends" in
    *"python3 (>= "*"python3 (<< "*) ;;
    *) echo "the Python module's interpreter is not a dependency"; exit 1 ;;
    esac
fi
