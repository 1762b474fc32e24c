#!/usr/bin/env bash
# Every calculator's default "开始计算", pressed a few times, each window's
# median press printed against one display frame (16 ms), and the
# step-method profile against its bare kernel (goal: within 20 times).
# Figures, not a test: run it on an idle machine.
#
#   scripts/presses.sh [repeats [window]]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BUILD_DIR:-build}"
cmake --build "$BUILD" --target window_probe bench_hydro >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
echo "Presses (ms; cpu = processor time of the press):"
"$BUILD/window_probe" presses "${1:-9}" ${2:+"$2"} 2>/dev/null
echo
echo "Profile routine against a bare step-method kernel (goal: vs_kernel within 20):"
"$BUILD/bench_hydro" --benchmark_filter='BM_ProfileAgainstKernel' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median' || true
