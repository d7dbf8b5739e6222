#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a staging folder and checks what a desktop and a user would see.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
source "$source_dir/scripts/lib/xvfb.sh"
stage=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$stage"' EXIT

passed=0
failed=0
check() { # description, command...
    local description=$1
    shift
    if "$@" >"$stage/.out" 2>&1; then
        passed=$((passed + 1))
    else
        echo "FAILED: $description"
        cat "$stage/.out"
        failed=$((failed + 1))
    fi
}

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/usr"
id=org.kalvoro.Kalvoro

for file in bin/kalvoro bin/vuvcheck share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/32x32/apps/$id.png \
    share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
    share/icons/hicolor/scalable/apps/$id.svg share/kalvoro/examples/english-russian-20.vuv \
    share/man/man1/kalvoro.1 share/man/man1/vuvcheck.1; do
    check "installed $file" test -f "$root/$file"
done
check "desktop-file-validate" desktop-file-validate "$root/share/applications/$id.desktop"
check "appstreamcli validate" appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
check "man pages read" man --warnings -l "$root/share/man/man1/vuvcheck.1"
check "the installed vuvcheck checks a sample deck" \
    "$root/bin/vuvcheck" "$root/share/kalvoro/examples/english-russian-20.vuv"

# The command of the menu entry, started the way the desktop would.
exec_line=$(sed -n 's/^Exec=//p' "$root/share/applications/$id.desktop")
start_xvfb
unset QT_QPA_PLATFORM
(cd "$stage" && exec "$root/bin/$exec_line") &
app=$!
check "the installed kalvoro shows its window" wait_for_window "Kalvoro V0.0.4"
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
