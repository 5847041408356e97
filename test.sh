#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer configuration, runs every test,
# then builds the fuzz targets and runs each one briefly on its seed corpus.
#   ./test.sh            everything
#   ./test.sh --quick    normal configuration only (for development)
# FUZZ_SECONDS (default 20) sets the time per fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
# shellcheck source=scripts/deps.sh
source scripts/deps.sh

quick=0
for arg in "$@"; do
    case "$arg" in
        --quick) quick=1 ;;
        *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
    esac
done

vuzeve_install_deps
vuzeve_ccache_env
jobs=$(vuzeve_jobs)
export QT_QPA_PLATFORM=offscreen
start=$(date +%s)
phase() {
    echo "== $1 (at $(($(date +%s) - start)) s)"
}

configure_and_build() {
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_C_COMPILER_LAUNCHER=ccache \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DVUZEVE_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

phase "normal build"
configure_and_build build/release -DCMAKE_BUILD_TYPE=Release
phase "tests (normal)"
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 120

if [ "$quick" -eq 1 ]; then
    echo "== quick run done in $(($(date +%s) - start)) s"
    exit 0
fi

phase "sanitizer build"
configure_and_build build/asan -DCMAKE_BUILD_TYPE=Debug -DVUZEVE_SANITIZE=ON -DVUZEVE_BENCH=OFF
phase "tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300

phase "fuzz build"
configure_and_build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DVUZEVE_FUZZ=ON -DVUZEVE_BUILD_UI=OFF -DVUZEVE_TESTS=OFF \
    -DVUZEVE_BENCH=OFF
phase "fuzz smoke runs"
fuzz_seconds=${FUZZ_SECONDS:-20}
fuzz_logs=$(mktemp -d)
# One target per core at a time; each reports into its own log, read back in order.
fuzz_one() {
    local target=$1 name seeds work
    name=$(basename "$target")
    seeds="$top/fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
    if "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work" >"$fuzz_logs/$name.log" 2>&1; then
        touch "$fuzz_logs/$name.ok"
    fi
    rm -rf "$work"
}
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    fuzz_one "$target" &
done
wait
status=0
for target in build/fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    if [ -e "$fuzz_logs/$name.ok" ]; then
        echo "ok: $name ($(grep -o 'stat::number_of_executed_units: [0-9]*' \
            "$fuzz_logs/$name.log" | awk '{print $2}' || true) runs)"
    else
        echo "FAILED: $name"
        tail -n 40 "$fuzz_logs/$name.log"
        status=1
    fi
done
rm -rf "$fuzz_logs"
echo "== done in $(($(date +%s) - start)) s"
exit $status
