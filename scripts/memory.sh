#!/usr/bin/env bash
# The memory of a session with the main window and every calculator opened
# once (the calendar not: its weather page starts the browser engine),
# measured by /usr/bin/time -v, printed against the goal of 80 MB.
#
# While the program links the browser engine, merely loading its libraries
# costs memory although the engine never starts; the script prints that
# share (an idle start of the program's probe against an idle start of a
# probe that links Qt Widgets alone) and the figure without it. Once the
# engine is no longer linked the share is about zero and both figures agree.
#
#   scripts/memory.sh [-v]    (-v: what each window adds)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BUILD_DIR:-build}"
cmake --build "$BUILD" --target window_probe window_probe_bare >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
GOAL_KB=$((80 * 1024))

peak_kb() {  # the maximum resident set size of a command, in kB
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': *' '/Maximum resident set size/ {print $2}'
}

if [ "${1:-}" = "-v" ]; then
    "$BUILD/window_probe" memory -v 2>/dev/null
fi
all=$(peak_kb "$BUILD/window_probe" memory)
idle=$(peak_kb "$BUILD/window_probe" idle)
bare=$(peak_kb "$BUILD/window_probe_bare" idle)
unused=$((idle - bare))
[ "$unused" -lt 0 ] && unused=0
without=$((all - unused))
verdict() { if [ "$1" -le "$GOAL_KB" ]; then echo "within"; else echo "OVER"; fi; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
printf 'Main window and every calculator opened once: %6d kB (%5s MB)  %s the goal of 80 MB\n' \
    "$all" "$(mb "$all")" "$(verdict "$all")"
printf 'Libraries loaded and never used (browser engine): %6d kB (%5s MB)\n' "$unused" "$(mb "$unused")"
printf 'Without them:                                  %6d kB (%5s MB)  %s the goal of 80 MB\n' \
    "$without" "$(mb "$without")" "$(verdict "$without")"
