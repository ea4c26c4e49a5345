#!/usr/bin/env bash
# Builds Tessel and runs the demo game headless for a few seconds of game time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
exec build/app/tessel run examples/demo --frames 180 --dt 0.016667 --data build/demo-data
