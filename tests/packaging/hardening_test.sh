#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks with readelf that the programs of a hardened build (the release and ci presets) carry
# the package's protections: PIE, full RELRO (BIND_NOW), the stack protector and fortified calls.
# A build without them (the sanitizers' own instrumentation) is skipped.
# Usage: hardening_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
source "$source_dir/tests/support/assert.sh"

if ! grep -qx 'KALVORO_HARDEN:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "skipped: $build is not a hardened build"
    exit 77
fi

dynamic_symbols() { readelf --wide --dyn-syms "$1" | awk '{print $8}' | sed 's/@.*//'; }

for name in kalvoro vuvcheck vuvmake; do
    program=$build/$name
    check_equal "$name is built" "$([ -x "$program" ] && echo yes)" yes
    [ -x "$program" ] || continue
    check_succeeds "$name is position independent" bash -c "readelf --file-header '$program' | grep -q 'Type: *DYN'"
    check_succeeds "$name has a read-only relocation segment" \
        bash -c "readelf --wide --program-headers '$program' | grep -q GNU_RELRO"
    check_succeeds "$name binds every symbol at start (BIND_NOW)" \
        bash -c "readelf --dynamic '$program' | grep -Eq 'BIND_NOW|FLAGS_1.*NOW'"
    check_succeeds "$name calls the stack protector" bash -c "$(declare -f dynamic_symbols); dynamic_symbols '$program' | grep -qx __stack_chk_fail"
done
# The trainer's only fortifiable calls fill buffers sized at run time (see the lintian
# overrides); the tools format text and show the checking variants.
for name in vuvcheck vuvmake; do
    program=$build/$name
    [ -x "$program" ] || continue
    check_succeeds "$name uses fortified calls" bash -c "$(declare -f dynamic_symbols); dynamic_symbols '$program' | grep -Eqx '__[a-z0-9_]+_chk'"
done

test_summary
