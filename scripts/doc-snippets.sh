#!/usr/bin/env bash
# Writes the code blocks of a documentation page that follow a line
# "<!-- compiled -->", in order, as one C++ source: the build compiles it, so
# a page that teaches code that no longer compiles breaks the build.
# Usage: doc-snippets.sh <page.md> <out.cpp>
set -euo pipefail
page=$1; out=$2
{
    echo "// Generated from $(basename "$page"): its compiled code blocks, in order."
    awk '
        /^<!-- compiled -->$/ { armed = 1; next }
        armed && /^```cpp$/ { inside = 1; armed = 0; printf "#line %d \"%s\"\n", NR + 1, FILENAME; next }
        inside && /^```$/ { inside = 0; print ""; next }
        inside { print; next }
        { armed = 0 }
    ' "$page"
} > "$out.tmp"
mv "$out.tmp" "$out"
