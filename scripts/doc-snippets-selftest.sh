#!/usr/bin/env bash
# Shows that doc-snippets.sh keeps every code block of a page in view: a
# page whose blocks are each marked compiled or excerpt gives the compiled
# ones and only those; a page with a block marked neither way (or with the
# mark set off by a blank line) is refused, naming the block's line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

page() {  # name, then the page's lines
    local name=$1; shift
    printf '%s\n' "$@" > "$work/$name.md"
}
run() {  # name, expected status (0 pass, 1 refused), text the output must hold
    local name=$1 want=$2 text=$3 got=0 out
    out=$(bash "$here/doc-snippets.sh" "$work/$name.md" "$work/$name.cpp" 2>&1) || got=$?
    [ -f "$work/$name.cpp" ] && out+=$'\n'$(cat "$work/$name.cpp")
    if [ "$got" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL $name: status $got (wanted $want), output:"; echo "$out"; fails=1
    fi
    if [ "$want" -ne 0 ] && [ -f "$work/$name.cpp" ]; then
        echo "FAIL $name: a refused page left a source"; fails=1
    fi
}

page marked 'Text.' '<!-- compiled -->' '```cpp' 'int compiledOne();' '```' \
     '<!-- excerpt -->' '```cpp' 'excerptLine();' '```'
run marked 0 'int compiledOne();'
if grep -q excerptLine "$work/marked.cpp"; then echo "FAIL marked: the excerpt was compiled"; fails=1; fi

page unmarked 'Text.' '<!-- compiled -->' '```cpp' 'int a();' '```' '' '```cpp' 'int b();' '```'
run unmarked 1 'unmarked.md:7: a code block marked neither'

page apart 'Text.' '<!-- excerpt -->' '' '```' 'a line' '```'
run apart 1 'apart.md:4: a code block marked neither'

exit $fails
