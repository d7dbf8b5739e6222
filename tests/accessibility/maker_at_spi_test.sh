#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real card maker on a real X server with its own D-Bus session and accessibility bus,
# seen through an assistive-technology client.
# Usage: maker_at_spi_test.sh MAKER_BINARY LISTENER_SCRIPT
set -euo pipefail

binary=$(realpath "$1")
listener=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

printf 'Haus\tдом\nBaum\tдерево\nHund\tсобака\n' >"$work/words.tsv"

listened_run "$listener" "$work/words.tsv" . "$binary" "$work/words.tsv"
