#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Usage: libreoffice_exports_test.sh VUVMAKE VUVCHECK SHEET.fods
# The files LibreOffice Calc itself writes, not our idea of them: Calc saves one word list as
# .ods, .xlsx, .xls and CSV with the separators, quoting and encodings people get, and every
# file vuvmake accepts must give the cards the sheet shows. The .xls, read by FreeXL, which gives
# no number formats and no formulas' values, gives them in the general form, with warnings.
# Skipped (77) only when soffice is missing; scripts/test installs it.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"
vuvmake=$(realpath "$1")
vuvcheck=$(realpath "$2")
sheet=$(realpath "$3")
if ! command -v soffice >/dev/null; then
    echo "skipped: soffice is not installed (Debian: libreoffice-calc-nogui)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# Calc's profile and home in the temporary folder: nothing of the user's is read or changed, and
# a Calc the user has open is not asked to do the work.
export HOME=$work/home
mkdir -p "$HOME"
# Calc shows numbers in the locale it runs in (3,5 and 1 234 in Russian) while an .xlsx keeps
# only 3.5 and a format, which vuvmake shows with a point: the sheet here is English.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
cp "$sheet" words.fods

# --convert-to takes one filter a run and each start of Calc takes seconds, so the formats are
# converted side by side, four at a time (each Calc takes some 200 MB), each with a profile of
# its own, as one profile serves one Calc. A hung start is killed: its launcher may ignore
# SIGTERM.
convert() { # folder, filter
    mkdir -p "$1"
    timeout -k 10 120 soffice "-env:UserInstallation=file://$work/profile-$1" --headless \
        --convert-to "$2" --outdir "$1" words.fods >"$1.log" 2>&1
    echo $? >"$1.status"
}
running=0
start() { # folder, filter
    if [ "$running" -ge 4 ]; then
        wait -n
        running=$((running - 1))
    fi
    convert "$@" &
    running=$((running + 1))
}
# The text filter's options: separator, text delimiter (34 is "), character set (76 UTF-8, 34
# Windows-1251, 65535 UTF-16), first line; the seventh says whether every text cell is quoted
# (without it Calc quotes them all, as its dialog's "Quote all text cells" does).
csv='csv:Text - txt - csv (StarCalc)'
start ods ods
start xlsx xlsx
start xls xls
start comma "$csv:44,34,76,1"
start semicolon "$csv:59,34,76,1"
start tab "$csv:9,34,76,1"
# Calc in a Russian Windows: semicolons, the system's Windows-1251, quotes only where needed,
# so cells with commas stand unquoted.
start windows-1251 "$csv:59,34,34,1,,0,false,true,true"
# The "Unicode" text Excel users know: UTF-16 with its byte-order mark and tabs.
start utf-16 "$csv:9,34,65535,1,,0,false,true,true"
wait
for folder in ods xlsx xls comma semicolon tab windows-1251 utf-16; do
    written=("$folder"/words.*)
    if [ "$(cat "$folder.status")" = 0 ] && [ -f "${written[0]}" ]; then pass; else
        fail "soffice --convert-to for $folder: exit status $(cat "$folder.status")"
        cat "$folder.log"
    fi
done

# The encodings are Calc's doing, not vuvmake's guess at UTF-8 text.
iconv -f UTF-8 -t UTF-8 windows-1251/words.csv >/dev/null 2>&1 &&
    fail "the Windows-1251 export is UTF-8" || pass
check_equal "the UTF-16 export starts with its byte-order mark" \
    "$(head -c 2 utf-16/words.csv | od -An -tx1 | tr -d ' ')" "fffe"

# What the sheet shows, as the card file stores it (vuvcheck --tsv): & doubled, the notes column
# and the empty row left out.
{
    printf '%s\t%s\n' 'дом, жилище' 'house, home' '"""Да,"" сказал он"' '"""Yes,"" he said"' \
        'кот; кошка' 'cat; puss' $'"ключ\nзамок"' $'"key\nlock"' 'Tom && Jerry' 'Том и Джерри' \
        'R&&&&D' 'НИОКР' '  пробелы  ' ' spaces ' 'семь' '7' 'три с половиной' '3.5' \
        'цена' '2.50' 'четверть' '25%' 'день' '01.03.2024' 'код' '007' 'ссылка' 'example.org' \
        'жирный шрифт' 'bold type' 'улыбка' '😀 smile' 'пять' '5' 'минус четыре' '-4' 'тысяча' '1,234'
} >expected.tsv
# Windows-1251 has no emoji: Calc writes a question mark.
sed 's/😀/?/' expected.tsv >expected-windows-1251.tsv
cards=19

for format in ods xlsx comma semicolon tab windows-1251 utf-16; do
    input=$(ls "$format"/words.*)
    check_status "vuvmake reads Calc's $format" 0 "$vuvmake" -o "$format.vuv" "$input"
    check_contains "$format: every card" err "записано карточек: $cards в «$format.vuv»"
    # The notes column is seen as a column of its own; no other warning: a quote or separator
    # read wrongly would give one.
    check_contains "$format: the notes column" err "лишние поля пропускаются"
    grep -v 'лишние поля пропускаются' err | grep -F 'предупреждение' >warnings
    check_equal "$format: no other warning" "$(cat warnings)" ""
    check_status "vuvcheck --tsv of $format" 0 "$vuvcheck" --tsv "$format.vuv"
    expected=expected-$format.tsv
    [ -f "$expected" ] || expected=expected.tsv
    check_same_file "$format gives the cards the sheet shows" "$expected" out
done

# FreeXL gives a number without its format and no formula's value: the general form, an empty
# side, and a warning for each.
sed -e 's/^цена\t2.50$/цена\t2.5/' -e 's/^четверть\t25%$/четверть\t0.25/' \
    -e 's/^пять\t5$/пять\t/' -e 's/^тысяча\t1,234$/тысяча\t1234/' expected.tsv >expected-xls.tsv
check_status "vuvmake reads Calc's xls" 0 "$vuvmake" -o xls.vuv xls/words.xls
check_contains "xls: every card" err "записано карточек: $cards в «xls.vuv»"
check_contains "xls: numbers without their formats" err \
    "ячейка B9: предупреждение: в книге .xls vuvmake не видит форматов ячеек"
check_contains "xls: the formula not read" err \
    "ячейка B18: предупреждение: FreeXL не читает формулы .xls"
# The checker warns of that empty side too.
check_status "vuvcheck --tsv of xls" 1 "$vuvcheck" --tsv xls.vuv
check_same_file "xls gives the cards FreeXL reads" expected-xls.tsv out

test_summary
