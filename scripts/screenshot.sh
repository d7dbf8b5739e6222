#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/screenshot.png: the release build under Xvfb, the 20-card sample deck opened
# from the chooser, the first answer shown. Needs xdotool besides the test packages.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib/xvfb.sh
source scripts/lib/version.sh
binary=${1:-build/release/kalvoro}
version=$(build_version "$(dirname "$binary")")

start_xvfb
trap 'kill "${app:-}" 2>/dev/null; stop_xvfb' EXIT
(cd examples && exec "../$binary") &
app=$!
id=$(wait_for_window "Kalvoro V$version")
sleep 0.5
xdotool mousemove --window "$id" 200 30 click 1   # Открыть файл карточек
sleep 0.3
xdotool mousemove --window "$id" 80 343 click 1   # the first file in the list
sleep 0.3
xdotool mousemove --window "$id" 100 580 click 1  # ПОКАЗАТЬ
sleep 0.3
import -window "$id" png:docs/screenshot.png
echo "wrote docs/screenshot.png"
