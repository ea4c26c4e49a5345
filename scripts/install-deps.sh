#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and benchmarks with.
# Idempotent: returns quickly when everything is already present.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config clang-format
    libluajit-5.1-dev luajit lua-cjson lua-cjson-dev
    zlib1g-dev libzip-dev libssl-dev libcurl4-openssl-dev
    libpugixml-dev nlohmann-json3-dev libasio-dev libglm-dev
    libfreetype-dev libpng-dev libpcre2-dev libspdlog-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    nginx tinyproxy zip unzip openssl curl python3 unicode-data fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
