#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest on Qt's offscreen
# platform, with the program folder and settings isolated in a temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$@"
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
export QT_QPA_PLATFORM=offscreen HOME="$sandbox" XDG_CONFIG_HOME="$sandbox/config" \
       XDG_CONFIG_DIRS="$sandbox/xdg" XDG_STATE_HOME="$sandbox/state" XDG_CACHE_HOME="$sandbox/cache" \
       VELLOMA_HOME="$sandbox/program"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
