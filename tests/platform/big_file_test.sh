#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A 200 MB card file loads without error, with peak memory at most 3.5 x its size.
# Usage: big_file_test.sh BIG_FILE_LOAD KIND CARDS
set -euo pipefail
tool=$1
kind=$2
cards=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tool" write "$work/big.vuv" 200 "$kind"
"$tool" load "$work/big.vuv" 3.5 "$cards"
