#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A very large card file loads with peak memory at most 3.5 x its size, and vuvcheck checks
# it within 4 x, whatever the shape of the file.
# Usage: big_file_test.sh BIG_FILE_LOAD KIND MEGABYTES CARDS
set -euo pipefail
tool=$1
kind=$2
megabytes=$3
cards=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" write "$work/big.vuv" "$megabytes" "$kind"
"$tool" load "$work/big.vuv" 3.5 "$cards"
"$tool" check "$work/big.vuv" 4 "$cards"
