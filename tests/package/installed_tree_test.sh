#!/usr/bin/env bash
# The installed program: `cmake --install` into a temporary prefix gives a program that
# answers without a display, a desktop entry with its icons, and the manual, world map and
# demo beside it, where the installed program (not the build tree) finds them.
#   installed_tree_test.sh BUILD_DIR HELP_SOURCE_DIR
set -euo pipefail
build=$1
help_source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log"
    fail "cmake --install"
}

for file in bin/vuzeve bin/vuzeve-engine-sim \
    share/applications/vuzeve.desktop share/icons/hicolor/scalable/apps/vuzeve.svg \
    share/doc/vuzeve/copyright share/vuzeve/maps/earth.jpg \
    share/vuzeve/demo/aprs-is-sample.txt share/vuzeve/demo/demo-messages.txt \
    share/vuzeve/symbols/symbols-grid.png; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
# Every file of the manual, pictures included.
(cd "$help_source" && find . -type f) | while read -r file; do
    cmp -s "$help_source/$file" "$prefix/share/vuzeve/help/$file" ||
        fail "help/$file is not installed as it is in the repository"
done
# The icon in each size, each PNG as large as its folder says.
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/vuzeve.png
    [ -s "$png" ] || fail "no ${size} px icon"
    dimensions=$(python3 -c 'import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%dx%d" % struct.unpack(">II", data[16:24]))' "$png")
    [ "$dimensions" = "${size}x${size}" ] || fail "the ${size} px icon is $dimensions"
done
desktop-file-validate "$prefix/share/applications/vuzeve.desktop" ||
    fail "vuzeve.desktop does not validate"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/vuzeve" --version) ||
    fail "the installed program does not start"
[[ $version == "Vuzeve Ver "* ]] || fail "--version printed '$version'"

# The demo of the installed program: its engine simulator and traffic come from the prefix,
# and the new home folder gets the installed world map.
QT_QPA_PLATFORM=offscreen "$prefix/bin/vuzeve" --demo --no-splash \
    --screenshot "$work/demo.png" --after 1.5 >"$work/demo.log" 2>&1 || {
    cat "$work/demo.log"
    fail "the installed demo did not run"
}
grep -q "world map from \"$prefix/share/vuzeve/maps/earth.jpg\"" "$work/demo.log" || {
    cat "$work/demo.log"
    fail "the installed program did not take its own world map"
}
grep -q "connected to" "$work/demo.log" || {
    cat "$work/demo.log"
    fail "the installed demo did not reach its engine simulator"
}
[ -s "$work/demo.png" ] || fail "the installed demo wrote no screenshot"
echo "installed tree ok"
