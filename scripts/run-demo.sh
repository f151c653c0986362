#!/usr/bin/env bash
# Builds the program and the substitute hub, starts the hub with demo data on loopback,
# opens Sarvento Access against it and prints the demo accounts. The hub stops with the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/sarvento-access/ccache}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target sarvento_hub sarvento_access

data="${SARVENTO_DEMO_DATA:-$HOME/.local/share/sarvento-hub-demo}"
port="${SARVENTO_DEMO_PORT:-8787}"

build/hub/sarvento_hub --data "$data" --listen 127.0.0.1 --port "$port" &
hub=$!
trap 'kill "$hub" 2>/dev/null || true' EXIT
# The first start seeds the demo data; wait until the hub answers.
for _ in $(seq 50); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        break
    fi
    sleep 0.2
done

build/src/host/sarvento_access --hub-url "http://127.0.0.1:$port/api/mobile" "$@" &
program=$!
# The accounts come after the build output and the program's first lines, where they are seen.
sleep 2
echo
build/hub/sarvento_hub --data "$data" --accounts
wait "$program"
