#!/usr/bin/env bash
# The set-up's install step, run against stand-ins for dpkg-query, apt-get,
# sudo and cmake placed first on PATH, so that nothing depends on what this
# machine has installed and nothing is installed on it.
#   setup_install_check.sh SETUP_SH
set -uo pipefail
setup="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fakes="$work/bin"
mkdir -p "$fakes"

# dpkg-query -W -f=... NAMES: a name listed in $work/absent is either unknown
# to dpkg (no line, a message, exit status 1, as on a new machine) or, when
# listed in $work/removed, known but not installed ("un"); every other name is
# installed.
cat >"$fakes/dpkg-query" <<'EOF'
#!/usr/bin/env bash
rc=0
for a in "$@"; do
  case "$a" in -*) continue ;; esac
  if grep -qx -- "$a" "$FAKE_WORK/absent"; then
    if grep -qx -- "$a" "$FAKE_WORK/removed"; then echo "$a un "; else
      echo "dpkg-query: no packages found matching $a" >&2; rc=1; fi
  else
    echo "$a ii "
  fi
done
exit $rc
EOF
# apt-get records each call; "install" fails when $work/apt_fails exists, and
# otherwise installs (takes the names off the absent list).
cat >"$fakes/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_WORK/apt_calls"
[ "${1:-}" = install ] || exit 0
if [ -e "$FAKE_WORK/apt_fails" ]; then echo "E: Unable to locate package" >&2; exit 100; fi
for a in "$@"; do sed -i "/^$a\$/d" "$FAKE_WORK/absent"; done
EOF
cat >"$fakes/sudo" <<'EOF'
#!/usr/bin/env bash
exec "$@"
EOF
cat >"$fakes/cmake" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_WORK/cmake_calls"
EOF
chmod +x "$fakes"/*

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run_install CASE ABSENT REMOVED APT_FAILS: runs the install step; leaves its
# output in $work/out and its exit status in $status.
run_install() {
  rm -f "$work"/apt_calls "$work"/cmake_calls "$work"/apt_fails
  printf '%s\n' $2 >"$work/absent"
  printf '%s\n' $3 >"$work/removed"
  [ "$4" = yes ] && touch "$work/apt_fails"
  FAKE_WORK="$work" PATH="$fakes:$PATH" bash "$setup" install >"$work/out" 2>&1
  status=$?
  echo "== $1 (exit $status)"
  cat "$work/out"
}

# (a) Missing packages, some unknown to dpkg and one removed: apt-get is asked
# for exactly those, in the set-up's order, and the set-up says so first.
run_install "packages missing" "chromium ccache syncthing" "chromium" no
[ "$status" -eq 0 ] || fail "(a) exit status $status"
grep -qx "Installing: ccache chromium syncthing" "$work/out" || fail "(a) no 'Installing:' line naming the three"
grep -q "^update" "$work/apt_calls" 2>/dev/null || fail "(a) the package lists were not updated"
install_line="$(grep "^install" "$work/apt_calls" 2>/dev/null)"
[ "$install_line" = "install -y -q --no-install-recommends ccache chromium syncthing" ] ||
  fail "(a) apt-get was asked: '$install_line'"
[ ! -e "$work/cmake_calls" ] || fail "(a) the install step built"

# (b) Everything present: apt-get is not called at all.
run_install "nothing missing" "" "" no
[ "$status" -eq 0 ] || fail "(b) exit status $status"
[ ! -e "$work/apt_calls" ] || fail "(b) apt-get was called: $(cat "$work/apt_calls")"
grep -q "Installing" "$work/out" && fail "(b) said it was installing"

# (c) apt-get fails: a message names the packages, and the exit is not zero.
run_install "apt fails" "qt6-base-dev libgif-dev" "" yes
[ "$status" -ne 0 ] || fail "(c) exit status 0 after a failed install"
grep -q "could not install: qt6-base-dev libgif-dev" "$work/out" || fail "(c) no message naming the packages"

[ "$failures" -eq 0 ] && echo "all cases pass"
exit $((failures > 0))
