# SPDX-License-Identifier: MIT
# The protections the Debian package's binaries get from dpkg-buildflags, for builds made
# without it (the release preset, which scripts/run and a plain install use).
option(KALVORO_HARDEN "Build with stack protector, fortify, full RELRO and PIE" OFF)

if(KALVORO_HARDEN)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong)
    # Fortify only acts on optimised code, and warns when a compiler defines it already.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    add_link_options(-Wl,-z,relro,-z,now)
endif()
