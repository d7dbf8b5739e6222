# SPDX-License-Identifier: MIT
# What the scripts that start programs share about ending them. Usage: source this file.

# Ends a process this shell started, unless it has ended already: its number may have been
# given to another process since, another test's X server say.
end_child() { # pid
    local parent
    parent=$(sed -n 's/^.*) [A-Za-z] \([0-9]*\) .*$/\1/p' "/proc/$1/stat" 2>/dev/null) || return 0
    if [ "$parent" = "$BASHPID" ]; then
        kill "$1" 2>/dev/null || true
    fi
}
