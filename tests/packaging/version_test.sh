#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The version is written by hand only where a format wants it spelt out: the man pages, the
# newest release of the metainfo, the newest Debian changelog entry and the README's package
# name. Each must say what CMakeLists.txt says.
# Usage: version_test.sh VERSION SOURCE_FOLDER
set -uo pipefail
version=$1
source_dir=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"

for page in "$source_dir"/packaging/man/*.1; do
    check_equal "$(basename "$page")" "$(sed -n 's/^\.TH .* "Kalvoro \([^"]*\)".*/\1/p' "$page")" "$version"
done
for metainfo in "$source_dir"/packaging/*.metainfo.xml; do
    check_equal "$(basename "$metainfo")'s newest release" \
        "$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | sed 's/.*version="\([^"]*\)"/\1/')" "$version"
done
check_equal "debian/changelog" "$(sed -n '1s/^kalvoro (\([^-)]*\)-[^)]*).*/\1/p' "$source_dir/debian/changelog")" \
    "$version"
while read -r name; do
    check_equal "README's package name" "$name" "$version"
done < <(grep -o 'kalvoro_[^_ ]*-[0-9]*_amd64\.deb' "$source_dir/README.md" | sed 's/kalvoro_\(.*\)-[0-9]*_amd64\.deb/\1/')
test_summary
