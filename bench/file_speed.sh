#!/usr/bin/env bash
# korvane-cli's file commands against cp and cat on full files (36000
# entries), each pair timed in one run, its runs interleaved so that both
# sides meet the same load on the machine:
#   convert full.fse out.fse    against  cp full.fse out.fse       limit 2x
#   info full.fse               against  cat full.fse >/dev/null   limit 3x
# and for the playback file (full.pbf, three chassis), whose text is parsed:
#   convert full.pbf out.pbf    against  cp full.pbf out.pbf       limit 3x
#   info full.pbf               against  cat full.pbf >/dev/null   limit 4x
# The figure of each command is the median of its runs.
#   bench/file_speed.sh [BUILD [RUNS]]   BUILD: the build folder (default build),
#                                        RUNS: runs of each command (default 31)
# Exit status 1 when a ratio is over its limit.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-31}
cli=$build/cli/korvane-cli
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$build/bench/make_full_files" "$folder"
cd "$folder"

# Milliseconds one run of the command takes, from bash's own clock.
run_ms() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    echo "$(((${end/[.,]/} - ${start/[.,]/}) / 10))" # hundredths of a millisecond
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] / 100 }'
}

over=0
# compare LIMIT NAME -- REFERENCE... -- COMMAND...
compare() {
    local limit=$1 name=$2
    shift 3
    local reference=() command=()
    while [ "$1" != -- ]; do reference+=("$1"); shift; done
    shift
    command=("$@")
    local ref_times=() cmd_times=()
    "${reference[@]}" >/dev/null; "${command[@]}" >/dev/null # warm the page cache
    for ((i = 0; i < runs; i++)); do
        ref_times+=("$(run_ms "${reference[@]}")")
        cmd_times+=("$(run_ms "${command[@]}")")
    done
    local ref cmd
    ref=$(printf '%s\n' "${ref_times[@]}" | median)
    cmd=$(printf '%s\n' "${cmd_times[@]}" | median)
    local verdict
    verdict=$(awk -v r="$ref" -v c="$cmd" -v l="$limit" \
        'BEGIN { x = c / r; printf "%5.2fx (limit %dx) %s", x, l, x <= l ? "ok" : "OVER" }')
    printf '%-34s %8s ms  %-22s %8s ms  %s\n' "$name" "$cmd" "${reference[*]}" "$ref" "$verdict"
    case $verdict in *OVER) over=1 ;; esac
}

printf 'full.fse %s bytes, full.pbf %s bytes, %s runs each\n' \
    "$(wc -c <full.fse)" "$(wc -c <full.pbf)" "$runs"
compare 2 "convert full.fse out.fse" -- cp full.fse out.fse -- "$cli" convert full.fse out.fse
compare 3 "info full.fse" -- cat full.fse -- "$cli" info full.fse
compare 3 "convert full.pbf out.pbf" -- cp full.pbf out.pbf -- \
    "$cli" convert --chassis 3 full.pbf out.pbf
compare 4 "info full.pbf" -- cat full.pbf -- "$cli" info --chassis 3 full.pbf
exit $over
