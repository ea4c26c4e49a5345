#!/usr/bin/env bash
# Builds the release tree and runs every benchmark program; each one measures
# its own baseline in the same run, so compare rows within one program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
for b in build/bench/*_bench; do
    echo "== $(basename "$b")"
    "$b" --benchmark_min_time="${BENCH_MIN_TIME:-0.5}" "$@"
done
