#!/usr/bin/env bash
# Shows that check-includes.sh catches what it is for: builds small source
# trees, one per fault, and expects the check to pass the sound tree and to
# fail each faulty one naming the fault.
# Usage: check-includes-selftest.sh <QtCore include dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
qtcore=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A sound tree: a computation, a window running it, a picture of the window,
# the kit, the shell registering the window.
sound() {
    local d=$1
    mkdir -p "$d/pipes/core" "$d/platform/core" "$d/shell" "$d/weirs/core"
    printf '#pragma once\n#include <QString>\n' > "$d/platform/core/report.h"
    printf '#pragma once\n#include <QWidget>\n' > "$d/platform/grid.h"
    printf '#pragma once\n#include "platform/core/report.h"\nstruct Flow {};\n' > "$d/pipes/core/flow.h"
    printf '#include "pipes/core/flow.h"\n' > "$d/pipes/core/flow.cpp"
    printf '#pragma once\n#include <QImage>\nQImage pipePicture();\n' > "$d/pipes/pipepictures.h"
    printf '#pragma once\n#include "pipes/core/flow.h"\n#include "pipes/pipepictures.h"\n#include "platform/grid.h"\n' > "$d/pipes/frmpipe.h"
    printf '#pragma once\n#include "pipes/core/flow.h"\n' > "$d/weirs/core/weir.h"
    printf '#pragma once\n#include <QWidget>\n#include "pipes/core/flow.h"\n' > "$d/weirs/frmweir.h"
    printf '#include "pipes/frmpipe.h"\n#include "weirs/frmweir.h"\n' > "$d/shell/allwindows.cpp"
}

run() {  # name, expected status (0 pass, 1 fail), text the output must hold
    local name=$1 want=$2 text=$3 got=0 out
    out=$(CHECK_INCLUDES_NO_PENDING=1 bash "$here/check-includes.sh" "$work/$name" "$qtcore" 2>&1) || got=$?
    if [ "$got" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL $name: status $got (expected $want), output:"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
failures=0

sound "$work/sound"
run sound 0 "every arrow runs one way"

sound "$work/core-includes-window"
printf '#include "pipes/pipepictures.h"\n' >> "$work/core-includes-window/pipes/core/flow.cpp"
run core-includes-window 1 "pipes/core/flow.cpp -> pipes/pipepictures.h"

sound "$work/window-includes-other-window"
printf '#include "pipes/pipepictures.h"\n' >> "$work/window-includes-other-window/weirs/frmweir.h"
run window-includes-other-window 1 "weirs/frmweir.h -> pipes/pipepictures.h"

sound "$work/widget-free-outside-core"
printf '#pragma once\n#include <QString>\nclass QByteArray;\n' > "$work/widget-free-outside-core/pipes/pipelayout.h"
run widget-free-outside-core 1 "pipes/pipelayout"

sound "$work/forward-declared-widget"
printf '#pragma once\n#include <QString>\nclass QWidget;\nvoid ask(QWidget*);\n' > "$work/forward-declared-widget/pipes/pipehost.h"
run forward-declared-widget 0 "every arrow runs one way"

sound "$work/include-loop"
printf '#pragma once\n#include "pipes/core/b.h"\n' > "$work/include-loop/pipes/core/a.h"
printf '#pragma once\n' > "$work/include-loop/pipes/core/b.h"
printf '#include "pipes/core/b.h"\n#include "pipes/core/a.h"\n' > "$work/include-loop/pipes/core/b.cpp"
run include-loop 1 "loop"

sound "$work/missing-file"
printf '#include "pipes/core/gone.h"\n' >> "$work/missing-file/pipes/core/flow.cpp"
run missing-file 1 "not a file of src/"

# The browser engine: in its plugin folder (with its own moc output) it is
# sound; in a window, or a window including the plugin, it is not.
plugin() {
    local d=$1
    mkdir -p "$d/pipes/webengine"
    printf '#pragma once\n#include <QWidget>\n' > "$d/pipes/browser.h"
    printf '#include "pipes/browser.h"\n#include <QWebEngineView>\n#include "view.moc"\n' > "$d/pipes/webengine/view.cpp"
}
sound "$work/engine-in-plugin"; plugin "$work/engine-in-plugin"
run engine-in-plugin 0 "every arrow runs one way"

sound "$work/engine-in-window"; plugin "$work/engine-in-window"
printf '#include <QWebEngineView>\n' >> "$work/engine-in-window/pipes/frmpipe.h"
run engine-in-window 1 "pipes/frmpipe.h uses the browser engine"

sound "$work/window-includes-plugin"; plugin "$work/window-includes-plugin"
printf '#include "pipes/webengine/view.cpp"\n' >> "$work/window-includes-plugin/pipes/frmpipe.h"
run window-includes-plugin 1 "pipes/frmpipe.h -> pipes/webengine/view.cpp"

exit $((failures > 0))
