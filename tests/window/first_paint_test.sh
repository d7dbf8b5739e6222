#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real kalvoro binary at its first paint looks exactly as the reference screenshot, taken
# before the start-up was made faster, and leaves no process behind when it ends, even with
# no session bus (where D-Bus would otherwise start one of its own that outlives it).
# Usage: first_paint_test.sh KALVORO_BINARY START_FOLDER REFERENCE_PNG
set -euo pipefail
binary=$1
folder=$2
reference=$3
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR AT_SPI_BUS_ADDRESS
start_program "$folder" "$binary"

id=$(wait_for_window "Kalvoro V$KALVORO_VERSION") || { echo "FAILED: no window titled Kalvoro V$KALVORO_VERSION"; exit 1; }
# The form's colour in the strip left of the panels: the first paint has landed.
wait_for_paint "$id" "$work/window.png" 4 300 "srgb(148,63,0)" || echo "the form's colour never showed at 4,300"
# Antialiased edges may move by a shade; anything more is a visible change.
differing=$(compare -metric AE -fuzz 10% "$reference" "$work/window.png" "$work/diff.png" 2>&1 || true)
check_equal "pixels that differ from $reference" "$differing" 0

end_child "$app"
wait "$app" 2>/dev/null || true
app=
# Whatever the program started carries its display in its environment.
left=()
for pid in $(display_processes); do
    left+=("$pid $({ tr '\0' ' ' <"/proc/$pid/cmdline"; } 2>/dev/null)")
done
check_equal "processes left behind" "${left[*]}" ""
test_summary
