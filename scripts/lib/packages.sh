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
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# What building, running and testing need on a fresh Debian machine.
KALVORO_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev fonts-dejavu-core)
# Xvfb with x11-utils and ImageMagick: the real-window test looks at a real X window.
KALVORO_TEST_PACKAGES=(googletest libgtest-dev libgmock-dev xvfb x11-utils imagemagick)
# The desktop files' validators, man, and what CPack needs to work out package dependencies.
KALVORO_PACKAGING_PACKAGES=(desktop-file-utils appstream man-db dpkg-dev file)
# libFuzzer and the sanitizers' runtimes come with clang.
KALVORO_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# Google Benchmark; Xlib, Xvfb, a D-Bus daemon and bc for the start-up comparison.
KALVORO_BENCH_PACKAGES=(libbenchmark-dev libx11-dev xvfb x11-utils dbus-daemon bc)
