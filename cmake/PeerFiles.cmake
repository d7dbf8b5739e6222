# SPDX-License-Identifier: MIT
# Other programs' files, made in memory for vuvmake's tests, fuzz seeds and benchmarks: zip
# members with libzip, Anki collections with SQLite, anki21b with zstd. Included wherever it is
# needed, since the fuzz and bench presets build no other test support.
include_guard(GLOBAL)
find_package(SQLite3 REQUIRED)
add_library(peer_files STATIC
    ${PROJECT_SOURCE_DIR}/tests/support/PeerFiles.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/PeerFiles.h)
target_include_directories(peer_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(peer_files
    PRIVATE PkgConfig::LIBZIP PkgConfig::LIBZSTD SQLite::SQLite3 kalvoro_warnings)
