#!/usr/bin/env bash
# The browser engine is loaded only with the weather page's plugin: neither
# the program nor a test program may need it at start.
# Usage: check-no-webengine.sh <program>...
set -euo pipefail
status=0
for program in "$@"; do
    if ldd "$program" | grep -i webengine; then
        echo "$(basename "$program") needs Qt WebEngine at start"
        status=1
    else
        echo "$(basename "$program"): no Qt WebEngine library"
    fi
done
exit $status
