#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package, installs it with apt-get on this machine, starts its kalvoro, and
# removes it again. Needs root (CI runs as root); elsewhere it says so and is skipped.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
source "$source_dir/scripts/lib/xvfb.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package needs root"
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' kalvoro 2>/dev/null | grep -q installed; then
    echo "skipped: a kalvoro package is already installed here; not touching it"
    exit 77
fi

out=$(mktemp -d)
trap 'stop_xvfb; apt-get remove -y -qq kalvoro >/dev/null 2>&1; rm -rf "$out"' EXIT
(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB) >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; echo "0 passed, 1 failed"; exit 1; }
deb=$(ls "$out"/kalvoro_*.deb)
echo "built $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Section Maintainer Depends

failed=0
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$out/apt.log" 2>&1 ||
    { cat "$out/apt.log"; failed=1; }
if [ "$failed" -eq 0 ]; then
    start_xvfb
    unset QT_QPA_PLATFORM
    (cd "$out" && exec /usr/bin/kalvoro) &
    app=$!
    if wait_for_window "Kalvoro V0.0.4" >/dev/null; then
        echo "ok: the packaged kalvoro shows its window"
    else
        echo "FAILED: the packaged kalvoro showed no window"
        failed=1
    fi
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    /usr/bin/vuvcheck /usr/share/kalvoro/examples/*.vuv >/dev/null || { echo "FAILED: packaged vuvcheck"; failed=1; }
fi
echo "$((1 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
