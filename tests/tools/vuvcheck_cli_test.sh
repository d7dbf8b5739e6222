#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: vuvcheck_cli_test.sh VUVCHECK EXAMPLES_FOLDER
set -uo pipefail
vuvcheck=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
expect() { # description, expected status, command...
    local description=$1 expected=$2
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    local status=$?
    if [ "$status" -eq "$expected" ]; then
        passed=$((passed + 1))
    else
        echo "FAILED: $description: exit status $status, expected $expected"
        cat "$work/out" "$work/err"
        failed=$((failed + 1))
    fi
}
contains() { # description, file, text
    if grep -qF -- "$3" "$2"; then
        passed=$((passed + 1))
    else
        echo "FAILED: $1: '$3' not in $(cat "$2")"
        failed=$((failed + 1))
    fi
}

printf '<?xml version="1.0" encoding="utf-8"?><cardlist name="x"><card sides="3">' >"$work/broken.vuv"

expect "clean sample decks" 0 "$vuvcheck" "$examples"/*.vuv
contains "clean output names the count" "$work/out" "тренажёр прочитает карточек: 20"
expect "a broken deck among clean ones" 1 "$vuvcheck" "$examples/english-russian-20.vuv" "$work/broken.vuv"
expect "a missing file" 2 "$vuvcheck" "$work/broken.vuv" "$work/missing.vuv"
contains "the read error" "$work/err" "missing.vuv: ошибка: The specified file was not found"
expect "no arguments" 2 "$vuvcheck"
expect "--help" 0 "$vuvcheck" --help
contains "--help shows usage" "$work/out" "Использование: vuvcheck ФАЙЛ..."
expect "--version" 0 "$vuvcheck" --version
contains "--version" "$work/out" "vuvcheck (Kalvoro) 0.0.4"

expect "--tsv of a clean deck" 0 "$vuvcheck" --tsv "$examples/russian-phrases-1251.vuv"
if [ "$(wc -l <"$work/out")" -eq 5 ] && [ ! -s "$work/err" ] && grep -qP '^спасибо\tthank you$' "$work/out"; then
    passed=$((passed + 1))
else
    echo "FAILED: --tsv prints only the five cards"
    failed=$((failed + 1))
fi
expect "--tsv of a broken deck" 1 "$vuvcheck" --tsv "$work/broken.vuv"
contains "--tsv problems go to standard error" "$work/err" "ошибка: чтение останавливается здесь"
[ ! -s "$work/out" ] && passed=$((passed + 1)) || { echo "FAILED: --tsv printed cards for a deck without any"; failed=$((failed + 1)); }

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
