#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The card maker asked _NET_WM_PING every 20 ms, as a window manager asks, while it reads each of
# the costliest downloads (made at full size by hostile_files), then asked to close a second into
# the longest reads. Prints two tables: the reads (time from the window to the table or the box,
# pings, the longest and median answer, the peak resident memory) and the close requests (time
# from the request to the program's end).
# Usage: bench/maker_answer.sh   (KALVORO_MAKER_BINARY measures another kalvoro-maker build)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib/xvfb.sh

cmake --build --preset ci -j2 --target kalvoro-maker maker_answer hostile_files >/dev/null
maker=$(realpath "${KALVORO_MAKER_BINARY:-build/ci/kalvoro-maker}")
files=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$files"
}
trap cleanup EXIT
build/ci/bench/hostile_files "$files" >/dev/null
start_xvfb
export LC_ALL=C.UTF-8

printf '| file | size | read | pings | longest answer (sent at) | median answer | peak |\n'
printf '| --- | --- | --- | --- | --- | --- | --- |\n'
for name in generated.apkg attribute64.xlsx shared.xlsx big.ods lines.txt; do
    result=$(/usr/bin/time -f %M -o "$files/peak" \
        build/ci/bench/maker_answer "$files/$name" "$maker" 2>/dev/null)
    read -r span pings longest median at <<<"$result"
    printf '| %s | %s B | %s ms | %s | %s ms (%s ms) | %s ms | %s MB |\n' "$name" \
        "$(stat -c %s "$files/$name")" "$span" "$pings" "$longest" "$at" "$median" \
        "$(($(cat "$files/peak") / 1024))"
done

printf '\n| close requested 1 s into | request to end | pings | longest answer |\n'
printf '| --- | --- | --- | --- |\n'
for name in attribute64.xlsx shared.xlsx; do
    read -r span pings longest _ _ < <(build/ci/bench/maker_answer --close-at 1000 "$files/$name" \
        "$maker" 2>/dev/null)
    printf '| %s | %s ms | %s | %s ms |\n' "$name" "$span" "$pings" "$longest"
done
