#!/usr/bin/env bash
# The window under a heavy feed: the engine simulator reports RATE frames a second of ever new
# stations (a feed of 100,000 distinct stations made by bench/make_feed.py from the real
# capture) to the program, running offscreen with one tab shown. For each tab (the station
# list, the world map, the monitor) a fresh program is started; its CPU time is read from /proc
# between the FROM-th and the TO-th second, and its resident memory at the TO-th.
#   bench/heavy_feed.sh [BUILD_DIR] [RATE] [FROM] [TO]    (defaults: build/release 1000 5 25)
# FEED=file uses that feed instead of making one; TABS="stations map monitor" picks the tabs;
# PERF_DIR=dir records a perf profile of each run there (build with frame pointers for it:
# -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-fno-omit-frame-pointer in a build folder
# of its own). The call graphs are unwound from stack copies by default, as the system's Qt
# libraries keep no frame pointers; PERF_CALLGRAPH=fp uses the frame pointers alone.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$top/build/release}" && pwd)/bin
rate=${2:-1000}
from=${3:-5}
to=${4:-25}
# shellcheck source=bench/driverlib.sh
source "$top/bench/driverlib.sh"

feed=${FEED:-}
if [ -z "$feed" ]; then
    feed="$work/feed.txt"
    python3 "$top/bench/make_feed.py" --lines 500000 --stations 100000 "$feed"
fi

# The tab index of each view in a new home folder: Monitor, Stations, DXcluster, Msg, then the
# first map view, which shows the world map.
tab_index() {
    case $1 in
        monitor) echo 0 ;;
        stations) echo 1 ;;
        map) echo 4 ;;
        *) echo "unknown tab $1" >&2; exit 2 ;;
    esac
}

hz=$(getconf CLK_TCK)
echo "rate $rate frames/s, CPU from second $from to $to, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for tab in ${TABS:-stations map monitor}; do
    run="$work/$tab"
    mkdir -p "$run/home/ROVODIR"
    "$bin/vuzeve-engine-sim" --listen 0 --replay "$feed" --rate "$rate" --loop --stats \
        >"$run/engine.out" &
    engine_pid=$!
    pids+=("$engine_pid")
    engine=$(listening "$run/engine.out")
    cat >"$run/home/ROVODIR/Vuzeve.ini" <<INI
[SETTINGS]
MYCALL=N0TEST
[STATUS]
ACTIVE=$(tab_index "$tab")
INI
    QT_QPA_PLATFORM=offscreen "$bin/vuzeve" --home "$run/home" --no-splash \
        --engine "127.0.0.1:$engine" 2>"$run/program.err" &
    program=$!
    pids+=("$program")

    sleep "$from"
    if [ -n "${PERF_DIR:-}" ]; then
        perf record --call-graph "${PERF_CALLGRAPH:-dwarf,16384}" -F 250 \
            -o "$PERF_DIR/$tab.perf" -p "$program" -- sleep "$((to - from))" >/dev/null 2>&1 &
    fi
    t0=$(cpu_ticks "$program")
    s0=$(sent_count "$run/engine.out")
    sleep "$((to - from))"
    t1=$(cpu_ticks "$program")
    s1=$(sent_count "$run/engine.out")
    rss=$(rss_kb "$program")
    awk -v tab="$tab" -v t="$((t1 - t0))" -v hz="$hz" -v s="$((to - from))" -v rss="$rss" \
        -v frames="$((s1 - s0))" 'BEGIN {
        printf "%-9s CPU %5.1f %% of one core, RSS %4.0f MB (%.0f frames/s sent)\n",
            tab, 100 * t / hz / s, rss / 1024, frames / s
    }'
    kill "$program" "$engine_pid" 2>/dev/null || true
    wait "$program" "$engine_pid" 2>/dev/null || true
    if ! grep -qi "connected" "$run/program.err"; then
        echo "  (the program may not have connected; it said:)" >&2
        tail -5 "$run/program.err" >&2
    fi
done
