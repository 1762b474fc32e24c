#!/usr/bin/env bash
# The program as a screen reader meets it, over the real accessibility bus:
# a virtual X server, a D-Bus session and the AT-SPI bus are started here,
# the program is started with accessibility on and a calculator open, and
# an AT-SPI client (read_report.py) presses "开始计算", answers the message
# and reads the report box: its name, its text, first line and character
# count, the text-changed event that told it of the report. It then starts
# the program on the diversion-system window and reads a parameter box by
# its label.
#
# With --client read_windows.py the client is the one that walks every
# registered window instead (read_windows.py says what it checks); with
# --client hear_grid.py the one that presses keys in a parameter grid and
# listens for what a reader is told has the focus; with
# --client read_extents.py the one that asks where long texts stand on
# screen (read_extents.py says which).
#
#   bash tests/screenreader/run.sh [--client <script>] <program> [window]
#
# Exit 0 when the report was read as shown, 1 when not, 77 (skipped) when
# this machine cannot run the bus or lacks the client, saying why; under CI
# (CI set, as CI services and .ci/run set it) such a skip fails instead,
# saying why, so that an image without the packages cannot pass unseen.
# Everything started is stopped on the way out.
set -uo pipefail

client_script=read_report.py
if [ "${1:-}" = --client ]; then
    client_script=${2:?usage: run.sh [--client <script>] <program> [window]}
    shift 2
fi
program=${1:?usage: run.sh [--client <script>] <program> [window]}
window=${2:-FrmSJ}
here=$(cd "$(dirname "$0")" && pwd)
readonly SKIP=77

# True under CI: CI set to anything but empty, "false", "0" or "no".
inCi() {
    case "${CI:-}" in
        "" | [Ff][Aa][Ll][Ss][Ee] | 0 | [Nn][Oo]) return 1 ;;
        *) return 0 ;;
    esac
}

skip() {
    if inCi; then
        echo "FAILED: $* -- a real-bus test may not be skipped under CI (CI=$CI)" >&2
        exit 1
    fi
    echo "SKIPPED: $*" >&2
    exit $SKIP
}

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
command -v Xvfb >/dev/null || skip "no Xvfb (scripts/setup.sh installs xvfb)"
command -v dbus-daemon >/dev/null && command -v dbus-send >/dev/null ||
    skip "no dbus-daemon or dbus-send (scripts/setup.sh installs dbus)"
[ -n "$launcher" ] || skip "no at-spi-bus-launcher (scripts/setup.sh installs at-spi2-core)"
# The system's Python, where the distribution's AT-SPI client lives.
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || skip "no AT-SPI client for $python (scripts/setup.sh installs python3-pyatspi)"

work=$(mktemp -d)
pids=()
cleanup() {
    local p
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        p=${pids[i]}
        kill "$p" 2>/dev/null
    done
    for p in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$p" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $2 seconds for file $1 to hold a line.
waitForLine() {
    for _ in $(seq $(($2 * 10))); do
        [ -s "$1" ] && [ "$(wc -l <"$1")" -ge 1 ] && return 0
        sleep 0.1
    done
    return 1
}

# The virtual display, on a number it finds free.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
waitForLine "$work/display" 10 || skip "the virtual X server did not start: $(tail -3 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

# A D-Bus session of its own, then the accessibility bus on it.
dbus-daemon --session --nofork --print-address=3 3>"$work/session" >"$work/dbus.log" 2>&1 &
pids+=($!)
waitForLine "$work/session" 10 || skip "no D-Bus session could be started: $(tail -3 "$work/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/session")
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
a11y=
for _ in $(seq 100); do
    a11y=$(timeout 5 dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
           org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
    [ -n "$a11y" ] && break
    sleep 0.1
done
[ -n "$a11y" ] || skip "the AT-SPI bus did not start: $(tail -3 "$work/atspi.log")"

# The program from a folder of its own: it keeps its projects beside it.
# The client starts it once it listens, and says its process id.
mkdir -p "$work/program"
cp "$program" "$work/program/quorbel" || exit 1
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QUORBEL_OPEN=$window
unset QT_ACCESSIBILITY NO_AT_BRIDGE
# The clients share atspiclient.py beside them; no bytecode of it is left
# in the source tree.
PYTHONDONTWRITEBYTECODE=1 timeout 150 "$python" "$here/$client_script" "$work/program/quorbel" "$work/program.pid" &
client=$!
pids+=($client)
wait $client
status=$?
# Every start of the program the client made, to be stopped if still running.
while read -r program_pid; do
    [ -n "$program_pid" ] && pids+=("$program_pid")
done < <(cat "$work/program.pid" 2>/dev/null)
if [ $status -ne 0 ]; then
    echo "--- the program's output:" >&2
    tail -20 "$work/program/program.log" >&2
fi
[ $status -eq 124 ] && echo "the client did not finish within 150 s" >&2
[ $status -eq $SKIP ] && skip "the client $client_script skipped"
[ $status -eq 0 ] || status=1
exit $status
