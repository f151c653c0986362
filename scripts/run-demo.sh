#!/usr/bin/env bash
# Builds the program and the substitute hub, starts the hub with demo data on loopback,
# prints the demo accounts and opens Sarvento Access against it. The hub stops with the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

export CCACHE_DIR="${CCACHE_DIR:-$PWD/.cache/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target sarvento_hub sarvento_access

data="${SARVENTO_DEMO_DATA:-$HOME/.local/share/sarvento-hub-demo}"
port="${SARVENTO_DEMO_PORT:-8787}"

build/hub/sarvento_hub --data "$data" --accounts
build/hub/sarvento_hub --data "$data" --listen 127.0.0.1 --port "$port" &
hub=$!
trap 'kill "$hub" 2>/dev/null || true' EXIT
sleep 1

build/src/host/sarvento_access --hub-url "http://127.0.0.1:$port/api/mobile" "$@"
