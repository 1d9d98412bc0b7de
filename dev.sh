#!/usr/bin/env bash
# Set-up, build, run and test in one place.
#   ./dev.sh run [FILE]  install what is missing, build, start Korvane (on the bundled example)
#   ./dev.sh test        install what is missing, build, run the whole test suite
#   ./dev.sh harden      LTO build with ODR checks, sanitizer build of the test suite, then each fuzz target for a while
#   ./dev.sh package     install what is missing, build, make the Debian package in build/
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make qt6-base-dev qt6-qpa-plugins fonts-liberation libgtest-dev libbenchmark-dev
          qt6-base-private-dev clang-format xvfb xdotool
          scdoc librsvg2-bin desktop-file-utils appstream shared-mime-info libglib2.0-bin
          libxml2-utils man-db lintian dpkg-dev strace
          libxml2-dev dump1090-mutability rapidjson-dev
          pybind11-dev python3-dev python3-numpy python3-pytest)
# The fuzzing toolchain, for the hardening run only.
HARDEN_PACKAGES=(clang libclang-rt-14-dev)
JOBS=$(nproc)

# Installs those of the given packages that are missing.
install_missing() {
    local missing=()
    for p in "$@"; do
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
    install_missing "${PACKAGES[@]}"
    build build
    file=${2:-examples/scenario.fse}
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec build/app/korvane "$file"
    fi
    echo "No display: serving the window over VNC on 127.0.0.1:5900 (connect with a VNC viewer)."
    QT_QPA_PLATFORM="vnc:size=1024x768:addr=127.0.0.1:port=5900" exec build/app/korvane "$file"
    ;;
test)
    install_missing "${PACKAGES[@]}"
    build build -DKORVANE_WERROR=ON
    cd build && ctest --output-on-failure -j "$JOBS" --timeout 300
    ;;
harden)
    install_missing "${PACKAGES[@]}" "${HARDEN_PACKAGES[@]}"
    exec scripts/harden.sh
    ;;
package)
    install_missing "${PACKAGES[@]}"
    build build
    cd build && cpack -G DEB
    ;;
*)
    sed -n '2,6p' "$0"
    exit 2
    ;;
esac
