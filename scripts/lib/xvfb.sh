# SPDX-License-Identifier: MIT
# Starts a private Xvfb on a free display and exports DISPLAY; stop_xvfb ends it.
# Usage: source this file, then start_xvfb [WIDTHxHEIGHT].
source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"

# -noreset: without it the server resets each time its last client leaves, here each look of
# wait_for_window's, and a program connecting just then may find no server.
start_xvfb() {
    local size=${1:-1024x768}
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number
    if ! read -r -t 10 number <"$fifo"; then
        rm -f "$fifo"
        echo "Xvfb did not start" >&2
        return 1
    fi
    rm -f "$fifo"
    export DISPLAY=":$number"
}

stop_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        end_child "$XVFB_PID"
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}

# Holds TEXT (and a line end) on the X clipboard, by an xclip whose id goes to CLIP_PID, and
# returns once the clipboard reads it back: a paste sent before then would find it empty.
hold_on_clipboard() { # text
    printf '%s\n' "$1" | xclip -selection clipboard -quiet &
    CLIP_PID=$!
    for _ in $(seq 1 50); do
        [ "$(xclip -selection clipboard -o 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits until a window with this exact title exists and prints its id.
wait_for_window() {
    local title=$1
    local id
    for _ in $(seq 1 100); do
        id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\"" 'index($0, t) { print $1; exit }')
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until the window's pixel at X,Y has the colour (as ImageMagick names it, "srgb(148,63,0)"),
# that is until the window has been painted, and leaves the window's picture in FILE.
wait_for_paint() { # window id, file, x, y, colour
    for _ in $(seq 1 100); do
        if import -window "$1" "png:$2" 2>/dev/null &&
            [ "$(convert "$2" -format "%[pixel:p{$3,$4}]" info: 2>/dev/null)" = "$5" ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Prints the ids of the processes that carry this display in their environment: whatever was
# started for it, and whatever those started in turn.
display_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qx "DISPLAY=$DISPLAY"; then
            echo "$pid"
        fi
    done
}
