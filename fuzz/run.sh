#!/usr/bin/env bash
# Runs the fuzz targets for a while, as many at once as there are cores.
#   fuzz/run.sh [SECONDS] [TARGET...]    default 60 s each, every target
#   fuzz/run.sh --minimise [TARGET...]   shrink each corpus to the files that add coverage
# The targets are built in build-san (cmake --preset sanitize), the tree of the
# sanitized test suite, which they share. Each target starts from
# fuzz/corpus/<target>/, what earlier runs found; what a run finds that reaches
# code the corpus does not is merged back into it (files up to 4 KB; FUZZ_MERGE=0
# leaves the corpus alone), so the next run, and CI's, starts from there: commit
# it. Each target tries inputs up to the -max_len below, fitted to what its
# reader takes, and starts also from large inputs made at each run by
# fuzz/make_large_inputs.py (many sequences, long intros and texts, many lines,
# long names, plays twice in a backup), too large to keep in the corpus.
# A crash, a hang over 1 s or more than 512 MB is a finding; its input is
# kept in build-san/findings/<target>/ and the script exits non-zero. A finding,
# once fixed, goes into fuzz/corpus/<target>/ so that every later run reads it
# again. The first corpora were written by
#   build-san/fuzz/make_seeds tests/data fuzz/corpus
set -euo pipefail
cd "$(dirname "$0")/.."

all=(play_file graphic_file param_file control_file tvo_file list_file backup_file rtf html_text plugins bmp)
minimise=0
seconds=60
if [ "${1:-}" = --minimise ]; then
  minimise=1
  shift
elif [ $# -gt 0 ]; then
  seconds="$1"
  shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
# Files kept in the corpus stay small; the inputs tried go to each reader's size.
corpus_max=4096
# Sizes at which every size-dependent path of a reader is reached (tens of
# thousands of lines, thousands of sequences, the 10,000-line intro, the
# 500-sequence cap) while a run still tries many inputs a second. The play
# files, single plays, backups and lists are taken up to megabytes; a plug-in's
# description is read up to 64 KB, a rich text up to the 512,000 characters of
# the text box, the settings files and pictures up to a megabyte here.
declare -A max_len=(
  [play_file]=1048576 [tvo_file]=1048576 [backup_file]=1048576 [list_file]=1048576
  [graphic_file]=1048576 [param_file]=1048576 [control_file]=1048576 [bmp]=1048576
  [rtf]=524288 [html_text]=524288 [plugins]=65536
)

# libFuzzer and the sanitizers' runtimes come with clang's runtime package,
# which a plain install of clang leaves out when recommendations are skipped.
command -v clang++ >/dev/null || { echo "fuzz/run.sh needs clang (Debian: clang)" >&2; exit 2; }
if [ ! -f "$(clang++ -print-runtime-dir)/libclang_rt.fuzzer-$(uname -m).a" ]; then
  echo "fuzz/run.sh needs libFuzzer from clang's runtime (Debian: libclang-rt-dev)" >&2
  exit 2
fi

build=build-san
cmake --preset sanitize >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm="${TMPDIR:-/tmp}"
scratch=$(mktemp -d "$shm/tactivo-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
python3 fuzz/make_large_inputs.py "$scratch/large"
export QT_QPA_PLATFORM=offscreen
# Recording where every block was allocated and keeping freed blocks long
# halves the speed; a finding's reproducer run again on its own, with
# ASAN_OPTIONS unset, tells where its memory came from.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=0:quarantine_size_mb=16:max_malloc_fill_size=0}"
limits=(-timeout=1 -rss_limit_mb=512)

# Keeps, of the files in the folder FROM, those that reach code the corpus of
# target T does not, and adds them to it.
merge_into_corpus() {
  local t="$1" from="$2"
  find "$from" -type f -size +"$corpus_max"c -delete
  TACTIVO_FUZZ_SCRATCH="$scratch/$t.files" "$build/fuzz/fuzz_$t" -merge=1 "${limits[@]}" \
    "fuzz/corpus/$t" "$from" >"$scratch/$t.merge.log" 2>&1
}

# Fuzzes target T for the time given and writes one line of results to
# $scratch/T.result; a finding or an abnormal end also writes $scratch/T.failed.
fuzz_one() {
  local t="$1"
  local findings="$build/findings/$t" log="$scratch/$t.log" status=0
  mkdir -p "$findings" "$scratch/$t" "$scratch/$t.files" "$scratch/large/$t"
  TACTIVO_FUZZ_SCRATCH="$scratch/$t.files" "$build/fuzz/fuzz_$t" -max_total_time="$seconds" "${limits[@]}" \
    -max_len="${max_len[$t]:-$corpus_max}" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$scratch/$t" "fuzz/corpus/$t" "$scratch/large/$t" >"$log" 2>&1 || status=$?
  local runs speed found added=0
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(grep -o "$findings/[a-z-]*-[0-9a-f]*" "$log" | sort -u | xargs -r -n1 basename | tr '\n' ' ') || true
  if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    [ -n "$found" ] || found="exit status $status (see below)"
    printf '%-14s %12s %8s %6s  %s\n' "$t" "${runs:-?}" "${speed:-?}" - "$found" >"$scratch/$t.result"
    { grep -m1 -A12 -E '^==[0-9]+==ERROR|runtime error|ALARM|out-of-memory' "$log" || tail -20 "$log"; } |
      sed 's/^/    /' >>"$scratch/$t.result"
    touch "$scratch/$t.failed"
    return
  fi
  if [ "${FUZZ_MERGE:-1}" != 0 ]; then
    local before
    before=$(find "fuzz/corpus/$t" -type f | wc -l)
    merge_into_corpus "$t" "$scratch/$t" || { echo "merging into fuzz/corpus/$t failed" >"$scratch/$t.failed"; }
    added=$(( $(find "fuzz/corpus/$t" -type f | wc -l) - before ))
  fi
  printf '%-14s %12s %8s %6s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "$added" none >"$scratch/$t.result"
}

# Rebuilds the corpus of target T from the files that add coverage.
minimise_one() {
  local t="$1"
  local before
  before=$(find "fuzz/corpus/$t" -type f | wc -l)
  mv "fuzz/corpus/$t" "$scratch/$t.old"
  mkdir -p "fuzz/corpus/$t" "$scratch/$t.files"
  if merge_into_corpus "$t" "$scratch/$t.old"; then
    echo "$t: $before files, now $(find "fuzz/corpus/$t" -type f | wc -l)" >"$scratch/$t.result"
  else
    rm -rf "fuzz/corpus/$t"
    mv "$scratch/$t.old" "fuzz/corpus/$t"
    echo "$t: minimising failed, corpus unchanged (see below)" >"$scratch/$t.result"
    tail -20 "$scratch/$t.merge.log" | sed 's/^/    /' >>"$scratch/$t.result"
    touch "$scratch/$t.failed"
  fi
}

run="fuzz_one"
[ "$minimise" = 1 ] && run="minimise_one"
parallel="${FUZZ_JOBS:-$(nproc)}"
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  "$run" "$t" &
done
wait

failed=0
[ "$minimise" = 1 ] || printf '%-14s %12s %8s %6s  %s\n' target executions exec/s added findings
for t in "${targets[@]}"; do
  cat "$scratch/$t.result" 2>/dev/null || echo "$t: no result"
  [ -f "$scratch/$t.result" ] && [ ! -f "$scratch/$t.failed" ] || failed=1
done
exit "$failed"
