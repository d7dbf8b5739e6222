#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the two screenshots of the window on today's desktops, with the chooser open and the
# file list focused: docs/dark-palette.png under qt6ct's dark "darker" scheme, and
# docs/192-dpi.png at 192 dots per inch with Qt's scaling off. Needs qt6ct and xdotool besides
# the test packages.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/lib/xvfb.sh
source scripts/lib/version.sh
binary=$(realpath "${1:-build/release/kalvoro}")
version=$(build_version "$(dirname "$binary")")
config=$(mktemp -d)
end() {
    if [ -n "${app:-}" ]; then kill "$app" 2>/dev/null || true; fi
    stop_xvfb
    rm -rf "$config"
}
trap end EXIT
mkdir -p "$config/qt6ct"
cat >"$config/qt6ct/qt6ct.conf" <<'CONF'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
CONF

shoot() { # output, the scale over 13 (the form font's height), then the environment
    local output=$1 scale=$2
    shift 2
    (cd examples && exec env "$@" "$binary") &
    app=$!
    local id
    id=$(wait_for_window "Kalvoro V$version")
    sleep 0.5
    xdotool mousemove --window "$id" $((200 * scale / 13)) $((30 * scale / 13)) click 1
    sleep 0.3
    xdotool mousemove --window "$id" $((80 * scale / 13)) $((343 * scale / 13)) click 1
    sleep 0.3
    xdotool mousemove --window "$id" $((200 * scale / 13)) $((30 * scale / 13)) click 1
    xdotool key Tab Tab Tab
    sleep 0.3
    import -window "$id" "png:$output"
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
    echo "wrote $output"
}

start_xvfb 1280x1300
shoot docs/dark-palette.png 13 XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct
shoot docs/192-dpi.png 25 QT_ENABLE_HIGHDPI_SCALING=0 QT_FONT_DPI=192
