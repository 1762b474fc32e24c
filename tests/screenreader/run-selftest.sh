#!/usr/bin/env bash
# run.sh where the machine lacks what the real bus needs (here the virtual X
# server, hidden by a PATH without it): under CI it fails, saying what is
# missing and that a skip is not allowed there; on a developer's machine
# (CI unset or "false") it skips with exit 77, saying what is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# The only tool run.sh calls before its first check.
ln -s "$(command -v dirname)" "$bin/dirname"

failed=0
# CI value | exit wanted | what stderr must say
while IFS='|' read -r ci want says; do
    if [ "$ci" = "-" ]; then
        out=$(env -u CI PATH="$bin" /bin/bash "$here/run.sh" /bin/true 2>&1)
    else
        out=$(env CI="$ci" PATH="$bin" /bin/bash "$here/run.sh" /bin/true 2>&1)
    fi
    status=$?
    if [ "$status" != "$want" ] || ! grep -qF -- "$says" <<<"$out"; then
        echo "CI=$ci: exit $status (wanted $want), said: $out" >&2
        failed=1
    fi
done <<'CASES'
true|1|FAILED: no Xvfb
1|1|FAILED: no Xvfb
-|77|SKIPPED: no Xvfb
false|77|SKIPPED: no Xvfb
CASES
[ $failed -eq 0 ] && echo "run.sh: a skip fails under CI and skips elsewhere, saying why."
exit $failed
