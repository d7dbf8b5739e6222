#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real kalvoro binary in a real X window: its title, its client area, and the colours a
# person sees in the strips between the panels and inside them.
# Usage: real_window_test.sh KALVORO_BINARY START_FOLDER
set -euo pipefail
binary=$1
folder=$2
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
unset QT_QPA_PLATFORM
start_program "$folder" "$binary"

source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"

id=$(wait_for_window "Kalvoro V$KALVORO_VERSION") || { echo "FAILED: no window titled Kalvoro V$KALVORO_VERSION"; exit 1; }
check_equal "window title" "$(xwininfo -id "$id" | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p')" "Kalvoro V$KALVORO_VERSION"
check_equal "client width" "$(xwininfo -id "$id" | awk '/Width:/ { print $2 }')" 441
check_equal "client height" "$(xwininfo -id "$id" | awk '/Height:/ { print $2 }')" 611

form="srgb(148,63,0)"
wait_for_paint "$id" "$work/window.png" 4 300 "$form" || echo "the form's colour never showed at 4,300"
pixel() { convert "$work/window.png" -format "%[pixel:p{$1,$2}]" info:; }
panel="srgb(122,49,0)"
check_equal "strip left of the panels" "$(pixel 4 300)" "$form"
check_equal "strip between the top panels" "$(pixel 200 61)" "$form"
check_equal "strip right of the panels" "$(pixel 436 450)" "$form"
check_equal "strip between the bottom panels" "$(pixel 200 548)" "$form"
check_equal "inside the open button's panel" "$(pixel 380 50)" "$panel"
check_equal "inside the question panel" "$(pixel 14 70)" "$panel"
check_equal "inside the answer panel" "$(pixel 14 330)" "$panel"
check_equal "between the two lower buttons" "$(pixel 208 580)" "$panel"

test_summary
