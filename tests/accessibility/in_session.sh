#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Inside a private D-Bus session: an AT-SPI listener, then the program, started in FOLDER as a
# person would start it there; the program ends with the listener, whose status this is. The
# program learns which events are listened to when it joins the bus, so it starts only once the
# listener has registered them, as it would with a screen reader already running.
# Usage: in_session.sh LISTENER_SCRIPT LISTENER_ARGUMENT FOLDER COMMAND...
set -euo pipefail
listener_script=$1
argument=$2
folder=$3
shift 3
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/processes.sh"

ready=$(dirname "$argument")/listener-ready
/usr/bin/python3 "$listener_script" "$argument" "$ready" &
listener=$!
app=
trap 'end_child "$listener"; [ -z "$app" ] || end_child "$app"' EXIT
trap 'exit 1' TERM INT
for _ in $(seq 1 200); do
    [ -e "$ready" ] || ! kill -0 "$listener" 2>/dev/null && break
    sleep 0.05
done
(cd "$folder" && exec "$@") &
app=$!
status=0
wait "$listener" || status=$?
end_child "$app"
wait "$app" 2>/dev/null || true
exit "$status"
