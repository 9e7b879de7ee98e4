#!/usr/bin/env bash
# Takes a picture of the window as it opens, under a private X server with no window manager,
# so the picture is the window's client area alone. Needs Xvfb, xdotool and imagemagick.
#   scripts/screenshot.sh <program> <output.png>
set -euo pipefail
program=$(realpath "$1")
output=$2

tmp=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

QT_QPA_PLATFORM=xcb "$program" &
pids+=($!)
window=$(timeout 20 xdotool search --sync --onlyvisible --name 'STEAM' | head -n1)
sleep 1  # let it paint
import -window "$window" "png:$output"
echo "wrote $output"
