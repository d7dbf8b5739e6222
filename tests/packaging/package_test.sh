#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages through debian/ (scripts/package), checks what they hold and that
# lintian has nothing to say, installs the package with apt-get, starts its kalvoro the way the
# menu entry does, and removes the package again. Needs root (CI runs as root); elsewhere it
# says so and is skipped.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$1
source_dir=$2
source "$source_dir/scripts/lib/xvfb.sh"
source "$source_dir/tests/packaging/lib.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package needs root"
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' kalvoro 2>/dev/null | grep -q installed; then
    echo "skipped: a kalvoro package is already installed here; not touching it"
    exit 77
fi

out=$build/debian_package
WORK=$(mktemp -d)
trap 'stop_xvfb; apt-get -o DPkg::Lock::Timeout=600 remove -y -qq kalvoro >/dev/null 2>&1; rm -rf "$WORK"' EXIT
"$source_dir/scripts/package" "$out" >"$WORK/package.log" 2>&1 ||
    { tail -n 40 "$WORK/package.log"; echo "0 passed, 1 failed"; exit 1; }
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
deb=$out/kalvoro_${version}_$(dpkg --print-architecture).deb
dbgsym=$out/kalvoro-dbgsym_${version}_$(dpkg --print-architecture).deb
changes=$out/kalvoro_${version}_$(dpkg --print-architecture).changes
echo "built $(basename "$deb") and $(basename "$dbgsym")"

# One version everywhere: CMake's, the Debian changelog's upstream part, the metainfo's release.
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
check_equal "the changelog's upstream version" "${version%-*}" "$project_version"
check_equal "the metainfo's newest release" \
    "$(grep -o -m1 '<release version="[^"]*"' "$source_dir/packaging/org.kalvoro.Kalvoro.metainfo.xml" |
        cut -d'"' -f2)" "$project_version"

# The package holds the installed files, its man pages and README gzipped by dh, and Debian's
# own files.
{
    listed_files | sed -e 's|^|usr/|' -e 's|^usr/share/man/.*|&.gz|' -e 's|^usr/share/doc/.*\.md$|&.gz|'
    printf '%s\n' usr/share/doc/kalvoro/copyright usr/share/doc/kalvoro/changelog.Debian.gz \
        usr/share/lintian/overrides/kalvoro
} >"$WORK/expected"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' >"$WORK/packaged"
check_succeeds "the package's files are those of installed-files" same_files "$WORK/expected" "$WORK/packaged"

# Each program is stripped, and its debugging symbols are in the -dbgsym package under its
# build id, where gdb looks for them.
mkdir "$WORK/deb"
dpkg-deb --extract "$deb" "$WORK/deb"
dpkg-deb --fsys-tarfile "$dbgsym" | tar -t >"$WORK/dbgsym"
for program in "$WORK"/deb/usr/bin/*; do
    name=$(basename "$program")
    check_succeeds "$name has no symbol table" bash -c "! readelf --section-headers '$program' | grep -q '\.symtab'"
    build_id=$(readelf --notes "$program" | sed -n 's/^ *Build ID: //p')
    check_succeeds "$name's symbols are in the -dbgsym package" \
        grep -qxF "./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" "$WORK/dbgsym"
done

# lintian on the .changes looks at both packages and the .buildinfo; overrides carry their
# reasons in debian/kalvoro.lintian-overrides. It warns on stderr about running as root.
lint_stdout() { lintian --info --display-info "$@" 2>"$WORK/lintian.err" || cat "$WORK/lintian.err"; }
check_succeeds "lintian --info --display-info says nothing" silent lint_stdout "$changes"

if DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" >"$WORK/apt.log" 2>&1; then
    passed=$((passed + 1))
    check_desktop_files /usr
    # AppStream rebuilds its cache of installed metainfo when the folder changes, so nothing
    # needs refreshing: a software centre finds the program by a keyword right after installing.
    check_succeeds "appstreamcli search карточки finds Kalvoro" \
        bash -c 'appstreamcli search карточки | grep -qx "Identifier: org.kalvoro.Kalvoro \[desktop-application\]"'
    check_succeeds "man finds the packaged page" man -w vuvcheck
    check_succeeds "the packaged vuvcheck reads a sample deck" /usr/bin/vuvcheck /usr/share/kalvoro/examples/english-russian-20.vuv
    check_window_of_entry /usr/share/applications/org.kalvoro.Kalvoro.desktop /usr/bin "$WORK"
    check_window_of_entry /usr/share/applications/org.kalvoro.Maker.desktop /usr/bin "$WORK" \
        "Новый список — Составитель карточек Kalvoro"
else
    echo "FAILED: apt-get install $(basename "$deb")"
    cat "$WORK/apt.log"
    failed=$((failed + 1))
fi
apt-get -o DPkg::Lock::Timeout=600 remove -y -qq kalvoro >"$WORK/apt.log" 2>&1
check_succeeds "the package is removed again" bash -c '! dpkg-query -W -f="\${db:Status-Status}" kalvoro 2>/dev/null | grep -qx installed && [ ! -e /usr/bin/kalvoro ] && [ ! -e /usr/bin/kalvoro-maker ]'

test_summary
