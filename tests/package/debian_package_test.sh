#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` builds it; its control fields name the program's version
# and the libraries it links; its files are the program, the simulator, the desktop entry,
# the icons and the program's data, all below /usr; the packaged program starts.
#   debian_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    fail "cpack -G DEB"
}
debs=("$work"/out/vuzeve_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single vuzeve_*.deb was written"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vuzeve ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/bin/vuzeve" --version)
[ "Vuzeve Ver $(field Version)" = "$version" ] ||
    fail "Version $(field Version) is not the program's ($version)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 \
    libqt6serialport6 libqt6printsupport6; do
    [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
for file in /usr/bin/vuzeve /usr/bin/vuzeve-engine-sim \
    /usr/share/applications/vuzeve.desktop \
    /usr/share/icons/hicolor/scalable/apps/vuzeve.svg \
    /usr/share/icons/hicolor/16x16/apps/vuzeve.png \
    /usr/share/icons/hicolor/256x256/apps/vuzeve.png \
    /usr/share/doc/vuzeve/copyright \
    /usr/share/vuzeve/help/index.html /usr/share/vuzeve/maps/earth.jpg \
    /usr/share/vuzeve/demo/aprs-is-sample.txt /usr/share/vuzeve/symbols/symbols-grid.png; do
    grep -qx "$file" "$work/files" || fail "$file is not in the package"
done
outside=$(grep -v '^/usr/' "$work/files" | grep -vx '/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
! grep -E '_tests$|/fuzz_|/include/' "$work/files" || fail "build-only files in the package"

dpkg-deb -x "$deb" "$work/root"
packaged=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/vuzeve" --version) ||
    fail "the packaged program does not start"
[ "$packaged" = "$version" ] || fail "the packaged program says '$packaged'"
echo "debian package ok: $(basename "$deb")"
