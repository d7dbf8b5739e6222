# SPDX-License-Identifier: MIT
# What the install and package tests share: the expected file list, the two
# validators, and the started program's window as a desktop sees it.
# Usage: source this file and scripts/lib/xvfb.sh; set WORK to a scratch folder.
packaging_tests=$(dirname "${BASH_SOURCE[0]}")
source "$packaging_tests/../support/assert.sh"

# The paths of installed-files, relative to the prefix.
listed_files() {
    grep -v -e '^#' -e '^$' "$packaging_tests/installed-files"
}

# Succeeds when both lists, one path a line, hold the same paths; shows the difference otherwise.
same_files() { # expected-file, actual-file
    diff <(sort "$1") <(sort "$2")
}

# Prints nothing and succeeds when the command prints nothing and succeeds.
silent() { # command...
    local output
    output=$("$@" 2>&1) || { echo "$output"; return 1; }
    [ -z "$output" ] || { echo "$output"; return 1; }
}

# AppStream's one pedantic remark on this metainfo is the capital K of the application id
# org.kalvoro.Kalvoro, which the desktop entry, the icons and the program already use: keeping
# the id is worth more than the remark. Anything else it says fails the check.
appstream_validate() { # metainfo-file
    local output
    output=$(appstreamcli validate --no-net --pedantic "$1" 2>&1) || {
        echo "$output"
        return 1
    }
    output=$(echo "$output" | grep -v -e '^$' -e 'cid-contains-uppercase-letter' \
        -e '^✔ Validation was successful')
    [ -z "$output" ] || { echo "$output"; return 1; }
}

check_desktop_files() { # usr-tree
    local id=org.kalvoro.Kalvoro
    check_succeeds "desktop-file-validate says nothing" silent desktop-file-validate "$1/share/applications/$id.desktop"
    check_succeeds "appstreamcli validate --pedantic says nothing" appstream_validate "$1/share/metainfo/$id.metainfo.xml"
}

# Starts the menu entry's command from BIN_DIR the way a launcher would, in FOLDER, and checks
# that its window shows and carries what docks match it by: its process id, and a WM_CLASS whose
# class is the entry's StartupWMClass.
check_window_of_entry() { # desktop-file, bin-dir, folder
    local entry=$1 bin=$2 folder=$3
    local exec_line wm_class id app
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    start_xvfb || { failed=$((failed + 1)); return; }
    (cd "$folder" && unset QT_QPA_PLATFORM && exec "$bin/$exec_line") &
    app=$!
    if id=$(wait_for_window "Kalvoro V$KALVORO_VERSION"); then
        passed=$((passed + 1))
        check_equal "_NET_WM_PID" "$(xprop -id "$id" _NET_WM_PID | sed -n 's/.* = //p')" "$app"
        check_equal "WM_CLASS's class against StartupWMClass" \
            "$(xprop -id "$id" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')" "$wm_class"
    else
        echo "FAILED: $bin/$exec_line showed no window"
        failed=$((failed + 1))
    fi
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    stop_xvfb
}
