#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the programs with the release preset, as scripts/run and a plain install do, and checks
# with readelf that they carry the package's protections: PIE, full RELRO (BIND_NOW), the stack
# protector and fortified calls.
# Usage: hardening_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
source "$source_dir/tests/packaging/lib.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Kept between runs, so that only what changed is built again.
release=$build/release-hardening
(cd "$source_dir" && cmake --preset release -B "$release" >"$WORK/configure.log" 2>&1 &&
    cmake --build "$release" --target kalvoro vuvcheck vuvmake >"$WORK/build.log" 2>&1) ||
    { tail -n 40 "$WORK"/*.log; echo "0 passed, 1 failed"; exit 1; }

dynamic_symbols() { readelf --wide --dyn-syms "$1" | awk '{print $8}' | sed 's/@.*//'; }

for name in kalvoro vuvcheck vuvmake; do
    program=$(find "$release" -type f -name "$name" -perm -u+x | head -n 1)
    check_equal "$name is built" "$([ -n "$program" ] && echo yes)" yes
    [ -n "$program" ] || continue
    check "$name is position independent" bash -c "readelf --file-header '$program' | grep -q 'Type: *DYN'"
    check "$name has a read-only relocation segment" \
        bash -c "readelf --wide --program-headers '$program' | grep -q GNU_RELRO"
    check "$name binds every symbol at start (BIND_NOW)" \
        bash -c "readelf --dynamic '$program' | grep -Eq 'BIND_NOW|FLAGS_1.*NOW'"
    check "$name calls the stack protector" bash -c "$(declare -f dynamic_symbols); dynamic_symbols '$program' | grep -qx __stack_chk_fail"
done
# The trainer's only fortifiable calls fill buffers sized at run time (see the lintian
# overrides); the tools format text and show the checking variants.
for name in vuvcheck vuvmake; do
    program=$(find "$release" -type f -name "$name" -perm -u+x | head -n 1)
    [ -n "$program" ] || continue
    check "$name uses fortified calls" bash -c "$(declare -f dynamic_symbols); dynamic_symbols '$program' | grep -Eqx '__[a-z0-9_]+_chk'"
done

summary
