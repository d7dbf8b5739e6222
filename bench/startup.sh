#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up against a bare Qt 6 window of the same size: the time from starting the process to
# its window being mapped, and the peak memory by then, alternating runs under Xvfb.
# Usage: bench/startup.sh [RUNS]   (default 15; run from anywhere)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
runs=${1:-15}

ensure_packages "${KALVORO_BUILD_PACKAGES[@]}" "${KALVORO_BENCH_PACKAGES[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target kalvoro bare_window window_wait >/dev/null

start_xvfb
trap stop_xvfb EXIT
unset QT_QPA_PLATFORM
wait_tool=build/bench/bench/window_wait
results=$(mktemp)
# One warm-up each, so that neither pays for a cold font cache.
(cd examples && "../$wait_tool" "Kalvoro V0.0.4" ../build/bench/kalvoro) >/dev/null
"$wait_tool" "Bare window" build/bench/bench/bare_window >/dev/null
for _ in $(seq 1 "$runs"); do
    echo "kalvoro $(cd examples && "../$wait_tool" "Kalvoro V0.0.4" ../build/bench/kalvoro)" >>"$results"
    echo "bare $("$wait_tool" "Bare window" build/bench/bench/bare_window)" >>"$results"
done

median() { # program, column
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
k_ms=$(median kalvoro 2); b_ms=$(median bare 2)
k_kb=$(median kalvoro 3); b_kb=$(median bare 3)
echo "runs each: $runs (alternating, under Xvfb)"
printf '%-22s %10s %10s %8s\n' "" kalvoro bare ratio
printf '%-22s %10.1f %10.1f %8.3f\n' "start to window (ms)" "$k_ms" "$b_ms" "$(echo "$k_ms / $b_ms" | bc -l)"
printf '%-22s %10d %10d %8.3f\n' "peak memory (KiB)" "$k_kb" "$b_kb" "$(echo "$k_kb / $b_kb" | bc -l)"
rm -f "$results"
