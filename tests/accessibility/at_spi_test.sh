#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a real X server with its own D-Bus session and accessibility bus, seen
# through an assistive-technology client: what a screen reader is told during a short run.
# Usage: at_spi_test.sh KALVORO_BINARY LISTENER_SCRIPT
set -euo pipefail

binary=$(realpath "$1")
listener=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Three cards; the sides file lets the listener tell questions and answers apart.
mkdir "$work/deck"
printf 'Haus\tдом\nBaum\tдерево\nHund\tсобака\n' >"$work/sides.tsv"
{
    printf '<?xml version="1.0" encoding="utf-8"?>\n<cardlist name="Drei">\n'
    while IFS=$'\t' read -r first second; do
        printf '  <card sides="2">\n    <side type="txt">%s</side>\n' "$first"
        printf '    <side type="txt">%s</side>\n  </card>\n' "$second"
    done <"$work/sides.tsv"
    printf '</cardlist>\n'
} >"$work/deck/drei.vuv"

listened_run "$listener" "$work/sides.tsv" "$work/deck" "$binary"
