#!/usr/bin/env bash
# Set-up, build, run and test in one place.
#   ./dev.sh run [FILE]  install what is missing, build, start Korvane (on the bundled example)
#   ./dev.sh test        install what is missing, build, run the whole test suite
#   ./dev.sh harden      sanitizer build of the test suite, then each fuzz target for a while
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make qt6-base-dev qt6-qpa-plugins fonts-liberation libgtest-dev libbenchmark-dev
          clang libclang-rt-14-dev xvfb xdotool nlohmann-json3-dev)
JOBS=$(nproc)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$JOBS"
}

case "${1:-}" in
run)
    install_missing
    build build
    file=${2:-examples/scenario.fse}
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec build/app/korvane "$file"
    fi
    echo "No display: serving the window over VNC on 127.0.0.1:5900 (connect with a VNC viewer)."
    QT_QPA_PLATFORM="vnc:size=1024x768:addr=127.0.0.1:port=5900" exec build/app/korvane "$file"
    ;;
test)
    install_missing
    build build
    cd build && ctest --output-on-failure -j "$JOBS" --timeout 300
    ;;
harden)
    install_missing
    exec scripts/harden.sh
    ;;
*)
    sed -n '2,5p' "$0"
    exit 2
    ;;
esac
