#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real kalvoro-maker in a real X window, as a person starts it on a spreadsheet's word list:
# the list given on the command line, Ctrl+S, and the card file it writes, read back by
# vuvcheck as the trainer would read it; then two rows pasted from the X clipboard, as a
# spreadsheet puts them there, and saved again.
# Usage: real_maker_test.sh MAKER_BINARY VUVCHECK_BINARY
set -euo pipefail
maker=$1
vuvcheck=$2
source "$(dirname "${BASH_SOURCE[0]}")/../window/real_program.sh"
unset QT_QPA_PLATFORM
command -v xclip >/dev/null || { echo "FAILED: xclip is not installed"; exit 1; }

# As a spreadsheet in a Russian locale saves it: semicolons, CR LF, a quoted field.
printf 'Haus;дом\r\n"Salz & Pfeffer";"соль и перец"\r\nBaum;дерево\r\n' >"$work/Wörter.csv"
# As start_program does, with the file to open; the helper ends $app at exit.
(cd "$work" && exec "$maker" "Wörter.csv") &
app=$!
id=$(wait_for_window "Wörter.csv — Составитель карточек Kalvoro") ||
    { echo "FAILED: no maker window for Wörter.csv"; exit 1; }
xdotool windowfocus --sync "$id"
xdotool key --window "$id" ctrl+s
for _ in $(seq 1 50); do
    [ -e "$work/Wörter.vuv" ] && break
    sleep 0.1
done
[ -e "$work/Wörter.vuv" ] || { echo "FAILED: Ctrl+S wrote no Wörter.vuv"; exit 1; }

expected=$(printf 'Haus\tдом\nSalz && Pfeffer\tсоль и перец\nBaum\tдерево')
actual=$("$vuvcheck" --tsv "$work/Wörter.vuv")
if [ "$actual" != "$expected" ]; then
    echo "FAILED: the written cards are not the list's"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
echo "ok: Ctrl+S wrote the list's three cards to Wörter.vuv"

# Two rows of two cells, as LibreOffice Calc copies them (a quoted cell holds a separator), held
# on the X clipboard by xclip until the maker has read them.
block=$(printf 'Katze\tкошка\n"Hund; Welpe"\tсобака')
hold_on_clipboard "$block" || { echo "FAILED: the X clipboard did not take the rows"; exit 1; }
# After the last row a new one, its first side being typed in: the paste fills it and one more.
xdotool key --window "$id" ctrl+End ctrl+Return ctrl+v ctrl+s
expected=$(printf '%s\nKatze\tкошка\nHund; Welpe\tсобака' "$expected")
for _ in $(seq 1 50); do
    actual=$("$vuvcheck" --tsv "$work/Wörter.vuv")
    [ "$actual" = "$expected" ] && break
    sleep 0.1
done
end_child "$CLIP_PID"
if [ "$actual" != "$expected" ]; then
    echo "FAILED: the pasted rows are not the saved cards"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
echo "ok: two rows pasted from the X clipboard were saved after the list's three"
