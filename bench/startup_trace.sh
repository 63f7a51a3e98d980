#!/usr/bin/env bash
# Times the program's start-up to the first play shown, on a playbook of N plays
# (default 10,000), several times; the figures exclude the splash's minimum time.
# The program's own trace counts from main(); the whole process (loading the
# libraries before main, and ending) is timed from outside as well.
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
  start=$(date +%s%N)
  line=$("$build/src/app/tactivo" -d "$scratch/book" 2>&1 | grep "start-up")
  end=$(date +%s%N)
  splash=$(echo "$line" | sed -n 's/.*without \([0-9]*\) ms of splash.*/\1/p')
  echo "$line; whole process $(( (end - start) / 1000000 - splash )) ms"
done
echo "target: under 300 ms"
