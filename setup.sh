#!/usr/bin/env bash
# Sets up, builds and then runs the program or the test suite.
#   ./setup.sh run [ARGS...]   install what is missing, build, start tactivo
#   ./setup.sh test            install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build and the tests need.
PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig
  libgif-dev
  poppler-utils
  libcurl4-openssl-dev python3-aiosmtpd openssl
  qt6-svg-dev desktop-file-utils libxml2-utils shared-mime-info libglib2.0-bin dpkg-dev file
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j2
}

mode="${1:-run}"
[ $# -gt 0 ] && shift
install_missing
build
case "$mode" in
  run)
    exec build/src/app/tactivo "$@"
    ;;
  test)
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
