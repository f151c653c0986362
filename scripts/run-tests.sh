#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, the Windows build under Wine and the
# packages, then every test again under AddressSanitizer and UndefinedBehaviorSanitizer in a tree made
# with CMake's default generator, then each fuzz target for a bounded time, then the benchmarks.
# Exits non-zero on any failure, with a last line naming the failed tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh test

jobs=$(nproc)
# The compiler cache lives beside the Windows SDK, so a fresh clone on the same machine reuses it; its
# size is bounded because the disk is shared.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/sarvento-access/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-3G}"
echo "run-tests: $(df -h --output=avail . | tail -n 1 | tr -d ' ') free on the disk of $PWD"

# CTest over a build tree with the output of each failed test; after a failure, one line names them.
run_ctest() {
    local tree=$1
    shift
    if ctest --test-dir "$tree" --output-on-failure "$@"; then
        return 0
    fi
    echo "run-tests: FAILED in $tree: $(cut -d: -f2- "$tree/Testing/Temporary/LastTestsFailed.log" 2> /dev/null |
        tr '\n' ' ')" >&2
    return 1
}

# Line tables are all a failed test's stack needs; full debug information would triple the tree's size.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DSARVENTO_WERROR=ON
cmake --build build -j "$jobs"
run_ctest build -j "$jobs" || exit 1

# The Windows program: the SDK from Debian's sources (built once per machine, then cached), the
# program, its installer and the test programs, run under Wine against this build's hub.
SARVENTO_HUB_PROGRAM="$PWD/build/hub/sarvento_hub" bash scripts/build-windows.sh --tests
bash tests/windows/run.sh build-windows
# The Windows program once more with CMake's default generator (Unix Makefiles), whose rules live in
# each folder: the program's icon and version resource must be made beside the program that uses them.
cmake -S . -B build-windows-make -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows-cross.cmake" \
    -DSARVENTO_WINDOWS_SDK="$(sed -n 's/^SARVENTO_WINDOWS_SDK:[A-Z]*=//p' build-windows/CMakeCache.txt)" \
    -DSARVENTO_BUILD_TESTS=OFF -DSARVENTO_BUILD_BENCH=OFF -DSARVENTO_WERROR=ON > /dev/null
cmake --build build-windows-make -j "$jobs" --target sarvento_access > /dev/null
x86_64-w64-mingw32-objdump -h build-windows-make/src/host/sarvento_access.exe | grep -q '\.rsrc' || {
    echo "run-tests: the Windows program built with Unix Makefiles has no resource section" >&2
    exit 1
}
echo "windows program with Unix Makefiles: built, with its icon and version resource"
rm -rf build-windows-make

# The Debian packages built from it, checked and started from an unpacked root; the Windows installer definition.
bash scripts/check-packages.sh build

# Every test again, the program, its screens and the end-to-end tests included, under AddressSanitizer and
# UndefinedBehaviorSanitizer; not the benchmarks, whose figures mean nothing there, nor the Windows host
# layer, which Wine runs uninstrumented. The tree is made with CMake's default generator (Unix Makefiles
# here, what packagers run), so the build is known to work with more than Ninja. Leaks that Qt keeps on
# purpose are suppressed in tests/lsan.supp. Reports also go to files, so that one from a child process
# (the hub, the program) fails the run even where the test does not look at its exit status. Line tables
# are all the reports need, and build a fifth faster than full debug information.
sanitize=build-sanitize-default
cmake -S . -B "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DSARVENTO_SANITIZE=ON \
    -DSARVENTO_BUILD_BENCH=OFF -DSARVENTO_WERROR=ON
cmake --build "$sanitize" -j "$jobs"
reports="$PWD/$sanitize/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
sanitized=0
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:log_path=$reports/asan:log_exe_name=1" \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan:log_exe_name=1" \
    run_ctest "$sanitize" -j "$jobs" -E '^win32_host_under_wine$' || sanitized=1
if [ -n "$(ls -A "$reports")" ]; then
    cat "$reports"/* >&2
    echo "run-tests: sanitizer reports from: $(ls "$reports" | tr '\n' ' ')" >&2
    sanitized=1
fi
[ "$sanitized" = 0 ] || exit 1
rm -rf "$sanitize"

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
