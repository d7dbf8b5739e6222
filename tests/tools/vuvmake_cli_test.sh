#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: vuvmake_cli_test.sh VUVMAKE VUVCHECK
# The built programs as a user runs them: exit statuses, -, -o, --force, and a round trip
# through vuvcheck --tsv.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"
vuvmake=$(realpath "$1")
vuvcheck=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1


check_status "--help" 0 "$vuvmake" --help
check_contains "--help shows usage" out "Использование: vuvmake [ПАРАМЕТРЫ] ВХОД"
check_status "-h" 0 "$vuvmake" -h
check_contains "-h shows every option" out "--encoding КОДИРОВКА"
check_status "--version" 0 "$vuvmake" --version
check_contains "--version" out "vuvmake (Kalvoro) $KALVORO_VERSION"
check_status "no arguments" 2 "$vuvmake"
check_contains "no arguments: usage" err "Использование: vuvmake [ПАРАМЕТРЫ] ВХОД"
check_status "an unknown option" 2 "$vuvmake" --bogus words.tsv
check_contains "an unknown option is named" err "vuvmake: ошибка: неизвестный параметр «--bogus»"
check_status "a missing input" 2 "$vuvmake" missing.tsv
check_contains "a missing input is named" err "missing.tsv: ошибка: нет такого файла или папки"
check_status "standard input without -o" 2 "$vuvmake" - </dev/null

printf 'R&D\t"a\tb"\n"x ""y"""\tz\n\nline\t"one\ntwo"\n' >tricky.tsv
printf 'R&&D\t"a\tb"\n"x ""y"""\tz\nline\t"one\ntwo"\n' >expected.tsv
check_status "a clean list" 0 "$vuvmake" tricky.tsv
check_contains "the summary" err "vuvmake: записано карточек: 3 в «tricky.vuv»"
check_status "vuvcheck finds the written file clean" 0 "$vuvcheck" tricky.vuv
check_status "vuvcheck --tsv" 0 "$vuvcheck" --tsv tricky.vuv
check_same_file "vuvcheck --tsv gives the input back with & doubled" expected.tsv out

check_status "an existing output" 1 "$vuvmake" tricky.tsv
check_contains "an existing output is named" err "«tricky.vuv» уже есть; чтобы заменить, добавьте --force"
check_status "--force" 0 "$vuvmake" --force tricky.tsv

check_status "standard input with -o" 0 "$vuvmake" --from csv -o stdin.vuv - < <(printf 'a;б\n')
check_status "a list from standard input" 0 "$vuvcheck" stdin.vuv
check_contains "named слова" out "кнопка открытия покажет «<слова>»"

# The README's round trip: export, edit, make again with --stored; & stays as it was.
printf 'Tom && Jerry\t"one\ntwo"\n' >stored.tsv
check_status "--stored" 0 "$vuvmake" --stored stored.tsv
check_status "vuvcheck --tsv of a stored list" 0 "$vuvcheck" --tsv stored.vuv
check_same_file "vuvcheck --tsv | vuvmake --stored gives the export back" stored.tsv out

printf 'ok\tfine\nbad<\tside\n' >$'\e[31mred.tsv'
check_status "a problem in the input" 1 "$vuvmake" $'\e[31mred.tsv'
check_contains "a control character in a file name is escaped" err '\x1b[31mred.tsv:2:4: ошибка: знак «<» в стороне'
[ ! -e $'\e[31mred.vuv' ] && pass || fail "a refused input wrote a file"
check_status "an output not named .vuv" 0 "$vuvmake" -o red.txt --replace-lt '‹' $'\e[31mred.tsv'
check_contains "an output not named .vuv is warned about" err "vuvmake: предупреждение: имя «red.txt» не кончается на .vuv"
check_status "--replace-lt" 0 "$vuvmake" --replace-lt '‹' -o red.vuv $'\e[31mred.tsv'

# Inputs past the bound, and out of memory: a message and 2, and no file.
bound="/dev/zero: ошибка: больше предела в 1 МиБ; чтобы прочитать, поднимите его, например: --max-size 2M"
check_status "an endless input" 2 "$vuvmake" --max-size 1M -o zero.vuv /dev/zero
check_contains "an endless input is refused at the bound" err "$bound"
truncate -s 2G sparse.tsv
check_status "a 2 GB sparse file" 2 "$vuvmake" sparse.tsv
check_contains "a sparse file is refused by its size" err "sparse.tsv: ошибка: больше предела в 1 ГиБ"
# Sanitizers reserve more address space than any such limit allows.
if [ -z "${KALVORO_SANITIZED:-}" ]; then
    check_status "out of memory" 2 sh -c 'ulimit -v 200000; exec "$1" -o zero.vuv /dev/zero' sh "$vuvmake"
    check_contains "out of memory is a message" err "/dev/zero: ошибка: недостаточно памяти, чтобы его прочитать"
fi
[ ! -e zero.vuv ] && [ ! -e sparse.vuv ] && pass || fail "a refused input wrote a file"

# A signal while a split list is written: the old set stays whole and no temporary is left.
# Job control, so that a background run takes SIGINT as a terminal's Ctrl-C would.
set -m
seq 150000 | awk '{ print "a" $1 "\tб" $1 }' >old.tsv
seq 150000 | awk '{ print "b" $1 "\tв" $1 }' >new.tsv
check_status "a long list" 0 "$vuvmake" -o set.vuv old.tsv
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
    if compgen -G '.vuvmake-*' >/dev/null; then
        fail "SIG$signal while writing left a temporary: $(ls -a | head -20)"
    elif cmp -s new.set now.set && grep -q "записано карточек" err; then
        # On a busy machine the signal may come only once the new set is in place: then it is
        # whole and said to be written. The old set back, for the next signal.
        pass
        "$vuvmake" --force -o set.vuv old.tsv 2>/dev/null
    elif [ "$status" -eq "$expected" ] && cmp -s old.set now.set; then
        check_contains "SIG$signal is reported" err "vuvmake: прервано сигналом SIG$signal; ничего не записано"
    else
        fail "SIG$signal while writing: status $status, expected $expected; $(ls -a | head -20)"
    fi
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
    pass
else
    fail "two runs at once: statuses $first and $second, or the set is a mixture"
fi
set +m

test_summary
