#!/bin/sh
# The two file kinds as a file manager sees them: a shared-mime-info database
# built from the installed package over the system's, asked through GIO. The
# binary entry file is known by its version word even without its extension,
# and only by this version of it.
#   mime_detection.sh PREFIX EXAMPLES
set -eu
prefix=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$work/share:/usr/share"
mkdir -p "$work/share/mime/packages" "$work/home"
cp "$prefix/share/mime/packages/korvane.xml" "$work/share/mime/packages/"
update-mime-database "$work/share/mime"

cp "$examples/scenario.fse" "$work/scenario.fse"
cp "$examples/scenario.fse" "$work/SCENARIO.FSE"
cp "$examples/scenario.fse" "$work/scenario-without-extension"
cp "$examples/scenario.fse" "$work/other-version"
printf '\336\260\002\000' | dd of="$work/other-version" bs=4 count=1 conv=notrunc 2>/dev/null
cp "$examples/scenario.pbf" "$work/scenario.pbf"

content_type() {
    gio info -a standard::content-type "$work/$1" | sed -n 's/^ *standard::content-type: //p'
}
failed=0
for check in scenario.fse=application/x-korvane-entries SCENARIO.FSE=application/x-korvane-entries \
             scenario-without-extension=application/x-korvane-entries \
             scenario.pbf=text/x-korvane-playback; do
    name=${check%%=*} want=${check#*=}
    got=$(content_type "$name")
    [ "$got" = "$want" ] || { echo "$name: $got, expected $want"; failed=1; }
done
got=$(content_type other-version)
[ "$got" != application/x-korvane-entries ] || { echo "other-version: taken for $got"; failed=1; }
exit $failed
