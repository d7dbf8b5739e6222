#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The version is written by hand only where a format wants it spelt out: the man pages, the
# newest release of the metainfo, the newest Debian changelog entry and the README's package
# name. Each must say what CMakeLists.txt says; the README's package name carries the newest
# Debian revision too, and the release is dated the day its version's first package was made.
# Usage: version_test.sh VERSION SOURCE_FOLDER
set -uo pipefail
version=$1
source_dir=$2
source "$(dirname "${BASH_SOURCE[0]}")/../support/assert.sh"

for page in "$source_dir"/packaging/man/*.1; do
    check_equal "$(basename "$page")" "$(sed -n 's/^\.TH .* "Kalvoro \([^"]*\)".*/\1/p' "$page")" "$version"
done
changelog=$source_dir/debian/changelog
debian_version=$(sed -n '1s/^kalvoro (\([^)]*\)).*/\1/p' "$changelog")
check_equal "debian/changelog" "${debian_version%-*}" "$version"
check_succeeds "README names the package file" grep -q 'kalvoro_[^_ ]*_amd64\.deb' "$source_dir/README.md"
while read -r name; do
    check_equal "README's package name" "$name" "$debian_version"
done < <(grep -o 'kalvoro_[^_ ]*_amd64\.deb' "$source_dir/README.md" | sed 's/kalvoro_\(.*\)_amd64\.deb/\1/')

# Entries run newest first, so the last one of this version is its first package.
first_package=$(awk -v v="$version" '/^kalvoro \(/ { ours = index($2, "(" v "-") == 1 }
    ours && /^ -- / { sub(/.*>  /, ""); day = $0 } END { print day }' "$changelog")
release_day=$( ([ -n "$first_package" ] && date -u -d "$first_package" +%F) || echo "no entry for $version")
for metainfo in "$source_dir"/packaging/*.metainfo.xml; do
    newest=$(grep -m1 -o '<release version="[^"]*" date="[^"]*"' "$metainfo")
    check_equal "$(basename "$metainfo")'s newest release" "$(echo "$newest" | cut -d'"' -f2)" "$version"
    check_equal "$(basename "$metainfo")'s newest release date" "$(echo "$newest" | cut -d'"' -f4)" "$release_day"
done
test_summary
