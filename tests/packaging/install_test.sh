#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a staging folder and checks what a desktop and a user would see.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
source "$source_dir/scripts/lib/xvfb.sh"
source "$source_dir/tests/packaging/lib.sh"
WORK=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$WORK"' EXIT

stage=$WORK/stage
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"
id=org.kalvoro.Kalvoro

listed_files >"$WORK/expected"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||') >"$WORK/installed"
check_succeeds "the installed files are those of installed-files" same_files "$WORK/expected" "$WORK/installed"
check_desktop_files "$root"
# Each program's page reads without a warning from troff and points to the other programs.
programs=$(ls "$root/bin")
for program in $programs; do
    page=$root/share/man/man1/$program.1
    check_succeeds "$program(1) reads without warnings" silent_stderr man --warnings -l "$page"
    see_also=$(awk '/^\.SH/ { on = /^\.SH SEE ALSO/ } on' "$page")
    for other in $programs; do
        [ "$other" = "$program" ] ||
            check_succeeds "$program(1) names $other(1) under SEE ALSO" grep -q "^\.BR $other (1)" <<<"$see_also"
    done
done
check_succeeds "the installed vuvcheck checks a sample deck" \
    "$root/bin/vuvcheck" "$root/share/kalvoro/examples/english-russian-20.vuv"
# The icons as installed, but no hicolor/index.theme, as on a system installed without
# recommends: each window must still carry its icon.
export XDG_DATA_DIRS=$root/share
check_window_of_entry "$root/share/applications/$id.desktop" "$root/bin" "$stage"
check_window_of_entry "$root/share/applications/org.kalvoro.Maker.desktop" "$root/bin" "$stage" \
    "Новый список — Составитель карточек Kalvoro"

test_summary
