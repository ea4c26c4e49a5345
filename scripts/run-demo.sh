#!/usr/bin/env bash
# Builds Tessel, packages the demo game with `tessel build` and runs it
# headless in real time (about two seconds; the demo quits by itself), with a
# small web server on 127.0.0.1 for the demo's download.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
build/app/tessel build examples/demo build/demo-package

log="$(mktemp)"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory examples/demo/Assets/Res/sprites >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -f "$log"' EXIT
port=""
for _ in $(seq 1 50); do
    port="$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$log" | head -n 1)"
    [ -n "$port" ] && break
    sleep 0.1
done
if [ -n "$port" ]; then export TESSEL_DEMO_URL="http://127.0.0.1:$port"; fi

build/app/tessel run build/demo-package --data build/demo-data
