#!/usr/bin/env bash
# Writes the manual's pictures (help/pictures/*.png) with the program's own --screenshot,
# from the demo: run it again after a change to the windows.
#   tools/manual-pictures/make-pictures.sh [BUILD_DIR] [OUTPUT_DIR] [NAME ...]
# BUILD_DIR defaults to build/release (built with the vuzeve and vuzeve-engine-sim targets),
# OUTPUT_DIR to help/pictures; NAMEs (such as "messages") make only those pictures. No display
# is needed. pngquant (scripts/deps.sh) keeps each picture under the manual's limit of 150 KB.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/release}
out=${2:-$top/help/pictures}
only=("${@:3}")
program=$build/bin/vuzeve
[ -x "$program" ] || {
    echo "no $program: build the vuzeve target first" >&2
    exit 1
}
command -v pngquant >/dev/null || {
    echo "pngquant is missing: source scripts/deps.sh && vuzeve_install_deps" >&2
    exit 1
}
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
# Small windows keep the pictures small.
size=860x560
limit=150000

# Fewer colours until the picture fits (the map is a photograph; the dialogs fit at once).
shrink() {
    local png=$1 colours
    for colours in 256 128 64; do
        pngquant "$colours" --strip --force --skip-if-larger --output "$png.small" "$png" ||
            cp "$png" "$png.small"
        if [ "$(stat -c %s "$png.small")" -le "$limit" ]; then
            mv "$png.small" "$png"
            return 0
        fi
    done
    rm -f "$png.small"
    echo "$png stays larger than $limit bytes: make its window smaller" >&2
    return 1
}

# name | tab (0 Monitor, 1 Stations, 2 DXcluster, 3 Msg, 4 the map) | window | seconds of demo
# | window size (when not the usual one: the map is a photograph, which PNG keeps large)
pictures=(
    "main-window|4||8|760x500"
    "monitor|0||8"
    "stations|1||8"
    "dx-cluster|2||16"
    "messages|3||20|940x540"
    "weather-details|4|details:weather|10"
    "settings-packet|4|properties:Packet|3"
    "settings-station|4|properties:Station|3"
    "settings-labels|4|properties:Labels|3"
    "settings-gps|4|properties:GPS|3"
    "object-properties|4|object|3"
    "server-connection|4|server|3"
    "about|4|about|2"
)
status=0
for picture in "${pictures[@]}"; do
    IFS='|' read -r name tab window seconds own_size <<<"$picture"
    if [ ${#only[@]} -gt 0 ] && [[ " ${only[*]} " != *" $name "* ]]; then
        continue
    fi
    args=(--demo --no-splash --size "${own_size:-$size}" --tab "$tab" --after "$seconds"
        --screenshot "$out/$name.png")
    [ -n "$window" ] && args+=(--dialog "$window")
    if "$program" "${args[@]}" >/dev/null 2>"$out/.log" && shrink "$out/$name.png"; then
        echo "$name.png ($(stat -c %s "$out/$name.png") bytes)"
    else
        echo "FAILED: $name" >&2
        cat "$out/.log" >&2
        status=1
    fi
done
rm -f "$out/.log"
exit $status
