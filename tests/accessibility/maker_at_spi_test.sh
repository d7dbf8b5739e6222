#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real card maker on a real X server with its own D-Bus session and accessibility bus,
# seen through an assistive-technology client.
# Usage: maker_at_spi_test.sh MAKER_BINARY LISTENER_SCRIPT
set -euo pipefail

if [ "${1:-}" = "--in-session" ]; then
    # The listener first; the program joins the bus once the listener's events are registered.
    ready=$(dirname "$4")/listener-ready
    /usr/bin/python3 "$3" "$4" "$ready" &
    listener=$!
    app=
    trap 'kill "$listener" ${app:+"$app"} 2>/dev/null || true' EXIT
    trap 'exit 1' TERM INT
    for _ in $(seq 1 200); do
        [ -e "$ready" ] || ! kill -0 "$listener" 2>/dev/null && break
        sleep 0.05
    done
    "$2" "$4" &
    app=$!
    status=0
    wait "$listener" || status=$?
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    exit "$status"
fi

binary=$(realpath "$1")
listener=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

printf 'Haus\tдом\nBaum\tдерево\nHund\tсобака\n' >"$work/words.tsv"

start_xvfb
unset QT_QPA_PLATFORM
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
timeout --kill-after=5 100 dbus-run-session -- \
    bash "${BASH_SOURCE[0]}" --in-session "$binary" "$listener" "$work/words.tsv"
