#!/usr/bin/env bash
# The memory of a session with the main window and every calculator opened
# once (the calendar not: its weather page starts the browser engine),
# measured by /usr/bin/time -v, printed against the goal of 80 MB, with
# what it is made of: the open windows' own pictures (backing stores, set by
# the windows' sizes), the mapped files (libraries, fonts) and the rest.
#
#   scripts/memory.sh [-v]    (-v: what each window adds)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BUILD_DIR:-build}"
cmake --build "$BUILD" --target window_probe >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
GOAL_KB=$((80 * 1024))

if [ "${1:-}" = "-v" ]; then
    "$BUILD/window_probe" memory -v 2>/dev/null
fi
# One run gives the peak and the probe's own account of it.
account=$(mktemp)
trap 'rm -f "$account"' EXIT
all=$(/usr/bin/time -v "$BUILD/window_probe" memory 2>&1 >"$account" \
      | awk -F': *' '/Maximum resident set size/ {print $2}') || true
pictures=$(sed -n "s/^windows' own pictures (backing stores): \([0-9]*\) kB in \([0-9]*\) windows.*/\1/p" "$account")
windows=$(sed -n "s/^windows' own pictures (backing stores): \([0-9]*\) kB in \([0-9]*\) windows.*/\2/p" "$account")
files=$(sed -n 's/^mapped files (libraries, fonts): \([0-9]*\) kB.*/\1/p' "$account")
all=${all:-0}
pictures=${pictures:-0}
windows=${windows:-0}
files=${files:-0}
rest=$((all - pictures - files))
verdict() { if [ "$1" -le "$GOAL_KB" ]; then echo "within"; else echo "OVER"; fi; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
line() {  # label, kB, verdict (optional)
    printf '%-68s %6d kB (%5s MB)%s\n' "$1" "$2" "$(mb "$2")" "${3:+  $3}"
}
line 'Main window and every calculator opened once:' "$all" "$(verdict "$all") the goal of 80 MB"
line "  the windows' own pictures ($windows backing stores, set by their sizes):" "$pictures"
line '  mapped files (libraries, fonts):' "$files"
line '  the rest (widgets, sketches, grids, texts):' "$rest"
