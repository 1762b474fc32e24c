#!/usr/bin/env bash
# What starting the program costs, side by side with a bare Qt Widgets window
# (tools/barewindow.cpp) in one run: each program is started and quits by
# itself as soon as its window is up (the program through QUORBEL_MEASURE,
# see src/app/main.cpp); the whole process, start to exit, is timed, and its
# peak memory (maximum resident set) read from /usr/bin/time. The runs are
# interleaved and the medians compared:
#
#   start-up        program / bare window       aim: within 1.3x
#   memory at start program / bare window       aim: within 1.3x
#   "万年历" opened  program with the calendar - program alone   aim: under 5 MB
#
# For reference it also shows the ratios against the bare window with one
# line of Chinese text (bare_window --text): the fonts that any window with
# Chinese text loads are a good part of what separates the program from the
# empty window.
#
# Without a display it measures the offscreen platform; under X11 (a desktop,
# or xvfb-run) the xcb platform, which is what users start.
#
# On a busy machine the times scatter by more than a change is worth; with
# --instructions the script counts instead the instructions each program
# runs from start to exit (valgrind's callgrind, one run each: the same
# count in every run), and prints those ratios too. Processor-cache misses,
# page faults and the kernel's share are not in that count.
#
# A measurement, not a test: it prints the figures and never fails on them.
# Usage: scripts/measure-startup.sh [--instructions] [build folder] [runs per program]
set -euo pipefail
cd "$(dirname "$0")/.."
COUNT=
if [ "${1:-}" = "--instructions" ]; then
    COUNT=1
    shift
fi
BUILD=${1:-build}
RUNS=${2:-15}
# Without a display the programs draw offscreen (the same for all three).
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)"; exit 1; }
cmake --build "$BUILD" --target quorbel bare_window >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: appends "microseconds peak-kB" to $work/<name>.
run() {
    local name=$1; shift
    local t0 t1
    t0=$(date +%s%N)
    env "$@" /usr/bin/time -f "%M" -o "$work/rss" "$BUILD/$PROGRAM" $ARGS >/dev/null 2>&1
    t1=$(date +%s%N)
    echo "$(( (t1 - t0) / 1000 )) $(cat "$work/rss")" >> "$work/$name"
}

median() { # column $2 of file $1
    sort -n -k"$2","$2" "$1" | awk -v c="$2" '{v[NR]=$c} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}

# One warm-up of each (file cache), then the interleaved runs.
for i in $(seq 0 "$RUNS"); do
    PROGRAM=bare_window ARGS= run bare
    PROGRAM=bare_window ARGS=--text run text
    PROGRAM=quorbel ARGS= run start QUORBEL_MEASURE=start
    PROGRAM=quorbel ARGS= run calendar QUORBEL_MEASURE=calendar
    if [ "$i" = 0 ]; then rm -f "$work"/*; fi
done

awk -v bt="$(median "$work/bare" 1)" -v bm="$(median "$work/bare" 2)" \
    -v tt="$(median "$work/text" 1)" -v tm="$(median "$work/text" 2)" \
    -v st="$(median "$work/start" 1)" -v sm="$(median "$work/start" 2)" \
    -v ct="$(median "$work/calendar" 1)" -v cm="$(median "$work/calendar" 2)" -v runs="$RUNS" '
function verdict(ok) { return ok ? "ok" : "OVER" }
BEGIN {
    printf "Medians of %d runs each (platform %s)\n", runs, ENVIRON["QT_QPA_PLATFORM"] ? ENVIRON["QT_QPA_PLATFORM"] : "default"
    printf "%-30s %12s %14s\n", "", "start-up ms", "peak memory MB"
    printf "%-30s %12.1f %14.1f\n", "bare Qt Widgets window", bt / 1000, bm / 1024
    printf "%-30s %12.1f %14.1f\n", "bare window with Chinese text", tt / 1000, tm / 1024
    printf "%-30s %12.1f %14.1f\n", "quorbel", st / 1000, sm / 1024
    printf "%-30s %12.1f %14.1f\n", "quorbel with 万年历 opened", ct / 1000, cm / 1024
    printf "start-up ratio      %.2f  (aim <= 1.30)  %s\n", st / bt, verdict(st / bt <= 1.3)
    printf "memory ratio        %.2f  (aim <= 1.30)  %s\n", sm / bm, verdict(sm / bm <= 1.3)
    printf "万年历 adds          %.1f MB  (aim < 5 MB)  %s\n", (cm - sm) / 1024, verdict((cm - sm) / 1024 < 5)
    printf "against the bare window with Chinese text: start-up %.2f, memory %.2f\n", st / tt, sm / tm
}'

[ -n "$COUNT" ] || exit 0
command -v valgrind >/dev/null || { echo "--instructions needs valgrind (Debian package valgrind)"; exit 1; }
# Instructions run by one start of a program, start to exit:
#   instructions "VARIABLE=value ..." program arguments...
instructions() {
    local vars=$1
    shift
    # shellcheck disable=SC2086  # the assignments are words of their own
    env $vars valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$@" 2>&1 >/dev/null |
        awk '/Collected :/ {print $4}'
}
ib=$(instructions "" "$BUILD/bare_window")
it=$(instructions "" "$BUILD/bare_window" --text)
is=$(instructions QUORBEL_MEASURE=start "$BUILD/quorbel")
ic=$(instructions QUORBEL_MEASURE=calendar "$BUILD/quorbel")
awk -v b="$ib" -v t="$it" -v s="$is" -v c="$ic" 'BEGIN {
    printf "Instructions run, start to exit (millions)\n"
    printf "%-30s %8.1f\n", "bare Qt Widgets window", b / 1e6
    printf "%-30s %8.1f\n", "bare window with Chinese text", t / 1e6
    printf "%-30s %8.1f\n", "quorbel", s / 1e6
    printf "%-30s %8.1f\n", "quorbel with 万年历 opened", c / 1e6
    printf "instructions: quorbel / bare window %.2f; / bare window with Chinese text %.2f\n", s / b, s / t
}'
