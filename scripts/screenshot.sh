#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes docs/screenshot.png: the release build under Xvfb, the 20-card sample deck opened
# from the chooser, the first answer shown; and docs/maker.png: the card maker with a
# word list pasted into a new list, one broken row marked. Needs xdotool besides the test
# packages.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib/xvfb.sh
source scripts/lib/version.sh
binary=${1:-build/release/kalvoro}
version=$(build_version "$(dirname "$binary")")
maker=${2:-build/release/kalvoro-maker}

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

kill "$app"
wait "$app" 2>/dev/null || true
words=$(mktemp -d)
trap 'kill "${app:-}" "${CLIP_PID:-}" 2>/dev/null; stop_xvfb; rm -rf "$words"' EXIT
# A new list, and a list copied from a text as people type them: dashes between the sides, one
# line without its translation, which stays a row of its own with its error.
"$maker" &
app=$!
id=$(wait_for_window "Новый список — Составитель карточек Kalvoro")
xdotool windowfocus --sync "$id"
block=$(printf '%s\n' 'der Hund – собака' 'die Katze – кошка' 'das Haus – дом' \
    'der Baum – дерево' 'Salz & Pfeffer – соль и перец' 'die Stadt' 'der Fluss – река' \
    'das Buch – книга' 'die Schule – школа' 'das Fenster – окно')
hold_on_clipboard "$block" || { echo "the clipboard did not take the list" >&2; exit 1; }
sleep 0.5
xdotool key --window "$id" ctrl+v
sleep 0.5
# The broken row chosen, so that its finding is the one shown as chosen.
xdotool key --window "$id" ctrl+Home Down Down Down Down Down
sleep 0.8
import -window "$id" png:docs/maker.png
echo "wrote docs/maker.png"
