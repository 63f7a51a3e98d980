#!/usr/bin/env bash
# Sets up, builds and then runs the program or the test suite.
#   ./setup.sh run [ARGS...]   install what is missing, build, start tactivo
#   ./setup.sh test            install what is missing, build, run every test, then
#                              run them once more built with AddressSanitizer and
#                              UndefinedBehaviorSanitizer, then fuzz every reader briefly
#   ./setup.sh quick [ARGS...] install what is missing, build, run the tests (ARGS go to ctest)
#   ./setup.sh install         only install what is missing
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build and the tests need.
PACKAGES=(
  cmake ninja-build g++ ccache lld pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig
  libgif-dev libturbojpeg0-dev
  poppler-utils
  libcurl4-openssl-dev python3-aiosmtpd openssl
  clang libclang-rt-dev
  chromium  # the website read as a phone shows it
  hyperfine
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev
  qt6-svg-dev desktop-file-utils libxml2-utils shared-mime-info libglib2.0-bin dpkg-dev file
  syncthing  # the shared-playbook test syncs two real instances on loopback
)

# The names of PACKAGES not installed, one a line. dpkg-query exits 1 when it
# knows no package of a name at all, as on a new machine: that is an answer
# (the package is missing), not a failure of the set-up.
missing_packages() {
  local installed p
  # One query for all: a quick run should not wait on thirty.
  installed=" $({ dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "$@" 2>/dev/null || true; } |
    awk '$2 ~ /^ii/ { printf "%s ", $1 }')"
  for p in "$@"; do
    [[ "$installed" == *" $p "* ]] || echo "$p"
  done
}

install_missing() {
  local missing=() sudo=() failed=()
  mapfile -t missing < <(missing_packages "${PACKAGES[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # A stale or unreachable mirror need not stop the install: apt-get install
  # says what it could not fetch, and that is what is reported below.
  "${sudo[@]}" apt-get update -q || echo "setup.sh: apt-get update failed; installing from the package lists at hand" >&2
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    mapfile -t failed < <(missing_packages "${missing[@]}")
    [ ${#failed[@]} -eq 0 ] && failed=("${missing[@]}")
    echo "setup.sh: apt-get could not install: ${failed[*]}" >&2
    exit 1
  fi
}

build() {
  # A configured tree re-runs CMake by itself when a CMakeLists.txt changes;
  # only a changed preset needs it done here.
  [ build/build.ninja -nt CMakePresets.json ] || cmake --preset default >/dev/null
  cmake --build build -j2
}

run_tests() {
  (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@")
}

# The whole suite once more, stopping at the first memory fault, leak or
# undefined behaviour, built by clang in build-san with the fuzz targets.
# Leaks are checked; the TLS interceptor stays off because LeakSanitizer trips
# over the thread-local blocks of Qt's image plug-ins.
# The slowest system tests (a few hundred kills -9, building and installing the
# Debian package, a phone-sized browser) take half the suite's time and rarely
# notice a one-file change: quick leaves them to test, which runs everything.
SLOW_TESTS='^(CrashConsistency\..*|install_package|install_layout|SiteExport\.APhone.*)$'

run_sanitized_tests() {
  echo "== The tests built with AddressSanitizer and UndefinedBehaviorSanitizer"
  cmake --preset sanitize >/dev/null
  cmake --build build-san -j2
  (cd build-san && ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
    UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)
}

run_fuzzers() {
  echo "== Every reader under libFuzzer, ${FUZZ_SECONDS:-30} s each"
  fuzz/run.sh "${FUZZ_SECONDS:-30}"
}

mode="${1:-run}"
[ $# -gt 0 ] && shift
install_missing
[ "$mode" = install ] && exit 0
build
case "$mode" in
  run)
    exec build/src/app/tactivo "$@"
    ;;
  test)
    run_tests "$@"
    run_sanitized_tests
    run_fuzzers
    ;;
  quick)
    run_tests -E "$SLOW_TESTS" "$@"
    echo "(quick leaves out the slow system tests; ./setup.sh test runs them)"
    ;;
  *)
    echo "usage: $0 run|test|quick|install" >&2
    exit 2
    ;;
esac
