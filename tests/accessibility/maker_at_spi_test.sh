#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real card maker on a real X server with its own D-Bus session and accessibility bus,
# seen through an assistive-technology client.
# Usage: maker_at_spi_test.sh MAKER_BINARY LISTENER_SCRIPT
set -euo pipefail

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
    bash "$(dirname "${BASH_SOURCE[0]}")/in_session.sh" "$listener" "$work/words.tsv" . "$binary" \
        "$work/words.tsv"
