#!/usr/bin/env bash
# A source file of src/ stays within 600 lines unless it is one algorithm;
# such a file is named in docs/naming.md ("Long files"). Prints each file
# that breaks the rule and fails when there is one.
set -euo pipefail
root=${1:?usage: check-file-length.sh REPO_DIR}
cd "$root"
allowed=$(sed -n '/^## Long files/,/^## /p' docs/naming.md | grep -o '`src/[^`]*`' | tr -d '`' || true)
bad=0
while IFS= read -r f; do
    n=$(wc -l < "$f")
    if [ "$n" -gt 600 ] && ! grep -qxF "$f" <<<"$allowed"; then
        echo "$f: $n lines, over 600, and not named in docs/naming.md as one algorithm"
        bad=1
    fi
done < <(find src -name '*.cpp' -o -name '*.h' | sort)
exit $bad
