#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the Windows build under Wine and the packages, then the core and service tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a
# bounded time, then the benchmarks.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh test

jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.cache/ccache}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSARVENTO_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Windows program: the SDK from Debian's sources (built once per machine, then cached), the
# program, its installer and the test programs, run under Wine against this build's hub.
SARVENTO_HUB_PROGRAM="$PWD/build/hub/sarvento_hub" bash scripts/build-windows.sh --tests
bash tests/windows/run.sh build-windows
# The Debian packages built from it, checked and started from an unpacked root; the Windows installer definition.
bash scripts/check-packages.sh build

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSARVENTO_SANITIZE=ON -DSARVENTO_BUILD_APP=OFF \
    -DSARVENTO_BUILD_BENCH=OFF -DSARVENTO_WERROR=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# Fuzzing: each target for FUZZ_SECONDS (20 by default) from its seed corpus; a crash, a leak or
# an input that takes longer than 10 seconds fails the run.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DSARVENTO_FUZZ=ON \
    -DSARVENTO_WERROR=ON
cmake --build build-fuzz -j "$jobs"
for pair in reply_readers:reply notification_readers:notification money_and_dates:money multipart:multipart; do
    target=${pair%%:*}
    corpus=$(mktemp -d)
    log=$(mktemp)
    echo "fuzz_$target: ${FUZZ_SECONDS:-20} s"
    if ! build-fuzz/tests/fuzz/"fuzz_$target" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 \
        -max_len=16384 -print_final_stats=1 "$corpus" "tests/fuzz/corpus/${pair##*:}" > "$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz_$target failed" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
    rm -rf "$corpus" "$log"
done

# Benchmarks print their figures against the goals; a private session bus takes the desktop notifications.
for bench in build/bench/bench_*; do
    if [ -f "$bench" ] && [ -x "$bench" ]; then
        dbus-run-session -- "$bench"
    fi
done
# The Windows build's start-up under Wine against a bare window of the same SDK, and its memory.
bash bench/windows-startup.sh build-windows build
