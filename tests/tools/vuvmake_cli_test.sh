#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: vuvmake_cli_test.sh VUVMAKE VUVCHECK
# The built programs as a user runs them: exit statuses, -, -o, --force, and a round trip
# through vuvcheck --tsv.
set -uo pipefail
vuvmake=$(realpath "$1")
vuvcheck=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

passed=0
failed=0
expect() { # description, expected status, command...
    local description=$1 expected=$2
    shift 2
    "$@" >out 2>err
    local status=$?
    if [ "$status" -eq "$expected" ]; then
        passed=$((passed + 1))
    else
        echo "FAILED: $description: exit status $status, expected $expected"
        cat out err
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
same() { # description, expected file, actual file
    if cmp -s "$2" "$3"; then
        passed=$((passed + 1))
    else
        echo "FAILED: $1"
        diff "$2" "$3"
        failed=$((failed + 1))
    fi
}

expect "--help" 0 "$vuvmake" --help
contains "--help shows usage" out "Использование: vuvmake [ПАРАМЕТРЫ] ВХОД"
expect "-h" 0 "$vuvmake" -h
contains "-h shows every option" out "--encoding КОДИРОВКА"
expect "--version" 0 "$vuvmake" --version
contains "--version" out "vuvmake (Kalvoro) $KALVORO_VERSION"
expect "no arguments" 2 "$vuvmake"
contains "no arguments: usage" err "Использование: vuvmake [ПАРАМЕТРЫ] ВХОД"
expect "an unknown option" 2 "$vuvmake" --bogus words.tsv
contains "an unknown option is named" err "vuvmake: ошибка: неизвестный параметр «--bogus»"
expect "a missing input" 2 "$vuvmake" missing.tsv
contains "a missing input is named" err "missing.tsv: ошибка: нет такого файла или папки"
expect "standard input without -o" 2 "$vuvmake" - </dev/null

printf 'R&D\t"a\tb"\n"x ""y"""\tz\n\nline\t"one\ntwo"\n' >tricky.tsv
printf 'R&&D\t"a\tb"\n"x ""y"""\tz\nline\t"one\ntwo"\n' >expected.tsv
expect "a clean list" 0 "$vuvmake" tricky.tsv
contains "the summary" err "vuvmake: записано карточек: 3 в «tricky.vuv»"
expect "vuvcheck finds the written file clean" 0 "$vuvcheck" tricky.vuv
expect "vuvcheck --tsv" 0 "$vuvcheck" --tsv tricky.vuv
same "vuvcheck --tsv gives the input back with & doubled" expected.tsv out

expect "an existing output" 1 "$vuvmake" tricky.tsv
contains "an existing output is named" err "«tricky.vuv» уже есть; чтобы заменить, добавьте --force"
expect "--force" 0 "$vuvmake" --force tricky.tsv

expect "standard input with -o" 0 "$vuvmake" --from csv -o stdin.vuv - < <(printf 'a;б\n')
expect "a list from standard input" 0 "$vuvcheck" stdin.vuv
contains "named слова" out "кнопка открытия покажет «<слова>»"

# The README's round trip: export, edit, make again with --stored; & stays as it was.
printf 'Tom && Jerry\t"one\ntwo"\n' >stored.tsv
expect "--stored" 0 "$vuvmake" --stored stored.tsv
expect "vuvcheck --tsv of a stored list" 0 "$vuvcheck" --tsv stored.vuv
same "vuvcheck --tsv | vuvmake --stored gives the export back" stored.tsv out

printf 'ok\tfine\nbad<\tside\n' >$'\e[31mred.tsv'
expect "a problem in the input" 1 "$vuvmake" $'\e[31mred.tsv'
contains "a control character in a file name is escaped" err '\x1b[31mred.tsv:2:4: ошибка: знак «<» в стороне'
[ ! -e $'\e[31mred.vuv' ] && passed=$((passed + 1)) || { echo "FAILED: a refused input wrote a file"; failed=$((failed + 1)); }
expect "an output not named .vuv" 0 "$vuvmake" -o red.txt --replace-lt '‹' $'\e[31mred.tsv'
contains "an output not named .vuv is warned about" err "vuvmake: предупреждение: имя «red.txt» не кончается на .vuv"
expect "--replace-lt" 0 "$vuvmake" --replace-lt '‹' -o red.vuv $'\e[31mred.tsv'

# Inputs past the bound, and out of memory: a message and 2, and no file.
bound="/dev/zero: ошибка: больше предела в 1 МиБ; чтобы прочитать, поднимите его, например: --max-size 2M"
expect "an endless input" 2 "$vuvmake" --max-size 1M -o zero.vuv /dev/zero
contains "an endless input is refused at the bound" err "$bound"
truncate -s 2G sparse.tsv
expect "a 2 GB sparse file" 2 "$vuvmake" sparse.tsv
contains "a sparse file is refused by its size" err "sparse.tsv: ошибка: больше предела в 1 ГиБ"
# Sanitizers reserve more address space than any such limit allows.
if [ -z "${KALVORO_SANITIZED:-}" ]; then
    expect "out of memory" 2 sh -c 'ulimit -v 200000; exec "$1" -o zero.vuv /dev/zero' sh "$vuvmake"
    contains "out of memory is a message" err "/dev/zero: ошибка: недостаточно памяти, чтобы его прочитать"
fi
[ ! -e zero.vuv ] && [ ! -e sparse.vuv ] && passed=$((passed + 1)) ||
    { echo "FAILED: a refused input wrote a file"; failed=$((failed + 1)); }

# A signal while a split list is written: the old set stays whole and no temporary is left.
# Job control, so that a background run takes SIGINT as a terminal's Ctrl-C would.
set -m
seq 150000 | awk '{ print "a" $1 "\tб" $1 }' >old.tsv
seq 150000 | awk '{ print "b" $1 "\tв" $1 }' >new.tsv
expect "a long list" 0 "$vuvmake" -o set.vuv old.tsv
cat set-*.vuv >old.set
mkdir other && "$vuvmake" -o other/set.vuv new.tsv 2>/dev/null && cat other/set-*.vuv >new.set
for signal in INT TERM HUP; do
    "$vuvmake" --force -o set.vuv new.tsv 2>err &
    run=$!
    # Once the first temporary is there, the run is writing.
    until compgen -G '.vuvmake-*.tmp' >/dev/null || ! kill -0 "$run" 2>/dev/null; do :; done
    kill -"$signal" "$run"
    wait "$run"
    status=$?
    cat set-*.vuv >now.set
    expected=$((128 + $(kill -l "$signal")))
    if [ "$status" -eq "$expected" ] && cmp -s old.set now.set && ! compgen -G '.vuvmake-*' >/dev/null; then
        passed=$((passed + 1))
    else
        echo "FAILED: SIG$signal while writing: status $status, expected $expected; $(ls -a | head -20)"
        failed=$((failed + 1))
    fi
    contains "SIG$signal is reported" err "vuvmake: прервано сигналом SIG$signal; ничего не записано"
done

# Two runs at once take turns: the set is one of theirs, whole.
"$vuvmake" --force -o set.vuv new.tsv 2>err1 &
first=$!
"$vuvmake" --force -o set.vuv old.tsv 2>err2
second=$?
wait "$first"
first=$?
cat set-*.vuv >now.set
if [ "$first" -eq 0 ] && [ "$second" -eq 0 ] && { cmp -s old.set now.set || cmp -s new.set now.set; }; then
    passed=$((passed + 1))
else
    echo "FAILED: two runs at once: statuses $first and $second, or the set is a mixture"
    failed=$((failed + 1))
fi
set +m

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
