#!/usr/bin/env bash
# The CPU the program uses while its gateway takes a full internet feed over loopback. The
# server stand-in replays the real capture round and round at RATE lines per second (the real
# full feed peaks at a few hundred), each round from other SSIDs so that new stations keep
# coming; the program runs offscreen with the gateway on and an idle engine simulator. After a
# warm-up its CPU time is read from /proc over SECONDS seconds.
#   bench/gateway_cpu.sh [BUILD_DIR] [RATE] [SECONDS]    (defaults: build/release 300 60)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$top/build/release}" && pwd)/bin
rate=${2:-300}
seconds=${3:-60}
warmup=15
# shellcheck source=bench/driverlib.sh
source "$top/bench/driverlib.sh"

"$bin/vuzeve-aprsis-sim" --listen 0 --replay "$top/data/traffic/aprs-is-sample.txt" \
    --rate "$rate" --loop --vary-calls --stats >"$work/server.out" &
pids+=($!)
"$bin/vuzeve-engine-sim" --listen 0 >"$work/engine.out" &
pids+=($!)
server=$(listening "$work/server.out")
engine=$(listening "$work/engine.out")

# A station that was on the internet feed when it last closed.
mkdir -p "$work/home/ROVODIR"
cat >"$work/home/ROVODIR/Vuzeve.ini" <<INI
[SETTINGS]
MYCALL=N0TEST
[STATUS]
GATEWAYON=1
RERAZADOR=127.0.0.1:$server
INI
QT_QPA_PLATFORM=offscreen "$bin/vuzeve" --home "$work/home" --no-splash \
    --engine "127.0.0.1:$engine" 2>"$work/program.err" &
program=$!
pids+=("$program")

sleep "$warmup"
if [ -n "${PERF_OUT:-}" ]; then
    perf record -g -o "$PERF_OUT" -p "$program" -- sleep "$seconds" >/dev/null 2>&1 &
fi
t0=$(cpu_ticks "$program")
s0=$(sent_count "$work/server.out")
sleep "$seconds"
t1=$(cpu_ticks "$program")
s1=$(sent_count "$work/server.out")
hz=$(getconf CLK_TCK)
rss=$(rss_kb "$program")
awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$seconds" -v lines="$((s1 - s0))" -v rss="$rss" \
    -v cores="$(nproc)" 'BEGIN {
    printf "lines the server sent: %d in %d s (%.0f lines/s)\n", lines, s, lines / s
    printf "program CPU: %.1f %% of one core (%d cores), %.1f us per line, RSS %.0f MB\n",
        100 * t / hz / s, cores, (lines > 0 ? 1e6 * t / hz / lines : 0), rss / 1024
}'
if ! grep -q "connected to" "$work/program.err"; then
    echo "the gateway never connected; the program said:" >&2
    tail -20 "$work/program.err" >&2
    exit 1
fi
