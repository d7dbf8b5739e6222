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

# Succeeds when the command succeeds and writes nothing to standard error; shows what it wrote.
silent_stderr() { # command...
    local errors
    errors=$("$@" 2>&1 >/dev/null) || { echo "$errors"; return 1; }
    [ -z "$errors" ] || { echo "$errors"; return 1; }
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

# The card-file type as shared-mime-info reads it beside the system's own types: *.vuv is
# Kalvoro's card file, and the package file is accepted without a word.
mime_type_of_card_files() { # usr-tree
    local db=$WORK/mime
    rm -rf "$db"
    mkdir -p "$db/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$1/share/mime/packages/org.kalvoro.Kalvoro.xml" \
        "$db/packages/"
    # It warns about a database outside the data folders unless it is told that it is one.
    XDG_DATA_HOME=$WORK silent update-mime-database "$db" || return 1
    grep -q '^[0-9]*:application/x-kalvoro-cards:\*\.vuv$' "$db/globs2"
}

check_desktop_files() { # usr-tree
    local id=org.kalvoro.Kalvoro
    check_succeeds "desktop-file-validate says nothing" silent desktop-file-validate "$1/share/applications/$id.desktop"
    check_succeeds "desktop-file-validate says nothing on the maker's entry" \
        silent desktop-file-validate "$1/share/applications/org.kalvoro.Maker.desktop"
    check_succeeds "appstreamcli validate --pedantic says nothing" appstream_validate "$1/share/metainfo/$id.metainfo.xml"
    check_succeeds "the card-file type is defined for *.vuv" mime_type_of_card_files "$1"
    check_succeeds "the maker's entry opens card files" \
        grep -q '^MimeType=.*application/x-kalvoro-cards;' "$1/share/applications/org.kalvoro.Maker.desktop"
}

# Starts the menu entry's command from BIN_DIR the way a launcher would, in FOLDER, with no
# file for its field codes, and checks that its window (titled TITLE, the trainer's by default)
# shows and carries what docks match it by: its process id, a WM_CLASS whose class is the
# entry's StartupWMClass, and an icon of its own.
check_window_of_entry() { # desktop-file, bin-dir, folder[, title]
    local entry=$1 bin=$2 folder=$3 title=${4:-Kalvoro V$KALVORO_VERSION}
    local exec_line wm_class id app
    exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %[fFuU]$//')
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    start_xvfb || { failed=$((failed + 1)); return; }
    (cd "$folder" && unset QT_QPA_PLATFORM && exec "$bin/$exec_line") &
    app=$!
    if id=$(wait_for_window "$title"); then
        passed=$((passed + 1))
        check_equal "_NET_WM_PID" "$(xprop -id "$id" _NET_WM_PID | sed -n 's/.* = //p')" "$app"
        check_equal "WM_CLASS's class against StartupWMClass" \
            "$(xprop -id "$id" WM_CLASS | sed -n 's/.*, "\(.*\)"$/\1/p')" "$wm_class"
        # The icon's first width; a window without one has no such property.
        check_succeeds "the window carries an icon (_NET_WM_ICON)" \
            bash -c "xprop -id '$id' -f _NET_WM_ICON 32c -len 8 _NET_WM_ICON | grep -q ' = [1-9]'"
    else
        echo "FAILED: $bin/$exec_line showed no window"
        failed=$((failed + 1))
    fi
    end_child "$app"
    wait "$app" 2>/dev/null
    stop_xvfb
}
