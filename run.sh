#!/usr/bin/env bash
# Installs what is missing, builds Vuzeve in Release and starts it. Arguments go to the program:
#   ./run.sh                      start with your own home folder and settings
#   ./run.sh --demo               start with the built-in engine simulator replaying real traffic
#   ./run.sh --engine HOST:PORT   use that packet engine for this run
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)
# shellcheck source=scripts/deps.sh
source scripts/deps.sh

vuzeve_install_deps
vuzeve_ccache_env
cmake -S "$top" -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/release -j "$(vuzeve_jobs)" --target vuzeve vuzeve-engine-sim
exec build/release/bin/vuzeve "$@"
