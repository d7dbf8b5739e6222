# SPDX-License-Identifier: MIT
# For the tests of the real program: a private Xvfb and a work folder ($work), both gone at
# exit, and start_program FOLDER BINARY, which starts the program in FOLDER and keeps its pid in
# $app; it is ended at exit unless the test has ended it itself and cleared $app.
# Usage: source this file.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

work=$(mktemp -d)
app=
end_real_program_test() {
    if [ -n "$app" ]; then end_child "$app"; fi
    stop_xvfb
    rm -rf "$work"
}
trap end_real_program_test EXIT
start_xvfb

start_program() { # folder, binary
    (cd "$1" && exec "$2") &
    app=$!
}
