#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real Wayland compositor (weston, headless, with a runtime folder of its own): the
# program shows its window with its app id and prints no warning, and the error box is sent as
# a child of the main window (xdg_toplevel.set_parent), as the protocol log shows. Exits 77
# (skipped) where weston cannot start.
# Usage: wayland_test.sh KALVORO_BINARY ERROR_BOX_PROBE START_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/processes.sh"
binary=$1
probe=$2
folder=$3

work=$(mktemp -d)
weston_pid=
app=
end_wayland_test() {
    if [ -n "$app" ]; then end_child "$app"; fi
    if [ -n "$weston_pid" ]; then
        end_child "$weston_pid"
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap end_wayland_test EXIT

skip() {
    echo "SKIPPED: $1"
    exit 77
}
command -v weston >/dev/null || skip "weston is not installed"
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
    ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "Qt's Wayland platform (qt6-wayland) is not installed"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=kalvoro-test
unset DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORMTHEME
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 50); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || skip "weston cannot start here: $(tail -n 1 "$work/weston.log")"

source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"
# Waits until the protocol log holds a line matching the pattern.
wait_for() { # log, pattern
    for _ in $(seq 1 100); do
        grep -q -- "$2" "$1" && return 0
        sleep 0.1
    done
    return 1
}

# The program itself: WAYLAND_DEBUG lines begin with a time stamp; anything else is Qt talking.
(cd "$folder" && QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 exec "$binary") >"$work/out" 2>"$work/log" &
app=$!
check_succeeds "the window is sent with its title" wait_for "$work/log" "xdg_toplevel@[0-9]*\\.set_title(\"Kalvoro V$KALVORO_VERSION\")"
check_succeeds "the window has the app id org.kalvoro.Kalvoro" \
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org.kalvoro.Kalvoro")' "$work/log"
check_succeeds "the window is drawn" wait_for "$work/log" 'wl_surface@[0-9]*\.attach(wl_buffer@'
# The first frame shown: the compositor answers the frame callback that the first paint asked for.
first_frame_shown() {
    local frame
    frame=$(sed -n 's/.*wl_surface@[0-9]*\.frame(new id \(wl_callback@[0-9]*\)).*/\1/p' "$work/log" | head -n 1)
    [ -n "$frame" ] && wait_for "$work/log" "^\[[0-9. ]*\] $frame\.done("
}
check_succeeds "the compositor shows the first frame" first_frame_shown
check_succeeds "the program is still running" kill "$app"
wait "$app" 2>/dev/null || true
app=
warnings=$(grep -v '^\[' "$work/log" "$work/out" || true)
check_succeeds "no warning" [ -z "$warnings" ]
[ -z "$warnings" ] || echo "$warnings"

# The error box, from a load that fails.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$probe" >"$work/ids" 2>"$work/probe.log" &
app=$!
for _ in $(seq 1 100); do
    [ -s "$work/ids" ] && break
    sleep 0.1
done
check_succeeds "the error box comes up" [ -s "$work/ids" ]
main=$(sed -n "s/.*-> \\(xdg_toplevel@[0-9]*\\)\\.set_title(\"Kalvoro V$KALVORO_VERSION\").*/\\1/p" "$work/probe.log" | head -n 1)
check_succeeds "the error box is sent with set_parent, the main window its parent" \
    grep -q -- "-> xdg_toplevel@[0-9]*\.set_parent($main)" "$work/probe.log"
check_succeeds "the probe is still running" kill "$app"
wait "$app" 2>/dev/null || true
app=
test_summary
