# Shared by the drivers that measure the running program (sourced, not run): a work folder
# and the background processes, both cleaned up at exit, and readings from /proc.

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits for a helper's "LISTENING <port>" line in its output file; echoes the port.
listening() {
    local out=$1
    for _ in $(seq 100); do
        if grep -q '^LISTENING' "$out" 2>/dev/null; then
            awk '/^LISTENING/ {print $2; exit}' "$out"
            return
        fi
        sleep 0.1
    done
    echo "no LISTENING line in $out" >&2
    exit 1
}

# CPU time (user + system) of a process so far, in clock ticks; its resident memory in KB.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
# The last count a helper printed as "SENT <count>" in its output file.
sent_count() { awk '/^SENT/ {n = $2} END {print n + 0}' "$1"; }
