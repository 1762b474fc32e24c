#!/usr/bin/env bash
# Writes the code blocks of a documentation page that follow a line
# "<!-- compiled -->", in order, as one C++ source: the build compiles it, so
# a page that teaches code that no longer compiles breaks the build. A block
# that shows a few lines out of a larger file or function follows a line
# "<!-- excerpt -->" and is left out. A block with neither mark stops the
# script (and the build) with the line it opens on, so no block goes
# unchecked by oversight.
# Usage: doc-snippets.sh <page.md> <out.cpp>
set -euo pipefail
page=$1; out=$2
{
    echo "// Generated from $(basename "$page"): its compiled code blocks, in order."
    awk '
        /^<!-- compiled -->$/ { mark = "compiled"; next }
        /^<!-- excerpt -->$/ { mark = "excerpt"; next }
        !inside && /^```/ {
            if (mark == "") {
                printf "%s:%d: a code block marked neither <!-- compiled --> nor <!-- excerpt -->\n", FILENAME, NR > "/dev/stderr"
                bad = 1
            }
            inside = 1; compiled = (mark == "compiled"); mark = ""
            if (compiled)
                printf "#line %d \"%s\"\n", NR + 1, FILENAME
            next
        }
        inside && /^```$/ { inside = 0; if (compiled) print ""; next }
        inside { if (compiled) print; next }
        { mark = "" }
        END { exit bad }
    ' "$page"
} > "$out.tmp" || { rm -f "$out.tmp"; exit 1; }
mv "$out.tmp" "$out"
