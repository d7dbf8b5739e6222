# SPDX-License-Identifier: MIT
# One place for the warning set; targets link it PRIVATE so it never leaks to users.
add_library(kalvoro_warnings INTERFACE)
target_compile_options(kalvoro_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual -Wformat=2)
