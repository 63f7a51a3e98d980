#!/bin/sh
# Lists a playbook of 10,000 plays of about 1.2 KB with tactivo-cli and reads
# every byte of the same files with cat, process start included, caches warm.
# The target: the listing takes no longer than cat.
#   bench/list_vs_cat.sh BUILD_DIR [PLAYBOOK_DIR]
set -eu
build=${1:?usage: $0 BUILD_DIR [PLAYBOOK_DIR]}
book=${2:-${TMPDIR:-/tmp}/tactivo-list-bench}
here=$(dirname "$0")
[ -d "$book/data" ] || python3 "$here/make_playbook.py" "$book" 10000
export QT_QPA_PLATFORM=offscreen
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 3 --runs 15 \
    "find '$book/data' -type f -print0 | xargs -0 cat > /dev/null" \
    "'$build/src/cli/tactivo-cli' list -d '$book' > /dev/null"
else
  for run in 1 2 3 4 5; do
    echo "cat:";  time sh -c "find '$book/data' -type f -print0 | xargs -0 cat > /dev/null"
    echo "list:"; time "$build/src/cli/tactivo-cli" list -d "$book" > /dev/null
  done
fi
