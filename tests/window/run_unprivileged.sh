#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs some tests of a GoogleTest binary as an unprivileged user, since root reads files and
# folders whatever their permissions say. Fails if any of them was skipped.
# Usage: run_unprivileged.sh TEST_BINARY GTEST_FILTER
set -euo pipefail
binary=$1
filter=$2

run=("$binary")
if [ "$(id -u)" -eq 0 ]; then
    # A copy in a folder anyone can read, wherever the build tree lives.
    stage=$(mktemp -d)
    trap 'rm -rf "$stage"' EXIT
    cp "$binary" "$stage/"
    chmod 755 "$stage" "$stage/$(basename "$binary")"
    run=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp "$stage/$(basename "$binary")")
fi

output=$("${run[@]}" --gtest_filter="$filter" 2>&1) || { echo "$output"; exit 1; }
echo "$output"
if grep -q '\[  SKIPPED \]' <<<"$output"; then
    echo "some tests were skipped"
    exit 1
fi
