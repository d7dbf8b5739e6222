# SPDX-License-Identifier: MIT
# What both screen-reader tests share: a scratch folder $work, removed at the end, and a run of
# a program beside an AT-SPI listener on a private X server and D-Bus session.
# Usage: source this file, then listened_run LISTENER_SCRIPT LISTENER_ARGUMENT FOLDER COMMAND...
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

listened_run() {
    start_xvfb
    unset QT_QPA_PLATFORM
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # dbus-run-session ends the session bus, and with it the accessibility bus launcher and
    # registry that it started, when the inner part exits.
    timeout --kill-after=5 100 dbus-run-session -- \
        bash "$(dirname "${BASH_SOURCE[0]}")/in_session.sh" "$@"
}
