#!/usr/bin/env bash
# The computation library must not need Qt Gui or Qt Widgets: lists every
# symbol the library leaves undefined that one of those two libraries
# defines, and fails when there is any.
# Usage: check-core-deps.sh <libhydro_core.a> <libQt6Gui.so> <libQt6Widgets.so>
set -euo pipefail
lib=$1; shift
undefined=$(mktemp); provided=$(mktemp)
trap 'rm -f "$undefined" "$provided"' EXIT
nm -u --format=just-symbols "$lib" | sort -u > "$undefined"
for qt in "$@"; do nm -D --defined-only --format=just-symbols "$qt"; done | sed "s/@.*//" | sort -u > "$provided"
found=$(comm -12 "$undefined" "$provided")
if [ -n "$found" ]; then
    echo "hydro_core uses Qt Gui/Widgets symbols:"
    echo "$found" | c++filt | head -40
    exit 1
fi
echo "hydro_core: $(wc -l < "$undefined") undefined symbols, none from Qt Gui or Qt Widgets"
