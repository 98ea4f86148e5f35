#!/usr/bin/env bash
# Installs what is missing, builds, and starts build/velloma. Without a display the program
# runs under Xvfb and a screenshot of its main window is saved.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
if [ -n "${DISPLAY:-}" ]; then
  exec "$root/build/velloma" "$@"
fi
shot="$root/build/screenshot.png"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
  "$1/build/velloma" "${@:3}" & pid=$!
  sleep 4
  import -window root "$2"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
' _ "$root" "$shot" "$@"
echo "Screenshot of the main window: $shot"
