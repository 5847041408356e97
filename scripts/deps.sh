#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need; skips what is there.
# Sourced by run.sh and test.sh. Works as root (CI) or as a user with sudo.
set -euo pipefail

VUZEVE_PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
    qt6-qpa-plugins libxkbcommon-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    socat xplanet-images fonts-dejavu-core python3 locales
    librsvg2-bin desktop-file-utils dpkg-dev file pngquant
)

vuzeve_missing_packages() {
    local missing=()
    local pkg
    for pkg in "${VUZEVE_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]:-}"
}

vuzeve_install_deps() {
    local missing
    missing=$(vuzeve_missing_packages)
    if [ -z "${missing// /}" ]; then
        return 0
    fi
    echo "Installing: $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# One ccache for every build folder and checkout: paths inside the repository count as
# relative, so the same source compiles once.
vuzeve_ccache_env() {
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
    export CCACHE_NOHASHDIR=1
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
}

vuzeve_jobs() {
    nproc 2>/dev/null || echo 2
}
