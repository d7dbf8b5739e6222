# SPDX-License-Identifier: MIT
# Installs the Debian packages named in the arguments that are not installed yet.
# apt-get update runs only when something is missing, so a second run touches nothing.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != "installed" ]; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# Installs what debian/control's Build-Depends names and is missing, so the control file stays
# the one list of what building the package needs; build-essential goes without saying there.
# Run from the checkout's root.
ensure_build_dependencies() {
    ensure_packages dpkg-dev build-essential
    dpkg-checkbuilddeps >/dev/null 2>&1 && return 0

    echo "Installing the build dependencies of debian/control"
    apt_get update -qq
    apt_get build-dep -y -qq --no-install-recommends ./
}

# apt-get as root that waits, up to ten minutes, for another package manager (a desktop's
# unattended upgrades) to let go of apt's locks, instead of failing at once; it says so first.
apt_get() {
    local lock
    for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock; do
        if lock_held "$lock"; then
            echo "Another package manager holds $lock; waiting for it (up to 10 minutes)" >&2
            break
        fi
    done
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# Whether a process holds a POSIX lock on the file, as apt and dpkg take theirs: /proc/locks
# names the locked files by device and inode.
lock_held() { # file
    local inode
    inode=$(stat -c %i "$1" 2>/dev/null) || return 1
    awk -v inode="$inode" '{ n = split($6, id, ":"); if (id[n] == inode) found = 1 } END { exit !found }' \
        /proc/locks 2>/dev/null
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# What building, running and testing need on a fresh Debian machine (fontconfig's headers: the
# program loads the font configuration itself, early, while Qt starts; libzip, expat, SQLite and
# zstd: vuvmake reads spreadsheets, KDE vocabularies and Anki packages; Qt's translations:
# the card maker's file dialogs and context menus in Russian).
KALVORO_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libfontconfig-dev
    fonts-dejavu-core libzip-dev libexpat1-dev libsqlite3-dev libzstd-dev qt6-translations-l10n)
# Xvfb with x11-utils and ImageMagick: the real-window test looks at a real X window. The
# screen-reader test: a private D-Bus session (dbus-daemon), the accessibility bus
# and registry (at-spi2-core), an AT-SPI client (python3-pyatspi, for /usr/bin/python3) and
# xdotool for the one click that has no accessible action; xclip holds the text the real
# card maker pastes from the X clipboard. The Wayland test: a headless
# compositor (weston) and Qt's Wayland platform (qt6-wayland). A platform theme with dark
# schemes of its own (qt6ct), for the window under a system colour scheme. clang-format:
# scripts/test checks that the C++ files are formatted. LibreOffice Calc without its window
# (libreoffice-calc-nogui, about 265 MB installed, two minutes to fetch and unpack): it writes
# the .ods, .xlsx, .xls and CSV files vuvmake must read as Calc really writes them.
KALVORO_TEST_PACKAGES=(googletest libgtest-dev libgmock-dev xvfb x11-utils imagemagick
    dbus-daemon at-spi2-core python3 python3-pyatspi xdotool xclip weston qt6-wayland qt6ct
    clang-format libreoffice-calc-nogui)
# The desktop files' validators, shared-mime-info to read the card-file type, and man;
# dpkg-buildpackage with debhelper builds the Debian package (debian/control lists the rest),
# lintian checks it.
KALVORO_PACKAGING_PACKAGES=(desktop-file-utils appstream shared-mime-info man-db dpkg-dev
    build-essential debhelper lintian)
# libFuzzer and the sanitizers' runtimes come with clang.
KALVORO_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Google Benchmark; Xlib, Xvfb, a D-Bus daemon and bc for the start-up comparison.
KALVORO_BENCH_PACKAGES=(libbenchmark-dev libx11-dev libxext-dev libxdamage-dev xvfb x11-utils dbus-daemon bc)

# Vocabularies that KDE's programs really wrote, for the tests that read peers' files: the
# examples shipped with KWordQuiz and the word lists of kdeedu-kvtml-data. Only the packages'
# files are unpacked into DIR, nothing is installed: KWordQuiz itself would pull in KDE's
# libraries. A second run finds them and fetches nothing.
ensure_peer_samples() { # DIR
    local dir=$1
    [ -f "$dir/complete" ] && return 0
    local download
    download=$(mktemp -d)
    echo "Fetching the peers' sample vocabularies into $dir"
    # apt-get download writes as the calling user; its sandbox user need not reach the folder.
    (cd "$download" && apt-get download -q -o APT::Sandbox::User=root kwordquiz kdeedu-kvtml-data \
        >/dev/null 2>&1) ||
        (apt_get update -qq &&
            cd "$download" && apt-get download -q -o APT::Sandbox::User=root kwordquiz \
                kdeedu-kvtml-data >/dev/null)
    rm -rf "$dir"
    mkdir -p "$dir/unpacked"
    local deb
    for deb in "$download"/*.deb; do
        dpkg-deb --extract "$deb" "$dir/unpacked"
    done
    rm -rf "$download"
    mv "$dir/unpacked/usr/share/kwordquiz/examples" "$dir/kwordquiz"
    mv "$dir/unpacked/usr/share/apps/kvtml" "$dir/kdeedu"
    rm -rf "$dir/unpacked"
    touch "$dir/complete"
}
