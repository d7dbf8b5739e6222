#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: maker_cli_test.sh KALVORO-MAKER
# The card maker's command line as a terminal user meets it: help, version and refusals come
# without a display; "--" ends the options.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"
maker=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# No display of any kind: what needs none must not reach for one.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

check_status "--help" 0 "$maker" --help
check_contains "--help shows usage" out "Использование: kalvoro-maker [ПАРАМЕТРЫ] [--] [ФАЙЛ]"
check_contains "--help names --" out "дальше только ФАЙЛ, даже если имя начинается с «-»"
check_status "-h" 0 "$maker" -h
check_contains "-h shows usage" out "Использование: kalvoro-maker"
check_status "--help after a file" 0 "$maker" words.csv --help
check_contains "--help after a file shows usage" out "Использование: kalvoro-maker"
check_status "--version" 0 "$maker" --version
check_contains "--version" out "kalvoro-maker (Kalvoro) $KALVORO_VERSION"

# Each refusal: the reason, the usage line and where help is, on standard error; nothing on
# standard output.
refusals=(
    "an unknown long option|неизвестный параметр «--foo»|--foo"
    "an unknown short option|неизвестный параметр «-x»|-x words.csv"
    "two files|лишний аргумент «b.csv»: открыть можно только один файл|a.csv b.csv"
    "Qt's option without its value|параметру -style нужно значение|-style"
)
for row in "${refusals[@]}"; do
    IFS='|' read -r what message args <<<"$row"
    read -ra argv <<<"$args"
    check_status "$what" 2 "$maker" "${argv[@]}"
    check_contains "$what: the reason" err "kalvoro-maker: ошибка: $message"
    check_contains "$what: usage" err "Использование: kalvoro-maker"
    check_equal "$what: nothing on standard output" "$(cat out)" ""
done

# After "--" a file named like an option is a file: the window starts (and is ended here)
# instead of the help being printed. Offscreen, for the window that needs some display.
printf 'Haus\tдом\n' >-h
QT_QPA_PLATFORM=offscreen timeout 3 "$maker" -- -h >out 2>err
check_equal "a file named -h after -- starts the window" "$?" 124
check_equal "a file named -h after -- is no request for help" "$(cat out)" ""

test_summary
