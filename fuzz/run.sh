#!/usr/bin/env bash
# Builds the fuzz targets with clang (in build-fuzz) and runs each for a while.
#   fuzz/run.sh [SECONDS] [TARGET...]   default 60 s each, every target
# Inputs come from fuzz/corpus/<target>/, which is only read: what a run adds
# goes to a scratch corpus. A crash, a hang over 1 s or more than 512 MB is a
# finding; its input is kept in build-fuzz/findings/<target>/ and the script
# exits non-zero. A finding, once fixed, goes into fuzz/corpus/<target>/ so that
# every later run reads it again. The seeds are written by
#   build-fuzz/fuzz/make_seeds tests/data fuzz/corpus
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(play_file graphic_file param_file control_file tvo_file list_file backup_file rtf html_text plugins bmp)
fi

# libFuzzer and the sanitizers' runtimes come with clang's runtime package,
# which a plain install of clang leaves out when recommendations are skipped.
command -v clang++ >/dev/null || { echo "fuzz/run.sh needs clang (Debian: clang)" >&2; exit 2; }
if [ ! -f "$(clang++ -print-runtime-dir)/libclang_rt.fuzzer-$(uname -m).a" ]; then
  echo "fuzz/run.sh needs libFuzzer from clang's runtime (Debian: libclang-rt-dev)" >&2
  exit 2
fi

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTACTIVO_FUZZ=ON >/dev/null
CCACHE_BASEDIR="$PWD" ninja -C "$build" -j"${FUZZ_JOBS:-1}" "${targets[@]/#/fuzz_}" >/dev/null

shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
scratch=$(mktemp -d "$shm/tactivo-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/files"
export TACTIVO_FUZZ_SCRATCH="$scratch/files"
export QT_QPA_PLATFORM=offscreen
# Recording where every block was allocated and keeping freed blocks long
# halves the speed; a finding's reproducer run again on its own, with
# ASAN_OPTIONS unset, tells where its memory came from.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=0:quarantine_size_mb=16:max_malloc_fill_size=0}"

failed=0
printf '%-14s %12s %8s  %s\n' target executions exec/s findings
for t in "${targets[@]}"; do
  findings="$build/findings/$t"
  mkdir -p "$findings" "$scratch/$t"
  log="$scratch/$t.log"
  status=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=512 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$scratch/$t" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(grep -o "$findings/[a-z-]*-[0-9a-f]*" "$log" | sort -u | xargs -r -n1 basename | tr '\n' ' ') || true
  if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    failed=1
    [ -n "$found" ] || found="exit status $status (see below)"
    printf '%-14s %12s %8s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "$found"
    grep -m1 -A12 -E '^==[0-9]+==ERROR|runtime error|ALARM|out-of-memory' "$log" | sed 's/^/    /' || tail -20 "$log" | sed 's/^/    /'
  else
    printf '%-14s %12s %8s  %s\n' "$t" "${runs:-?}" "${speed:-?}" none
  fi
done
exit "$failed"
