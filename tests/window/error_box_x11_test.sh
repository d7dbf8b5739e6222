#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# In a real X server the error box is transient for the main window itself, not for the
# application's group, so the window manager keeps it above that window.
# Usage: error_box_x11_test.sh ERROR_BOX_PROBE
set -euo pipefail
probe=$1
source "$(dirname "${BASH_SOURCE[0]}")/real_program.sh"
unset QT_QPA_PLATFORM
"$probe" >"$work/ids" 2>"$work/stderr" &
app=$!
for _ in $(seq 1 100); do
    [ -s "$work/ids" ] && break
    sleep 0.1
done
read -r _ form _ box <"$work/ids" || { echo "FAILED: the error box did not come up"; cat "$work/stderr"; exit 1; }
transient=$(xprop -id "$box" WM_TRANSIENT_FOR | awk '{ print $NF }')
if [ "$((transient))" = "$form" ]; then
    echo "ok: the error box is transient for the main window"
else
    echo "FAILED: the error box is transient for $transient, the main window is $(printf '0x%x' "$form")"
    exit 1
fi
