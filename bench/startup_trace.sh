#!/usr/bin/env bash
# Times the program's start-up to the first play shown, on a playbook of N plays
# (default 10,000), several times; the figure excludes the splash's minimum time.
#   bench/startup_trace.sh BUILD [PLAYS] [RUNS]
set -euo pipefail
build="${1:?usage: bench/startup_trace.sh BUILD [PLAYS] [RUNS]}"
plays="${2:-10000}"
runs="${3:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
python3 "$here/make_playbook.py" "$scratch/book" "$plays"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" TACTIVO_STARTUP_TRACE=1
mkdir -p "$HOME"
# The first start makes the settings; it is not counted.
"$build/src/app/tactivo" -d "$scratch/book" 2>&1 | grep "start-up" | sed 's/^/first start (settings made): /'
for _ in $(seq "$runs"); do
  "$build/src/app/tactivo" -d "$scratch/book" 2>&1 | grep "start-up"
done
echo "target: under 300 ms"
