#!/usr/bin/env bash
# Set-up, build, then start the program.
set -euo pipefail
cd "$(dirname "$0")/.."

# The program is a desktop window: without a display Qt stops at start with
# "could not connect to display", after a build of many minutes. Say so first.
# A platform that needs no display (QT_QPA_PLATFORM=offscreen, vnc, ...) is
# taken as chosen.
has_display() {
    case "${QT_QPA_PLATFORM:-}" in
        offscreen*|minimal*|vnc*|linuxfb*|eglfs*|vkkhrdisplay*) return 0 ;;
    esac
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        case "$WAYLAND_DISPLAY" in
            /*) [ -S "$WAYLAND_DISPLAY" ] && return 0 ;;
            *) [ -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$WAYLAND_DISPLAY" ] && return 0 ;;
        esac
    fi
    if [ -n "${DISPLAY:-}" ]; then
        # A local display has its socket; a remote one (ssh -X) is trusted.
        case "$DISPLAY" in
            :*|unix:*) local n=${DISPLAY#*:}; n=${n%%.*}
                       [ -S "/tmp/.X11-unix/X$n" ] && return 0 ;;
            *) return 0 ;;
        esac
    fi
    return 1
}
if ! has_display; then
    echo "No display found (DISPLAY/WAYLAND_DISPLAY): run this from a desktop session, or without one as QT_QPA_PLATFORM=offscreen bash scripts/run.sh (nothing is shown) or xvfb-run -a bash scripts/run.sh (apt-get install xvfb)." >&2
    exit 1
fi

bash scripts/setup.sh
exec "${BUILD_DIR:-build}/quorbel" "$@"
