# SPDX-License-Identifier: MIT
# The assertions every shell test uses. Each counts a pass, or prints "FAILED: ..." and counts
# a failure, so that one run reports every failing check; test_summary ends the test with the
# counts and fails when anything failed.
# Usage: source this file. check_status leaves the command's output in the files out and err
# of the current folder, for the checks that follow.
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() { # message
    echo "FAILED: $*"
    failed=$((failed + 1))
}

check_equal() { # description, actual, expected
    if [ "$2" = "$3" ]; then pass; else fail "$1: got '$2', expected '$3'"; fi
}

check_succeeds() { # description, command...: the command's output is shown when it fails
    local description=$1 output
    shift
    if output=$("$@" 2>&1); then pass; else fail "$description"$'\n'"$output"; fi
}

check_status() { # description, expected status, command...
    local description=$1 expected=$2
    shift 2
    "$@" >out 2>err
    local status=$?
    if [ "$status" -eq "$expected" ]; then
        pass
    else
        fail "$description: exit status $status, expected $expected"
        cat out err
    fi
}

check_contains() { # description, file, text
    if grep -qF -- "$3" "$2"; then pass; else fail "$1: '$3' not in $(head -c 500 "$2")"; fi
}

check_same_file() { # description, expected file, actual file
    if cmp -s "$2" "$3"; then
        pass
    else
        fail "$1"
        diff "$2" "$3"
    fi
}

test_summary() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
