#!/usr/bin/env bash
# Installs what the tests need, builds a release and a sanitizer tree, and
# runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"

bash scripts/build.sh release
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

bash scripts/build.sh asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600
