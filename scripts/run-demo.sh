#!/usr/bin/env bash
# Builds Tessel, packages the demo game with `tessel build` and runs it
# headless for a few seconds of game time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
build/app/tessel build examples/demo build/demo-package
exec build/app/tessel run build/demo-package --frames 180 --dt 0.016667 --data build/demo-data
