#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the core and service tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the benchmarks.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.cache/ccache}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSARVENTO_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSARVENTO_SANITIZE=ON -DSARVENTO_BUILD_APP=OFF \
    -DSARVENTO_BUILD_BENCH=OFF -DSARVENTO_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

for bench in build/bench/bench_*; do
    if [ -f "$bench" ] && [ -x "$bench" ]; then
        "$bench"
    fi
done
