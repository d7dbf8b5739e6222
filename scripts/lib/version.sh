# SPDX-License-Identifier: MIT
# The version a build folder was configured with, as CMakeLists.txt gives it.
build_version() { # build-folder
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}
