#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command line as a user meets it: options, "--", "-", exit statuses, file names that are
# not UTF-8, control characters, long paths and a failed standard output.
# Usage: vuvcheck_cli_test.sh VUVCHECK EXAMPLES_FOLDER
set -uo pipefail
vuvcheck=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

passed=0
failed=0
fail() {
    echo "FAILED: $*"
    failed=$((failed + 1))
}
# A row of the table: description, expected status, text expected in standard output (or
# "-" for none), text expected in standard error (or "-"), then the command.
row() {
    local description=$1 status=$2 out=$3 err=$4
    shift 4
    "$@" >out 2>err
    local got=$?
    local ok=1
    [ "$got" -eq "$status" ] || { fail "$description: exit status $got, expected $status"; ok=0; }
    if [ "$out" = "-" ]; then
        [ ! -s out ] || { fail "$description: unexpected output: $(head -c 300 out)"; ok=0; }
    elif ! grep -qF -- "$out" out; then
        fail "$description: '$out' not in output: $(head -c 300 out)"
        ok=0
    fi
    if [ "$err" = "-" ]; then
        [ ! -s err ] || { fail "$description: unexpected errors: $(head -c 300 err)"; ok=0; }
    elif ! grep -qF -- "$err" err; then
        fail "$description: '$err' not in errors: $(head -c 300 err)"
        ok=0
    fi
    [ "$ok" -eq 1 ] && passed=$((passed + 1))
}

head='<?xml version="1.0" encoding="utf-8"?><cardlist name="x">'
card() { printf '<card sides="2"><side type="txt">%s</side><side type="txt">%s</side></card>\n' "$1" "$2"; }
printf '%s<card sides="3">' "$head" >broken.vuv
{ printf '%s\n' "$head"; card cat кошка; card dog собака; } >ok.vuv
cp ok.vuv -- '-dash.vuv'
mkfifo fifo
# ESC sequences (clear the screen, set the window title) and a CR in a repeated side.
{ printf '%s\n' "$head"; card $'\e[2J\e]0;t\a\rX' a; card $'\e[2J\e]0;t\a\rX' b; } >control.vuv
cp ok.vuv $'\xD1\xEB\xEE\xE2\xE0.vuv'   # "Слова" in Windows-1251, as on old media
cp broken.vuv $'bad\x9b\xff.vuv'          # bytes that are not UTF-8, one of them C1 CSI
cp broken.vuv $'line\nbreak\e[31m.vuv'
long=$work/$(printf 'd%.0s' {1..60})/$(printf 'e%.0s' {1..60})/$(printf 'f%.0s' {1..60})/$(printf 'g%.0s' {1..60})
mkdir -p "$long"
cp ok.vuv "$long/deck.vuv"

row "clean sample decks" 0 "тренажёр прочитает карточек: 20" - "$vuvcheck" "$examples"/*.vuv
row "a broken deck among clean ones" 1 "broken.vuv:1:58: ошибка" - "$vuvcheck" ok.vuv broken.vuv
row "a missing file" 2 "broken.vuv" "missing.vuv: ошибка: нет такого файла или папки" \
    "$vuvcheck" broken.vuv missing.vuv
row "a folder" 2 - "$work: ошибка: это папка" "$vuvcheck" "$work"
row "a FIFO is not a card file" 2 - "fifo: ошибка: это именованный канал (FIFO)" "$vuvcheck" fifo
row "-h" 0 "Использование: vuvcheck [--tsv] [--] ФАЙЛ..." - "$vuvcheck" -h
row "--help" 0 "-h, --help" - "$vuvcheck" --help
row "--version" 0 "vuvcheck (Kalvoro) " - "$vuvcheck" --version
row "no arguments" 2 - "vuvcheck: не указан файл" "$vuvcheck"
row "an unknown option" 2 - "Использование: vuvcheck [--tsv] [--] ФАЙЛ..." "$vuvcheck" --foo ok.vuv
row "an unknown short option" 2 - "vuvcheck: неизвестный параметр «-x»" "$vuvcheck" -x ok.vuv
row "-- then a name starting with -" 0 "-dash.vuv:1:1: сведения" - "$vuvcheck" -- -dash.vuv
row "- reads standard input" 1 "(стандартный ввод):1:58: ошибка" - \
    sh -c '"$1" - <broken.vuv' sh "$vuvcheck"
row "--tsv of standard input" 0 $'cat\tкошка' - sh -c '"$1" --tsv - <ok.vuv' sh "$vuvcheck"
row "--tsv of a broken deck" 1 - "ошибка: чтение останавливается здесь" "$vuvcheck" --tsv broken.vuv
row "a Windows-1251 file name" 0 $'\xD1\xEB\xEE\xE2\xE0.vuv:1:1: сведения' - \
    "$vuvcheck" $'\xD1\xEB\xEE\xE2\xE0.vuv'
row "a file name that is not UTF-8" 1 $'bad\\x9b\xff.vuv:1:58: ошибка' - "$vuvcheck" $'bad\x9b\xff.vuv'
row "a line break and ESC in a file name" 1 'line\nbreak\x1b[31m.vuv:1:58: ошибка' - \
    "$vuvcheck" $'line\nbreak\e[31m.vuv'
row "control characters in a side" 1 '«\x1b[2J\x1b]0;t\x07\rX» уже была в строке 2' - \
    "$vuvcheck" control.vuv
if grep -q $'[\e\a\r]' out; then fail "control characters reached the output"; fi
row "a path longer than the trainer opens" 1 "знаков: тренажёр открывает пути короче 248 знаков" - \
    "$vuvcheck" "$long/deck.vuv"
grep -qF "тренажёр прочитает карточек: 2" out || fail "the long path was not checked"
row "a full standard output" 2 - "vuvcheck: не удалось записать в стандартный вывод: на диске нет места" \
    sh -c '"$1" --tsv ok.vuv >/dev/full' sh "$vuvcheck"
row "a full standard output for findings" 2 - "не удалось записать в стандартный вывод" \
    sh -c '"$1" ok.vuv >/dev/full' sh "$vuvcheck"

# Inputs past the bound end with a message, not with all of memory; a FIFO is not waited on.
truncate -s 2G sparse.vuv
ln -s /proc/self/pagemap pagemap.vuv
mkfifo fifo.vuv
bound="ошибка: больше предела в 1 МиБ; чтобы прочитать, поднимите его, например: --max-size 2M"
row "an endless standard input" 2 - "(стандартный ввод): $bound" \
    sh -c 'yes | "$1" --max-size 1M -' sh "$vuvcheck"
row "a 2 GB sparse file" 2 - "sparse.vuv: ошибка: больше предела в 1 ГиБ; чтобы прочитать, поднимите его: --max-size 2G" \
    "$vuvcheck" sparse.vuv
row "a /proc file that reports size 0" 2 - "pagemap.vuv: $bound" "$vuvcheck" --max-size=1M pagemap.vuv
row "a FIFO" 2 - "fifo.vuv: ошибка: это именованный канал (FIFO), а читаются только обычные файлы" \
    timeout 10 "$vuvcheck" fifo.vuv
row "an unusable --max-size" 2 - "vuvcheck: --max-size ждёт размер, например 2G или 500M, а не «1,5G»" \
    "$vuvcheck" --max-size 1,5G ok.vuv
row "a raised --max-size" 0 "тренажёр прочитает карточек: 2" - "$vuvcheck" --max-size 2G ok.vuv
# Sanitizers reserve more address space than any such limit allows.
if [ -z "${KALVORO_SANITIZED:-}" ]; then
    row "out of memory" 2 - "(стандартный ввод): ошибка: недостаточно памяти, чтобы его прочитать" \
        sh -c 'yes | { ulimit -v 200000; exec "$1" -; }' sh "$vuvcheck"
fi

# A reader that quits early is not a failure: the status stays that of the check.
for _ in $(seq 3000); do card q a; done >many.txt
{ printf '%s\n' "$head"; cat many.txt; } >many.vuv
(trap '' PIPE; "$vuvcheck" many.vuv 2>err | head -c 10 >/dev/null; exit "${PIPESTATUS[0]}")
status=$?
if [ "$status" -eq 1 ] && [ ! -s err ]; then
    passed=$((passed + 1))
else
    fail "a reader quitting early: status $status, $(head -c 300 err)"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
