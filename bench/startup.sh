#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up against the smallest Qt 6 programs, alternating runs under Xvfb, medians:
# - to first text: from exec to the first yellow pixel of the welcome text on the X display,
#   against bare_label (a QLabel with the same text, font, colours and window size);
# - to the map: from exec to the window being mapped, against bare_window (an empty window);
# - peak memory: the resident high-water mark at the first text (at the map for bare_window).
# Each is measured twice: with a session bus of its own (as on a desktop) and with none (as
# under a bare X server, where Qt has D-Bus start a bus of its own unless told otherwise).
# Usage: bench/startup.sh [RUNS]   (default 15; run from anywhere)
# KALVORO_STARTUP_BINARY measures another kalvoro binary (an older build, say) instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib/packages.sh
source scripts/lib/xvfb.sh
source scripts/lib/version.sh
runs=${1:-15}

ensure_packages "${KALVORO_BUILD_PACKAGES[@]}" "${KALVORO_BENCH_PACKAGES[@]}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target kalvoro bare_window bare_label window_wait >/dev/null
kalvoro=$(realpath "${KALVORO_STARTUP_BINARY:-build/bench/kalvoro}")

start_xvfb
bus_pid=
# The yardsticks, like any Qt program, leave the bus D-Bus started for them when there was
# none; what carries this display in its environment is ours to end.
end_leftovers() {
    local pid
    for pid in $(display_processes); do
        kill "$pid" 2>/dev/null || true
    done
}
cleanup() {
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    end_leftovers
    stop_xvfb
    rm -f "$results"
}
results=$(mktemp)
trap cleanup EXIT
unset QT_QPA_PLATFORM
wait_tool=$PWD/build/bench/bench/window_wait
measure() { # name, window_wait's arguments
    local name=$1
    shift
    echo "$name $(cd examples && "$wait_tool" "$@")" >>"$results"
}
median() { # program, column
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { echo "$1 / $2" | bc -l; }

scenario() { # title
    : >"$results"
    # One warm-up each, so that none pays for a cold font cache.
    for round in warm-up $(seq 1 "$runs"); do
        measure kalvoro "Kalvoro V$(build_version build/bench)" "$kalvoro"
        measure label "Bare label" "$PWD/build/bench/bench/bare_label"
        measure window --map "Bare window" "$PWD/build/bench/bench/bare_window"
        [ "$round" = warm-up ] && : >"$results"
    done
    local k_map k_text k_kb l_text l_kb w_map
    k_map=$(median kalvoro 2); k_text=$(median kalvoro 3); k_kb=$(median kalvoro 4)
    l_text=$(median label 3); l_kb=$(median label 4)
    w_map=$(median window 2)
    echo "$1: $runs runs each, alternating (load average $(cut -d' ' -f1-3 /proc/loadavg))"
    printf '  %-26s %10s %10s %8s\n' "" kalvoro yardstick ratio
    printf '  %-26s %10.1f %10.1f %8.3f\n' "to first text (ms)" "$k_text" "$l_text" "$(ratio "$k_text" "$l_text")"
    printf '  %-26s %10d %10d %8.3f\n' "peak memory by then (KiB)" "$k_kb" "$l_kb" "$(ratio "$k_kb" "$l_kb")"
    printf '  %-26s %10.1f %10.1f %8.3f\n' "to the map (ms)" "$k_map" "$w_map" "$(ratio "$k_map" "$w_map")"
}

read -r address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
DBUS_SESSION_BUS_ADDRESS=$address scenario "with a session bus"
kill "$bus_pid"
bus_pid=
(unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR && scenario "with no session bus")
echo "yardsticks: bare_label for the first text and its memory, bare_window for the map"
