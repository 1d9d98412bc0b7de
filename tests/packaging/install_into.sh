#!/bin/sh
# Installs the build into a fresh prefix as `cmake --install` does and checks
# that the files land where the desktop, the file manager and man look for
# them, each theme icon at the size its folder names.
#   install_into.sh BUILD PREFIX APP_ID gui|cli
set -eu
build=$1 prefix=$2 app=$3 kind=$4
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/korvane-cli share/man/man1/korvane-cli.1.gz
          share/doc/korvane/copyright share/doc/korvane/changelog.gz"
if [ "$kind" = gui ]; then
    expected="$expected bin/korvane share/man/man1/korvane.1.gz
              share/applications/$app.desktop share/metainfo/$app.metainfo.xml
              share/mime/packages/korvane.xml share/icons/hicolor/scalable/apps/korvane.svg"
fi
failed=0
for f in $expected; do
    [ -f "$prefix/$f" ] || { echo "missing: $f"; failed=1; }
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
pngs=0
for png in "$prefix"/share/icons/hicolor/*x*/apps/korvane.png; do
    [ -f "$png" ] || continue
    pngs=$((pngs + 1))
    size=$(basename "$(dirname "$(dirname "$png")")")
    set -- $(od -An -tu1 -j16 -N8 "$png")
    drawn="$(($1 << 24 | $2 << 16 | $3 << 8 | $4))x$(($5 << 24 | $6 << 16 | $7 << 8 | $8))"
    [ "$drawn" = "$size" ] || { echo "$png is $drawn"; failed=1; }
done
if [ "$kind" = gui ] && [ "$pngs" -eq 0 ]; then
    echo "no theme icons"
    failed=1
fi
exit $failed
