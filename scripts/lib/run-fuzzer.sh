#!/usr/bin/env bash
# run-fuzzer.sh BINARY SEED_CORPUS SECONDS
# Replays every seed and every kept crash input, then fuzzes for a bounded time on a scratch copy
# of the corpus, so the committed seeds never change. A crash's input is kept in the regressions/
# folder beside the seeds, where the next run and the native suite replay it; commit it with the fix.
set -euo pipefail
binary=$1 seeds=$2 seconds=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/corpus" "$scratch/artifacts"
[ -d "$seeds" ] && cp -r "$seeds"/. "$scratch/corpus/"
regressions="$(dirname "$seeds")/regressions"
inputs=("$scratch/corpus")
[ -d "$regressions" ] && inputs+=("$regressions")
# Replays first: a known crash fails at once with its own file name.
"$binary" -runs=0 "${inputs[@]}"
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$scratch/artifacts/" "$scratch/corpus" || {
  mkdir -p "$regressions"
  echo "fuzz failure; crashing inputs kept in $regressions:" >&2
  for f in "$scratch/artifacts"/*; do
    [ -f "$f" ] || continue
    cp "$f" "$regressions/"
    echo "$regressions/$(basename "$f"):" >&2
    od -A d -t x1 "$f" | head -20 >&2
  done
  exit 1
}
