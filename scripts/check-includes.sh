#!/usr/bin/env bash
# The rooms of the source tree and the arrows between them, checked from the
# #include lines of src/:
#   - a computation file (src/<topic>/core/) includes only computation files;
#   - between two topics the one arrow is a window (or a computation)
#     including a computation it runs; the kit (src/platform/) is for every
#     window, the shell (src/shell/) registers every window, the program's
#     entry point (src/app/) starts the shell, and any window may open the
#     shared lookup window (lookup/frmshell.h);
#   - a file of a calculator topic outside core/ that names no Qt Gui or
#     Widgets class (by include or forward declaration), directly or through
#     the project files it includes, belongs in its topic's core/;
#   - no include loop between files (a .h and its .cpp counted as one);
#   - the browser engine (Qt WebEngine) only in a plugin's folder
#     <topic>/webengine/, which the build keeps out of the program, and no
#     file outside such a folder includes one of its files.
# A violation named in PENDING below is reported but not failed: each entry
# is a move already decided and waiting on other work; remove it when done.
# Usage: check-includes.sh <src dir> <QtCore include dir>...
set -euo pipefail
src=$(cd "$1" && pwd); shift
qtcore=""
for d in "$@"; do
    case "$d" in */QtCore) qtcore=$d ;; esac
done
if [ -z "$qtcore" ] || [ ! -d "$qtcore" ]; then
    echo "check-includes: no QtCore include directory among: $*" >&2
    exit 2
fi

PENDING=(  # none: every room is in order
)
# The self-test (check-includes-selftest.sh) checks trees of its own.
if [ -n "${CHECK_INCLUDES_NO_PENDING:-}" ]; then
    PENDING=()
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$src" && find . -name '*.h' -o -name '*.cpp' -o -name '*.inc' | sed 's|^\./||' | sort) > "$work/files"
ls "$qtcore" > "$work/qtcore"
printf '%s\n' "${PENDING[@]}" | grep -v '^$' > "$work/pending" || true
# "file included" for the project's own includes, "file <QHeader>" for Qt's.
# A file's own moc output ("name.moc", made by the build beside it) is no
# file of src/ and no arrow.
while read -r f; do
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$src/$f" \
        | sed -e '/^[^\/]*\.moc$/d' -e "s|^|$f |"
done < "$work/files" > "$work/edges"
while read -r f; do
    # A Qt class named by an include or by a forward declaration.
    sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(Q[^>]*\)>.*/\1/p' \
           -e 's/^[[:space:]]*class[[:space:]]\{1,\}\(Q[A-Za-z]*\);.*/\1/p' "$src/$f" | sed "s|^|$f |"
done < "$work/files" > "$work/qt"

# One stream of five parts, each opened by a line "#part" (an empty part
# stays a part).
for part in "$work/qtcore" "$work/pending" "$work/files" "$work/qt" "$work/edges"; do
    echo '#part'
    cat "$part"
done > "$work/stream"
awk '
$0 == "#part" { part++; next }
part == 1 { qtcore[$1] = 1; next }
part == 2 { pending[$0] = 1; next }
part == 3 { files[$1] = 1; next }
part == 4 { qt[$1] = qt[$1] " " $2; next }
part == 5 { n++; from[n] = $1; to[n] = $2; next }
function topic(f,  a) { split(f, a, "/"); return a[1] }
function iscore(f,  a) { split(f, a, "/"); return a[2] == "core" }
function unit(f) { sub(/\.(h|cpp)$/, "", f); return f }
function qtgui(h,  a) {
    if (h ~ /^Qt[A-Za-z]*\//) { split(h, a, "/"); return a[1] != "QtCore" }
    if (h ~ /^Qt[A-Za-z]*$/) return h != "QtCore" && h != "QtMath" && h != "QtGlobal" && !(h in qtcore)
    return !(h in qtcore)
}
function iswebengine(f,  a) { split(f, a, "/"); return a[2] == "webengine" }
function report(kind, text) {
    if ((kind " " text) in pending) { waiting[kind " " text] = 1; return }
    print "  " text; bad++
}
END {
    # Arrows.
    for (i = 1; i <= n; i++) {
        f = from[i]; t = to[i]
        if (!(t in files)) { print "  " f " includes " t ", which is not a file of src/"; bad++; continue }
        if (iswebengine(t) && !iswebengine(f)) { report("arrow", f " -> " t " (a browser-engine plugin)"); continue }
        if (iscore(f) && !iscore(t)) { report("arrow", f " -> " t); continue }
        if (topic(f) == topic(t) || iscore(t)) continue
        if (topic(t) == "platform") continue
        if (topic(f) == "shell" || (topic(f) == "app" && topic(t) == "shell")) continue
        if (t == "lookup/frmshell.h") continue
        report("arrow", f " -> " t)
    }
    # The browser engine only in a plugin folder.
    for (f in files) {
        if (iswebengine(f)) continue
        split(qt[f], hs, " ")
        for (k in hs) if (hs[k] ~ /^Qt?WebEngine/) report("engine", f " uses the browser engine (" hs[k] ") outside a webengine/ plugin folder")
    }
    # Widget-free files outside core/: Qt Gui or Widgets reached directly or
    # through an included project file.
    for (f in files) {
        split(qt[f], hs, " ")
        for (k in hs) if (hs[k] != "" && qtgui(hs[k])) gui[f] = 1
    }
    do {
        changed = 0
        for (i = 1; i <= n; i++)
            if ((to[i] in gui) && !(from[i] in gui)) { gui[from[i]] = 1; changed = 1 }
    } while (changed)
    for (f in files) {
        if (iscore(f) || topic(f) == "app" || topic(f) == "platform" || topic(f) == "shell") continue
        u = unit(f); units[u] = 1
        if (f in gui) guiunit[u] = 1
    }
    for (u in units)
        if (!(u in guiunit)) report("room", u)
    for (p in pending) if (!(p in waiting)) stale = stale "  " p "\n"
    if (stale != "") { printf "Pending entries that no longer apply (remove them):\n%s", stale; bad++ }
    exit bad > 0
}' "$work/stream" > "$work/found" || status=$?
status=${status:-0}

# Include loops between units (a .h and its .cpp together).
awk '{ a = $1; b = $2; sub(/\.(h|cpp)$/, "", a); sub(/\.(h|cpp)$/, "", b); print a, b }' "$work/edges" \
    | tsort > /dev/null 2> "$work/loops" || true

if [ -s "$work/loops" ] || [ "$status" -ne 0 ]; then
    if [ -s "$work/found" ]; then
        echo "Includes that break the rooms (a computation includes only computations;"
        echo "between topics only a window including a computation it runs;"
        echo "a file that needs no widgets lives in its topic's core/):"
        cat "$work/found"
    fi
    if [ -s "$work/loops" ]; then
        echo "Include loops:"
        sed 's/^tsort: //' "$work/loops"
    fi
    exit 1
fi
echo "Includes: $(wc -l < "$work/edges") checked; every arrow runs one way (${#PENDING[@]} pending moves)."
